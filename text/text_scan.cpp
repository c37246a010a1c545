/*
 * Walks the bytes of a read in tiles, counting line feeds, noting one without a CR before it,
 * stopping at the first 0x1A, and flagging any whole window that holds no LF. scan_text drives it:
 * where the chosen form has a listing pass, that pass covers many tiles at once and records
 * keyword places on the way, and scan_tile finishes what the pass left; otherwise each tile is
 * scanned, then listed if a list is wanted. The vector code only detects that a tile holds a 0x1A;
 * a second look byte by byte finds where. The window bookkeeping at the end relies on tiles being
 * added in order from the first byte of the read.
 */
#include "text_scan.h"

#include "bit_scan.h"
#include "byte_ops.h"
#include "vector_kernels.h"

namespace {

// Also the byte-by-byte stretches of the vector forms; unused in the DOS
// program, which takes the string form.
[[maybe_unused]] tile_shape scan_plain(const uint8_t *p, size_t from, size_t to, uint8_t byte_before, bool want_bare)
{
    // A stop equal to to means that no 0x1A was met; otherwise stop is its index and the LFs
    // counted are those before it.
    tile_shape t = {0, false, to};
    for (size_t i = from; i < to; ++i) {
        if (p[i] == END_OF_TEXT) {
            t.stop = i;
            return t;
        }
        if (p[i] == '\n') {
            ++t.line_feeds;
            // Only index 0 needs byte_before. For any other i, even i == from, the byte before
            // lies in the same buffer: a scan from 64 that finds an LF there reads p[63].
            t.bare |= want_bare && (i == 0 ? byte_before : p[i - 1]) != '\r';
        }
    }
    return t;
}

// The plain form counts the LFs whether count asks for them or not.
template <kernel_form F>
struct scan_tile_form {
    static constexpr bool PLAIN_FORM = true;
    static tile_shape apply(const uint8_t *p, size_t from, size_t to, uint8_t byte_before, bool want_bare, bool)
    {
        return scan_plain(p, from, to, byte_before, want_bare);
    }
};

// The plain form has no pass: the scan and the listing after it cost less
// than a plain pass doing both (the tests hold the forms against such a twin).
struct no_listing_pass {
    static constexpr bool PLAIN_FORM = true;
    // A stop of from says that nothing was covered, so a caller would have the whole range still
    // to scan.
    static pass_found apply(hit_list &, const uint8_t *, size_t from, size_t, size_t, bool) { return {0, 0, from, false}; }
};

template <kernel_form F>
struct listing_pass_form : no_listing_pass {};

// For mode E: also looks for LFs without CR, and counts every LF.
template <kernel_form F>
struct bare_listing_pass_form : no_listing_pass {};

#if LSIFT_STRING_FORMS

// Needs 1 <= from < to: an LF at p[from] looks back at p[from - 1].
tile_shape count_line_feeds_by_strings(const uint8_t *p, size_t from, size_t to)
{
    // SCASB leaves at one past the LF it matched, so -2(at) is the byte before that LF. The test
    // of n before the jump back matters when the LF is the last byte: REPNE with a count of 0
    // leaves the flags alone, and the zero flag set by that test would pass for another match.
    const uint8_t *at = p + from;
    size_t n = to - from;
    size_t line_feeds = 0;
    uint8_t bare = 0;
    // After each LF found, DI is one past it; CX 0 ends the walk.
    asm("1:\n\t"
        "repne scasb\n\t"
        "jne 3f\n\t"
        "inc %[lfs]\n\t"
        "cmpb $13, -2(%[at])\n\t"
        "je 2f\n\t"
        "movb $1, %[bare]\n"
        "2:\n\t"
        "test %[n], %[n]\n\t"
        "jnz 1b\n"
        "3:"
        : [at] "+D"(at), [n] "+c"(n), [lfs] "+r"(line_feeds), [bare] "+qm"(bare)
        : "a"(uint8_t('\n'))
        : "memory", "cc");
    return {line_feeds, bare != 0, to};
}

// Without count or want_bare, line_feeds is only 0 or 1: one more search,
// which stops at the first LF.
template <>
struct scan_tile_form<FORM_STRINGS> {
    static constexpr bool PLAIN_FORM = false;
    static tile_shape apply(const uint8_t *p, size_t from, size_t to, uint8_t byte_before, bool want_bare, bool count)
    {
        // The 0x1A is looked for first, so that the LF searches below end at it and no LF after it
        // is counted.
        const uint8_t *end_of_text = find_byte_form<FORM_STRINGS>::apply(p + from, p + to, END_OF_TEXT);
        tile_shape t = {0, false, end_of_text != nullptr ? size_t(end_of_text - p) : to};
        if (!count && !want_bare) {
            t.line_feeds = find_byte_form<FORM_STRINGS>::apply(p + from, p + t.stop, '\n') != nullptr;
            return t;
        }
        size_t i = from;
        // p[0] has no byte before it in the buffer, so it is judged here against byte_before, and
        // the walk starts at 1. With a 0x1A at p[0], stop is 0 and both steps are skipped.
        if (i == 0 && i < t.stop) {
            t.line_feeds = p[0] == '\n';
            t.bare = p[0] == '\n' && byte_before != '\r';
            i = 1;
        }
        if (i < t.stop) {
            tile_shape c = count_line_feeds_by_strings(p, i, t.stop);
            t.line_feeds += c.line_feeds;
            t.bare |= c.bare;
        }
        // The walk notes bare LFs whether asked or not; a caller that only counts must still get
        // false.
        t.bare &= want_bare;
        return t;
    }
};

#endif

#if LSIFT_VECTOR_FORMS

constexpr size_t HEAD = 32;  // first bytes of a scan, which look back at byte_before

TARGET_SSE2 uint64_t sum_counters_sse2(__m128i counters)
{
    // The sum of absolute differences from zero adds up each half's eight counters into its own
    // 64-bit lane. Such a sum is at most 8 * 255 = 2040, so reading the low 32 bits of each lane
    // loses nothing.
    __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
    return uint64_t(_mm_cvtsi128_si32(sums)) + uint64_t(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
}

// Needs from >= 1 (the bare test reads one byte back) and at most TILE
// bytes. A 0x1A only sets stop < to: the tile is then scanned byte by byte.
template <kernel_form F>
tile_shape scan_after_head(const uint8_t *p, size_t from, size_t to, bool want_bare, bool count);

template <>
TARGET_SSE2 tile_shape scan_after_head<FORM_SSE2>(const uint8_t *p, size_t from, size_t to, bool want_bare, bool)
{
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), eot = _mm_set1_epi8(char(END_OF_TEXT));
    __m128i bare = _mm_setzero_si128(), ends = _mm_setzero_si128();
    tile_shape v = {0, false, to};
    size_t i = from;
    while (to - i >= 16) {
        // At most 128 loads, so that no byte counter passes 255.
        size_t loads = (to - i) / 16 < 128 ? (to - i) / 16 : 128;
        __m128i counters = _mm_setzero_si128();
        for (size_t k = 0; k < loads; ++k, i += 16) {
            __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
            __m128i is_lf = _mm_cmpeq_epi8(x, lf);
            counters = _mm_sub_epi8(counters, is_lf);  // a match is -1
            ends = _mm_or_si128(ends, _mm_cmpeq_epi8(x, eot));
            if (want_bare) {
                // The same 16 positions moved one byte back: lane j holds the byte before lane j
                // of x. An LF lane survives the and-not only where that byte is not a CR. At i ==
                // from this reads p[from - 1], hence from >= 1.
                __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i - 1));
                bare = _mm_or_si128(bare, _mm_andnot_si128(_mm_cmpeq_epi8(before, cr), is_lf));
            }
        }
        v.line_feeds += sum_counters_sse2(counters);
    }
    // The 0 given as byte_before is not looked at, since i is at least 1 here.
    tile_shape tail = scan_plain(p, i, to, 0, want_bare);
    v.line_feeds += tail.line_feeds;
    v.bare = tail.bare || _mm_movemask_epi8(bare) != 0;
    // Even a 0x1A in the tail, whose place is known, is reported as from: the caller needs only
    // stop < to, and scans again for the exact place and counts.
    if (tail.stop < to || _mm_movemask_epi8(ends) != 0)
        v.stop = from;
    return v;
}

