// The text layer: scan_text, the pass over each read that finds the first
// 0x1A and counts the line feeds before it (noting an LF without a CR and a
// window without an LF), and lists the keyword's places when asked, against
// byte loops in every kernel form; the kernel that scans and lists in one
// pass against its plain twin; the line buffer's refusal of a limit its
// scan cannot prove, and its reads that take the room of a short carry;
// and the output stream, whose
// lines copied into its buffer and spans lent from the caller's memory come
// out in the order they were given, whatever the buffer size and however
// many spans wait at once.
#include "editions/editions.h"
#include "support/listing_pass_twin.h"
#include "support/long_line.h"
#include "support/memory_files.h"
#include "text/finder_plan.h"
#include "text/hit_list.h"
#include "text/line_buffer.h"
#include "text/text_scan.h"
#include "text/text_stream.h"
#include "kernels_here.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// The same answers byte by byte: bytes up to the first 1A, their LFs, the
// LFs without CR, and the whole windows without LF.
size_t plain_scan(const std::string &t, uint8_t byte_before, size_t window, text_shape &shape)
{
    size_t stop = t.find('\x1a');
    stop = stop == std::string::npos ? t.size() : stop;
    shape = {0, false, false};
    size_t in_window = 0;
    for (size_t i = 0; i < stop; ++i) {
        if (t[i] == '\n') {
            ++shape.line_feeds;
            ++in_window;
            shape.bare_line_feed |= (i == 0 ? byte_before : uint8_t(t[i - 1])) != '\r';
        }
        if ((i + 1) % window == 0) {
            shape.long_stretch |= in_window == 0;
            in_window = 0;
        }
    }
    return stop;
}

TEST(scan_text, agrees_with_a_byte_loop)
{
    for (uint32_t seed = 1; seed <= 600; ++seed) {
        std::mt19937 rng(seed);
        size_t n = rng() % 3 == 0 ? rng() % 80 : rng() % 20000;
        std::string t(n, 'x');
        size_t gap = 1 + rng() % 6000;  // LFs at random distances around the gap
        for (size_t i = rng() % (gap + 1); i < n; i += 1 + rng() % gap)
            t[i] = rng() % 4 == 0 ? '\n' : '\r';
        for (size_t i = 0; i + 1 < n; ++i)
            if (t[i] == '\r' && rng() % 2)
                t[i + 1] = '\n';
        if (n > 0 && rng() % 4 == 0)
            t[rng() % n] = '\x1a';
        const uint8_t byte_before = rng() % 2 ? '\r' : 'a';
        const size_t window = rng() % 2 ? 4096 : 8192;
        text_shape want;
        size_t want_stop = plain_scan(t, byte_before, window, want);
        for (kernel_choice k : kernels_here()) {
            for (bool want_bare : {false, true}) {
                // Without count (nor bare) the LFs need only be told where
                // they are, a tile at a time: long_stretch checks that.
                for (bool count : {true, false}) {
                    text_shape got;
                    size_t stop = scan_text(reinterpret_cast<const uint8_t *>(t.data()), n, byte_before,
                                            {window, want_bare, count}, got, nullptr, k);
                    ASSERT_EQ(want_stop, stop) << "seed " << seed << " " << name_of(k);
                    if (count || want_bare) {
                        ASSERT_EQ(want.line_feeds, got.line_feeds) << "seed " << seed << " " << name_of(k);
                    }
                    ASSERT_EQ(want.line_feeds > 0, got.line_feeds > 0) << "seed " << seed << " " << name_of(k);
                    ASSERT_EQ(want.long_stretch, got.long_stretch)
                        << "seed " << seed << " " << name_of(k) << " count " << count;
                    ASSERT_EQ(want_bare && want.bare_line_feed, got.bare_line_feed) << "seed " << seed;
                }
            }
        }
    }
}

