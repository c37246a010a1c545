# Cross build of the 32-bit Windows console programs with Debian's i686
# mingw-w64 toolchain (package g++-mingw-w64-i686).
#
# The win32-threads variant is used: the programs have one thread, and this
# variant needs no winpthread library, so a static link leaves nothing but
# the system's own DLLs (KERNEL32, msvcrt).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(MINGW_PREFIX i686-w64-mingw32)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Only C++ is built: no C compiler and no resource compiler are needed.
include(${CMAKE_CURRENT_LIST_DIR}/find_tools.cmake)
lsift_find_tool(LSIFT_MINGW_CXX ${MINGW_PREFIX}-g++-win32 g++-mingw-w64-i686)
lsift_stop_unless_tools("Windows build")
set(CMAKE_CXX_COMPILER ${LSIFT_MINGW_CXX})

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

