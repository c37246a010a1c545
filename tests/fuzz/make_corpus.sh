#!/usr/bin/env bash
# Writes the seed corpus of the fuzz target (layout in filter_fuzz.cpp):
# head, field index, delimiter, block, read choices, keyword length, keyword, [stretch],
# [failure], input. Run from anywhere; the files land in corpus/.
set -euo pipefail
cd "$(dirname "$0")/corpus"

seed() { printf "$2" > "$1"; }

# head: 01 LSIFT1, 02-0E code page index << 1, 10 mode E, 40 stretch, 80 failure;
# field byte: 80 lets Lsift3 stretch; choices byte: 01-07 a form of kernels_here,
# 08 the Windows system's choices, 10 the DOS program's, 20 gathering turned,
# 40 the line count turned, 80 the line-by-line path
seed kana_a_lsift3      '\x00\x00,\x01\x00\x01A\x83\x41\n\xb0\x41\n'             # ア 83 41 does not hold A
seed kana_a_lsift1      '\x01\x00,\x01\x00\x01A\x83\x41\n\xb0\x41\n'             # byte-wise: it does
seed kana_a_ranges      '\x02\x00,\x01\x04\x01A\x83\x41\n\xb0\x41\n'             # lead bytes told as ranges; the fourth form here
seed kana_a_cp949       '\x06\x00,\x02\x00\x01A\x83\x41\n\xb0\x41\n'             # B0 41 is one character
seed hyo_backslash      '\x00\x02\\\x03\x00\x01x\x95\x5c\\x\r\nx\\\x95\x5c\n'    # 表 95 5C, delimiter 5C
seed po_bar             '\x01\x02|\x03\x23\x01b\x83\x7c|b\n|b\n'                 # ポ 83 7C, delimiter 7C
seed halfwidth_delim    '\x00\x02\xb1\x05\x00\x01b\xb1b\n\x83\xb1b\n'            # ｱ B1 as the delimiter
seed lone_lead          '\x00\x02,\x01\x00\x01x\x61\x83\n,x\nx,x\n'              # the tracker crosses the line feed
seed crlf_edges         '\x10\x00,\x02\x01\x01z\x61\r\nb\r\r\n\rc\r'             # CR LF, CR CR LF, lone CRs
seed ctrl_z             '\x10\x00,\x04\x10\x01z\x61\nb\x1a\x63\nd\n'             # 1A ends the input mid-line
seed nul_bytes          '\x00\x00,\x01\x00\x01b\x61\x00\x62\n\x00\n'             # NUL is an ordinary byte
seed empty_keyword      '\x00\x02,\x07\x00\x00\n,\n,a\n\x83'                     # empty keyword, empty fields
seed field_wraps        '\x01\x0b,\x09\x00\x01b\x61,b\nb,a\n'                    # 4294967298 is field 2
seed field_negative     '\x00\x0c,\x09\x00\x01b\x61,b\nb,a\n'                    # -2147483649
seed long_line_lsift1   '\x51\x00,\xc8\x48\x01q\x00\x00\x03a\nb\n'               # line of 10001 bytes
seed long_line_lsift3   '\x40\x80,\xff\x00\x01q\x04\x00\x02a\nb\n'               # last line, no LF, of exactly 200000 bytes
seed read_failure       '\x90\x00,\x05\x80\x01z\x00\x80one\r\ntwo\r\nthree\n'    # a read fails halfway
seed crlf_at_the_limit  '\x51\x00,\xfc\x00\x01q\x00\x00\x02\r\nb\n'              # 10000 bytes, the first read ends after CR
