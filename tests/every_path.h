// One case through every path of the read loop, against one expected
// answer: the read choices of each system's programs (the Linux build's, the
// Windows programs', the DOS program's), each on the block path and the
// line-by-line path, in every kernel form it takes here, reads cut at
// several sizes, from a file and from a pipe, and on the block path lists of
// the keyword's places that hold every place of a read or run out early. On
// a difference it names the run and shows the bytes at the first differing
// offset in hex.
#pragma once

#include "support/memory_run.h"
#include "support/difference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Read sizes: the whole input at once (0), cuts inside every character and
// line end, and blocks of a few lines.
inline const std::vector<size_t> SMALL_READS = {0, 1, 2, 3, 7, 64};

::testing::AssertionResult same_on_every_path(model_edition e, int code_page, const std::vector<std::string> &args,
                                              const std::string &input, const std::string &want_out, int want_code,
                                              const std::vector<size_t> &reads = SMALL_READS,
                                              uint64_t fail_at = UINT64_MAX);