// Without count or want_bare, the LFs are compared only up to the first.
template <>
TARGET_AVX2 tile_shape scan_after_head<FORM_AVX2>(const uint8_t *p, size_t from, size_t to, bool want_bare, bool count)
{
    const __m256i lf = _mm256_set1_epi8('\n'), cr = _mm256_set1_epi8('\r');
    const __m256i eot = _mm256_set1_epi8(char(END_OF_TEXT));
    __m256i counters = _mm256_setzero_si256(), bare = _mm256_setzero_si256(), ends = _mm256_setzero_si256();
    size_t i = from;
    // A tile is at most 64 steps of 64 bytes: no byte counter passes 128.
    if (want_bare) {
        for (; to - i >= 64; i += 64) {
            __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i));
            __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i + 32));
            __m256i x_before = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i - 1));
            __m256i y_before = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i + 31));
            __m256i x_lf = _mm256_cmpeq_epi8(x, lf), y_lf = _mm256_cmpeq_epi8(y, lf);
            counters = _mm256_sub_epi8(counters, x_lf);  // a match is -1
            counters = _mm256_sub_epi8(counters, y_lf);
            ends = _mm256_or_si256(ends, _mm256_or_si256(_mm256_cmpeq_epi8(x, eot), _mm256_cmpeq_epi8(y, eot)));
            bare = _mm256_or_si256(bare, _mm256_andnot_si256(_mm256_cmpeq_epi8(x_before, cr), x_lf));
            bare = _mm256_or_si256(bare, _mm256_andnot_si256(_mm256_cmpeq_epi8(y_before, cr), y_lf));
        }
    } else if (count) {
        for (; to - i >= 64; i += 64) {
            __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i));
            __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i + 32));
            counters = _mm256_sub_epi8(counters, _mm256_cmpeq_epi8(x, lf));  // a match is -1
            counters = _mm256_sub_epi8(counters, _mm256_cmpeq_epi8(y, lf));
            ends = _mm256_or_si256(ends, _mm256_or_si256(_mm256_cmpeq_epi8(x, eot), _mm256_cmpeq_epi8(y, eot)));
        }
    } else {
        __m256i line_feeds = _mm256_setzero_si256();
        // line_feeds is overwritten in each step, which loses nothing because the loop ends after
        // the first step that sets a lane. The loop after it goes on for the 0x1A alone.
        for (; to - i >= 64 && _mm256_testz_si256(line_feeds, line_feeds); i += 64) {
            __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i));
            __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i + 32));
            line_feeds = _mm256_or_si256(_mm256_cmpeq_epi8(x, lf), _mm256_cmpeq_epi8(y, lf));
            ends = _mm256_or_si256(ends, _mm256_or_si256(_mm256_cmpeq_epi8(x, eot), _mm256_cmpeq_epi8(y, eot)));
        }
        for (; to - i >= 64; i += 64) {
            __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i));
            __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i + 32));
            ends = _mm256_or_si256(ends, _mm256_or_si256(_mm256_cmpeq_epi8(x, eot), _mm256_cmpeq_epi8(y, eot)));
        }
        // A matching lane is 255, which the sum would add as it stands. The result tells zero from
        // nonzero only: an LF in three lanes of the last step gives 3, whatever follows in the
        // tile.
        counters = _mm256_and_si256(line_feeds, _mm256_set1_epi8(1));  // 1 in each lane that held an LF
    }
    tile_shape v = {sum_counters_avx2(counters), false, to};
    tile_shape tail = scan_plain(p, i, to, 0, want_bare);
    v.line_feeds += tail.line_feeds;
    v.bare = tail.bare || !_mm256_testz_si256(bare, bare);
    if (tail.stop < to || !_mm256_testz_si256(ends, ends))
        v.stop = from;
    return v;
}

