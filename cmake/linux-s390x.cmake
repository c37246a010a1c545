# Cross build of the Linux programs and the test suite for s390x (big
# endian, no vector forms), run under qemu-user. Debian: clang,
# binutils-s390x-linux-gnu, libstdc++-12-dev-s390x-cross and qemu-user.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(LSIFT_CROSS_TRIPLE s390x-linux-gnu)
set(LSIFT_CROSS_ARCH s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross.cmake)
