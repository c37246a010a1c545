// The vector level this machine's CPU offers, as Linux tells it in
// /proc/cpuinfo (its avx2 flag only where the system saves the AVX
// registers): what best_simd_level must find, in every build that runs here.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

// 2 for AVX2, 1 for SSE2, 0 for neither; -1 when /proc/cpuinfo says nothing.
inline int level_in_proc_cpuinfo()
{
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("flags", 0) != 0)
            continue;
        std::istringstream words(line.substr(line.find(':') + 1));
        bool sse2 = false, avx2 = false;
        for (std::string w; words >> w;) {
            sse2 |= w == "sse2";
            avx2 |= w == "avx2";
        }
        return avx2 ? 2 : sse2 ? 1 : 0;
    }
    return -1;
}
