// Platform start, backend choice, key scripts and snapshots: see platform.h.
#include "platform/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>

#include <time.h>
#include <sys/stat.h>

#include "platform/backend.h"
#include "platform/charset.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/png.h"

namespace {

// No screen and no real time: keys come only from the pending input.
struct HeadlessBackend : Backend {
    bool open(std::string*) override { return true; }
    void close() override {}
    bool key_waiting() override { return false; }
    bool read_key(uint16_t*) override { return false; }
    void wait(unsigned) override {}
    void present() override {}
    bool realtime() const override { return false; }
};

// Never destroyed at exit: a backend must not be torn down while the process
// ends (for instance from the display library's handler of a lost connection).
Backend* current = new HeadlessBackend;
bool headless = true;
void (*present_observer)() = nullptr;

// Largest key script read (a script of 10^6 keys needs about 6 MiB).
constexpr std::size_t script_max = 16u << 20;

// Reads at most script_max bytes from f; false when there were more or on an error.
bool read_limited(FILE* f, std::string* text, bool* too_large) {
    char buf[4096];
    size_t n;
    *too_large = false;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        if (text->size() + n > script_max) {
            *too_large = true;
            return false;
        }
        text->append(buf, n);
    }
    return !std::ferror(f);
}

bool read_text(const std::string& path, std::string* text, std::string* error) {
    bool too_large = false;
    if (path == "-") {
        if (read_limited(stdin, text, &too_large)) return true;
        *error = too_large ? "key script on standard input is larger than 16 MiB"
                           : "cannot read key script from standard input";
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        *error = "cannot open key script " + path + ": " + std::strerror(errno);
        return false;
    }
    // A directory, a device or a pipe could be endless or unreadable.
    struct stat st;
    if (::fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        *error = "key script " + path + " is not a regular file";
        return false;
    }
    const bool ok = read_limited(f, text, &too_large);
    const int reason = errno;
    std::fclose(f);
    if (ok) return true;
    *error = too_large ? "key script " + path + " is larger than 16 MiB"
                       : "cannot read key script " + path + ": " + std::strerror(reason);
    return false;
}

} // namespace

std::unique_ptr<Backend> make_headless_backend() {
    return std::make_unique<HeadlessBackend>();
}

Backend& backend() {
    return *current;
}
void set_backend(std::unique_ptr<Backend> b) {
    delete current;
    current = b.release();
}

#ifndef __EMSCRIPTEN__
bool backend_key_waiting() {
    return current->key_waiting();
}
bool backend_read_key(uint16_t* word) {
    return current->read_key(word);
}
void backend_wait(unsigned ms) {
    current->wait(ms);
}
int backend_poll() {
    return current->key_waiting() ? 1 : 0;
}
void backend_turn() {}
bool backend_take_key(uint16_t* word) {
    return current->read_key(word); // a key is waiting: no wait
}
uint64_t backend_clock_ms() {
    // <chrono> cannot be compiled into code page 866 (its "µs"): the monotonic clock of POSIX.
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000 + uint64_t(now.tv_nsec) / 1000000;
}
#endif

void set_present_observer(void (*observer)()) {
    present_observer = observer;
}
void notify_presented() {
    if (present_observer) present_observer();
}

bool platform_headless() {
    return headless;
}

bool platform_load_script_text(const std::string& text, std::string* error) {
    // The whole text is checked before any of it is queued.
    if (!parse_key_script(text, nullptr, error)) return false;
#ifdef __EMSCRIPTEN__
    // A demo in the page writes no snapshots.
    return parse_key_script(
        text,
        [](const InputItem& it, const std::string& path) {
            if (it.kind != InputItem::Snap) input_append(it, path);
        },
        error);
#else
    return parse_key_script(text, input_append, error);
#endif
}

bool platform_init(const PlatformOptions& options, std::string* error) {
    if (!options.script.empty()) {
        std::string text;
        if (!read_text(options.script, &text, error)) return false;
        if (!platform_load_script_text(text, error)) return false;
    }
    headless = options.headless;
    if (headless) {
        set_backend(make_headless_backend());
    } else {
#ifdef __EMSCRIPTEN__
        set_backend(make_web_backend());
#else
        // F12 screenshots go to the directory the program was started in.
        std::error_code ec;
        set_backend(make_window_backend(options.scale, std::filesystem::current_path(ec).string()));
#endif
    }
    input_use_console(true);
    input_install_signals();
    return true;
}

void platform_shutdown() {
    closegraph();
    input_use_console(false);
}

bool platform_snap_text(const char* path) {
    const std::string text = cp866_decode(take_drawn_text());
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

#ifndef __EMSCRIPTEN__
bool platform_snap(const char* path) {
    // A 4-bit palette image: each pixel keeps its colour number exactly.
    return write_png_indexed(path, framebuffer(), SCREEN_WIDTH, SCREEN_HEIGHT, 4);
}

void platform_storage_refresh(const std::string&) {}
int platform_storage_add(const std::vector<std::string>&) {
    return 0;
}
int platform_storage_remove(const std::string&) {
    return 0;
}
#endif

bool platform_snap_png(std::vector<uint8_t>* out) {
    return encode_png_indexed(out, framebuffer(), SCREEN_WIDTH, SCREEN_HEIGHT, 4);
}
