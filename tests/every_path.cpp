#include "every_path.h"

#include "simd_levels.h"

::testing::AssertionResult same_on_every_path(model_edition e, int code_page, const std::vector<std::string> &args,
                                              const std::string &input, const std::string &want_out, int want_code,
                                              const std::vector<size_t> &reads, uint64_t fail_at)
{
    for (bool line_by_line : {false, true}) {
        for (simd_level level : levels_here()) {
            if (line_by_line && level != SIMD_PLAIN)
                continue;  // the line-by-line path uses no vector kernel
            for (size_t read : reads) {
                memory_result got = run_on_memory(e, code_page, args, input, read, fail_at, level, line_by_line);
                std::string diff = first_difference(want_out, got.out);
                if (diff.empty() && got.exit_code == want_code)
                    continue;
                return ::testing::AssertionFailure()
                       << (line_by_line ? "line-by-line path" : "block path") << ", vector level " << int(level)
                       << ", reads of " << read << " bytes (0: all at once): exit code " << got.exit_code
                       << " (want " << want_code << ")" << (diff.empty() ? "" : "\n" + diff);
            }
        }
    }
    return ::testing::AssertionSuccess();
}
