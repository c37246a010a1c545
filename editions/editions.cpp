// The two editions side by side: every constant in which they differ.
#include "editions.h"

// s must name an array, not a pointer: sizeof then counts the whole text, and the 1 taken off is
// its closing NUL. TEXT(BLANK) gives {BLANK, 1}.
#define TEXT(s) {s, sizeof(s) - 1}

// Usage texts in Shift-JIS. The ones that differ by edition come first.
namespace {

// A literal is broken where a letter that is also a hex digit follows an escape: "\x83" "C" is the
// two bytes 83 43, while \x83C would be read as one escape too large for a char. Keep the breaks
// when editing any of these texts.
const char LSIFT3_HOW_TO[] =  // " ◇使い方  Lsift3 "キーワード" CまたはE "区切り文字" 項目番号 ファイル"
    " \x81\x9e\x8eg\x82\xa2\x95\xfb  Lsift3 \"\x83L\x81[\x83\x8f\x81[\x83h\" C\x82\xdc\x82\xbd\x82\xcd" "E \"\x8b\xe6\x90\xd8\x82\xe8\x95\xb6\x8e\x9a\" \x8d\x80\x96\xda\x94\xd4\x8d\x86 \x83t\x83@\x83" "C\x83\x8b\n";
const char LSIFT1_HOW_TO[] =
    " \x81\x9e\x8eg\x82\xa2\x95\xfb  LSIFT1 \"\x83L\x81[\x83\x8f\x81[\x83h\" C\x82\xdc\x82\xbd\x82\xcd" "E \"\x8b\xe6\x90\xd8\x82\xe8\x95\xb6\x8e\x9a\" \x8d\x80\x96\xda\x94\xd4\x8d\x86 \x83t\x83@\x83" "C\x83\x8b\n";
const char LSIFT3_RULE[] = " ----------------------------------------------------------2001/7/18[ver.0.60]-\n";
const char LSIFT1_RULE[] = " --------------------------------------------------------------------2002/3/29-\n";
// The 200000 is typed into the text: it must change together with line_limit in LSIFT3_EDITION.
const char LSIFT3_FILE_LIMIT[] =  // "　 1行(レコード)半角200000文字までの長さのテキストファイル。"
    "\x81@ 1\x8ds(\x83\x8c\x83R\x81[\x83h)\x94\xbc\x8ap200000\x95\xb6\x8e\x9a\x82\xdc\x82\xc5\x82\xcc\x92\xb7\x82\xb3\x82\xcc\x83" "e\x83L\x83X\x83g\x83t\x83@\x83" "C\x83\x8b\x81" "B\n";
// Here the figure is 10000, the line_limit of LSIFT1_EDITION.
const char LSIFT1_FILE_LIMIT[] =
    "\x81@ 1\x8ds(\x83\x8c\x83R\x81[\x83h)\x94\xbc\x8ap10000\x95\xb6\x8e\x9a\x82\xdc\x82\xc5\x82\xcc\x92\xb7\x82\xb3\x82\xcc\x83" "e\x83L\x83X\x83g\x83t\x83@\x83" "C\x83\x8b\x81" "B\n";

const char BLANK[] = "\n";
const char KEYWORD_HEAD[] = " \x81\x9e\"\x83L\x81[\x83\x8f\x81[\x83h\"\n";  // " ◇"キーワード""
const char KEYWORD_BODY[] =  // "  任意の文字列を"(ダブルコーテーション)で囲んで指定する。"
    "  \x94" "C\x88\xd3\x82\xcc\x95\xb6\x8e\x9a\x97\xf1\x82\xf0\"(\x83_\x83u\x83\x8b\x83R\x81[\x83" "e\x81[\x83V\x83\x87\x83\x93)\x82\xc5\x88\xcd\x82\xf1\x82\xc5\x8ew\x92\xe8\x82\xb7\x82\xe9\x81" "B\n";
const char MODE_HEAD[] = " \x81\x9e" "C\x82\xdc\x82\xbd\x82\xcd" "E\n";  // " ◇CまたはE"
const char MODE_BODY[] =  // "   Cはキーワードを含む行を出力、Eは含まない行を出力。"
    "   C\x82\xcd\x83L\x81[\x83\x8f\x81[\x83h\x82\xf0\x8a\xdc\x82\xde\x8ds\x82\xf0\x8fo\x97\xcd\x81" "AE\x82\xcd\x8a\xdc\x82\xdc\x82\xc8\x82\xa2\x8ds\x82\xf0\x8fo\x97\xcd\x81" "B\n";
const char DELIMITER_HEAD[] = " \x81\x9e\"\x8b\xe6\x90\xd8\x82\xe8\x95\xb6\x8e\x9a\"\n";  // " ◇"区切り文字""
// The sentence runs on into DELIMITER_BODY_2 after the line feed, so the two must stay next to
// each other in both usage tables.
const char DELIMITER_BODY_1[] =  // "   項目分けする半角1文字を"(ダブルコーテーション)で囲んで指定する。なお、ＣＳＶ"
    "   \x8d\x80\x96\xda\x95\xaa\x82\xaf\x82\xb7\x82\xe9\x94\xbc\x8ap1\x95\xb6\x8e\x9a\x82\xf0\"(\x83_\x83u\x83\x8b\x83R\x81[\x83" "e\x81[\x83V\x83\x87\x83\x93)\x82\xc5\x88\xcd\x82\xf1\x82\xc5\x8ew\x92\xe8\x82\xb7\x82\xe9\x81" "B\x82\xc8\x82\xa8\x81" "A\x82" "b\x82r\x82u\n";
const char DELIMITER_BODY_2[] =  // "   ファイル、または、ＱＳＶファイルは","と指定する。"
    "   \x83t\x83@\x83" "C\x83\x8b\x81" "A\x82\xdc\x82\xbd\x82\xcd\x81" "A\x82p\x82r\x82u\x83t\x83@\x83" "C\x83\x8b\x82\xcd\",\"\x82\xc6\x8ew\x92\xe8\x82\xb7\x82\xe9\x81" "B\n";
const char FIELD_HEAD[] = " \x81\x9e\x8d\x80\x96\xda\x94\xd4\x8d\x86\n";  // " ◇項目番号"
const char FIELD_BODY[] =  // "   キーワードの検索対象となる項目の位置。0指定で全項目が検索対象。"
    "   \x83L\x81[\x83\x8f\x81[\x83h\x82\xcc\x8c\x9f\x8d\xf5\x91\xce\x8f\xdb\x82\xc6\x82\xc8\x82\xe9\x8d\x80\x96\xda\x82\xcc\x88\xca\x92u\x81" "B0\x8ew\x92\xe8\x82\xc5\x91S\x8d\x80\x96\xda\x82\xaa\x8c\x9f\x8d\xf5\x91\xce\x8f\xdb\x81" "B\n";
const char FILE_HEAD[] = " \x81\x9e\x83t\x83@\x83" "C\x83\x8b\n";  // " ◇ファイル"
const char CLOSING_RULE[] = " ------------------------------------------------------------------------------\n";

const usage_text LSIFT3_USAGE[] = {
    TEXT(BLANK), TEXT(LSIFT3_HOW_TO), TEXT(LSIFT3_RULE), TEXT(KEYWORD_HEAD), TEXT(KEYWORD_BODY),
    TEXT(MODE_HEAD), TEXT(MODE_BODY), TEXT(DELIMITER_HEAD), TEXT(DELIMITER_BODY_1), TEXT(DELIMITER_BODY_2),
    TEXT(FIELD_HEAD), TEXT(FIELD_BODY), TEXT(FILE_HEAD), TEXT(LSIFT3_FILE_LIMIT), TEXT(CLOSING_RULE),
};
// The DOS edition keeps these bytes whole with the next one when it splits
// its command line, whatever the code page.
const uint8_t LSIFT1_COMMAND_LINE_LEADS[] = {0x80, 0x9F, 0xE0, 0xFC};

// Apart from the how-to line, the rule below it and the file limit, the entries are those of
// LSIFT3_USAGE in the same order; a change to a shared text shows in both editions.
const usage_text LSIFT1_USAGE[] = {
    TEXT(BLANK), TEXT(LSIFT1_HOW_TO), TEXT(LSIFT1_RULE), TEXT(KEYWORD_HEAD), TEXT(KEYWORD_BODY),
    TEXT(MODE_HEAD), TEXT(MODE_BODY), TEXT(DELIMITER_HEAD), TEXT(DELIMITER_BODY_1), TEXT(DELIMITER_BODY_2),
    TEXT(FIELD_HEAD), TEXT(FIELD_BODY), TEXT(FILE_HEAD), TEXT(LSIFT1_FILE_LIMIT), TEXT(CLOSING_RULE),
};

} // namespace

