// Named Shift-JIS bytes, so that the cases read as what they test.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#define KANA_A "\x83\x41"      // ア: trail byte is ASCII 'A'
#define HYO "\x95\x5C"         // 表: trail byte is a backslash
#define PO "\x83\x7C"          // ポ: trail byte is a vertical bar
#define SO "\x83\x5C"          // ソ: trail byte is a backslash
#define HALF_A "\xB1"          // ｱ: half-width katakana, one byte
#define YOKOHAMA "\x89\xA1\x95\x6C"  // 横浜

// Strings with NUL bytes need their length: bytes("a\0b", 3).
inline std::string bytes(const char *p, size_t n) { return std::string(p, n); }

inline const uint8_t *u8(const std::string &s) { return reinterpret_cast<const uint8_t *>(s.data()); }

inline std::string hex(const std::string &s)
{
    std::string h;
    char buf[4];
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "%02X ", c);
        h += buf;
    }
    return h;
}
