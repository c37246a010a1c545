# Cross build of the MS-DOS program with Debian's clang and GNU ld: 16-bit
# real-mode code that uses 386 instructions through operand-size prefixes,
# the freestanding part of the i386 C++ headers (package g++-multilib), and
# no library code. platform/dos.ld lays out the image; lsift_dos_program() in
# cmake/dos_program.cmake turns the linked ELF file into the .EXE.
set(CMAKE_SYSTEM_NAME DOS)
set(CMAKE_SYSTEM_PROCESSOR i386)

include(${CMAKE_CURRENT_LIST_DIR}/find_tools.cmake)
lsift_find_tool(LSIFT_DOS_CXX clang++ clang)
lsift_find_tool(LSIFT_DOS_LD ld.bfd binutils)
lsift_find_tool(LSIFT_DOS_OBJCOPY objcopy binutils)
# The i386 headers (g++-multilib) are looked for in the same round, so that
# one message names every package: clang takes them from the GCC install,
# where g++ -m32 finds them too when clang is missing. Without g++ there is
# no g++-multilib, which needs it.
set(LSIFT_DOS_HEADERS_SOURCE "#include <cstdint>\n#include <cstring>\n")
if(LSIFT_DOS_CXX)
  lsift_find_headers("the i386 C and C++ headers" g++-multilib "${LSIFT_DOS_HEADERS_SOURCE}" ${LSIFT_DOS_CXX}
    -m16 -march=i386 -ffreestanding -std=c++20)
else()
  find_program(LSIFT_DOS_HEADERS_PROBE g++ NO_CMAKE_SYSTEM_PATH)
  lsift_find_headers("the i386 C and C++ headers" g++-multilib "${LSIFT_DOS_HEADERS_SOURCE}" "${LSIFT_DOS_HEADERS_PROBE}"
    -m32 -ffreestanding -std=c++20)
  unset(LSIFT_DOS_HEADERS_PROBE CACHE)
endif()
lsift_stop_unless_tools("DOS build")
set(CMAKE_CXX_COMPILER ${LSIFT_DOS_CXX})

set(CMAKE_CXX_FLAGS_INIT
  "-m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti -fno-pic -fno-asynchronous-unwind-tables -fno-threadsafe-statics -ffunction-sections -fdata-sections")

# Nothing can be linked before the linker script is known: the compiler
# checks build a library instead.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_CXX_LINK_EXECUTABLE
  "${LSIFT_DOS_LD} -m elf_i386 --gc-sections --no-warn-rwx-segments -nostdlib <LINK_FLAGS> -o <TARGET> <OBJECTS> <LINK_LIBRARIES>")
