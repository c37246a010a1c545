// The hot loops' kernels made of the x86 string instructions: the byte
// search (REPNE SCASB, forwards, and backwards for the last LF), the
// comparison of a candidate (REPE CMPSB), the copy (REP MOVSD) and the scan
// of a read's LFs line by line. Each gives the answers of its plain form
// (byte_ops.h, text_scan.h). The same code runs in 16-bit, 32-bit and 64-bit
// code, the registers taking the width of the pointers and sizes, so the
// host builds test what the DOS program runs; platform/hot_loops.h says
// where they are used.
#pragma once

#include <cstddef>
#include <cstdint>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define LSIFT_STRING_OPS 1

// First byte equal to b in [from, to), nullptr when there is none.
inline const uint8_t *find_byte_by_strings(const uint8_t *from, const uint8_t *to, uint8_t b)
{
    if (from >= to)
        return nullptr;
    size_t n = size_t(to - from);
    bool found;
    asm("repne scasb" : "+D"(from), "+c"(n), "=@ccz"(found) : "a"(b) : "memory");
    return found ? from - 1 : nullptr;
}

// Last LF in [from, to), nullptr when there is none: the search runs
// backwards (STD), and the direction is set forwards again at once, as the
// compiler expects it.
inline const uint8_t *last_line_feed_by_strings(const uint8_t *from, const uint8_t *to)
{
    if (from >= to)
        return nullptr;
    size_t n = size_t(to - from);
    const uint8_t *p = to - 1;
    bool found;
    asm("std\n\trepne scasb\n\tcld" : "+D"(p), "+c"(n), "=@ccz"(found) : "a"(uint8_t('\n')) : "memory");
    return found ? p + 1 : nullptr;
}

// p[0, n) == q[0, n).
inline bool bytes_equal_by_strings(const uint8_t *p, const uint8_t *q, size_t n)
{
    if (n == 0)
        return true;
    bool equal;
    asm("repe cmpsb" : "+S"(p), "+D"(q), "+c"(n), "=@ccz"(equal) : : "memory");
    return equal;
}

// dst[0, n) = src[0, n), the two apart or dst below src: four bytes a step,
// forwards, then the rest.
inline void copy_bytes_by_strings(uint8_t *dst, const uint8_t *src, size_t n)
{
    size_t words = n / 4, rest = n % 4;
    asm volatile("rep movsl\n\tmov %3, %2\n\trep movsb"
                 : "+D"(dst), "+S"(src), "+c"(words)
                 : "r"(rest)
                 : "memory");
}

// The LFs of p[from, to), 1 <= from < to, found line by line: how many
// there are, and whether one of them comes without a CR right before it
// (for an LF at p[from], p[from - 1] is looked at).
struct line_feed_count {
    size_t line_feeds;
    bool bare;
};

inline line_feed_count count_line_feeds_by_strings(const uint8_t *p, size_t from, size_t to)
{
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
    return {line_feeds, bare != 0};
}

// The scan of a tile of a read, p[from, to) with from < to, as scan_text
// takes it: one REPNE SCASB for the first 0x1A (stop, to when there is
// none), then the LFs before it line by line. byte_before is the byte
// delivered before p[0]; bare is looked for only with want_bare. Without
// count or want_bare, line_feeds is only 1 when the tile holds an LF before
// stop, 0 when not: one more search, which stops at the first.
struct text_tile_scan {
    size_t line_feeds;
    bool bare;
    size_t stop;
};

inline text_tile_scan scan_tile_by_strings(const uint8_t *p, size_t from, size_t to, uint8_t byte_before,
                                           bool want_bare, bool count)
{
    const uint8_t *end_of_text = find_byte_by_strings(p + from, p + to, 0x1A);
    text_tile_scan t = {0, false, end_of_text != nullptr ? size_t(end_of_text - p) : to};
    if (!count && !want_bare) {
        t.line_feeds = find_byte_by_strings(p + from, p + t.stop, '\n') != nullptr;
        return t;
    }
    size_t i = from;
    if (i == 0 && i < t.stop) {
        t.line_feeds = p[0] == '\n';
        t.bare = p[0] == '\n' && byte_before != '\r';
        i = 1;
    }
    if (i < t.stop) {
        line_feed_count c = count_line_feeds_by_strings(p, i, t.stop);
        t.line_feeds += c.line_feeds;
        t.bare |= c.bare;
    }
    t.bare &= want_bare;
    return t;
}

#endif