// The places listed in the scan's pass: exactly the keyword's places before
// the first 1A, whatever the form, however small the list (then exactly
// those before listed_to, and the first one left out at listed_to), and the
// scan's answers the same as without the list.
TEST(scan_text, lists_the_keywords_places_as_a_search_would)
{
    const char *const keywords[] = {"ab", "a", "aba", "13101", "\x89\xa1\x95\x6c", "aaaa", "\r\n"};
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        std::mt19937 rng(seed);
        const std::string keyword = keywords[seed % std::size(keywords)];
        size_t n = rng() % 3 == 0 ? rng() % 200 : rng() % 20000;
        std::string t;
        const std::string pieces[] = {keyword, "a", "b", "1", "\n", "\r\n", "\x89", "xyz,"};
        while (t.size() < n)
            t += pieces[rng() % (seed % 5 == 0 ? 3 : std::size(pieces))];
        t.resize(n);
        if (n > 0 && rng() % 4 == 0)
            t[rng() % n] = '\x1a';
        const uint8_t *bytes = reinterpret_cast<const uint8_t *>(t.data());
        std::vector<uint32_t> want;
        size_t stop = std::min(t.find('\x1a'), t.size());
        for (size_t at = t.find(keyword); at != std::string::npos && at + keyword.size() <= stop;
             at = t.find(keyword, at + 1))
            want.push_back(uint32_t(at));
        const size_t cap = seed % 3 == 0 ? rng() % 8 : 20000;
        for (kernel_choice k : kernels_here()) {
            block_finder find = plan_finder(reinterpret_cast<const uint8_t *>(keyword.data()), keyword.size(),
                                            bytes, n);
            // The rarest byte alone, as the plan has it or not (the pass
            // that lists compares it alone then).
            find.rare_alone = seed % 2 ? find.rare_alone : !find.rare_alone;
            for (int bare_count = 0; bare_count < 4; ++bare_count) {
                const bool want_bare = bare_count & 1, count = bare_count & 2;
                const scan_request scan = {4096, want_bare, count};
                text_shape plain_shape, shape;
                size_t plain_stop = scan_text(bytes, n, 'a', scan, plain_shape, nullptr, k);
                std::vector<uint32_t> at(cap + 1);
                hit_list hits = {nullptr, false, false, false, at.data(), cap, 0, 0, 0};
                start_listing(hits, find);
                ASSERT_EQ(plain_stop, scan_text(bytes, n, 'a', scan, shape, &hits, k)) << "seed " << seed;
                ASSERT_TRUE(hits.read_listed) << "seed " << seed;
                if (count || want_bare) {
                    ASSERT_EQ(plain_shape.line_feeds, shape.line_feeds) << "seed " << seed;
                }
                ASSERT_EQ(plain_shape.line_feeds > 0, shape.line_feeds > 0) << "seed " << seed;
                ASSERT_EQ(plain_shape.long_stretch, shape.long_stretch) << "seed " << seed;
                ASSERT_EQ(plain_shape.bare_line_feed, shape.bare_line_feed) << "seed " << seed;
                std::vector<uint32_t> listed(at.begin(), at.begin() + long(hits.count));
                if (want.size() <= cap) {
                    ASSERT_EQ(want, listed) << "seed " << seed << " " << name_of(k);
                    ASSERT_GE(hits.listed_to, plain_stop) << "seed " << seed;
                } else {
                    ASSERT_EQ(std::vector<uint32_t>(want.begin(), want.begin() + long(cap)), listed) << "seed " << seed;
                    ASSERT_EQ(want[cap], hits.listed_to) << "seed " << seed << " " << name_of(k);
                }
            }
        }
    }
}

// The pass stops short of a read's end, where the keyword's bytes of its
// last starts would lie past it: the LFs it found in that last tile still
// count for the tile's window, and the rest of the tile is scanned and
// searched (a place there, and one across the pass's stop, are listed).
TEST(scan_text, the_tile_where_the_pass_stops_keeps_what_it_found)
{
    const std::string keyword = "abcdef";
    for (size_t line_feed_at : {size_t(10), TILE - 80, TILE - 3}) {
        std::string t(2 * TILE, 'x');
        t[100] = '\n';
        t[TILE + line_feed_at] = '\n';
        t.replace(2 * TILE - 68, keyword.size(), keyword);
        t.replace(2 * TILE - 10, keyword.size(), keyword);
        const uint8_t *bytes = reinterpret_cast<const uint8_t *>(t.data());
        for (kernel_choice k : kernels_here()) {
            for (bool count : {false, true}) {
                const scan_request scan = {TILE, false, count};
                block_finder find = plan_finder(reinterpret_cast<const uint8_t *>(keyword.data()), keyword.size(),
                                                bytes, t.size());
                std::vector<uint32_t> at(8);
                hit_list hits = {nullptr, false, false, false, at.data(), at.size(), 0, 0, 0};
                start_listing(hits, find);
                text_shape shape;
                ASSERT_EQ(t.size(), scan_text(bytes, t.size(), 'a', scan, shape, &hits, k));
                EXPECT_FALSE(shape.long_stretch) << "LF at " << line_feed_at << ", " << name_of(k);
                if (count) {
                    EXPECT_EQ(2u, shape.line_feeds) << name_of(k);
                }
                EXPECT_EQ((std::vector<uint32_t>{2 * TILE - 68, 2 * TILE - 10}),
                          std::vector<uint32_t>(at.begin(), at.begin() + long(hits.count)))
                    << name_of(k);
            }
        }
    }
}

