// Whole files for the tests that run the built programs: read and written
// in one go, a scratch directory to hold them, and the fixtures shipped in
// tests/fixtures (FIXTURE_DIR).
#pragma once

#include <string>

// The bytes of the file; "" when it cannot be read.
std::string read_file(const std::string &path);

// Creates or empties the file and writes content to it.
void write_file(const std::string &path, const std::string &content);

// A new directory under /tmp whose name starts with prefix.
std::string make_scratch_dir(const std::string &prefix);

void remove_scratch_dir(const std::string &dir);

#ifdef FIXTURE_DIR
inline std::string fixture(const std::string &name) { return read_file(std::string(FIXTURE_DIR) + "/" + name); }
#endif
