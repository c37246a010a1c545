/*
 * Reads and writes whole files in binary mode, so that CR LF and 1A bytes stay as they are, and
 * makes and removes scratch directories.
 */
#include "files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

std::string read_file(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void write_file(const std::string &path, const std::string &content)
{
    std::ofstream(path, std::ios::binary) << content;
}

std::string make_scratch_dir(const std::string &prefix)
{
    std::string tmpl = "/tmp/" + prefix + "-XXXXXX";
    // mkdtemp replaces the X's inside tmpl itself.
    return mkdtemp(tmpl.data());
}

void remove_scratch_dir(const std::string &dir) { std::system(("rm -rf '" + dir + "'").c_str()); }
