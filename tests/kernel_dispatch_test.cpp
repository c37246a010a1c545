// For every kernel family and every form, the form whose code the one
// dispatch runs is the one the table of doc/layout.md (and of its Japanese
// twin) gives. The families of the sources are private to them: the sources
// are compiled here once more, each in a namespace of its own, so that the
// dispatch is asked of the families themselves.
#include "text/bit_scan.h"
#include "text/block_find.h"
#include "text/byte_masks.h"
#include "text/byte_ops.h"
#include "text/hit_list.h"
#include "text/text_scan.h"
#include "text/vector_kernels.h"

#include <cstring>

// The functions a source defines for the layers above are renamed in its
// copy, so that no call there finds the library's too; the one called
// before its definition is declared first.
#define find_in_block copy_of_find_in_block
#define masks_of_64 copy_of_masks_of_64
#define last_at_least copy_of_last_at_least
#define scan_tile copy_of_scan_tile
#define listing_pass copy_of_listing_pass
#define has_listing_pass copy_of_has_listing_pass
#define scan_text copy_of_scan_text
namespace block_find_copy {
#include "text/block_find.cpp"
}
namespace byte_masks_copy {
#include "text/byte_masks.cpp"
}
namespace text_scan_copy {
tile_shape scan_tile(const uint8_t *p, size_t from, size_t to, uint8_t byte_before, bool want_bare, bool count,
                    kernel_choice k);
#include "text/text_scan.cpp"
}
#undef find_in_block
#undef masks_of_64
#undef last_at_least
#undef scan_tile
#undef listing_pass
#undef has_listing_pass
#undef scan_text

#include "kernels_here.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using form_asker = kernel_form (*)(kernel_form);

const std::map<std::string, form_asker> FAMILIES = {
    {"find_byte_form", form_that_runs<find_byte_form>},
    {"last_line_feed_form", form_that_runs<last_line_feed_form>},
    {"bytes_equal_form", form_that_runs<bytes_equal_form>},
    {"copy_bytes_form", form_that_runs<copy_bytes_form>},
    {"move_bytes_down_form", form_that_runs<move_bytes_down_form>},
    {"find_in_line_form", form_that_runs<find_in_line_form>},
    {"line_around_form", form_that_runs<line_around_form>},
    {"masks_form", form_that_runs<byte_masks_copy::masks_form>},
    {"last_at_least_form", form_that_runs<byte_masks_copy::last_at_least_form>},
    {"scan_tile_form", form_that_runs<text_scan_copy::scan_tile_form>},
    {"listing_pass_form", form_that_runs<text_scan_copy::listing_pass_form>},
    {"bare_listing_pass_form", form_that_runs<text_scan_copy::bare_listing_pass_form>},
    {"find_form", form_that_runs<block_find_copy::find_form>},
    {"find_by_rare_byte_form", form_that_runs<block_find_copy::find_by_rare_byte_form>},
};

// The table's columns, in its order, by the words its cells use.
const kernel_form COLUMNS[] = {FORM_PLAIN, FORM_SSE2, FORM_AVX2, FORM_AVX512, FORM_STRINGS};
const std::map<std::string, kernel_form> FORM_WORDS = {
    {"plain", FORM_PLAIN}, {"SSE2", FORM_SSE2}, {"AVX2", FORM_AVX2}, {"AVX-512", FORM_AVX512}, {"strings", FORM_STRINGS},
};

// The cells of a table row, trimmed; none for a line that is no row.
std::vector<std::string> cells_of(const std::string &line)
{
    std::vector<std::string> cells;
    if (line.rfind("|", 0) != 0)
        return cells;
    std::istringstream in(line.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) {
        const size_t first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

// The rows whose first cell names a family in backquotes: family, then the
// form that runs for each column.
std::map<std::string, std::vector<std::string>> family_rows(const std::string &path)
{
    std::map<std::string, std::vector<std::string>> rows;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells = cells_of(line);
        if (cells.size() < 2 || cells[0].size() < 3 || cells[0].front() != '`' || cells[0].back() != '`')
            continue;
        const std::string family = cells[0].substr(1, cells[0].size() - 2);
        if (FAMILIES.count(family) != 0)
            rows[family] = std::vector<std::string>(cells.begin() + 2, cells.end());  // past the source
    }
    return rows;
}

// The form a build without some form's code runs in its place.
kernel_form held_here(kernel_form form)
{
    while (form != FORM_PLAIN && !(form == FORM_STRINGS ? LSIFT_STRING_FORMS : LSIFT_VECTOR_FORMS))
        form = form_below(form);
    return form;
}

class dispatch_as_documented : public ::testing::TestWithParam<const char *> {};

TEST_P(dispatch_as_documented, each_family_runs_the_form_its_row_gives)
{
    const std::string path = std::string(SOURCE_DIR) + "/" + GetParam();
    const auto rows = family_rows(path);
    for (const auto &[family, ask] : FAMILIES) {
        auto row = rows.find(family);
        if (row == rows.end()) {
            ADD_FAILURE() << path << " has no row for `" << family << "`";
            continue;
        }
        ASSERT_EQ(std::size(COLUMNS), row->second.size()) << path << ", `" << family << "`: one cell for each form";
        for (size_t c = 0; c < std::size(COLUMNS); ++c) {
            auto word = FORM_WORDS.find(row->second[c]);
            ASSERT_NE(FORM_WORDS.end(), word) << path << ", `" << family << "`: no form is called " << row->second[c];
            EXPECT_EQ(int(held_here(word->second)), int(ask(COLUMNS[c])))
                << "`" << family << "` at " << name_of({COLUMNS[c], false}) << ": runs "
                << name_of({ask(COLUMNS[c]), false}) << ", " << path << " says " << row->second[c];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(layout, dispatch_as_documented, ::testing::Values("doc/layout.md", "doc/layout.ja.md"));

// The dispatch itself, on a family that has an SSE2 form alone: AVX-512 and
// AVX2 fall through AVX2 to SSE2, the string form to plain.
template <kernel_form F>
struct only_sse2 {
    static constexpr bool PLAIN_FORM = F != FORM_SSE2;
    static kernel_form apply() { return F; }
};

TEST(kernel_dispatch, each_form_falls_to_the_nearest_lower_one_the_family_has)
{
    for (kernel_form f : {FORM_PLAIN, FORM_SSE2, FORM_AVX2, FORM_AVX512, FORM_STRINGS}) {
        const kernel_form want = f == FORM_PLAIN || f == FORM_STRINGS ? FORM_PLAIN : held_here(FORM_SSE2);
        EXPECT_EQ(int(want), int(by_form<only_sse2>(f))) << name_of({f, false});
    }
}

} // namespace
