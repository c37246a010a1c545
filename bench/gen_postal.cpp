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
// The names are stored as Shift-JIS bytes, each entry under a comment with its
// text; bench/check_tables verifies that every entry decodes to that text.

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

struct prefecture {
    std::string_view kanji;  // Shift-JIS
    std::string_view kana;   // half-width katakana, Shift-JIS
};

struct city {
    std::string_view code;   // 5-digit municipality code
    int prefecture;          // index into PREFECTURES
    std::string_view zip3;   // first three digits of its zip codes
    std::string_view kanji;
    std::string_view kana;
};

struct town {
    std::string_view kanji;
    std::string_view kana;
};

const prefecture PREFECTURES[] = {
    // 北海道 ﾎｯｶｲﾄﾞｳ
    { "\x96\x6b\x8a\x43\x93\xb9", "\xce\xaf\xb6\xb2\xc4\xde\xb3" },
    // 青森県 ｱｵﾓﾘｹﾝ
    { "\x90\xc2\x90\x58\x8c\xa7", "\xb1\xb5\xd3\xd8\xb9\xdd" },
    // 秋田県 ｱｷﾀｹﾝ
    { "\x8f\x48\x93\x63\x8c\xa7", "\xb1\xb7\xc0\xb9\xdd" },
    // 東京都 ﾄｳｷｮｳﾄ
    { "\x93\x8c\x8b\x9e\x93\x73", "\xc4\xb3\xb7\xae\xb3\xc4" },
    // 神奈川県 ｶﾅｶﾞﾜｹﾝ
    { "\x90\x5f\x93\xde\x90\xec\x8c\xa7", "\xb6\xc5\xb6\xde\xdc\xb9\xdd" },
    // 新潟県 ﾆｲｶﾞﾀｹﾝ
    { "\x90\x56\x8a\x83\x8c\xa7", "\xc6\xb2\xb6\xde\xc0\xb9\xdd" },
    // 静岡県 ｼｽﾞｵｶｹﾝ
    { "\x90\xc3\x89\xaa\x8c\xa7", "\xbc\xbd\xde\xb5\xb6\xb9\xdd" },
    // 愛知県 ｱｲﾁｹﾝ
    { "\x88\xa4\x92\x6d\x8c\xa7", "\xb1\xb2\xc1\xb9\xdd" },
    // 大阪府 ｵｵｻｶﾌ
    { "\x91\xe5\x8d\xe3\x95\x7b", "\xb5\xb5\xbb\xb6\xcc" },
    // 兵庫県 ﾋｮｳｺﾞｹﾝ
    { "\x95\xba\x8c\xc9\x8c\xa7", "\xcb\xae\xb3\xba\xde\xb9\xdd" },
    // 広島県 ﾋﾛｼﾏｹﾝ
    { "\x8d\x4c\x93\x87\x8c\xa7", "\xcb\xdb\xbc\xcf\xb9\xdd" },
    // 愛媛県 ｴﾋﾒｹﾝ
    { "\x88\xa4\x95\x51\x8c\xa7", "\xb4\xcb\xd2\xb9\xdd" },
    // 高知県 ｺｳﾁｹﾝ
    { "\x8d\x82\x92\x6d\x8c\xa7", "\xba\xb3\xc1\xb9\xdd" },
    // 福岡県 ﾌｸｵｶｹﾝ
    { "\x95\x9f\x89\xaa\x8c\xa7", "\xcc\xb8\xb5\xb6\xb9\xdd" },
    // 鹿児島県 ｶｺﾞｼﾏｹﾝ
    { "\x8e\xad\x8e\x99\x93\x87\x8c\xa7", "\xb6\xba\xde\xbc\xcf\xb9\xdd" },
    // 沖縄県 ｵｷﾅﾜｹﾝ
    { "\x89\xab\x93\xea\x8c\xa7", "\xb5\xb7\xc5\xdc\xb9\xdd" },
};