// The vector scans count LFs in byte lanes and sum the lanes before one
// can pass 255. Records of a fixed width put an LF in the same lane of every
// load, whole tiles long, so that a sum made too late wraps a lane: the
// count must be the plain form's, with and without the list of places (the
// fused kernel keeps counters of its own), with and without the bare test.
TEST(scan_text, counts_every_line_feed_when_each_lands_in_one_lane)
{
    for (size_t width : {1, 2, 4, 8, 16, 32, 64}) {
        for (const std::string end : {"\n", "\r\n"}) {
            const std::string t = fixed_width_lines(width, end, 5 * TILE);
            if (t.empty())
                continue;
            const uint8_t *bytes = reinterpret_cast<const uint8_t *>(t.data());
            const std::string keyword = "ab";
            for (kernel_choice k : kernels_here()) {
                block_finder find = plan_finder(reinterpret_cast<const uint8_t *>(keyword.data()), keyword.size(),
                                                bytes, t.size());
                for (bool want_bare : {false, true}) {
                    const scan_request scan = {4096, want_bare, true};
                    text_shape want, shape, listed_shape;
                    scan_text(bytes, t.size(), '\n', scan, want, nullptr, PLAIN_KERNELS);
                    ASSERT_EQ(t.size() / width, want.line_feeds);
                    scan_text(bytes, t.size(), '\n', scan, shape, nullptr, k);
                    EXPECT_EQ(want.line_feeds, shape.line_feeds)
                        << "records of " << width << " bytes, " << name_of(k) << ", bare " << want_bare;
                    std::vector<uint32_t> at(8);
                    hit_list hits = {nullptr, false, false, false, at.data(), at.size(), 0, 0, 0};
                    start_listing(hits, find);
                    scan_text(bytes, t.size(), '\n', scan, listed_shape, &hits, k);
                    EXPECT_EQ(want.line_feeds, listed_shape.line_feeds)
                        << "records of " << width << " bytes, listed, " << name_of(k) << ", bare " << want_bare;
                }
            }
        }
    }
}

