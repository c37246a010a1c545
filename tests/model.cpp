/*
 * Works out the output and exit code the filter should give for one input, a byte at a time.
 * model_run draws each byte from next_byte, has classify update the double-byte tracker, then adds
 * the byte to the line and, where it belongs, to the chosen field. At each LF, judge searches one
 * of those two buffers and decides whether the line is put out. The buffers start afresh with each
 * line, but the tracker carries over. classify must see a byte before the delimiter test, which
 * relies on its class.
 */
#include "model.h"

#include "messages.h"

namespace {

bool in(int b, int lo, int hi) { return b >= lo && b <= hi; }

} // namespace

bool model_double_byte(int cp)
{
    return cp == 932 || cp == 936 || cp == 949 || cp == 950 || cp == 1361 || cp == RANGES_CODE_PAGE;
}

bool model_lead(int cp, int b)
{
    switch (cp) {
    case 932: case RANGES_CODE_PAGE: return in(b, 0x81, 0x9F) || in(b, 0xE0, 0xFC);
    case 936: case 949: case 950: return in(b, 0x81, 0xFE);
    case 1361: return in(b, 0x81, 0xD3) || in(b, 0xD8, 0xDE) || in(b, 0xE0, 0xF9);
    default: return false;
    }
}

bool model_trail(int cp, int b)
{
    switch (cp) {
    case 932: return in(b, 0x40, 0x7E) || in(b, 0x80, 0xFC);
    case 936: return in(b, 0x40, 0xFE);
    case 949: return in(b, 0x41, 0xFE);
    case 950: return in(b, 0x40, 0x7E) || in(b, 0xA1, 0xFE);
    case 1361: return in(b, 0x31, 0x7E) || in(b, 0x81, 0xFE);
    case RANGES_CODE_PAGE: return in(b, 0x01, 0xFE);
    default: return false;
    }
}

bool model_printable(int cp, int b) { return in(b, 0x20, 0x7E) || (cp == 932 && in(b, 0xA1, 0xDF)); }
bool model_control(int b) { return in(b, 0x00, 0x1F) || b == 0x7F; }

