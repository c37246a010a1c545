// The block path: the keyword is searched over a whole block of lines, and
// only the line around a hit is judged; the lines without a hit share one
// choice (in mode C none is chosen, in mode E all go out as they came in).
// Its output, and the tracker state after it, are exactly the line-by-line
// path's for the same lines.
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
    bool hits_can_matter;      // false: no hit can change what is written (the keyword holds an LF, or no line's choice hangs on it)
    bool planned;              // finder is planned
    bool list_hits;            // the scans of the reads after the plan list the finder's places
    block_finder finder;       // planned on the start of the first block (plan_search_once)
    tracker_tables tracker;    // field mode only
    field_walk walk;           // field mode only
};

// What can be decided before the first read.
void plan_blocks(block_plan &plan, const run_settings &run, const read_choices &how);

// Plans the search on a sample of the first block, once, where the block
// path is used. True when it planned.
bool plan_search_once(block_plan &plan, const run_settings &run, const read_choices &how, const uint8_t *sample,
                      size_t sample_len);

// Judges a block within the limit (line_block.within_limit), taking the places
// the read's scan listed from hits. In field mode tracker is exact at
// lines.p on entry and at lines.done on return. False once output failed.
bool judge_block(const run_settings &run, const read_choices &how, const block_plan &plan, tracker_state &tracker,
                 const line_block &lines, hit_list &hits, text_out &out);
