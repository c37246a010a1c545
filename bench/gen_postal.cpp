// gen_postal: writes a large Shift-JIS (code page 932) CSV for the benchmark
// in this directory, in one of two shapes.
//
//   gen_postal [--size N[K|M|G]] [--seed N] [--shape postal|wide] OUTPUT
//
// postal (the default) is shaped like a national postal code list. Each line
// ends in CR LF and has 15 fields: a 5-digit municipality code, the old
// 5-digit and the 7-digit zip code (quoted), the readings of prefecture, city
// and town in half-width katakana (quoted), the same names in kanji (quoted),
// then six flag digits. The kanji names hold characters whose trail byte is
// 0x5C (表 95 5C, 十 8F 5C, 能 94 5C, ソ 83 5C ...) or 0x7C (ポ 83 7C, 竹 92 7C,
// 掛 8A 7C ...), so a byte-wise split on those bytes goes wrong. 横浜 (89 A1
// 95 6C) is in the city field (field 8) of about 3 % of the lines and in the
// town field alone of about 0.5 %; the code 13101 is on about one line in a
// million.
//
// wide is shaped like an order list: lines of about 250 bytes with 36
// fields, most of them numbers (a record number, amounts, flags) and quoted
// values (a date, a time, the zip code, the names in kana and kanji, the whole
// address, a phone number, a status word, a note that is mostly empty, an
// item code). Field 8 is the city in kanji again, so 横浜 is there on about
// 3 % of the lines; the note holds it on about 1 % more. Many digits stand
// side by side, so a digit keyword is hard to search for; 13101 is again on
// about one line in a million.
//
// The output depends only on the seed, the size and the shape: the same
// arguments give the same bytes.
//
// The names it draws from are in postal_names.h.

#include "postal_names.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

enum exit_code : int {
    EXIT_DONE = 0,
    EXIT_WRITE_FAILED = 1,
    EXIT_USAGE = 2,
};

const size_t OUT_BLOCK = size_t(1) << 20;  // bytes gathered per write
const size_t LINE_MAX = 1024;              // no line comes near this

