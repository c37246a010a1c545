// The block path: judges a run of whole lines of the read block at once.
//
// A line that does not hold the keyword's bytes anywhere is not found,
// whatever its fields are. So the keyword is searched over the whole run of
// lines (find_in_block), and only the line around a hit is judged: in mode C
// the other lines are not chosen, in mode E they are all chosen and go out
// as they came in. Each hit is found first and confirmed second (the hit
// fits in its line; in field mode the line's field is found and searched
// again; in the character-aware search the hit starts a character), then
// the line is written or passed over.
//
// Contract of judge_block: the lines are a run of the line buffer within
// the limit (line_run.within_limit): whole, each ending with an LF (a CR
// before it is the CR of a CR LF), none longer than the line limit;
// bare_line_feed tells whether some LF lacks its CR (the line buffer is
// asked for it in mode E). The keyword's places listed as the read was
// scanned are taken from hits where it was listing; the rest are searched
// for. The output is exactly what the line-by-line path would write for the
// same lines, and the tracker state is carried across them the same way.
#pragma once

#include "fields.h"
#include "read_choices.h"
#include "run_settings.h"
#include "tracker.h"
#include "../text/finder_plan.h"
#include "../text/hit_list.h"
#include "../text/line_buffer.h"

#include <cstddef>
#include <cstdint>

struct block_plan {
    bool use_blocks;           // false: every line goes the line-by-line way
    bool hits_can_matter;      // false: no hit can change what is written (the keyword holds an LF, or the mode chooses no line)
    bool planned;              // finder is planned
    bool list_hits;            // the scans of the reads after the plan list the finder's places
    block_finder finder;       // planned on the start of the first block (plan_search_once)
    tracker_tables tracker;    // field mode only
    field_walk walk;           // field mode only
};

// What can be decided before the first read.
void plan_blocks(block_plan &plan, const run_settings &run, const read_choices &how);

// Picks the keyword bytes to look for by their counts at the start of the
// first block; only once, and only when the block path is used. True when
// it planned.
bool plan_search_once(block_plan &plan, const run_settings &run, const read_choices &how, const uint8_t *sample,
                      size_t sample_len);

// Judges the lines [lines.p, lines.done), going about it as how says. In
// field mode tracker is exact at lines.p on entry and at lines.done on
// return. Returns false once output has failed.
bool judge_block(const run_settings &run, const read_choices &how, const block_plan &plan, tracker_state &tracker,
                 const line_run &lines, hit_list &hits, text_out &out);
