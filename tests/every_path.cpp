#include "every_path.h"

#include "kernels_here.h"

namespace {

// The read choices of each system's programs, as their start-up makes them.
struct system_choices {
    const char *name;
    const hot_loop_defaults &defaults;
};

const system_choices SYSTEMS[] = {
    {"the Linux build's choices", POSIX_HOT_LOOPS},
    {"the Windows programs' choices", WIN32_HOT_LOOPS},
    {"the DOS program's choices", DOS_HOT_LOOPS},
};

// The forms a system's read loop is run in here: its own where it takes the
// string instructions, else every vector form this CPU runs (on an emulated
// CPU model the plain one only where it has no other).
std::vector<kernel_form> read_loop_forms(const hot_loop_defaults &system)
{
    if (system.string_forms)
        return {best_kernel_form(system)};
    std::vector<kernel_form> forms = vector_forms_here();
    if (read_loop_skips_plain_here())
        forms.erase(forms.begin());
    return forms;
}

} // namespace

::testing::AssertionResult same_on_every_path(model_edition e, int code_page, const std::vector<std::string> &args,
                                              const std::string &input, const std::string &want_out, int want_code,
                                              const std::vector<size_t> &reads, uint64_t fail_at)
{
    for (const system_choices &system : SYSTEMS) {
        const read_choices fastest = fastest_read_choices(system.defaults);
        // The scan of a read lists at most so many of the keyword's places;
        // past the last the block path searches for itself. Small lists run
        // out in the middle of a read, at its end, and around the carry;
        // reads of a few bytes hold too few places for that, and cost the
        // most. The list is the same code on every system: the Linux
        // build's choices run it.
        std::vector<size_t> hit_rooms = {fastest.hit_room};
        if (&system == &SYSTEMS[0])
            hit_rooms.insert(hit_rooms.end(), {0, 1, 3});
        for (bool line_by_line : {false, true}) {
            // The line buffer scans in the chosen form on both paths.
            for (kernel_form form : read_loop_forms(system.defaults)) {
                for (size_t hit_room : hit_rooms) {
                    if (line_by_line && hit_room != fastest.hit_room)
                        continue;  // nothing is listed on the line-by-line path
                    for (size_t read : reads) {
                        if (hit_room != fastest.hit_room && read > 0 && read < 16)
                            continue;
                        // A file, which can be read again for the number of a
                        // line over the limit, and a pipe, which cannot.
                        for (bool read_once : {false, true}) {
                            read_choices how = fastest;
                            how.kernels.form = form;
                            how.line_by_line = line_by_line;
                            how.hit_room = hit_room;
                            memory_result got = run_on_memory(e, code_page, args, input, read, fail_at, how, read_once);
                            std::string diff = first_difference(want_out, got.out);
                            if (diff.empty() && got.exit_code == want_code)
                                continue;
                            return ::testing::AssertionFailure()
                                   << system.name << ", " << (line_by_line ? "line-by-line path" : "block path")
                                   << ", " << name_of(how.kernels) << ", room for " << hit_room << " places, reads of "
                                   << read << " bytes (0: all at once)" << (read_once ? " from a pipe" : " from a file")
                                   << ": exit code " << got.exit_code << " (want " << want_code << ")"
                                   << (diff.empty() ? "" : "\n" + diff);
                        }
                    }
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}