// The first entries are the ones drawn on purpose: 13101 (rare keyword), then
// the cities whose name holds 横浜. The rest are drawn evenly.
const int CITY_RARE_CODE = 0;
const int CITY_YOKOHAMA_FIRST = 1;
const int CITY_YOKOHAMA_WARDS = 4;
const int CITY_YOKOHAMA_TOWN = 5;
const int CITY_ORDINARY_FIRST = 6;

const city CITIES[] = {
    // 千代田区 ﾁﾖﾀﾞｸ
    { "13101", 3, "100", "\x90\xe7\x91\xe3\x93\x63\x8b\xe6", "\xc1\xd6\xc0\xde\xb8" },
    // 横浜市鶴見区 ﾖｺﾊﾏｼﾂﾙﾐｸ
    { "14101", 4, "230", "\x89\xa1\x95\x6c\x8e\x73\x92\xdf\x8c\xa9\x8b\xe6", "\xd6\xba\xca\xcf\xbc\xc2\xd9\xd0\xb8" },
    // 横浜市西区 ﾖｺﾊﾏｼﾆｼｸ
    { "14103", 4, "220", "\x89\xa1\x95\x6c\x8e\x73\x90\xbc\x8b\xe6", "\xd6\xba\xca\xcf\xbc\xc6\xbc\xb8" },
    // 横浜市中区 ﾖｺﾊﾏｼﾅｶｸ
    { "14104", 4, "231", "\x89\xa1\x95\x6c\x8e\x73\x92\x86\x8b\xe6", "\xd6\xba\xca\xcf\xbc\xc5\xb6\xb8" },
    // 横浜市港北区 ﾖｺﾊﾏｼｺｳﾎｸｸ
    { "14109", 4, "222", "\x89\xa1\x95\x6c\x8e\x73\x8d\x60\x96\x6b\x8b\xe6", "\xd6\xba\xca\xcf\xbc\xba\xb3\xce\xb8\xb8" },
    // 上北郡横浜町 ｶﾐｷﾀｸﾞﾝﾖｺﾊﾏﾏﾁ
    { "02406", 1, "039", "\x8f\xe3\x96\x6b\x8c\x53\x89\xa1\x95\x6c\x92\xac", "\xb6\xd0\xb7\xc0\xb8\xde\xdd\xd6\xba\xca\xcf\xcf\xc1" },
    // 札幌市中央区 ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ
    { "01101", 0, "060", "\x8e\x44\x96\x79\x8e\x73\x92\x86\x89\x9b\x8b\xe6", "\xbb\xaf\xce\xdf\xdb\xbc\xc1\xad\xb3\xb5\xb3\xb8" },
    // 函館市 ﾊｺﾀﾞﾃｼ
    { "01202", 0, "040", "\x94\x9f\x8a\xd9\x8e\x73", "\xca\xba\xc0\xde\xc3\xbc" },
    // 旭川市 ｱｻﾋｶﾜｼ
    { "01204", 0, "070", "\x88\xae\x90\xec\x8e\x73", "\xb1\xbb\xcb\xb6\xdc\xbc" },
    // 釧路市 ｸｼﾛｼ
    { "01206", 0, "085", "\x8b\xfa\x98\x48\x8e\x73", "\xb8\xbc\xdb\xbc" },
    // 青森市 ｱｵﾓﾘｼ
    { "02201", 1, "030", "\x90\xc2\x90\x58\x8e\x73", "\xb1\xb5\xd3\xd8\xbc" },
    // 能代市 ﾉｼﾛｼ
    { "05202", 2, "016", "\x94\x5c\x91\xe3\x8e\x73", "\xc9\xbc\xdb\xbc" },
    // 中央区 ﾁｭｳｵｳｸ
    { "13102", 3, "103", "\x92\x86\x89\x9b\x8b\xe6", "\xc1\xad\xb3\xb5\xb3\xb8" },
    // 港区 ﾐﾅﾄｸ
    { "13103", 3, "105", "\x8d\x60\x8b\xe6", "\xd0\xc5\xc4\xb8" },
    // 新宿区 ｼﾝｼﾞｭｸｸ
    { "13104", 3, "160", "\x90\x56\x8f\x68\x8b\xe6", "\xbc\xdd\xbc\xde\xad\xb8\xb8" },
    // 品川区 ｼﾅｶﾞﾜｸ
    { "13109", 3, "140", "\x95\x69\x90\xec\x8b\xe6", "\xbc\xc5\xb6\xde\xdc\xb8" },
    // 世田谷区 ｾﾀｶﾞﾔｸ
    { "13112", 3, "154", "\x90\xa2\x93\x63\x92\x4a\x8b\xe6", "\xbe\xc0\xb6\xde\xd4\xb8" },
    // 八王子市 ﾊﾁｵｳｼﾞｼ
    { "13201", 3, "192", "\x94\xaa\x89\xa4\x8e\x71\x8e\x73", "\xca\xc1\xb5\xb3\xbc\xde\xbc" },
    // 川崎市川崎区 ｶﾜｻｷｼｶﾜｻｷｸ
    { "14131", 4, "210", "\x90\xec\x8d\xe8\x8e\x73\x90\xec\x8d\xe8\x8b\xe6", "\xb6\xdc\xbb\xb7\xbc\xb6\xdc\xbb\xb7\xb8" },
    // 鎌倉市 ｶﾏｸﾗｼ
    { "14204", 4, "248", "\x8a\x99\x91\x71\x8e\x73", "\xb6\xcf\xb8\xd7\xbc" },
    // 十日町市 ﾄｵｶﾏﾁｼ
    { "15210", 5, "948", "\x8f\x5c\x93\xfa\x92\xac\x8e\x73", "\xc4\xb5\xb6\xcf\xc1\xbc" },
    // 浜松市中区 ﾊﾏﾏﾂｼﾅｶｸ
    { "22131", 6, "430", "\x95\x6c\x8f\xbc\x8e\x73\x92\x86\x8b\xe6", "\xca\xcf\xcf\xc2\xbc\xc5\xb6\xb8" },
    // 掛川市 ｶｹｶﾞﾜｼ
    { "22213", 6, "436", "\x8a\x7c\x90\xec\x8e\x73", "\xb6\xb9\xb6\xde\xdc\xbc" },
    // 名古屋市千種区 ﾅｺﾞﾔｼﾁｸｻｸ
    { "23101", 7, "464", "\x96\xbc\x8c\xc3\x89\xae\x8e\x73\x90\xe7\x8e\xed\x8b\xe6", "\xc5\xba\xde\xd4\xbc\xc1\xb8\xbb\xb8" },
    // 豊田市 ﾄﾖﾀｼ
    { "23211", 7, "471", "\x96\x4c\x93\x63\x8e\x73", "\xc4\xd6\xc0\xbc" },
    // 大阪市都島区 ｵｵｻｶｼﾐﾔｺｼﾞﾏｸ
    { "27102", 8, "534", "\x91\xe5\x8d\xe3\x8e\x73\x93\x73\x93\x87\x8b\xe6", "\xb5\xb5\xbb\xb6\xbc\xd0\xd4\xba\xbc\xde\xcf\xb8" },
    // 大阪市中央区 ｵｵｻｶｼﾁｭｳｵｳｸ
    { "27128", 8, "540", "\x91\xe5\x8d\xe3\x8e\x73\x92\x86\x89\x9b\x8b\xe6", "\xb5\xb5\xbb\xb6\xbc\xc1\xad\xb3\xb5\xb3\xb8" },
    // 豊中市 ﾄﾖﾅｶｼ
    { "27203", 8, "560", "\x96\x4c\x92\x86\x8e\x73", "\xc4\xd6\xc5\xb6\xbc" },
    // 神戸市中央区 ｺｳﾍﾞｼﾁｭｳｵｳｸ
    { "28110", 9, "650", "\x90\x5f\x8c\xcb\x8e\x73\x92\x86\x89\x9b\x8b\xe6", "\xba\xb3\xcd\xde\xbc\xc1\xad\xb3\xb5\xb3\xb8" },
    // 竹原市 ﾀｹﾊﾗｼ
    { "34204", 10, "725", "\x92\x7c\x8c\xb4\x8e\x73", "\xc0\xb9\xca\xd7\xbc" },
    // 松山市 ﾏﾂﾔﾏｼ
    { "38201", 11, "790", "\x8f\xbc\x8e\x52\x8e\x73", "\xcf\xc2\xd4\xcf\xbc" },
    // 伊予市 ｲﾖｼ
    { "38210", 11, "799", "\x88\xc9\x97\x5c\x8e\x73", "\xb2\xd6\xbc" },
    // 安芸郡芸西村 ｱｷｸﾞﾝｹﾞｲｾｲﾑﾗ
    { "39305", 12, "781", "\x88\xc0\x8c\x7c\x8c\x53\x8c\x7c\x90\xbc\x91\xba", "\xb1\xb7\xb8\xde\xdd\xb9\xde\xb2\xbe\xb2\xd1\xd7" },
    // 福岡市中央区 ﾌｸｵｶｼﾁｭｳｵｳｸ
    { "40133", 13, "810", "\x95\x9f\x89\xaa\x8e\x73\x92\x86\x89\x9b\x8b\xe6", "\xcc\xb8\xb5\xb6\xbc\xc1\xad\xb3\xb5\xb3\xb8" },
    // 鹿児島市 ｶｺﾞｼﾏｼ
    { "46201", 14, "890", "\x8e\xad\x8e\x99\x93\x87\x8e\x73", "\xb6\xba\xde\xbc\xcf\xbc" },
    // 那覇市 ﾅﾊｼ
    { "47201", 15, "900", "\x93\xdf\x94\x65\x8e\x73", "\xc5\xca\xbc" },
};

