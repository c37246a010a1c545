#!/bin/sh
# Fails unless the DOS program's entry, from _start up to dos_386_code (the
# check that the CPU is a 386 or later, and the message and the exit of the
# other path), is 8086 code: disassembled as 8086 code, every instruction is
# one the 8086 has, with none of the forms the 186, 286 or 386 added.
#
#   tests/dos/check_8086_entry.sh LSIFT1.elf [nm] [objdump]
set -eu

elf=$1
nm=${2:-nm}
objdump=${3:-objdump}

address() {
    "$nm" "$elf" | awk -v name="$1" '$3 == name { print $1 }'
}
start=$(address _start)
stop=$(address dos_386_code)
[ -n "$start" ] && [ -n "$stop" ] || { echo "$elf: no symbol _start or dos_386_code"; exit 1; }

"$objdump" -d -M i8086 --start-address="0x$start" --stop-address="0x$stop" "$elf" |
awk -v start="$start" -v stop="$stop" '
    function hex(s,    i, n, c) {
        n = 0
        s = tolower(s)
        for (i = 1; i <= length(s); ++i) {
            c = index("0123456789abcdef", substr(s, i, 1)) - 1
            n = n * 16 + c
        }
        return n
    }
    function fail(why) { print "not 8086 code at " $0 ": " why; bad = 1 }
    BEGIN {
        split("mov push pop pushf popf and or xor not neg cmp test add adc sub sbb inc dec " \
              "lea lds les xchg int into iret cld std cli sti clc stc cmc jmp ljmp call lcall ret lret " \
              "ja jae jb jbe je jne jg jge jl jle jo jno jp jnp js jns jcxz loop loope loopne " \
              "stos lods movs cmps scas nop cbw cwd shl shr sal sar rol ror rcl rcr " \
              "mul imul div idiv lahf sahf xlat in out hlt wait aaa aas aam aad daa das", names, " ")
        for (i in names) allowed[names[i]] = 1
        prefix["rep"] = prefix["repz"] = prefix["repnz"] = prefix["repe"] = prefix["repne"] = prefix["lock"] = 1
        next_at = hex(start)
    }
    # An instruction: "  addr:<TAB>bytes<TAB>mnemonic operands". Bytes of a
    # long one go on over lines that have no mnemonic.
    /^ *[0-9a-f]+:\t/ {
        split($0, part, "\t")
        sub(/^ +/, "", part[1])
        at = hex(substr(part[1], 1, index(part[1], ":") - 1))
        nbytes = split(part[2], bytes, " ")
        if (part[3] == "") { next_at += nbytes; next }
        if (at != next_at) fail("a gap in the code before it")
        next_at = at + nbytes
        ++count
        first = bytes[1]
        if (first == "66" || first == "67") fail("an operand or address size prefix (386)")
        if (first == "64" || first == "65") fail("FS or GS (386)")
        if (first == "0f") fail("a two-byte opcode (286 and later)")
        n = split(part[3], word, " ")
        m = 1
        while (m < n && word[m] in prefix) ++m
        op = word[m]
        operands = ""
        for (k = m + 1; k <= n; ++k) operands = operands " " word[k]
        sub(/[wb]$/, "", op) # objdump may add the operand size
        if (!(word[m] in allowed) && !(op in allowed)) fail("an instruction the 8086 lacks")
        if (operands ~ /%e[a-z][a-z]|%fs|%gs|%cr|%dr/) fail("a register the 8086 lacks")
        if (op == "push" && operands ~ /\$/) fail("push of an immediate (186)")
        if (op == "imul" && operands ~ /\$/) fail("imul by an immediate (186)")
        if (op ~ /^(shl|shr|sal|sar|rol|ror|rcl|rcr)$/ && operands ~ /\$/) fail("a shift by an immediate (186)")
    }
    /\(bad\)/ { fail("no instruction at all") }
    END {
        if (count == 0) { print "no instructions between _start and dos_386_code"; exit 1 }
        if (next_at != hex(stop)) { print "the code before dos_386_code was not all disassembled"; exit 1 }
        if (bad) exit 1
        print count " instructions from _start to dos_386_code, all 8086 code"
    }
'
