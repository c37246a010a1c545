# For the toolchain files of the Linux cross builds (linux-aarch64.cmake,
# linux-s390x.cmake): Debian's cross compiler for LSIFT_CROSS_TRIPLE, its
# libraries under /usr/TRIPLE, and qemu-user to run what it builds, the
# tests and the programs they start (CMAKE_CROSSCOMPILING_EMULATOR).
set(CMAKE_SYSTEM_NAME Linux)

include(${CMAKE_CURRENT_LIST_DIR}/find_tools.cmake)
lsift_find_tool(LSIFT_CROSS_CXX ${LSIFT_CROSS_TRIPLE}-g++ g++-${LSIFT_CROSS_TRIPLE})
# GoogleTest, built from its sources, enables C too.
lsift_find_tool(LSIFT_CROSS_CC ${LSIFT_CROSS_TRIPLE}-gcc gcc-${LSIFT_CROSS_TRIPLE})
lsift_find_tool(LSIFT_CROSS_QEMU qemu-${CMAKE_SYSTEM_PROCESSOR} qemu-user)
lsift_stop_unless_tools("${CMAKE_SYSTEM_PROCESSOR} build")
set(CMAKE_CXX_COMPILER ${LSIFT_CROSS_CXX})
set(CMAKE_C_COMPILER ${LSIFT_CROSS_CC})

set(CMAKE_FIND_ROOT_PATH /usr/${LSIFT_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -L: the target's dynamic loader and libraries, which the preload library
# of the failure tests needs (a static program could not take it).
set(CMAKE_CROSSCOMPILING_EMULATOR ${LSIFT_CROSS_QEMU} -L /usr/${LSIFT_CROSS_TRIPLE})
