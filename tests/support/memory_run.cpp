/*
 * Runs the filter core inside the test process on a string. The edition and code page decide the
 * byte sets, the arguments decide the run settings, and input and output are registered with the
 * in-memory raw_io. The output descriptor has to exist before the input is opened, because
 * text_open is handed it. Afterwards both are released and the result is cut to the bytes written.
 */
#include "memory_run.h"

#include "editions/editions.h"
#include "editions/start_up.h"
#include "filter/run.h"
#include "memory_files.h"

const edition &program_edition(model_edition e) { return e == MODEL_LSIFT3 ? LSIFT3_EDITION : LSIFT1_EDITION; }

memory_result run_on_memory(model_edition e, int code_page, const std::vector<std::string> &args,
                            const std::string &input, size_t read_limit, uint64_t fail_at, const read_choices &how,
                            bool read_once)
{
    const edition &ed = program_edition(e);
    // The code page as a system would report it, through the start-up's rule.
    code_page_info reported = {code_page, {0x81, 0x9F, 0xE0, 0xFC}, code_page == RANGES_CODE_PAGE ? 2 : 0};
    byte_sets sets;
    fill_edition_byte_sets(sets, ed, reported);
    std::vector<const char *> argv = {ed.name};
    for (const std::string &a : args)
        argv.push_back(a.c_str());
    run_settings run = settings_from_arguments(ed, sets, argv.data());
    memory_result result;
    // Room for every line with a CR LF of its own, and a message.
    size_t room = 2 * input.size() + 4096;
    for (const std::string &a : args)
        room += a.size();
    // Sized before sink takes its address, since a later resize could move the bytes. Ten bytes of
    // input and no arguments give 2 * 10 + 4096 = 4116.
    result.out.resize(room);
    memory_output sink = {reinterpret_cast<uint8_t *>(result.out.data()), result.out.size(), 0};
    std::vector<uint8_t> buf(4096);
    text_out out = text_to_fd(memory_output_open(&sink), buf.data(), buf.size());
    memory_file_put(run.file_name,
                    {reinterpret_cast<const uint8_t *>(input.data()), input.size(), read_limit, fail_at, read_once});
    text_in in;
    result.exit_code = -1;  // the file could not be opened
    if (text_open(in, run.file_name, out.fd) == OPEN_OK) {
        result.exit_code = filter_stream(run, how, in, out);
        text_close(in);
    }
    raw_close(out.fd);
    // The registered entry points at the caller's input, which need not outlive this call.
    memory_files_clear();
    result.out.resize(sink.len);
    return result;
}