// A const at namespace scope is local to its file unless declared extern before: the declaration
// in editions.h gives this one its outside linkage. usage_count follows the table, here 15
// entries. With command_line_leads null, split_rules_for takes the lead bytes from the byte sets
// in force and does not read the pair count.
const edition LSIFT3_EDITION = {
    .name = "Lsift3",
    .usage = LSIFT3_USAGE,
    .usage_count = sizeof LSIFT3_USAGE / sizeof LSIFT3_USAGE[0],
    .usage_exit_code = EXIT_USAGE,
    .line_limit = 200000,
    .code_page_from_system = true,
    .char_aware_search = true,
    .field_number_space = "\t\n\v\f\r ",
    .field_number_bits = 32,
    .quote_pair_is_literal = true,
    .command_line_leads = nullptr,
    .command_line_lead_pairs = 0,
};
// command_line_leads holds first and last bytes in turn, both inclusive: 4 bytes / 2 = 2 pairs, 80
// to 9F and E0 to FC. split_rules_for marks these instead of the lead bytes of code page 932,
// which fills the byte sets here; 0x80 is thus a lead byte when the command line is split, though
// it is none in 932.
const edition LSIFT1_EDITION = {
    .name = "LSIFT1",
    .usage = LSIFT1_USAGE,
    .usage_count = sizeof LSIFT1_USAGE / sizeof LSIFT1_USAGE[0],
    .usage_exit_code = EXIT_USAGE_DOS,
    .line_limit = 10000,
    .code_page_from_system = false,
    .char_aware_search = false,
    .field_number_space = "\t ",
    .field_number_bits = 16,
    .quote_pair_is_literal = false,
    .command_line_leads = LSIFT1_COMMAND_LINE_LEADS,
    .command_line_lead_pairs = sizeof LSIFT1_COMMAND_LINE_LEADS / 2,
};
