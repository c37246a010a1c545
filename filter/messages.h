// The program's messages, in Shift-JIS, each after the file argument. The
// long-line message has the line number and the limit between its pieces.
#pragma once

// "%s が見つかりません｡": the file cannot be opened.
inline constexpr char MSG_NOT_FOUND[] = " \x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1\xa1\n";
// "%s を読み込めません｡": reading failed, or no memory to read into.
inline constexpr char MSG_UNREADABLE[] = " \x82\xf0\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1\xa1\n";
// "%s の %lu 行目が %d バイトを超えています｡": a line over the limit.
inline constexpr char MSG_LONG_AT[] = " \x82\xcc ";                                   // " の "
inline constexpr char MSG_LONG_LINE[] = " \x8ds\x96\xda\x82\xaa ";                    // " 行目が "
inline constexpr char MSG_LONG_BYTES[] =                                              // " バイトを超えています｡"
    " \x83o\x83" "C\x83g\x82\xf0\x92\xb4\x82\xa6\x82\xc4\x82\xa2\x82\xdc\x82\xb7\xa1\n";
