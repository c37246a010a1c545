# For the toolchain files of the Linux cross builds (linux-arm64.cmake,
# linux-s390x.cmake): clang for LSIFT_CROSS_TRIPLE, with Debian's C++
# library, C library and binutils for that architecture (LSIFT_CROSS_ARCH),
# and qemu-user to run what it builds: the tests, and the programs they
# start (CMAKE_CROSSCOMPILING_EMULATOR).
#
# Not Debian's g++ cross compilers: they conflict with g++-multilib, which
# the 32-bit and DOS builds need, and apt removes one for the other.
set(CMAKE_SYSTEM_NAME Linux)

include(${CMAKE_CURRENT_LIST_DIR}/find_tools.cmake)
lsift_find_tool(LSIFT_CROSS_CXX clang++ clang)
# GoogleTest, built from its sources, enables C too.
lsift_find_tool(LSIFT_CROSS_CC clang clang)
lsift_find_tool(LSIFT_CROSS_LD ${LSIFT_CROSS_TRIPLE}-ld binutils-${LSIFT_CROSS_TRIPLE})
lsift_find_tool(LSIFT_CROSS_QEMU qemu-${CMAKE_SYSTEM_PROCESSOR} qemu-user)
# The C++ library's headers, and with them the C library's and the start
# files, which the package brings along.
if(NOT EXISTS /usr/${LSIFT_CROSS_TRIPLE}/include/c++)
  list(APPEND LSIFT_MISSING_TOOLS "the ${LSIFT_CROSS_ARCH} C++ library")
  list(APPEND LSIFT_MISSING_PACKAGES libstdc++-12-dev-${LSIFT_CROSS_ARCH}-cross)
endif()
lsift_stop_unless_tools("${LSIFT_CROSS_ARCH} build")
set(CMAKE_CXX_COMPILER ${LSIFT_CROSS_CXX})
set(CMAKE_C_COMPILER ${LSIFT_CROSS_CC})
set(CMAKE_CXX_COMPILER_TARGET ${LSIFT_CROSS_TRIPLE})
set(CMAKE_C_COMPILER_TARGET ${LSIFT_CROSS_TRIPLE})

set(CMAKE_FIND_ROOT_PATH /usr/${LSIFT_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -L: the target's dynamic loader and libraries, which the preload library
# of the failure tests needs (a static program could not take it).
set(CMAKE_CROSSCOMPILING_EMULATOR ${LSIFT_CROSS_QEMU} -L /usr/${LSIFT_CROSS_TRIPLE})
