#include "code_page.h"

#include <windows.h>

void fill_system_byte_sets(byte_sets &sets)
{
    const int code_page = int(GetACP());
    switch (code_page) {
    case 932:
    case 936:
    case 949:
    case 950:
    case 1361:
        fill_byte_sets(sets, code_page);
        return;
    default:
        break;
    }
    CPINFO info;
    if (GetCPInfo(UINT(code_page), &info) && info.MaxCharSize >= 2) {
        // LeadByte holds up to MAX_LEADBYTES / 2 ranges, ended by a 0, 0 pair.
        int pairs = 0;
        while (pairs < MAX_LEADBYTES / 2 && info.LeadByte[2 * pairs] != 0)
            ++pairs;
        fill_byte_sets_from_lead_ranges(sets, code_page, info.LeadByte, pairs);
        return;
    }
    fill_byte_sets(sets, code_page);  // single-byte, or not described: no table, so single-byte sets
}
