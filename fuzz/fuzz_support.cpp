// Fuzz helpers: see fuzz_support.h.
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "toolkit/fonts.h"

namespace {
// Gives the process one scratch directory, entered as its current directory, so that files can be
// written and loaded by bare name. The path is empty until the directory is entered, which also
// marks whether that is still to be done. Enter it before writing, or files land in the directory
// the process started in.
std::string workdir;
void remove_workdir() {
    // The error_code overload reports a failed removal here instead of throwing out of an exit
    // handler.
    std::error_code ignored;
    std::filesystem::remove_all(workdir, ignored);
}
} // namespace

void fuzz_enter_workdir() {
    if (!workdir.empty()) return;
    // A writable array, because mkdtemp replaces the X characters in place.
    char dir[] = "/tmp/phaselab-fuzz-XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0) {
        std::perror("phaselab fuzz: working directory");
        std::abort();
    }
    workdir = dir;
    std::atexit(remove_workdir);
}

void fuzz_write(const char* name, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(name, "wb");
    // An empty input skips fwrite and leaves an empty file; fclose is checked because buffered
    // bytes may fail only when flushed.
    if (f == nullptr || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
        std::perror(name);
        std::abort();
    }
}

void fuzz_write(const char* name, const std::string& bytes) {
    fuzz_write(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::pair<std::string, std::string> fuzz_split(const uint8_t* data, size_t size) {
    std::string all(reinterpret_cast<const char*>(data), size);
    size_t at = all.find(FUZZ_SPLIT);
    if (at == std::string::npos) return {all, std::string()};
    return {all.substr(0, at), all.substr(at + std::strlen(FUZZ_SPLIT))};
}

void fuzz_load_plain_fonts() {
    // Two header bytes, then 14 rows for each of 256 codes: 3586 bytes.
    std::string font(2 + 256 * 14, '\x7e');
    font[0] = 14;
    font[1] = 8;
    fuzz_write("plain.fnt", font);
    // A slot that already holds a font is kept, so repeated calls do not reload it.
    for (int slot = 0; slot < 2; ++slot)
        if (p_mem_font[slot] == nullptr && LoadFont("plain.fnt", slot) != 0) std::abort();
}
