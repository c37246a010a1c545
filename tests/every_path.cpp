#include "every_path.h"

#include "simd_levels.h"

::testing::AssertionResult same_on_every_path(model_edition e, int code_page, const std::vector<std::string> &args,
                                              const std::string &input, const std::string &want_out, int want_code,
                                              const std::vector<size_t> &reads, uint64_t fail_at)
{
    // The scan of a read lists at most so many of the keyword's places;
    // past the last the block path searches for itself. Small lists run out
    // in the middle of a read, at its end, and around the carry; reads of a
    // few bytes hold too few places for that, and cost the most.
    const size_t hit_rooms[] = {fastest_read_choices().hit_room, 0, 1, 3};
    for (bool line_by_line : {false, true}) {
        // The line buffer scans at the vector level on both paths.
        for (simd_level level : read_loop_levels_here()) {
            for (size_t hit_room : hit_rooms) {
                if (line_by_line && hit_room != hit_rooms[0])
                    continue;  // nothing is listed on the line-by-line path
                // The DOS program's choices too, with the list as the programs
                // have it: mode E's gathering of the chosen lines, and the
                // lines not counted, their numbers read again.
                for (bool dos_choices : {false, true}) {
                    if (dos_choices && hit_room != hit_rooms[0])
                        continue;
                    for (size_t read : reads) {
                        if (hit_room != hit_rooms[0] && read > 0 && read < 16)
                            continue;
                        memory_result got = run_on_memory(e, code_page, args, input, read, fail_at,
                                                          {level, line_by_line, hit_room, dos_choices, !dos_choices});
                        std::string diff = first_difference(want_out, got.out);
                        if (diff.empty() && got.exit_code == want_code)
                            continue;
                        return ::testing::AssertionFailure()
                               << (line_by_line ? "line-by-line path" : "block path") << ", vector level "
                               << int(level) << ", room for " << hit_room << " places"
                               << (dos_choices ? ", gathered, not counted" : "") << ", reads of " << read
                               << " bytes (0: all at once): exit code " << got.exit_code << " (want " << want_code
                               << ")" << (diff.empty() ? "" : "\n" + diff);
                    }
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}