// splitmix64: fast, and the same sequence on every platform.
uint64_t next_random(uint64_t *state)
{
    uint64_t z = (*state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

unsigned char *put(unsigned char *p, std::string_view s)
{
    memcpy(p, s.data(), s.size());
    return p + s.size();
}

bool holds_rare_code(const unsigned char *zip7)
{
    for (int i = 0; i + 5 <= 7; ++i)
        if (memcmp(zip7 + i, "13101", 5) == 0)
            return true;
    return false;
}

// Writes one line at p and returns its end.
unsigned char *make_line(unsigned char *p, uint64_t *rng)
{
    uint64_t r = next_random(rng);
    int city_ix;
    uint64_t pick = (r >> 24) % 10000;
    if (r % 1000000 == 0)
        city_ix = CITY_RARE_CODE;
    else if (pick < 300)
        city_ix = CITY_YOKOHAMA_FIRST + int(pick % CITY_YOKOHAMA_WARDS);
    else if (pick < 320)
        city_ix = CITY_YOKOHAMA_TOWN;
    else
        city_ix = CITY_ORDINARY_FIRST + int((r >> 44) % (CITY_COUNT - CITY_ORDINARY_FIRST));
    const city &c = CITIES[city_ix];
    const prefecture &pref = PREFECTURES[c.prefecture];

    uint64_t t = next_random(rng);
    int town_ix;
    if (t % 1000 < 5)
        town_ix = TOWN_YOKOHAMA;
    else if (t % 1000 < 100)
        town_ix = TOWN_NOT_LISTED;
    else
        town_ix = TOWN_ORDINARY_FIRST + int((t >> 20) % (TOWN_COUNT - TOWN_ORDINARY_FIRST));
    const town &tw = TOWNS[town_ix];

    unsigned char zip7[7];
    memcpy(zip7, c.zip3.data(), 3);
    uint64_t u = next_random(rng);
    for (;;) {
        uint64_t digits = u;
        for (int i = 3; i < 7; ++i) {
            zip7[i] = town_ix == TOWN_NOT_LISTED ? '0' : (unsigned char)('0' + digits % 10);
            digits /= 10;
        }
        // Only the chosen lines may hold 13101, so that the keyword stays rare.
        if (city_ix == CITY_RARE_CODE || !holds_rare_code(zip7))
            break;
        u = next_random(rng);
    }
    uint64_t f = next_random(rng);

    p = put(p, c.code);
    p = put(p, ",\"");
    memcpy(p, zip7, 3);
    if (f & 1)
        memcpy(p + 3, zip7 + 3, 2);
    else
        memcpy(p + 3, "  ", 2);
    p += 5;
    p = put(p, "\",\"");
    memcpy(p, zip7, 7);
    p += 7;
    p = put(p, "\",\"");
    p = put(p, pref.kana);
    p = put(p, "\",\"");
    p = put(p, c.kana);
    p = put(p, "\",\"");
    p = put(p, tw.kana);
    p = put(p, "\",\"");
    p = put(p, pref.kanji);
    p = put(p, "\",\"");
    p = put(p, c.kanji);
    p = put(p, "\",\"");
    p = put(p, tw.kanji);
    p = put(p, "\"");
    // Flags as in the real list: four yes/no fields (yes on a quarter of the
    // lines), then 0-2 and 0-6.
    for (int i = 1; i <= 4; ++i) {
        *p++ = ',';
        *p++ = (unsigned char)('0' + ((f >> i) & (f >> (i + 4)) & 1));
    }
    *p++ = ',';
    *p++ = (unsigned char)('0' + (f >> 8) % 3);
    *p++ = ',';
    *p++ = (unsigned char)('0' + (f >> 12) % 7);
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

unsigned char *put_digits(unsigned char *p, uint64_t value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        p[i] = (unsigned char)('0' + value % 10);
        value /= 10;
    }
    return p + count;
}

unsigned char *put_quoted(unsigned char *p, std::string_view s)
{
    *p++ = '"';
    p = put(p, s);
    *p++ = '"';
    return p;
}

bool line_holds_rare_code(const unsigned char *p, const unsigned char *end)
{
    for (; p + 5 <= end; ++p)
        if (memcmp(p, "13101", 5) == 0)
            return true;
    return false;
}

// One line of the wide shape at p; returns its end. Only the chosen lines
// may hold 13101: a line that holds it by chance is made again.
unsigned char *make_wide_line(unsigned char *p, uint64_t *rng)
{
    unsigned char *const start = p;
    for (;;) {
        p = start;
        uint64_t r = next_random(rng);
        bool rare = r % 1000000 == 0;
        uint64_t pick = (r >> 24) % 10000;
        int city_ix;
        if (rare)
            city_ix = CITY_RARE_CODE;
        else if (pick < 300)
            city_ix = CITY_YOKOHAMA_FIRST + int(pick % CITY_YOKOHAMA_WARDS);
        else
            city_ix = CITY_ORDINARY_FIRST + int((r >> 44) % (CITY_COUNT - CITY_ORDINARY_FIRST));
        const city &c = CITIES[city_ix];
        const prefecture &pref = PREFECTURES[c.prefecture];
        uint64_t t = next_random(rng);
        const town &tw = TOWNS[TOWN_ORDINARY_FIRST + int((t >> 20) % (TOWN_COUNT - TOWN_ORDINARY_FIRST))];
        uint64_t d = next_random(rng);

        p = put_digits(p, d % 1000000000, 9);  // 1 record number
        p = put(p, ",\"2026-");                // 2 date
        p = put_digits(p, 1 + (d >> 30) % 12, 2);
        *p++ = '-';
        p = put_digits(p, 1 + (d >> 34) % 28, 2);
        p = put(p, "\",\"");  // 3 time
        p = put_digits(p, (d >> 39) % 24, 2);
        *p++ = ':';
        p = put_digits(p, (d >> 44) % 60, 2);
        *p++ = ':';
        p = put_digits(p, (d >> 50) % 60, 2);
        p = put(p, "\",");
        p = put(p, c.code);  // 4 municipality code
        p = put(p, ",\"");   // 5 zip code
        p = put(p, c.zip3);
        p = put_digits(p, t % 10000, 4);
        p = put(p, "\",");
        p = put_quoted(p, pref.kana);  // 6
        *p++ = ',';
        p = put_quoted(p, pref.kanji);  // 7
        *p++ = ',';
        p = put_quoted(p, c.kanji);  // 8 the city
        *p++ = ',';
        p = put_quoted(p, tw.kanji);  // 9
        *p++ = ',';
        p = put_quoted(p, c.kana);  // 10
        *p++ = ',';
        p = put_quoted(p, tw.kana);  // 11
        p = put(p, ",\"");           // 12 the whole address
        p = put(p, pref.kanji);
        p = put(p, c.kanji);
        p = put(p, tw.kanji);
        p = put_digits(p, 1 + (t >> 40) % 9, 1);
        *p++ = '-';
        p = put_digits(p, 1 + (t >> 44) % 30, 2);
        *p++ = '-';
        p = put_digits(p, 1 + (t >> 50) % 20, 2);
        p = put(p, "\",\"0");  // 13 phone
        p = put_digits(p, (t >> 8) % 100, 2);
        *p++ = '-';
        p = put_digits(p, (d >> 8) % 10000, 4);
        *p++ = '-';
        p = put_digits(p, (d >> 20) % 10000, 4);
        *p++ = '"';
        uint64_t a = next_random(rng);
        for (int i = 0; i < 10; ++i) {  // 14-23 amounts
            *p++ = ',';
            int digits = 1 + int((a >> (i * 6)) % 6);
            p = put_digits(p, next_random(rng), digits);
        }
        *p++ = ',';
        p = put_quoted(p, STATUSES[(a >> 60) % STATUS_COUNT]);  // 24 status
        *p++ = ',';
        p = put_quoted(p, TOWNS[TOWN_ORDINARY_FIRST + int((a >> 40) % (TOWN_COUNT - TOWN_ORDINARY_FIRST))].kana);  // 25
        uint64_t f = next_random(rng);
        for (int i = 0; i < 8; ++i) {  // 26-33 flags
            *p++ = ',';
            *p++ = (unsigned char)('0' + ((f >> i) & 1));
        }
        p = put(p, ",\"");  // 34 note, mostly empty
        if (f % 100 == 0) {
            p = put(p, TOWNS[TOWN_YOKOHAMA].kanji);
            p = put(p, STATUSES[(f >> 10) % STATUS_COUNT]);
        } else if (f % 100 < 8) {
            p = put(p, tw.kanji);
            p = put(p, STATUSES[(f >> 10) % STATUS_COUNT]);
        }
        p = put(p, "\",\"A-");  // 35 item code
        p = put_digits(p, (f >> 16) % 10000000, 7);
        p = put(p, "\",");
        p = put_digits(p, (f >> 40) % 1000, 3);  // 36
        *p++ = '\r';
        *p++ = '\n';
        if (rare || !line_holds_rare_code(start, p))
            return p;
    }
}

// Reads N, NK, NM or NG (powers of 1024); false when the text is not one.
bool parse_size(const char *text, uint64_t *size)
{
    char *end = nullptr;
    errno = 0;
    unsigned long long n = strtoull(text, &end, 10);
    if (end == text || errno != 0 || text[0] == '-')
        return false;
    int shift = 0;
    switch (*end) {
    case '\0':
        break;
    case 'k':
    case 'K':
        shift = 10;
        ++end;
        break;
    case 'm':
    case 'M':
        shift = 20;
        ++end;
        break;
    case 'g':
    case 'G':
        shift = 30;
        ++end;
        break;
    default:
        return false;
    }
    if (*end != '\0' || n > (UINT64_MAX >> shift))
        return false;
    *size = uint64_t(n) << shift;
    return true;
}

int usage()
{
    fputs("usage: gen_postal [--size N[K|M|G]] [--seed N] [--shape postal|wide] OUTPUT\n"
          "  --size   largest file size in bytes (default 1G); whole lines only\n"
          "  --seed   seed of the line choices (default 1)\n"
          "  --shape  postal (15 fields, about 97 bytes a line; the default) or\n"
          "           wide (36 fields, about 250 bytes a line)\n",
          stderr);
    return EXIT_USAGE;
}

} // namespace

int main(int argc, char **argv)
{
    uint64_t size = uint64_t(1) << 30;
    uint64_t seed = 1;
    const char *out_path = nullptr;
    bool wide = false;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (!parse_size(argv[++i], &size)) {
                fprintf(stderr, "gen_postal: bad size '%s'\n", argv[i]);
                return usage();
            }
        } else if (strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            char *end = nullptr;
            errno = 0;
            seed = strtoull(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0' || errno != 0 || argv[i][0] == '-') {
                fprintf(stderr, "gen_postal: bad seed '%s'\n", argv[i]);
                return usage();
            }
        } else if (strcmp(argv[i], "--shape") == 0 && i + 1 < argc) {
            ++i;
            if (strcmp(argv[i], "wide") == 0) {
                wide = true;
            } else if (strcmp(argv[i], "postal") != 0) {
                fprintf(stderr, "gen_postal: unknown shape '%s'\n", argv[i]);
                return usage();
            }
        } else if (argv[i][0] == '-' || out_path != nullptr) {
            return usage();
        } else {
            out_path = argv[i];
        }
    }
    if (out_path == nullptr)
        return usage();

    FILE *out = fopen(out_path, "wb");
    if (out == nullptr) {
        fprintf(stderr, "gen_postal: cannot create %s: %s\n", out_path, strerror(errno));
        return EXIT_WRITE_FAILED;
    }
    static unsigned char block[OUT_BLOCK + LINE_MAX];
    uint64_t rng = seed;
    uint64_t written = 0;
    uint64_t lines = 0;
    size_t used = 0;
    bool failed = false;
    for (;;) {
        unsigned char *end = wide ? make_wide_line(block + used, &rng) : make_line(block + used, &rng);
        size_t len = size_t(end - (block + used));
        if (written + used + len > size)
            break;
        used += len;
        ++lines;
        if (used >= OUT_BLOCK) {
            if (fwrite(block, 1, used, out) != used) {
                failed = true;
                break;
            }
            written += used;
            used = 0;
        }
    }
    if (!failed && used > 0) {
        if (fwrite(block, 1, used, out) != used)
            failed = true;
        else
            written += used;
    }
    if (fclose(out) != 0)
        failed = true;
    if (failed) {
        fprintf(stderr, "gen_postal: write to %s failed: %s\n", out_path, strerror(errno));
        return EXIT_WRITE_FAILED;
    }
    fprintf(stderr, "gen_postal: %llu bytes, %llu lines in %s\n", (unsigned long long)written,
            (unsigned long long)lines, out_path);
    return EXIT_DONE;
}