namespace {

struct model_state {
    model_edition edition;
    int cp;
    std::string keyword, mode, file;
    int delimiter;
    long long target_field;
    size_t limit;
    // tracker
    int in_double_byte = 0;
    // 0 printable, 1 lead byte, 2 trail byte, -1 control; a delimiter splits fields only at 0 or
    // -1.
    int current_class = 0;
    // line and field
    std::string line_buf, field_buf;
    long long field_no = 1;
    std::string out;
};

// A byte that fits no case leaves the state alone. On 932, 83 0A 41 keeps the pair open past the
// LF, so the 41 opening the next line is its trail byte. Likewise FD keeps the class before it: as
// the delimiter it splits after "a" but not after 83 41.
void classify(model_state &s, int b)
{
    if (s.in_double_byte == 0) {
        if (model_printable(s.cp, b)) {
            s.current_class = 0;
        } else if (model_lead(s.cp, b)) {
            s.current_class = 1;
            s.in_double_byte = 1;
        } else if (model_control(b)) {
            s.current_class = -1;
        }
    } else if (model_trail(s.cp, b)) {
        s.current_class = 2;
        s.in_double_byte = 0;
    }
}

// An empty key is found even in empty text, unlike in char_walk_found.
bool bytewise_found(const std::string &text, const std::string &key)
{
    for (size_t p = 0; p + key.size() <= text.size(); ++p) {
        bool all = true;
        for (size_t i = 0; i < key.size(); ++i)
            all = all && text[p + i] == key[i];
        if (all)
            return true;
    }
    return false;
}

// Matches start only at character boundaries: on 932, key "A" is not found in 83 41, where
// bytewise_found finds it at offset 1. A lead byte ending the text steps p past the end, which the
// first check catches.
bool char_walk_found(int cp, const std::string &text, const std::string &key)
{
    size_t p = 0;
    for (;;) {
        if (p >= text.size())
            return false;
        if (p + key.size() > text.size())
            return false;
        if (text.compare(p, key.size(), key) == 0)
            return true;
        p += model_lead(cp, (unsigned char)text[p]) ? 2 : 1;
    }
}

void judge(model_state &s)
{
    const std::string &text = s.target_field > 0 ? s.field_buf : s.line_buf;
    bool char_aware = s.edition == MODEL_LSIFT3 && model_double_byte(s.cp);
    bool found = char_aware ? char_walk_found(s.cp, text, s.keyword) : bytewise_found(text, s.keyword);
    // A mode other than exactly "C" or "E" puts out no line.
    if ((found && s.mode == "C") || (!found && s.mode == "E"))
        s.out += s.line_buf + "\r\n";
}

long long model_field_number(model_edition edition, const std::string &arg)
{
    size_t i = 0;
    auto space = [&](unsigned char c) {
        return edition == MODEL_LSIFT3 ? (c == ' ' || (c >= 0x09 && c <= 0x0D)) : (c == ' ' || c == '\t');
    };
    while (i < arg.size() && space(arg[i]))
        ++i;
    int sign = 1;
    if (i < arg.size() && (arg[i] == '+' || arg[i] == '-'))
        sign = arg[i++] == '-' ? -1 : 1;
    unsigned long long v = 0;
    // Wraps at 2^32, so "4294967298" gives 2; without digits the result is 0, which selects the
    // whole line.
    while (i < arg.size() && arg[i] >= '0' && arg[i] <= '9')
        v = (v * 10 + unsigned(arg[i++] - '0')) % 4294967296ull;
    v = sign < 0 ? (4294967296ull - v) % 4294967296ull : v;
    if (edition == MODEL_LSIFT1) {
        // Keeps the low 16 bits as a signed number: "65537" gives field 1, "32768" gives -32768
        // and so the whole line.
        v %= 65536;
        return v >= 32768 ? (long long)v - 65536 : (long long)v;
    }
    return v >= 2147483648ull ? (long long)v - 4294967296ll : (long long)v;
}

// Text mode, one byte at a time: -1 end of input, -2 read error.
int next_byte(const std::string &input, size_t &pos, uint64_t fail_at, bool &ended)
{
    if (ended)
        return -1;
    // Tested before the end of input, so fail_at equal to the input's size gives an error, not an
    // end.
    if (pos >= fail_at)
        return -2;
    if (pos >= input.size() || input[pos] == '\x1a') {
        ended = true;
        return -1;
    }
    int b = (unsigned char)input[pos++];
    if (b == '\r') {
        // The CR cannot be delivered until the byte after it is known, so a failure here loses it.
        if (pos >= fail_at)
            return -2;
        if (pos < input.size() && input[pos] == '\n') {
            ++pos;
            return '\n';
        }
    }
    return b;
}

} // namespace

model_result model_run(model_edition edition, int code_page, const std::vector<std::string> &args,
                       const std::string &input, uint64_t fail_at)
{
    model_state s;
    s.edition = edition;
    s.cp = edition == MODEL_LSIFT1 ? 932 : code_page;
    s.keyword = args[0].substr(0, args[0].find('\0'));
    s.mode = args[1].substr(0, args[1].find('\0'));
    s.delimiter = args[2].empty() ? 0 : (unsigned char)args[2][0];
    s.target_field = model_field_number(edition, args[3].substr(0, args[3].find('\0')));
    s.file = args[4].substr(0, args[4].find('\0'));
    s.limit = model_line_limit(edition);

    size_t pos = 0;
    bool ended = false;
    unsigned long long lines = 0;
    for (;;) {
        int b = next_byte(input, pos, fail_at, ended);
        if (b == -2)
            return {s.out + unreadable_message(s.file), 1};
        if (b == -1)
            break;
        classify(s, b);
        // LF ends the line even where classify took it as a trail byte.
        if (b == '\n') {
            ++lines;
            judge(s);
            s.line_buf.clear();
            s.field_buf.clear();
            s.field_no = 1;
            continue;
        }
        // A line of exactly limit bytes passes if LF comes next; any other byte stops the run,
        // keeping the output of earlier lines.
        if (s.line_buf.size() == s.limit)
            return {s.out + too_long_message(s.file, lines + 1, s.limit), 2};
        s.line_buf += char(b);
        if (s.current_class <= 0 && b == s.delimiter)
            ++s.field_no;
        else if (s.field_no == s.target_field)
            s.field_buf += char(b);
    }
    // A last line without LF is still judged, and gains CR LF on output.
    if (!s.line_buf.empty())
        judge(s);
    return {s.out, 0};
}
