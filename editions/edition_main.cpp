/*
 * Fills the byte sets first, because take_arguments is given them, then sets up standard output
 * over the static out_block and returns what filter_main makes of the arguments.
 */
#include "edition_main.h"

#include "../filter/run.h"
#include "../platform/arguments.h"
#include "../platform/code_page.h"

namespace {

uint8_t out_block[OUT_BLOCK];  // standard output's buffer, for the whole run

} // namespace

int edition_main(const edition &ed, int argc, char **argv)
{
    byte_sets sets;
    if (ed.code_page_from_system)
        fill_system_byte_sets(sets);
    else
        fill_byte_sets(sets, 932);
    run_arguments args;
    take_arguments(args, ed, sets, argc, argv);
    text_out out = text_to_fd(raw_standard_output(), out_block, sizeof out_block);
    return filter_main(ed, sets, args.argc, args.argv, out);
}