// The SSE2 and AVX2 forms of scan_tile_form.
template <kernel_form F>
struct scan_by_vectors {
    static constexpr bool PLAIN_FORM = false;
    static tile_shape apply(const uint8_t *p, size_t from, size_t to, uint8_t byte_before, bool want_bare, bool count)
    {
        // A scan from 0 does its first bytes singly, since a vector load one byte back would start
        // before p. From any later place the head is empty, and scan_plain returns zero counts
        // with stop == head.
        size_t head = from == 0 ? (to < HEAD ? to : HEAD) : from;
        tile_shape t = scan_plain(p, from, head, byte_before, want_bare);
        if (t.stop < head || head == to)
            return t;
        tile_shape v = scan_after_head<F>(p, head, to, want_bare, count);
        // The vector counts may include LFs after the 0x1A, so they are replaced, not corrected.
        // With from 0, to 200 and a 0x1A at 100, the head covers 0 to 31, the vectors return stop
        // 32, and this scan from 32 returns stop 100 with the LFs of 32 to 99.
        if (v.stop < to)
            v = scan_plain(p, head, to, byte_before, want_bare);
        return {t.line_feeds + v.line_feeds, t.bare || v.bare, v.stop};
    }
};

template <>
struct scan_tile_form<FORM_SSE2> : scan_by_vectors<FORM_SSE2> {};

