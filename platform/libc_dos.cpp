// The few C library functions the program calls, or the compiler calls for
// it, on a target with no C library: each the plain loop that says what it
// does.
#include <cstddef>

extern "C" {

void *memchr(const void *s, int c, size_t n)
{
    const unsigned char *p = static_cast<const unsigned char *>(s);
    for (; n > 0; ++p, --n) {
        if (*p == static_cast<unsigned char>(c))
            return const_cast<unsigned char *>(p);
    }
    return nullptr;
}

int memcmp(const void *a, const void *b, size_t n)
{
    const unsigned char *p = static_cast<const unsigned char *>(a), *q = static_cast<const unsigned char *>(b);
    for (; n > 0; ++p, ++q, --n) {
        if (*p != *q)
            return *p - *q;
    }
    return 0;
}

void *memcpy(void *to, const void *from, size_t n)
{
    unsigned char *d = static_cast<unsigned char *>(to);
    const unsigned char *s = static_cast<const unsigned char *>(from);
    while (n-- > 0)
        *d++ = *s++;
    return to;
}

// Copies backwards when the destination lies above an overlapping source.
void *memmove(void *to, const void *from, size_t n)
{
    unsigned char *d = static_cast<unsigned char *>(to);
    const unsigned char *s = static_cast<const unsigned char *>(from);
    if (d <= s || d >= s + n)
        return memcpy(to, from, n);
    while (n-- > 0)
        d[n] = s[n];
    return to;
}

void *memset(void *s, int c, size_t n)
{
    unsigned char *p = static_cast<unsigned char *>(s);
    while (n-- > 0)
        *p++ = static_cast<unsigned char>(c);
    return s;
}

size_t strlen(const char *s)
{
    size_t n = 0;
    while (s[n] != 0)
        ++n;
    return n;
}

int strcmp(const char *a, const char *b)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(a), *q = reinterpret_cast<const unsigned char *>(b);
    for (; *p != 0 && *p == *q; ++p, ++q) {
    }
    return *p - *q;
}

char *strchr(const char *s, int c)
{
    for (;; ++s) {
        if (*s == static_cast<char>(c))
            return const_cast<char *>(s);
        if (*s == 0)
            return nullptr;
    }
}

}