const int TOWN_NOT_LISTED = 0;   // 以下に掲載がない場合: zip code ends in 0000
const int TOWN_YOKOHAMA = 1;
const int TOWN_ORDINARY_FIRST = 2;

const town TOWNS[] = {
    // 以下に掲載がない場合 ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ
    { "\x88\xc8\x89\xba\x82\xc9\x8c\x66\x8d\xda\x82\xaa\x82\xc8\x82\xa2\x8f\xea\x8d\x87", "\xb2\xb6\xc6\xb9\xb2\xbb\xb2\xb6\xde\xc5\xb2\xca\xde\xb1\xb2" },
    // 横浜 ﾖｺﾊﾏ
    { "\x89\xa1\x95\x6c", "\xd6\xba\xca\xcf" },
    // 表町 ｵﾓﾃﾏﾁ
    { "\x95\x5c\x92\xac", "\xb5\xd3\xc3\xcf\xc1" },
    // 本町 ﾎﾝﾁｮｳ
    { "\x96\x7b\x92\xac", "\xce\xdd\xc1\xae\xb3" },
    // 中町 ﾅｶﾏﾁ
    { "\x92\x86\x92\xac", "\xc5\xb6\xcf\xc1" },
    // 栄町 ｻｶｴﾏﾁ
    { "\x89\x68\x92\xac", "\xbb\xb6\xb4\xcf\xc1" },
    // 旭町 ｱｻﾋﾏﾁ
    { "\x88\xae\x92\xac", "\xb1\xbb\xcb\xcf\xc1" },
    // 榎町 ｴﾉｷﾁｮｳ
    { "\x89\x7c\x92\xac", "\xb4\xc9\xb7\xc1\xae\xb3" },
    // 弓削 ﾕｹﾞ
    { "\x8b\x7c\x8d\xed", "\xd5\xb9\xde" },
    // 竹下 ﾀｹｼﾀ
    { "\x92\x7c\x89\xba", "\xc0\xb9\xbc\xc0" },
    // 十条 ｼﾞｭｳｼﾞｮｳ
    { "\x8f\x5c\x8f\xf0", "\xbc\xde\xad\xb3\xbc\xde\xae\xb3" },
    // 構口 ｶﾏｴｸﾞﾁ
    { "\x8d\x5c\x8c\xfb", "\xb6\xcf\xb4\xb8\xde\xc1" },
    // 能見台 ﾉｳｹﾝﾀﾞｲ
    { "\x94\x5c\x8c\xa9\x91\xe4", "\xc9\xb3\xb9\xdd\xc0\xde\xb2" },
    // 曾根 ｿﾈ
    { "\x91\x5c\x8d\xaa", "\xbf\xc8" },
    // 鋼管通 ｺｳｶﾝﾄﾞｵﾘ
    { "\x8d\x7c\x8a\xc7\x92\xca", "\xba\xb3\xb6\xdd\xc4\xde\xb5\xd8" },
    // ポートアイランド ﾎﾟｰﾄｱｲﾗﾝﾄﾞ
    { "\x83\x7c\x81\x5b\x83\x67\x83\x41\x83\x43\x83\x89\x83\x93\x83\x68", "\xce\xdf\xb0\xc4\xb1\xb2\xd7\xdd\xc4\xde" },
    // ソフトパーク ｿﾌﾄﾊﾟｰｸ
    { "\x83\x5c\x83\x74\x83\x67\x83\x70\x81\x5b\x83\x4e", "\xbf\xcc\xc4\xca\xdf\xb0\xb8" },
    // 日本橋 ﾆﾎﾝﾊﾞｼ
    { "\x93\xfa\x96\x7b\x8b\xb4", "\xc6\xce\xdd\xca\xde\xbc" },
    // 丸の内（１丁目） ﾏﾙﾉｳﾁ(1ﾁｮｳﾒ)
    { "\x8a\xdb\x82\xcc\x93\xe0\x81\x69\x82\x50\x92\x9a\x96\xda\x81\x6a", "\xcf\xd9\xc9\xb3\xc1\x28\x31\xc1\xae\xb3\xd2\x29" },
    // 西新宿 ﾆｼｼﾝｼﾞｭｸ
    { "\x90\xbc\x90\x56\x8f\x68", "\xc6\xbc\xbc\xdd\xbc\xde\xad\xb8" },
    // 桜木町 ｻｸﾗｷﾞﾁｮｳ
    { "\x8d\xf7\x96\xd8\x92\xac", "\xbb\xb8\xd7\xb7\xde\xc1\xae\xb3" },
    // 元町 ﾓﾄﾏﾁ
    { "\x8c\xb3\x92\xac", "\xd3\xc4\xcf\xc1" },
    // 大通西（１～１９丁目） ｵｵﾄﾞｵﾘﾆｼ(1-19ﾁｮｳﾒ)
    { "\x91\xe5\x92\xca\x90\xbc\x81\x69\x82\x50\x81\x60\x82\x50\x82\x58\x92\x9a\x96\xda\x81\x6a", "\xb5\xb5\xc4\xde\xb5\xd8\xc6\xbc\x28\x31\x2d\x31\x39\xc1\xae\xb3\xd2\x29" },
    // 浜町 ﾊﾏﾁｮｳ
    { "\x95\x6c\x92\xac", "\xca\xcf\xc1\xae\xb3" },
    // 掛塚 ｶｹﾂﾞｶ
    { "\x8a\x7c\x92\xcb", "\xb6\xb9\xc2\xde\xb6" },
    // 芸術の森 ｹﾞｲｼﾞｭﾂﾉﾓﾘ
    { "\x8c\x7c\x8f\x70\x82\xcc\x90\x58", "\xb9\xde\xb2\xbc\xde\xad\xc2\xc9\xd3\xd8" },
    // 宮前 ﾐﾔﾏｴ
    { "\x8b\x7b\x91\x4f", "\xd0\xd4\xcf\xb4" },
    // 松原 ﾏﾂﾊﾞﾗ
    { "\x8f\xbc\x8c\xb4", "\xcf\xc2\xca\xde\xd7" },
    // 若葉 ﾜｶﾊﾞ
    { "\x8e\xe1\x97\x74", "\xdc\xb6\xca\xde" },
    // 緑が丘 ﾐﾄﾞﾘｶﾞｵｶ
    { "\x97\xce\x82\xaa\x8b\x75", "\xd0\xc4\xde\xd8\xb6\xde\xb5\xb6" },
};

