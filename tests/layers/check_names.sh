#!/bin/sh
# No two names declared in text/ (types, functions at file scope, constants,
# enumerators, macros) differ by one inserted, deleted or changed letter: such
# pairs are misread for each other. Names under 5 letters are left out, as are
# pairs that differ by a digit alone or are one name with a form's suffix
# (_plain, _sse2, _avx2, _avx512, _strings). Prints each pair and fails when
# there is one.
set -eu
cd "$(dirname "$0")/../.."
LC_ALL=C
export LC_ALL
names=$(cat text/*.h text/*.cpp | sed 's|//.*||' | awk '
    function emit(name) { if (length(name) >= 5) print name }
    /^[[:space:]]*enum[[:space:]]/ { in_enum = 1 }
    in_enum && /}/ { in_enum = 0 }
    in_enum && /^[[:space:]]+[A-Za-z_][A-Za-z_0-9]*[[:space:]]*(=|,|$)/ {
        line = $0; sub(/^[[:space:]]+/, "", line); sub(/[^A-Za-z_0-9].*/, "", line); emit(line)
    }
    /^[[:space:]]*#[[:space:]]*define[[:space:]]/ {
        line = $0; sub(/^[[:space:]]*#[[:space:]]*define[[:space:]]+/, "", line); sub(/[^A-Za-z_0-9].*/, "", line); emit(line)
    }
    {
        line = $0
        while (match(line, /(struct|enum|class|union)[[:space:]]+[A-Za-z_][A-Za-z_0-9]*/)) {
            word = substr(line, RSTART, RLENGTH); sub(/^[a-z]+[[:space:]]+/, "", word)
            if (word != "class") emit(word)
            line = substr(line, RSTART + RLENGTH)
        }
    }
    /constexpr[^(]*[A-Za-z_0-9][[:space:]]*(\[[^]]*\])?[[:space:]]*(=|\{)/ && !/\(/ {
        line = $0; sub(/[[:space:]]*(\[[^]]*\])?[[:space:]]*(=|\{).*/, "", line); sub(/.*[^A-Za-z_0-9]/, "", line); emit(line)
    }
    # A function at file scope starts its line: a type, then the name and "(".
    /^[A-Za-z_][A-Za-z_0-9:<>,*& \[\]]*[[:space:]*&]+[A-Za-z_][A-Za-z_0-9]*\(/ {
        line = $0; sub(/\(.*/, "", line); sub(/.*[^A-Za-z_0-9]/, "", line); emit(line)
    }
' | sort -u)
printf '%s\n' $names | awk '
    function base(name) { sub(/_(plain|sse2|avx2|avx512|strings)$/, "", name); return name }
    # Whether a and b differ by one letter; a digit or a form suffix does not count.
    function one_letter(a, b,    la, lb, i, t) {
        if (base(a) == base(b)) return 0
        la = length(a); lb = length(b)
        if (la < lb) { t = a; a = b; b = t; t = la; la = lb; lb = t }
        if (la - lb > 1) return 0
        for (i = 1; i <= lb && substr(a, i, 1) == substr(b, i, 1); i++) ;
        if (la == lb) {
            if (substr(a, i + 1) != substr(b, i + 1)) return 0
            return !(substr(a, i, 1) ~ /[0-9]/ || substr(b, i, 1) ~ /[0-9]/)
        }
        if (substr(a, i + 1) != substr(b, i)) return 0
        return substr(a, i, 1) !~ /[0-9]/
    }
    { name[NR] = $0 }
    END {
        for (i = 1; i <= NR; i++)
            for (j = i + 1; j <= NR; j++)
                if (one_letter(name[i], name[j])) { print "text/: " name[i] " and " name[j] " differ by one letter"; found = 1 }
        if (found) exit 1
        print NR " names in text/, no two a letter apart"
    }
'