// scan_tile_form has no AVX-512 specialisation, so form_run_for falls from that level to this one.
template <>
struct scan_tile_form<FORM_AVX2> : scan_by_vectors<FORM_AVX2> {};

struct pass_state {
    pass_found found;          // so far
    size_t to;                 // the end of the pass's tiles
    // Where the pass stops if this tile has to be taken back.
    size_t tile_start;
    int tile;                  // its number in the pass
    hit_list_mark tile_mark;   // the list before it
};

inline pass_state start_pass(const hit_list &hits, size_t from, size_t to)
{
    // The mark is taken before anything is listed, so a 0x1A in the first tile leaves the list as
    // it was and stop at from.
    return {{0, 0, from, false}, to, from, 0, mark_of(hits)};
}

// A tile that held a 0x1A is taken back whole. True when the pass goes on
// with the next tile.
inline bool end_tile(pass_state &pass, hit_list &hits, size_t i, size_t tile_end, uint64_t line_feeds, bool ended,
                     bool bare = false)
{
    if (ended) {
        // Places in this tile may lie after the 0x1A or run across it. They are all dropped, and
        // since stop goes back to the tile's start, scan_text scans and lists the tile anew up to
        // the exact place.
        back_to_mark(hits, pass.tile_mark);
        pass.found.stop = pass.tile_start;
        return false;
    }
    pass.found.line_feeds += line_feeds;
    // One bit for each tile, so a pass may not hold more than 64. A tile left unfinished sets its
    // bit too, for the LFs in the part that was covered.
    pass.found.tiles_with_lf |= uint64_t(line_feeds != 0) << pass.tile;
    pass.found.bare |= bare;
    pass.found.stop = i;
    // Short of tile_end, fewer than 64 bytes were left in the tile or the loads would have run
    // past the data. The rest of the tile is the caller's, and tile keeps its number.
    if (i < tile_end || i == pass.to)
        return false;
    ++pass.tile;
    pass.tile_start = i;
    pass.tile_mark = mark_of(hits);
    return true;
}

template <template <int, bool> class Pass, bool COUNT, class... Args>
inline pass_found by_bytes_compared(const block_finder &s, Args &&...args)
{
    // Turns the finder's plan, known only at run time, into a template argument, so the number of
    // keyword bytes compared is settled before the loop instead of in every step.
    if (s.rare_alone)
        return Pass<1, COUNT>::apply(args...);
    if (s.third_too)
        return Pass<3, COUNT>::apply(args...);
    return Pass<2, COUNT>::apply(args...);
}

