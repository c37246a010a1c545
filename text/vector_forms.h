// Whether this build compiles the x86 vector forms of the kernels
// (LSIFT_VECTOR_FORMS, 1 or 0, for SSE2 and AVX2 alike): where the platform
// wants them (platform/hot_loops.h) and the compiler can target them. The
// start-up's level choice and the kernel sources both ask it here.
#pragma once

#include "../platform/hot_loops.h"

#if LSIFT_PLATFORM_VECTOR_FORMS && (defined(__x86_64__) || defined(__i386__)) && \
    (defined(__GNUC__) || defined(__clang__))
#define LSIFT_VECTOR_FORMS 1
#else
#define LSIFT_VECTOR_FORMS 0
#endif