// The pass that scans and lists at once, in every form (where a form has
// none it does nothing, and the scan and listing after it take the tile),
// against its plain twin: places and line feeds, the tiles that hold one,
// where it stops, the list filling up at any place (room from none to more
// than enough) or already full, texts at every alignment, passes of one tile
// and of several, a 0x1A that leaves its tile to the other forms, and every
// plan: the rarest byte alone, a pair, the third byte too; with the LFs
// counted, and without, where the pass need only tell which tiles hold one;
// with the test for LFs without CR (the byte before the text a CR or not),
// which only some forms' passes take, and without.
TEST(listing_pass, agrees_with_its_plain_twin)
{
    const char *const keywords[] = {"ab", "aba", "13101", "\x89\xa1\x95\x6c", "aaaa", "\r\n", "a\n"};
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        std::mt19937 rng(seed);
        const std::string keyword = keywords[seed % std::size(keywords)];
        const std::string pieces[] = {keyword, "a", "b", "1", "\n", "\r\n", "\x89", "xyz,"};
        const size_t align = rng() % 64;
        std::string t(align, 'z');
        const bool tiles = seed % 4 == 0;  // a stretch of several tiles
        const size_t n = align + rng() % (tiles ? 3 * TILE + 700 : 700);
        while (t.size() < n)
            t += pieces[rng() % (seed % 5 == 0 ? 3 : std::size(pieces))];
        t.resize(n);
        if (n > align && rng() % 6 == 0)
            t[align + rng() % (n - align)] = '\x1a';
        const uint8_t *bytes = reinterpret_cast<const uint8_t *>(t.data());
        block_finder find = plan_finder(reinterpret_cast<const uint8_t *>(keyword.data()), keyword.size(), bytes, n);
        find.third_too = rng() % 2;
        find.rare_alone = rng() % 3 == 0;
        const bool count = rng() % 2;
        const bool want_bare = rng() % 2;
        const uint8_t byte_before = rng() % 2 ? '\r' : 'a';
        const size_t from = align + (n > align ? rng() % (n - align) : 0);
        const size_t to = std::min(n, from + rng() % (tiles ? 3 * TILE + 600 : 600));
        const size_t cap = rng() % 3 == 0 ? 100 : rng() % 6;
        const size_t already = cap > 0 ? rng() % (cap + 1) : 0;  // places listed before, by an earlier tile
        const bool full = rng() % 8 == 0;
        struct answer {
            pass_found t;
            std::vector<uint32_t> at;
            size_t listed_to;
            bool full;
        };
        auto run = [&](bool twin, kernel_choice k) {
            std::vector<uint32_t> at(cap + 1, 7);
            hit_list hits = {&find, true, true, full, at.data(), cap, already, 99999, 0};
            pass_found got = twin ? listing_pass_twin(hits, bytes, from, to, n, want_bare, byte_before)
                                  : listing_pass(hits, bytes, from, to, n, {TILE, want_bare, count}, byte_before, k);
            at.resize(hits.count);
            return answer{got, at, hits.listed_to, hits.full};
        };
        const answer want = run(true, PLAIN_KERNELS);
        // The twin itself: the places of [from, stop) by std::string::find.
        std::vector<uint32_t> places(already, 7);
        size_t first_left_out = 99999;
        for (size_t at = t.find(keyword, from); at < want.t.stop && !full; at = t.find(keyword, at + 1)) {
            if (places.size() == cap) {
                first_left_out = at;
                break;
            }
            places.push_back(uint32_t(at));
        }
        ASSERT_EQ(places, want.at) << "seed " << seed;
        ASSERT_EQ(first_left_out, want.listed_to) << "seed " << seed;
        for (kernel_choice k : kernels_here()) {
            const answer got = run(false, k);
            const bool own_pass = has_listing_pass(k, want_bare);
            const answer &expected = own_pass ? want : run(true, PLAIN_KERNELS);
            if (!own_pass) {
                // No pass of its own: nothing done, the list as it was.
                ASSERT_EQ(from, got.t.stop) << "seed " << seed << " " << name_of(k);
                ASSERT_EQ(0u, got.t.line_feeds) << "seed " << seed << " " << name_of(k);
                ASSERT_EQ(std::vector<uint32_t>(already, 7), got.at) << "seed " << seed << " " << name_of(k);
                ASSERT_EQ(full, got.full) << "seed " << seed << " " << name_of(k);
                continue;
            }
            ASSERT_EQ(expected.t.stop, got.t.stop) << "seed " << seed << " " << name_of(k);
            if (count) {
                ASSERT_EQ(expected.t.line_feeds, got.t.line_feeds) << "seed " << seed << " " << name_of(k);
            }
            ASSERT_EQ(expected.t.tiles_with_lf, got.t.tiles_with_lf) << "seed " << seed << " " << name_of(k);
            ASSERT_EQ(expected.t.bare, got.t.bare) << "seed " << seed << " " << name_of(k);
            ASSERT_EQ(expected.at, got.at) << "seed " << seed << " " << name_of(k);
            ASSERT_EQ(expected.listed_to, got.listed_to) << "seed " << seed << " " << name_of(k);
            ASSERT_EQ(expected.full, got.full) << "seed " << seed << " " << name_of(k);
        }
    }
}

// The block path takes only runs the scan proved within the limit, so a
// limit too short for its window would send every line the slow way: the
// line buffer refuses it instead, and both editions' limits must fit.
TEST(line_buffer, opens_for_each_edition_and_refuses_a_limit_the_scan_cannot_prove)
{
    text_in in = {-1, false, 0};
    for (const edition *ed : {&LSIFT3_EDITION, &LSIFT1_EDITION}) {
        line_buffer lines;
        ASSERT_TRUE(open_line_buffer(lines, in, ed->line_limit, false, true)) << ed->name;
        close_line_buffer(lines);
    }
    line_buffer lines;
    EXPECT_FALSE(open_line_buffer(lines, in, 2 * 4096 - 3, false, true));
    EXPECT_NE(0u, line_end_window(2 * 4096 - 2));
}

