// Files for the tests that run the built programs: the fixtures shipped in
// tests/fixtures (FIXTURE_DIR), and a scratch directory per test suite.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#ifdef FIXTURE_DIR
inline std::string fixture(const std::string &name)
{
    std::ifstream f(std::string(FIXTURE_DIR) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
#endif

// A new directory under /tmp whose name starts with prefix.
inline std::string make_scratch_dir(const std::string &prefix)
{
    std::string tmpl = "/tmp/" + prefix + "-XXXXXX";
    return mkdtemp(tmpl.data());
}

inline void remove_scratch_dir(const std::string &dir) { std::system(("rm -rf '" + dir + "'").c_str()); }

// Writes content to dir/name and returns that path.
inline std::string write_file(const std::string &dir, const std::string &name, const std::string &content)
{
    std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}