template <template <int, bool> class Pass, class... Args>
inline pass_found by_plan(const block_finder &s, bool count, Args &&...args)
{
    return count ? by_bytes_compared<Pass, true>(s, args...) : by_bytes_compared<Pass, false>(s, args...);
}

// Without COUNT, the LFs of a tile are compared only up to the first.
template <int BYTES, bool COUNT>
struct avx2_pass {
    // Each step tests 64 possible keyword starts at once. One to three chosen bytes of the keyword
    // are compared at their own offsets, the results are and-ed, and only the starts that pass
    // them all are compared in full. LFs and 0x1A are looked for in the same loads. Needs to <= n,
    // or the subtractions wrap.
    TARGET_AVX2 static pass_found apply(hit_list &hits, const uint8_t *p, size_t from, size_t to, size_t n)
    {
        const block_finder &s = *hits.find;
        const size_t m = s.keyword_len;
        const __m256i lf = _mm256_set1_epi8('\n'), eot = _mm256_set1_epi8(char(END_OF_TEXT));
        const __m256i rare = _mm256_set1_epi8(char(s.keyword[s.rare_at]));
        const __m256i other = _mm256_set1_epi8(char(s.keyword[s.other_at]));
        const __m256i third = _mm256_set1_epi8(char(s.keyword[s.third_at]));
        pass_state pass = start_pass(hits, from, to);
        for (size_t i = from;;) {
            const size_t tile_end = to - i > TILE ? i + TILE : to;
            __m256i counters = _mm256_setzero_si256(), ends = _mm256_setzero_si256();
            // The loads of the last start of a step end at i + 63 + m - 1 < n.
            // A tile is at most 64 steps of 64 bytes: no byte counter passes 128.
            for (; tile_end - i >= 64 && n - i >= 64 + m - 1; i += 64) {
                const uint8_t *q = p + i;
                __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(q));
                __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + 32));
                if constexpr (COUNT) {
                    counters = _mm256_sub_epi8(counters, _mm256_cmpeq_epi8(x, lf));  // a match is -1
                    counters = _mm256_sub_epi8(counters, _mm256_cmpeq_epi8(y, lf));
                } else if (_mm256_testz_si256(counters, counters)) {
                    counters = _mm256_or_si256(_mm256_cmpeq_epi8(x, lf), _mm256_cmpeq_epi8(y, lf));
                }
                ends = _mm256_or_si256(ends, _mm256_or_si256(_mm256_cmpeq_epi8(x, eot), _mm256_cmpeq_epi8(y, eot)));
                // Loading from q + rare_at puts the result at the lane of the keyword's start, not
                // of the byte itself. With i = 128 and rare_at = 3, a match in lane 5 is the byte
                // at 136 and stands for a start at 133.
                __m256i lo = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + s.rare_at)), rare);
                __m256i hi = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + 32 + s.rare_at)), rare);
                if constexpr (BYTES >= 2) {
                    lo = _mm256_and_si256(
                        lo, _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + s.other_at)), other));
                    hi = _mm256_and_si256(
                        hi, _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + 32 + s.other_at)), other));
                }
                if constexpr (BYTES >= 3) {
                    lo = _mm256_and_si256(
                        lo, _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + s.third_at)), third));
                    hi = _mm256_and_si256(
                        hi, _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + 32 + s.third_at)), third));
                }
                __m256i any = _mm256_or_si256(lo, hi);
                if (!_mm256_testz_si256(any, any) && !hits.full) {
                    // The cast to 32 bits comes first because movemask returns a signed int: with
                    // lane 31 set, widening it directly would fill the upper half with ones and
                    // invent candidates.
                    uint64_t mask = uint64_t(uint32_t(_mm256_movemask_epi8(lo))) | uint64_t(uint32_t(_mm256_movemask_epi8(hi))) << 32;
                    // Clearing the lowest set bit each time visits the starts in ascending order.
                    // A refused place ends only this walk; the steps go on, as the LFs and the
                    // 0x1A are still needed.
                    for (; mask != 0; mask &= mask - 1) {
                        size_t at = i + size_t(lowest_bit(mask));
                        if (bytes_equal_form<FORM_AVX2>::apply(p + at, s.keyword, m) && !add_place(hits, at))
                            break;
                    }
                }
            }
            uint64_t line_feeds = COUNT ? sum_counters_avx2(counters) : !_mm256_testz_si256(counters, counters);
            if (!end_tile(pass, hits, i, tile_end, line_feeds, !_mm256_testz_si256(ends, ends)))
                return pass.found;
        }
    }
};