// Where a read may take the room that a short carry leaves (the DOS
// program's reads), every line comes out whole and in order, a line of the
// limit carried over still leaves room for a block, a line over the limit
// is still refused by its number, and each read starts on a sector.
TEST(line_buffer, reads_that_take_the_room_of_a_short_carry_hand_out_every_line)
{
    const size_t limit = LSIFT1_EDITION.line_limit;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        std::mt19937 rng(seed);
        std::vector<std::string> want;
        std::string input;
        while (input.size() < 3 * READ_BLOCK_SIZE) {
            size_t len = rng() % 3 == 0 ? limit - rng() % 2 : rng() % 200;
            want.push_back(std::string(len, char('a' + rng() % 26)));
            input += want.back() + (rng() % 2 ? "\r\n" : "\n");
        }
        const bool over = seed % 2 == 0;
        if (over)
            input += std::string(limit + 1, 'x') + "\n" + "after\n";
        memory_files_clear();
        ASSERT_TRUE(memory_file_put("in.txt", {reinterpret_cast<const uint8_t *>(input.data()), input.size(), 0,
                                               UINT64_MAX, false}));
        text_in in;
        ASSERT_EQ(OPEN_OK, text_open(in, "in.txt", -1));
        line_buffer lines;
        ASSERT_TRUE(open_line_buffer(lines, in, limit, false, true));
        lines.read_most = SIZE_MAX;
        std::vector<std::string> got;
        size_t largest_read = 0, read_at = 0;
        line_block block;
        text_view line;
        line_status taken = LINE_NONE;
        read_status status;
        while ((status = fill_lines(lines, block, nullptr, PLAIN_KERNELS)) == READ_MORE) {
            ASSERT_EQ(0u, read_at % 512) << "seed " << seed << ": a read that starts within a sector";
            read_at += block.read_len;
            largest_read = std::max(largest_read, block.read_len);
            while ((taken = next_line(lines, line, PLAIN_KERNELS)) == LINE_TAKEN)
                got.push_back(std::string(reinterpret_cast<const char *>(line.p), line.n));
            if (taken == LINE_TOO_LONG)
                break;
        }
        if (status == READ_COMPLETE)
            taken = last_line(lines, line);
        if (status == READ_LINE_TOO_LONG)
            taken = LINE_TOO_LONG;
        close_line_buffer(lines);
        text_close(in);
        EXPECT_GT(largest_read, READ_BLOCK_SIZE) << "seed " << seed;
        if (over) {
            ASSERT_EQ(LINE_TOO_LONG, taken) << "seed " << seed;
            EXPECT_EQ(want.size() + 1, lines.line_no) << "seed " << seed;
        } else {
            EXPECT_EQ(LINE_NONE, taken) << "seed " << seed;
        }
        ASSERT_EQ(want.size(), got.size()) << "seed " << seed;
        EXPECT_TRUE(want == got) << "seed " << seed;
    }
    memory_files_clear();
}

TEST(text_out, lines_and_spans_keep_their_order)
{
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        std::mt19937 rng(seed);
        std::string want;
        std::vector<uint8_t> got(8 << 20);
        memory_output sink = {got.data(), got.size(), 0};
        // Small buffers fill between spans; a large one lets the spans pile up.
        std::vector<uint8_t> buf(seed % 4 == 0 ? 1 << 20 : 1 + rng() % 3000);
        text_out out = text_to_fd(memory_output_open(&sink), buf.data(), buf.size());
        std::vector<std::string> lent;  // kept alive and unchanged until the flush
        const int writes = seed % 4 == 0 ? 3000 : 400;
        lent.reserve(size_t(writes));
        for (int i = 0; i < writes; ++i) {
            std::string bytes(rng() % 2 ? rng() % 40 : rng() % 2000, char('a' + rng() % 26));
            switch (rng() % 3) {
            case 0:
                ASSERT_TRUE(
                    text_write_line(out, reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), PLAIN_KERNELS));
                want += bytes + "\r\n";
                break;
            case 1:
                lent.push_back(bytes);
                ASSERT_TRUE(text_write_span(out, reinterpret_cast<const uint8_t *>(lent.back().data()),
                                            lent.back().size(), PLAIN_KERNELS));
                want += bytes;
                break;
            default:
                bytes += "\nz";
                ASSERT_TRUE(text_write_text(out, bytes.data(), bytes.size()));
                want += bytes.substr(0, bytes.size() - 2) + "\r\nz";
            }
        }
        ASSERT_TRUE(text_flush(out));
        raw_close(out.fd);
        EXPECT_FALSE(text_lends_spans(out));
        ASSERT_EQ(want, std::string(reinterpret_cast<const char *>(got.data()), sink.len)) << "seed " << seed;
    }
}

TEST(text_out, memory_fuller_than_its_room_is_a_failed_write)
{
    uint8_t got[10];
    memory_output sink = {got, sizeof got, 0};
    uint8_t buf[4];
    text_out out = text_to_fd(memory_output_open(&sink), buf, sizeof buf);
    EXPECT_TRUE(text_write_line(out, reinterpret_cast<const uint8_t *>("abcdef"), 6, PLAIN_KERNELS));  // 8 bytes
    EXPECT_TRUE(text_flush(out));
    EXPECT_FALSE(text_write_line(out, reinterpret_cast<const uint8_t *>("ab"), 2, PLAIN_KERNELS) && text_flush(out));
    raw_close(out.fd);
    EXPECT_EQ(std::string("abcdef\r\n"), std::string(reinterpret_cast<const char *>(got), sink.len));
}

} // namespace
