// Start-up shared by the two entry points: the byte sets of the code page in
// force, the arguments as the edition splits them, standard output, the run.
#pragma once

#include "../filter/byte_sets.h"
#include "../filter/edition.h"
#include "../filter/read_choices.h"
#include "../platform/code_page.h"
#include "../platform/command_line.h"
#include "../platform/form_setting.h"
#include "../platform/hot_loops.h"

// Lsift3: the code page the system reports; LSIFT1: 932, built in.
void fill_edition_byte_sets(byte_sets &sets, const edition &ed, const code_page_info &reported);

// How the edition splits a raw command line: its own lead bytes, or those of
// the code page in force.
split_rules split_rules_for(const edition &ed, const byte_sets &sets);

// The read loop's fastest choices on a system, on this CPU (with the
// kernels' form at or below cap): the programs take THIS_SYSTEM_HOT_LOOPS's;
// the tests run every system's.
read_choices fastest_read_choices(const hot_loop_defaults &system = THIS_SYSTEM_HOT_LOOPS,
                                  kernel_form cap = FORM_AVX512);

// The choices the programs run with: this system's fastest, held to the form
// that LSIFT_FORM allows where the system has vector forms to hold back (the
// DOS program has none, and reads nothing).
inline read_choices start_up_read_choices()
{
    if constexpr (THIS_SYSTEM_HOT_LOOPS.vector_forms)
        return fastest_read_choices(THIS_SYSTEM_HOT_LOOPS, form_cap_of(kernel_form_setting()));
    else
        return fastest_read_choices();
}

int edition_main(const edition &ed, int argc, char **argv);
