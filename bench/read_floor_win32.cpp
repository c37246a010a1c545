// read_floor_win32.exe FILE: reads FILE with ReadFile in blocks of 256 KiB,
// as dd reads it for the read floor, and does nothing else. Under Wine it
// tells what a read costs there, which no program can go below: the Windows
// programs' yardstick beside the Linux build's.
#include <windows.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_floor_win32.exe FILE\n");
        return 2;
    }
    HANDLE file = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "read_floor_win32.exe: cannot open %s\n", argv[1]);
        return 1;
    }
    static char block[256 * 1024];
    DWORD got = 0;
    while (ReadFile(file, block, sizeof block, &got, nullptr) && got > 0) {
    }
    CloseHandle(file);
    return 0;
}
