// Scans over a whole block of input: where the keyword's bytes occur, and
// how the line feeds lie. They let the read loop skip the lines that cannot
// be chosen differently from their neighbours, so that the per-line rules
// run only around a hit. Each has a vector form (SSE2, AVX2 when the CPU has
// it) and a plain form for other targets; all forms give the same answers.
#pragma once

#include <cstddef>
#include <cstdint>

enum simd_level : uint8_t {
    SIMD_PLAIN,  // byte loops and memchr only
    SIMD_SSE2,   // 16 bytes at a time
    SIMD_AVX2,   // 32 bytes at a time
};

// The best level this build and this CPU can run.
simd_level best_simd_level();

struct block_search {
    const uint8_t *keyword;  // at least one byte
    size_t keyword_len;
    size_t rare_at;          // offset of the keyword byte that is rarest in the sample
    size_t other_at;         // a second offset, the next rarest (rare_at when the keyword has one byte)
    simd_level level;
};

// Picks the two keyword bytes to look for first by their counts in a sample
// of the input. Any choice gives the same hits; a rare pair gives fewer
// false candidates.
block_search plan_block_search(const uint8_t *keyword, size_t keyword_len, const uint8_t *sample,
                               size_t sample_len, simd_level level);

// First position h in [from, to) where the keyword's bytes occur whole
// (h + keyword_len <= to); nullptr when there is none.
const uint8_t *find_in_block(const block_search &search, const uint8_t *from, const uint8_t *to);

struct line_end_count {
    uint64_t line_feeds;      // LF bytes
    bool long_line_possible;  // some window of the tiling holds no LF
    bool bare_line_feed;      // some LF has no CR right before it (an LF at p[0] counts as bare)
};

// Counts the LFs of p[0, n). The bytes from p[1] on are cut into windows of
// window bytes (a multiple of 4096); a run of 2 * window - 1 bytes without an
// LF always covers a whole window, so a line that long is always reported as
// possible. bare_line_feed is only looked for when want_bare is set.
line_end_count count_line_ends(const uint8_t *p, size_t n, size_t window, bool want_bare, simd_level level);

// Last LF in [from, to), nullptr when there is none.
const uint8_t *last_line_feed(const uint8_t *from, const uint8_t *to);
