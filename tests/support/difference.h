// Where two byte strings first differ, for the messages of failed
// comparisons: the bytes of both around that offset in hex.
#pragma once

#include <string>

// "" when the two are equal; else the first differing offset, both sizes
// and the bytes of both around the offset, in hex.
std::string first_difference(const std::string &want, const std::string &got);
