# Cross build of the Linux programs and the test suite for arm64 (little
# endian, no vector forms), run under qemu-user. Debian: clang,
# binutils-aarch64-linux-gnu, libstdc++-12-dev-arm64-cross and qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(LSIFT_CROSS_TRIPLE aarch64-linux-gnu)
set(LSIFT_CROSS_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross.cmake)
