/*
 * Starts from a zeroed result, so a single-byte code page, or one GetCPInfo refuses, keeps
 * lead_pairs 0.
 */
#include "code_page.h"

#include <windows.h>

code_page_info system_code_page()
{
    code_page_info info = {};
    info.number = int(GetACP());
    CPINFO cp;
    if (GetCPInfo(UINT(info.number), &cp) && cp.MaxCharSize >= 2) {
        // LeadByte holds up to MAX_LEADBYTES / 2 ranges, ended by a 0, 0 pair.
        while (info.lead_pairs < MAX_LEADBYTES / 2 && info.lead_pairs < CODE_PAGE_LEAD_PAIRS &&
               cp.LeadByte[2 * info.lead_pairs] != 0) {
            // Pair i fills bytes 2i and 2i + 1: 932's ranges 81h-9Fh and E0h-FCh end with
            // lead_pairs 2.
            info.lead_ranges[2 * info.lead_pairs] = cp.LeadByte[2 * info.lead_pairs];
            info.lead_ranges[2 * info.lead_pairs + 1] = cp.LeadByte[2 * info.lead_pairs + 1];
            ++info.lead_pairs;
        }
    }
    return info;
}
