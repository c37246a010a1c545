/*
 * Turns an edition's constants and the system's code page into the inputs of filter_main. The byte
 * sets are filled before the arguments are split, because an edition without lead bytes of its own
 * splits by those sets.
 */
#include "start_up.h"

#include "../filter/run.h"
#include "../platform/arguments.h"
#include "../platform/raw_io.h"
#include "../text/hit_list.h"

namespace {

uint8_t out_block[OUT_BLOCK];  // standard output's buffer, for the whole run

} // namespace

void fill_edition_byte_sets(byte_sets &sets, const edition &ed, const code_page_info &reported)
{
    // An edition with a built-in page ignores reported, though edition_main queries the system
    // either way.
    if (!ed.code_page_from_system) {
        fill_byte_sets(sets, 932);
        return;
    }
    fill_byte_sets_in_force(sets, reported.number, reported.lead_ranges, reported.lead_pairs);
}

split_rules split_rules_for(const edition &ed, const byte_sets &sets)
{
    split_rules rules{};
    if (ed.command_line_leads == nullptr) {
        for (int b = 0; b < 256; ++b)
            rules.lead_byte[b] = is_lead_byte(sets, uint8_t(b));
    } else {
        // Each pair is a first and a last byte, both included: 0x81, 0x9F marks 31 entries. The
        // int counter can pass 255, so a range up to 0xFF ends.
        for (int i = 0; i < ed.command_line_lead_pairs; ++i)
            for (int b = ed.command_line_leads[2 * i]; b <= ed.command_line_leads[2 * i + 1]; ++b)
                rules.lead_byte[b] = true;
    }
    rules.quote_pair_is_literal = ed.quote_pair_is_literal;
    return rules;
}

read_choices fastest_read_choices(const hot_loop_defaults &system, kernel_form cap)
{
    // Positional values: they must keep the order read_choices takes them in.
    return {{best_kernel_form(system, cap), system.c_library}, false, hit_room_for_reads(), system.gather_writes,
            system.count_lines};
}

int edition_main(const edition &ed, int argc, char **argv)
{
    byte_sets sets;
    fill_edition_byte_sets(sets, ed, system_code_page());
    run_arguments args;
    // Only a command line whose words find no memory is refused.
    if (!take_arguments(args, split_rules_for(ed, sets), argc, argv))
        return EXIT_NO_MEMORY;
    text_out out = text_to_fd(raw_standard_output(), out_block, sizeof out_block);
    return filter_main(ed, sets, start_up_read_choices(), args.argc, args.argv, out);
}