template <>
struct listing_pass_form<FORM_AVX2> {
    static constexpr bool PLAIN_FORM = false;
    TARGET_AVX2 static pass_found apply(hit_list &hits, const uint8_t *p, size_t from, size_t to, size_t n, bool count)
    {
        return by_plan<avx2_pass>(*hits.find, count, hits, p, from, to, n);
    }
};

// With BARE, every LF is counted, as a scan with the bare test counts them.
template <bool BARE>
struct avx512_passes {
    template <int BYTES, bool COUNT>
    struct of {
        [[gnu::noinline]] TARGET_AVX512 static pass_found apply(hit_list &hits, const uint8_t *p, size_t from, size_t to,
                                                                size_t n, bool before_cr = false)
        {
            const block_finder &s = *hits.find;
            const size_t m = s.keyword_len;
            const __m512i lf = _mm512_set1_epi8('\n'), cr = _mm512_set1_epi8('\r');
            const __m512i eot = _mm512_set1_epi8(char(END_OF_TEXT));
            const __m512i rare = _mm512_set1_epi8(char(s.keyword[s.rare_at]));
            const __m512i other = _mm512_set1_epi8(char(s.keyword[s.other_at]));
            const __m512i third = _mm512_set1_epi8(char(s.keyword[s.third_at]));
            // Replaces the load one byte back of the narrower forms. It is kept across steps and
            // tiles, which follow each other without a gap, so only the first value has to come
            // from the caller.
            uint64_t cr_carry = before_cr;  // the last byte of the step before is a CR
            // The 0x1A is found through the least differences from it, so that
            // no mask leaves the mask registers in steps without a candidate.
            const __m512i zero = _mm512_setzero_si512();
            // Comes to n - m + 1. With n = 200 and m = 5 it is 196, so the last step may start at
            // 132, and its last start reads up to 132 + 63 + 4 = 199, the last byte.
            const size_t steps_end = n >= 64 + m - 1 ? n - (64 + m - 1) + 64 : 0;  // a step may start below steps_end - 63
            pass_state pass = start_pass(hits, from, to);
            for (size_t i = from;;) {
                const size_t tile_end = to - i > TILE ? i + TILE : to;
                const size_t bound = steps_end < tile_end ? steps_end : tile_end;
                // bound can lie below i near the end of the data, or be 0 when the data is too
                // short for one step; the test keeps the subtraction from wrapping.
                size_t steps = bound > i ? (bound - i) / 64 : 0;
                uint64_t line_feeds = 0, bare = 0;
                __m512i least = _mm512_set1_epi8(-1);
                for (; steps > 0; --steps, i += 64) {
                    const uint8_t *q = p + i;
                    const __m512i x = _mm512_loadu_si512(q);
                    if constexpr (BARE) {
                        const uint64_t lfs = _cvtmask64_u64(_mm512_cmpeq_epi8_mask(x, lf));
                        const uint64_t crs = _cvtmask64_u64(_mm512_cmpeq_epi8_mask(x, cr));
                        // Shifted up by one, a CR at byte 9 lands on bit 10 and clears an LF
                        // there. A CR at byte 63 would be shifted out, so it is carried into bit 0
                        // of the next step.
                        bare |= lfs & ~(crs << 1 | cr_carry);
                        cr_carry = crs >> 63;
                        line_feeds += uint64_t(__builtin_popcountll(lfs));
                    } else if constexpr (COUNT) {
                        line_feeds += uint64_t(__builtin_popcountll(_mm512_cmpeq_epi8_mask(x, lf)));
                    } else if (line_feeds == 0) {
                        line_feeds = !_kortestz_mask64_u8(_mm512_cmpeq_epi8_mask(x, lf), _mm512_cmpeq_epi8_mask(x, lf));
                    }
                    // The exclusive or is zero only for a 0x1A byte, and the unsigned minimum
                    // keeps that zero through the rest of the tile, so one test after the steps is
                    // enough.
                    least = _mm512_min_epu8(least, _mm512_xor_si512(x, eot));
                    __mmask64 mask = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(q + s.rare_at), rare);
                    if constexpr (BYTES >= 2)
                        mask = _mm512_mask_cmpeq_epi8_mask(mask, _mm512_loadu_si512(q + s.other_at), other);
                    if constexpr (BYTES >= 3)
                        mask = _mm512_mask_cmpeq_epi8_mask(mask, _mm512_loadu_si512(q + s.third_at), third);
                    if (!_kortestz_mask64_u8(mask, mask) && !hits.full) {
                        for (uint64_t places = _cvtmask64_u64(mask); places != 0; places &= places - 1) {
                            size_t at = i + size_t(lowest_bit(places));
                            if (bytes_equal_form<FORM_AVX2>::apply(p + at, s.keyword, m) && !add_place(hits, at))
                                break;
                        }
                    }
                }
                const bool ended = _mm512_cmpeq_epi8_mask(least, zero) != 0;
                if (!end_tile(pass, hits, i, tile_end, line_feeds, ended, bare != 0))
                    return pass.found;
            }
        }
    };
};