// Status words of the wide shape.
const std::string_view STATUSES[] = {
    // 出荷済
    { "\x8f\x6f\x89\xd7\x8d\xcf" },
    // 未処理
    { "\x96\xa2\x8f\x88\x97\x9d" },
    // 保留中
    { "\x95\xdb\x97\xaf\x92\x86" },
    // 表示中
    { "\x95\x5c\x8e\xa6\x92\x86" },
    // 返品
    { "\x95\xd4\x95\x69" },
    // 予約
    { "\x97\x5c\x96\xf1" },
};
const int STATUS_COUNT = int(sizeof STATUSES / sizeof STATUSES[0]);

const int CITY_COUNT = int(sizeof CITIES / sizeof CITIES[0]);
const int TOWN_COUNT = int(sizeof TOWNS / sizeof TOWNS[0]);

const size_t OUT_BLOCK = size_t(1) << 20;   // bytes gathered per write
const size_t LINE_MAX = 1024;               // no line comes near this

// splitmix64: fast, and the same sequence on every platform.
uint64_t next_random(uint64_t *state) {
    uint64_t z = (*state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

unsigned char *put(unsigned char *p, std::string_view s) {
    memcpy(p, s.data(), s.size());
    return p + s.size();
}

bool holds_rare_code(const unsigned char *zip7) {
    for (int i = 0; i + 5 <= 7; ++i)
        if (memcmp(zip7 + i, "13101", 5) == 0) return true;
    return false;
}

// Writes one line at p and returns its end.
unsigned char *make_line(unsigned char *p, uint64_t *rng) {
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
        if (city_ix == CITY_RARE_CODE || !holds_rare_code(zip7)) break;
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

unsigned char *put_digits(unsigned char *p, uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        p[i] = (unsigned char)('0' + value % 10);
        value /= 10;
    }
    return p + count;
}

unsigned char *put_quoted(unsigned char *p, std::string_view s) {
    *p++ = '"';
    p = put(p, s);
    *p++ = '"';
    return p;
}

bool line_holds_rare_code(const unsigned char *p, const unsigned char *end) {
    for (; p + 5 <= end; ++p)
        if (memcmp(p, "13101", 5) == 0) return true;
    return false;
}

// One line of the wide shape at p; returns its end. Only the chosen lines
// may hold 13101: a line that holds it by chance is made again.
unsigned char *make_wide_line(unsigned char *p, uint64_t *rng) {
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

        p = put_digits(p, d % 1000000000, 9);                         // 1 record number
        p = put(p, ",\"2026-");                                       // 2 date
        p = put_digits(p, 1 + (d >> 30) % 12, 2);
        *p++ = '-';
        p = put_digits(p, 1 + (d >> 34) % 28, 2);
        p = put(p, "\",\"");                                          // 3 time
        p = put_digits(p, (d >> 39) % 24, 2);
        *p++ = ':';
        p = put_digits(p, (d >> 44) % 60, 2);
        *p++ = ':';
        p = put_digits(p, (d >> 50) % 60, 2);
        p = put(p, "\",");
        p = put(p, c.code);                                            // 4 municipality code
        p = put(p, ",\"");                                            // 5 zip code
        p = put(p, c.zip3);
        p = put_digits(p, t % 10000, 4);
        p = put(p, "\",");
        p = put_quoted(p, pref.kana);                                  // 6
        *p++ = ',';
        p = put_quoted(p, pref.kanji);                                 // 7
        *p++ = ',';
        p = put_quoted(p, c.kanji);                                    // 8 the city
        *p++ = ',';
        p = put_quoted(p, tw.kanji);                                   // 9
        *p++ = ',';
        p = put_quoted(p, c.kana);                                     // 10
        *p++ = ',';
        p = put_quoted(p, tw.kana);                                    // 11
        p = put(p, ",\"");                                            // 12 the whole address
        p = put(p, pref.kanji);
        p = put(p, c.kanji);
        p = put(p, tw.kanji);
        p = put_digits(p, 1 + (t >> 40) % 9, 1);
        *p++ = '-';
        p = put_digits(p, 1 + (t >> 44) % 30, 2);
        *p++ = '-';
        p = put_digits(p, 1 + (t >> 50) % 20, 2);
        p = put(p, "\",\"0");                                          // 13 phone
        p = put_digits(p, (t >> 8) % 100, 2);
        *p++ = '-';
        p = put_digits(p, (d >> 8) % 10000, 4);
        *p++ = '-';
        p = put_digits(p, (d >> 20) % 10000, 4);
        *p++ = '"';
        uint64_t a = next_random(rng);
        for (int i = 0; i < 10; ++i) {                                 // 14-23 amounts
            *p++ = ',';
            int digits = 1 + int((a >> (i * 6)) % 6);
            p = put_digits(p, next_random(rng), digits);
        }
        *p++ = ',';
        p = put_quoted(p, STATUSES[(a >> 60) % STATUS_COUNT]);         // 24 status
        *p++ = ',';
        p = put_quoted(p, TOWNS[TOWN_ORDINARY_FIRST + int((a >> 40) % (TOWN_COUNT - TOWN_ORDINARY_FIRST))].kana);  // 25
        uint64_t f = next_random(rng);
        for (int i = 0; i < 8; ++i) {                                  // 26-33 flags
            *p++ = ',';
            *p++ = (unsigned char)('0' + ((f >> i) & 1));
        }
        p = put(p, ",\"");                                            // 34 note, mostly empty
        if (f % 100 == 0) {
            p = put(p, TOWNS[TOWN_YOKOHAMA].kanji);
            p = put(p, STATUSES[(f >> 10) % STATUS_COUNT]);
        } else if (f % 100 < 8) {
            p = put(p, tw.kanji);
            p = put(p, STATUSES[(f >> 10) % STATUS_COUNT]);
        }
        p = put(p, "\",\"A-");                                         // 35 item code
        p = put_digits(p, (f >> 16) % 10000000, 7);
        p = put(p, "\",");
        p = put_digits(p, (f >> 40) % 1000, 3);                        // 36
        *p++ = '\r';
        *p++ = '\n';
        if (rare || !line_holds_rare_code(start, p)) return p;
    }
}

// Reads N, NK, NM or NG (powers of 1024); false when the text is not one.
bool parse_size(const char *text, uint64_t *size) {
    char *end = nullptr;
    errno = 0;
    unsigned long long n = strtoull(text, &end, 10);
    if (end == text || errno != 0 || text[0] == '-') return false;
    int shift = 0;
    switch (*end) {
    case '\0': break;
    case 'k': case 'K': shift = 10; ++end; break;
    case 'm': case 'M': shift = 20; ++end; break;
    case 'g': case 'G': shift = 30; ++end; break;
    default: return false;
    }
    if (*end != '\0' || n > (UINT64_MAX >> shift)) return false;
    *size = uint64_t(n) << shift;
    return true;
}

int usage() {
    fputs("usage: gen_postal [--size N[K|M|G]] [--seed N] [--shape postal|wide] OUTPUT\n"
          "  --size   largest file size in bytes (default 1G); whole lines only\n"
          "  --seed   seed of the line choices (default 1)\n"
          "  --shape  postal (15 fields, about 97 bytes a line; the default) or\n"
          "           wide (36 fields, about 250 bytes a line)\n", stderr);
    return EXIT_USAGE;
}

}  // namespace

int main(int argc, char **argv) {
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
    if (out_path == nullptr) return usage();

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
        if (written + used + len > size) break;
        used += len;
        ++lines;
        if (used >= OUT_BLOCK) {
            if (fwrite(block, 1, used, out) != used) { failed = true; break; }
            written += used;
            used = 0;
        }
    }
    if (!failed && used > 0) {
        if (fwrite(block, 1, used, out) != used) failed = true;
        else written += used;
    }
    if (fclose(out) != 0) failed = true;
    if (failed) {
        fprintf(stderr, "gen_postal: write to %s failed: %s\n", out_path, strerror(errno));
        return EXIT_WRITE_FAILED;
    }
    fprintf(stderr, "gen_postal: %llu bytes, %llu lines in %s\n",
            (unsigned long long)written, (unsigned long long)lines, out_path);
    return EXIT_DONE;
}
