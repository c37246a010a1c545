// The vector form this machine's CPU offers, as Linux tells it in
// /proc/cpuinfo (its avx2 and avx512 flags only where the system saves
// their registers): what best_kernel_form must find, in every build that
// runs here.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

// 4 for AVX-512 (with the BW set and BMI2), 2 for AVX2, 1 for SSE2, 0 for
// none of them (the numbers of kernel_form); -1 when /proc/cpuinfo says
// nothing.
inline int level_in_proc_cpuinfo()
{
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("flags", 0) != 0)
            continue;
        std::istringstream words(line.substr(line.find(':') + 1));
        bool sse2 = false, avx2 = false, avx512f = false, avx512bw = false, bmi2 = false;
        for (std::string w; words >> w;) {
            sse2 |= w == "sse2";
            avx2 |= w == "avx2";
            avx512f |= w == "avx512f";
            avx512bw |= w == "avx512bw";
            bmi2 |= w == "bmi2";
        }
        return avx512f && avx512bw && bmi2 ? 4 : avx2 ? 2 : sse2 ? 1 : 0;
    }
    return -1;
}