template <>
struct listing_pass_form<FORM_AVX512> {
    static constexpr bool PLAIN_FORM = false;
    TARGET_AVX512 static pass_found apply(hit_list &hits, const uint8_t *p, size_t from, size_t to, size_t n, bool count)
    {
        return by_plan<avx512_passes<false>::of>(*hits.find, count, hits, p, from, to, n);
    }
};

// The only form with a pass for the bare test: at AVX2 and below has_listing_pass answers false
// for it, and scan_text scans and lists tile by tile.
template <>
struct bare_listing_pass_form<FORM_AVX512> {
    static constexpr bool PLAIN_FORM = false;
    TARGET_AVX512 static pass_found apply(hit_list &hits, const uint8_t *p, size_t from, size_t to, size_t n,
                                          bool before_cr)
    {
        return by_bytes_compared<avx512_passes<true>::of, true>(*hits.find, hits, p, from, to, n, before_cr);
    }
};

#endif

// Lists the bytes the pass left while the scan has them in the cache.
tile_shape scan_and_list_rest(hit_list &hits, const uint8_t *p, size_t rest, size_t to, size_t n, uint8_t byte_before,
                             const scan_request &scan, kernel_choice k)
{
    tile_shape t = scan_tile(p, rest, to, byte_before, scan.bare, scan.count, k);
    // The scan runs first because its stop bounds the listing. Without a 0x1A, a keyword that
    // starts before to may end in the next tile, so the data goes on to n; with one, starts and
    // data both end at it.
    if (!hits.full)
        list_places(hits, p, rest, t.stop < to ? t.stop : to, t.stop < to ? t.stop : n, k);
    return t;
}

struct window_count {
    bool line_feed;  // some LF in it so far
    size_t bytes;    // its bytes so far
};

void add_to_window(text_shape &shape, window_count &w, size_t window, bool line_feed, size_t bytes)
{
    w.line_feed |= line_feed;
    w.bytes += bytes;
    // Equality suffices because line_end_window gives a tile's size doubled zero or more times, so
    // whole tiles fill a window exactly. A short last tile leaves its window unfilled and
    // unjudged.
    if (w.bytes == window) {
        shape.long_stretch |= !w.line_feed;
        w = {false, 0};
    }
}

