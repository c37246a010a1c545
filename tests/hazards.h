// Random bytes built from the pieces that trip double-byte text up, for the
// tests that hold a fast form against a plain one: characters whose second
// byte is ASCII (ア 83 41, 表 95 5C, ポ 83 7C, ソ 83 5C), half-width katakana,
// lone lead bytes of 932 and of the other code pages, bytes in no set, line
// ends and a lone CR, Ctrl-Z, delimiters, quotes, digits, NUL, and now and
// then any byte at all. Each test cuts out what its input may not hold.
#pragma once

#include "bytes.h"

#include <iterator>
#include <random>
#include <string>

inline const char *const HAZARD_PIECES[] = {
    KANA_A, HYO, PO, SO, HALF_A, YOKOHAMA, "\x83", "\x95", "\xD4", "\xE0", "\\", "|", "\x80", "\xA0", "\xFD",
    "\xFE", "\xFF", "\r", "\n", "\r\n", "\x1a", ",", "\t", " ", "\"", "A", "a", "x", "\x31", "13",
    "\xE0\x40", "\xFC\xFC", "\x81\x40", "\xB0\x41", "\xD4\x31",
    "",  // a NUL byte
};

inline std::string hazard_piece(std::mt19937 &rng)
{
    const size_t k = std::uniform_int_distribution<size_t>(0, std::size(HAZARD_PIECES))(rng);
    if (k == std::size(HAZARD_PIECES))
        return std::string(1, char(rng() & 0xFF));  // any byte
    const std::string piece = HAZARD_PIECES[k];
    return piece.empty() ? std::string(1, '\0') : piece;
}

inline std::string hazard_text(std::mt19937 &rng, size_t pieces)
{
    std::string text;
    for (size_t i = 0; i < pieces; ++i)
        text += hazard_piece(rng);
    return text;
}

// Few distinct bytes, so that keywords hit often and partly.
inline std::string small_alphabet_text(std::mt19937 &rng, size_t n)
{
    static const char ALPHABET[] = {'a', 'b', '\n', '\r', '\x83', '\x41', '\x00'};
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += ALPHABET[rng() % sizeof ALPHABET];
    return s;
}
