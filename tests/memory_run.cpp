/*
 * Turns an edition, its arguments and a string of input into one run of the filter: byte sets
 * first, then settings, a reader over the input and a writer that fills the result, which comes
 * back with the exit code of filter_stream.
 */
#include "memory_run.h"

#include "filter/run.h"

memory_result run_on_memory(const edition &ed, int code_page, const std::vector<std::string> &args,
                            const std::string &input, size_t read_limit, uint64_t fail_at, simd_level simd)
{
    byte_sets sets;
    if (ed.code_page_from_system && code_page == MEMORY_RUN_RANGES_CODE_PAGE) {
        const uint8_t ranges[] = {0x81, 0x9F, 0xE0, 0xFC};
        fill_byte_sets_from_lead_ranges(sets, code_page, ranges, 2);
    } else {
        // An edition with a fixed code page gets 932, whatever code_page says.
        fill_byte_sets(sets, ed.code_page_from_system ? code_page : 932);
    }
    std::vector<const char *> argv = {ed.name};
    for (const std::string &a : args)
        argv.push_back(a.c_str());
    run_settings run = settings_from_arguments(ed, sets, argv.data());
    run.simd = simd;
    text_in in = text_from_memory(reinterpret_cast<const uint8_t *>(input.data()), input.size(), read_limit);
    in.fail_at = fail_at;
    memory_result result;
    std::vector<uint8_t> buf(4096);
    text_out out = text_to_memory(&result.out, buf.data(), buf.size());
    result.exit_code = filter_stream(run, sets, in, out);
    return result;
}
