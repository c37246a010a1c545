// The byte sets of a code page for the unit tests: the program's table for
// the code pages it has one for, and RANGES_CODE_PAGE by its lead-byte
// ranges, as a system would describe it.
#pragma once

#include "filter/byte_sets.h"
#include "model.h"

inline byte_sets sets_for(int code_page)
{
    byte_sets sets;
    if (code_page == RANGES_CODE_PAGE) {
        const uint8_t ranges[] = {0x81, 0x9F, 0xE0, 0xFC};
        fill_byte_sets_from_lead_ranges(sets, ranges, 2);
    } else {
        fill_byte_sets(sets, code_page);
    }
    return sets;
}
