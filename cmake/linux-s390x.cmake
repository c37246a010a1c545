# Cross build of the Linux programs and the test suite for s390x (big
# endian, no vector forms), run under qemu-user: packages g++-s390x-linux-gnu
# and qemu-user.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(LSIFT_CROSS_TRIPLE s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross.cmake)