// False when t stopped at a 0x1A: the scan ends there.
bool add_tile(text_shape &shape, window_count &w, size_t window, const tile_shape &t, size_t from, size_t to,
              bool line_feed_before)
{
    shape.line_feeds += t.line_feeds;
    shape.bare_line_feed |= t.bare;
    if (t.stop < to)
        return false;  // the window it ends is not whole, so not judged
    // t may cover only the tile's rest, while the window is owed the whole tile: its full length,
    // and any LF the pass saw in the part before.
    add_to_window(shape, w, window, line_feed_before || t.line_feeds != 0, to - from);
    return true;
}

} // namespace

tile_shape scan_tile(const uint8_t *p, size_t from, size_t to, uint8_t byte_before, bool want_bare, bool count,
                    kernel_choice k)
{
    return by_form<scan_tile_form>(k.form, p, from, to, byte_before, want_bare, count);
}

pass_found listing_pass(hit_list &hits, const uint8_t *p, size_t from, size_t to, size_t n, const scan_request &scan,
                        uint8_t byte_before, kernel_choice k)
{
    if (!scan.bare)
        return by_form<listing_pass_form>(k.form, hits, p, from, to, n, scan.count);
    // The pass starts with this one bit in place of the byte before.
    const bool before_cr = (from == 0 ? byte_before : p[from - 1]) == '\r';
    return by_form<bare_listing_pass_form>(k.form, hits, p, from, to, n, before_cr);
}

bool has_listing_pass(kernel_choice k, bool bare)
{
    return bare ? has_own_form<bare_listing_pass_form>(k.form) : has_own_form<listing_pass_form>(k.form);
}

size_t scan_text(const uint8_t *p, size_t n, uint8_t byte_before, const scan_request &scan, text_shape &shape,
                 hit_list *hits, kernel_choice k)
{
    shape = {0, false, false};
    window_count w = {false, 0};
    const bool listing = hits != nullptr && begin_read_list(*hits, n);
    const bool one_pass = listing && has_listing_pass(k, scan.bare);
    for (size_t from = 0; from < n;) {
        size_t to = n - from < TILE ? n : from + TILE;
        size_t rest = from;
        bool line_feed_before = false;
        if (one_pass) {
            // A pass takes up to PASS_TILES tiles, always starting on a tile's edge, so bit 0 of
            // tiles_with_lf belongs to the tile at from.
            const size_t pass_to = n - from < PASS_TILES * TILE ? n : from + PASS_TILES * TILE;
            const pass_found r = listing_pass(*hits, p, from, pass_to, n, scan, byte_before, k);
            shape.line_feeds += r.line_feeds;
            shape.bare_line_feed |= r.bare;
            int tile = 0;
            // Credits the tiles covered whole. If the pass stopped halfway through its third tile,
            // tiles 0 and 1 are added, from moves to the third, and tile ends as 2, the bit read
            // below.
            for (; to <= r.stop; ++tile) {
                add_to_window(shape, w, scan.window, (r.tiles_with_lf >> tile) & 1, to - from);
                from = to;
                to = n - from < TILE ? n : from + TILE;
                // At the end of the data to stays equal to n, so without this break the loop would
                // go on adding empty tiles.
                if (from == pass_to)
                    break;
            }
            if (from == pass_to)
                continue;
            // The tile's LFs before rest are already in shape, so only the bytes from there on are
            // scanned. After a 0x1A in the tile, rest equals from and the tile is done in full.
            rest = r.stop;
            line_feed_before = (r.tiles_with_lf >> tile) & 1;
        }
        tile_shape t = listing ? scan_and_list_rest(*hits, p, rest, to, n, byte_before, scan, k)
                              : scan_tile(p, from, to, byte_before, scan.bare, scan.count, k);
        // The index of the 0x1A is also the number of bytes before it, which is what take_scan
        // keeps of the read.
        if (!add_tile(shape, w, scan.window, t, from, to, line_feed_before))
            return t.stop;
        from = to;
    }
    return n;
}
