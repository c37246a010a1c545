// The raw_io of files held in memory (memory_files.h). Descriptors from
// INPUT_FDS on are open inputs, from OUTPUT_FDS on outputs; any other
// descriptor, standard output included, is none, and a write to it fails.
#include "memory_files.h"

#include <cstring>

// As on POSIX, so that the tests lend spans from the same length.
const size_t SPAN_LENT_FROM = 512;

namespace {

constexpr int FILES = 8;       // names at once
constexpr int OPEN_FILES = 8;  // descriptors of each kind at once
// The ranges do not overlap: inputs are 100 to 107 and outputs 200 to 207, so the number alone
// tells the kind.
constexpr int INPUT_FDS = 100;
constexpr int OUTPUT_FDS = 200;

struct named_file {
    const char *name;  // nullptr: a free place
    memory_input file;
};

struct open_input {
    // Descriptors opened on one name share the file's entry but each keeps its own offset.
    int file;         // index into files; -1: a free place
    uint64_t offset;  // bytes delivered so far
};

named_file files[FILES];
// Zero would name the first file, so free places need an explicit -1.
open_input inputs[OPEN_FILES] = {{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}};
memory_output *outputs[OPEN_FILES];

open_input *input_of(int fd)
{
    if (fd < INPUT_FDS || fd >= INPUT_FDS + OPEN_FILES || inputs[fd - INPUT_FDS].file < 0)
        return nullptr;
    return &inputs[fd - INPUT_FDS];
}

memory_output *output_of(int fd)
{
    return fd >= OUTPUT_FDS && fd < OUTPUT_FDS + OPEN_FILES ? outputs[fd - OUTPUT_FDS] : nullptr;
}

} // namespace

bool memory_file_put(const char *name, const memory_input &file)
{
    // All places are searched before a free one is used, since the same name may stand after a
    // gap.
    int free_place = -1;
    for (int i = 0; i < FILES; ++i) {
        if (files[i].name != nullptr && std::strcmp(files[i].name, name) == 0) {
            files[i].file = file;
            return true;
        }
        if (files[i].name == nullptr && free_place < 0)
            free_place = i;
    }
    if (free_place < 0)
        return false;
    files[free_place] = {name, file};
    return true;
}

void memory_files_clear()
{
    // Only the names go: a descriptor still open keeps its file entry and stays readable until
    // raw_close.
    for (named_file &f : files)
        f.name = nullptr;
}

int memory_output_open(memory_output *out)
{
    for (int i = 0; i < OPEN_FILES; ++i) {
        if (outputs[i] == nullptr) {
            outputs[i] = out;
            return OUTPUT_FDS + i;
        }
    }
    return -1;
}

int raw_open_for_reading(const char *path)
{
    for (int f = 0; f < FILES; ++f) {
        if (files[f].name == nullptr || std::strcmp(files[f].name, path) != 0)
            continue;
        for (int i = 0; i < OPEN_FILES; ++i) {
            if (inputs[i].file < 0) {
                inputs[i] = {f, 0};
                return INPUT_FDS + i;
            }
        }
        return -1;
    }
    return -1;
}

bool raw_same_nonempty_file(int fd, int other_fd)
{
    const open_input *a = input_of(fd), *b = input_of(other_fd);
    // Places are compared, not contents: two names put with the same bytes count as different
    // files.
    return a != nullptr && b != nullptr && a->file == b->file && files[a->file].file.len > 0;
}

bool raw_rewind(int fd)
{
    open_input *in = input_of(fd);
    if (in == nullptr || files[in->file].file.read_once)
        return false;
    in->offset = 0;
    return true;
}

long raw_read(int fd, void *dst, size_t cap)
{
    open_input *in = input_of(fd);
    if (in == nullptr)
        return -1;
    const memory_input &file = files[in->file].file;
    if (file.read_limit != 0 && cap > file.read_limit)
        cap = file.read_limit;
    if (file.fail_at != UINT64_MAX) {
        // Bytes before fail_at are still delivered. With read_limit 100, fail_at 150 and a longer
        // file, large reads return 100, then 50, then -1. A fail_at equal to the length turns the
        // end of the file into a failure.
        if (in->offset >= file.fail_at)
            return -1;
        if (cap > file.fail_at - in->offset)
            cap = size_t(file.fail_at - in->offset);
    }
    const size_t left = file.len - size_t(in->offset);
    const size_t n = cap < left ? cap : left;
    // An empty file may have a null bytes pointer, which memcpy must not be given even for zero
    // bytes.
    if (n > 0)
        std::memcpy(dst, file.bytes + in->offset, n);
    in->offset += n;
    return long(n);
}

bool raw_write_all(int fd, const void *src, size_t n)
{
    memory_output *out = output_of(fd);
    // len never exceeds cap, so the subtraction cannot wrap. A write that does not fit stores
    // nothing: with cap 10 and len 8, three bytes fail and len stays 8.
    if (out == nullptr || n > out->cap - out->len)
        return false;
    if (n > 0)
        std::memcpy(out->bytes + out->len, src, n);
    out->len += n;
    return true;
}

void raw_close(int fd)
{
    // The place becomes free for the next open; a number that is no open descriptor is ignored.
    if (open_input *in = input_of(fd))
        in->file = -1;
    else if (output_of(fd) != nullptr)
        outputs[fd - OUTPUT_FDS] = nullptr;
}

int raw_standard_output()
{
    return -1;
}
