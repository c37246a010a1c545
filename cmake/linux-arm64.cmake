# Cross build of the Linux programs and the test suite for arm64 (little
# endian, no vector forms), run under qemu-user: packages g++-aarch64-linux-gnu
# and qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(LSIFT_CROSS_TRIPLE aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross.cmake)
