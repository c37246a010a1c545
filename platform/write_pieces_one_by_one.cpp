// The gathered write of the platforms without one (the Windows C runtime,
// MS-DOS): the pieces go out one by one, each by raw_write_all's rule.
#include "raw_io.h"

bool raw_write_pieces(int fd, const out_piece *pieces, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (!raw_write_all(fd, pieces[i].p, pieces[i].n))
            return false;
    }
    return true;
}
