// The browser backend (Emscripten): the framebuffer drawn into the page's
// 640 x 350 canvas, PC key words and pointer events (mouse, touch) from the
// page's handlers (web/page.js); the pointer's shape and the screen in words
// (for the page's live text and on-screen keys) go back to the page; the archive's
// directory kept in the browser's storage one file at a time.
// Blocking reads give control back to the browser (Asyncify), and so does
// polling at its turns: at most once per display frame, or to sleep the delays
// owed (a delay itself only adds to them), so a computation runs at full speed
// in between and the page stays responsive.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/charset.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/png.h"
#include "platform/pointer.h"
#include "platform/screen_text.h"

// The page side (web/page.js) keeps a queue of typed keys: a key word with
// bit 16 set, the Unicode value of a typed character, or a pointer event with
// bit 25 set (kind << 20 | y << 10 | x).
EM_JS(int, web_take_key, (), { return Module.phaselabPage.takeKey(); });
// Where the pointer hovers (y << 10 | x), -1 off the canvas, -2 unchanged.
EM_JS(int, web_take_hover, (), { return Module.phaselabPage.takeHover(); });
EM_JS(void, web_cursor, (int hand), { Module.phaselabPage.setCursor(hand); });
EM_JS(void, web_describe, (const char* json),
      { Module.phaselabPage.describe(UTF8ToString(json)); });
// Draws rows top .. top + rows - 1 of the 640 x 350 RGBA image at rgba.
EM_JS(void, web_show, (const uint8_t* rgba, int top, int rows),
      { Module.phaselabPage.show(rgba, top, rows); });
EM_JS(void, web_state, (const char* state), { Module.phaselabPage.setState(UTF8ToString(state)); });
// Sleeps until a key is typed or ms have passed.
EM_ASYNC_JS(void, web_wait_key, (int ms), { await Module.phaselabPage.waitKey(ms); });
EM_ASYNC_JS(void, web_sleep, (int ms), { await Module.phaselabPage.sleep(ms); });
// Lets the browser handle events and draw the page, without a timer's delay.
EM_ASYNC_JS(void, web_yield, (), { await Module.phaselabPage.yieldNow(); });

namespace {

constexpr double FRAME_MS = 16;      // at most one yield to the browser per display frame
constexpr int DELAY_SLICE_MS = 10;   // delays are slept in slices of at least this
constexpr int DELAY_CREDIT_MS = -20; // oversleeping is paid back up to this much
constexpr int UNICODE_CHAR_LIMIT = 0x10000;
constexpr int POINTER_ENTRY = 0x2000000;
// Pointer kinds of the page's entries: press, drag, release, the wheel up and down.
constexpr int PAGE_WHEEL_UP = 3, PAGE_WHEEL_DOWN = 4;

// A text for the page in UTF-8: the key pictograms of the program's fonts as
// arrows (written as bytes: the literals of this file are compiled as they stand).
std::string page_text(const std::string& cp866) {
    std::string out;
    for (unsigned char c : cp866) {
        switch (c) {
        case 0xF9:
            out += "\xE2\x86\x91\xE2\x86\x93";
            break;
        case 0xFA:
            out += "\xE2\x86\x91";
            break;
        case 0xFB:
            out += "\xE2\x86\x93";
            break;
        case 0xFE:
            out += "\xE2\x86\x90\xE2\x86\x92";
            break;
        default:
            out += cp866_decode(std::string_view(reinterpret_cast<const char*>(&c), 1));
        }
    }
    return out;
}

// A JSON string of a UTF-8 text.
std::string json_string(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// The screen in words as the page takes it (web/page.js describe).
std::string screen_json(const ScreenText& t) {
    std::string j = "{\"title\":" + json_string(page_text(t.title)) +
                    ",\"menu\":" + json_string(page_text(t.menu)) +
                    ",\"item\":" + json_string(page_text(t.item)) +
                    ",\"status\":" + json_string(page_text(t.status)) +
                    ",\"help\":" + json_string(page_text(t.help)) +
                    ",\"digits\":" + (t.digits ? "true" : "false") + ",\"keys\":[";
    for (size_t i = 0; i < t.keys.size(); ++i)
        j += std::string(i ? "," : "") + "{\"label\":" + json_string(page_text(t.keys[i].label)) +
             ",\"word\":" + std::to_string(t.keys[i].word) + "}";
    return j + "]}";
}

struct WebBackend final : Backend {
    std::vector<uint32_t> rgba = std::vector<uint32_t>(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT);
    std::vector<uint8_t> shown_pixels = std::vector<uint8_t>(rgba.size()); // as last drawn
    std::vector<uint16_t> keys;
    uint64_t shown_version = ~uint64_t(0);
    int hover = -1;        // the pixel under the pointer (y << 10 | x), -1 off the canvas
    int hand = 0;          // the pointer's shape as last sent: 1 the hand
    std::string described; // the screen in words as last sent
    double last_yield = 0;
    int delay_debt = 0;
    bool shown = false;

    ~WebBackend() override;

    bool open(std::string*) override {
        shown = true;
        shown_version = ~uint64_t(0);
        std::fill(shown_pixels.begin(), shown_pixels.end(), uint8_t(0xFF)); // no colour: all drawn
        present();
        return true;
    }
    void close() override {
        shown = false;
        keys.clear();
    }

    void present() override {
        if (!shown || shown_version == framebuffer_version()) return;
        shown_version = framebuffer_version();
        uint32_t pal[16];
        for (int i = 0; i < 16; ++i) {
            uint32_t rgb = palette_rgb(i); // canvas bytes: R, G, B, A
            pal[i] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
        }
        // Only the rows that changed since the last refresh are converted and sent.
        const uint8_t* fb = framebuffer();
        int top = SCREEN_HEIGHT, bottom = -1;
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            const uint8_t* src = fb + size_t(y) * SCREEN_WIDTH;
            uint8_t* seen = shown_pixels.data() + size_t(y) * SCREEN_WIDTH;
            if (std::memcmp(src, seen, SCREEN_WIDTH) == 0) continue;
            std::memcpy(seen, src, SCREEN_WIDTH);
            uint32_t* out = rgba.data() + size_t(y) * SCREEN_WIDTH;
            for (int x = 0; x < SCREEN_WIDTH; ++x)
                out[x] = pal[src[x] & 15];
            top = std::min(top, y);
            bottom = y;
        }
        if (bottom >= top)
            web_show(reinterpret_cast<const uint8_t*>(rgba.data()), top, bottom - top + 1);
    }

    // The hand over what a click would do, the arrow elsewhere.
    void update_cursor() {
        const int over = hover >= 0 && pointer_clickable(hover & 1023, hover >> 10) ? 1 : 0;
        if (over != hand) web_cursor(hand = over);
    }

    // The screen in words, sent when it changed.
    void describe() {
        ScreenText t;
        if (!describe_screen(&t)) return;
        std::string j = screen_json(t);
        if (j == described) return;
        described = j;
        web_describe(j.c_str());
    }

    void take_pointer(int v) {
        const int kind = (v >> 20) & 7;
        PointerEvent e;
        e.x = std::min(v & 1023, SCREEN_WIDTH - 1);
        e.y = std::min((v >> 10) & 1023, SCREEN_HEIGHT - 1);
        if (kind == PAGE_WHEEL_UP || kind == PAGE_WHEEL_DOWN) {
            e.kind = pointer_kind::wheel;
            e.clicks = kind == PAGE_WHEEL_UP ? 1 : -1;
        } else if (kind <= 2) {
            e.kind = pointer_kind(kind);
        } else {
            return;
        }
        if (pointer_post(e)) keys.push_back(POINTER_MARK);
    }

    // Moves the page's typed keys and pointer events into the key words of the program.
    void take_keys() {
        const int h = web_take_hover();
        if (h != -2) {
            hover = h;
            update_cursor();
        }
        for (int v; (v = web_take_key()) >= 0;) {
            if (v >= POINTER_ENTRY) {
                take_pointer(v);
                continue;
            }
            if (v >= UNICODE_CHAR_LIMIT) {
                keys.push_back(uint16_t(v));
                continue;
            }
            if (v >= 1 && v <= 26) { // Ctrl with a letter
                keys.push_back(char_key_word(uint8_t(v)));
                continue;
            }
            unsigned char c = unicode_to_cp866(char32_t(v));
            if (c >= 0x20 && c != 0x7F) keys.push_back(char_key_word(c));
        }
    }

    // The clock is read every `stride` polls, the stride kept so that a
    // reading comes about every millisecond whatever a poll costs.
    int stride = 1, polls_left = 1;
    double last_check = 0;

    // 1 when a key is waiting, 0 when none, -1 when a turn is due: at least a
    // slice of delay owed (slept before a key is taken, so that what was drawn
    // before keeps its time) or, with no key waiting, a display frame since the last.
    int poll() {
        if (!shown) return 0;
        if (delay_debt >= DELAY_SLICE_MS) return -1;
        if (!keys.empty()) return 1;
        if (--polls_left > 0) return 0;
        double now = emscripten_get_now();
        if (now - last_check < 0.5 && stride < 4096)
            stride *= 2;
        else if (now - last_check > 2 && stride > 1)
            stride /= 2;
        polls_left = stride;
        last_check = now;
        return now - last_yield >= FRAME_MS ? -1 : 0;
    }

    // The browser's turn: the screen shown, the delay owed slept (oversleeping
    // paid back up to DELAY_CREDIT_MS), else one round of its events.
    void turn() {
        present();
        double start = emscripten_get_now();
        if (delay_debt >= DELAY_SLICE_MS)
            web_sleep(delay_debt);
        else
            web_yield();
        last_yield = last_check = emscripten_get_now();
        if (delay_debt > 0) {
            delay_debt -= int(last_yield - start);
            if (delay_debt < DELAY_CREDIT_MS) delay_debt = DELAY_CREDIT_MS;
        }
        take_keys();
    }

    bool key_waiting() override {
        const int r = poll();
        if (r >= 0) return r > 0;
        turn();
        return !keys.empty();
    }

    // A waiting key with no turn (after a poll, which gave the turn owed).
    bool take_key(uint16_t* word) {
        if (!shown) return false;
        take_keys();
        if (keys.empty()) return false;
        *word = keys.front();
        keys.erase(keys.begin());
        return true;
    }

    bool read_key(uint16_t* word) override {
        if (!shown) return false;
        if (delay_debt >= DELAY_SLICE_MS) turn(); // what was drawn before keeps its time
        take_keys();
        bool waited = false;
        while (keys.empty()) {
            if (quitting()) return false;
            present();
            if (!waited) {
                update_cursor(); // the screen under the pointer may have changed
                describe();
                web_state("waiting");
            }
            waited = true;
            web_wait_key(100);
            take_keys();
        }
        if (waited) web_state("running");
        last_yield = last_check = emscripten_get_now();
        *word = keys.front();
        keys.erase(keys.begin());
        return true;
    }

    // Owed, slept at the next turn.
    void wait(unsigned ms) override {
        if (shown) delay_debt = std::min(delay_debt + int(std::min(ms, 60000u)), 60000);
    }

    bool realtime() const override { return true; }
};

WebBackend* web_backend = nullptr; // the one made, while it lives

WebBackend::~WebBackend() {
    if (web_backend == this) web_backend = nullptr;
}

} // namespace

std::unique_ptr<Backend> make_web_backend() {
    auto b = std::make_unique<WebBackend>();
    web_backend = b.get();
    return b;
}

// Direct calls when the page's backend is in use (see backend.h); the headless
// one never blocks.
uint64_t backend_clock_ms() {
    if (&backend() == web_backend) return uint64_t(web_backend->last_check);
    return uint64_t(emscripten_get_now());
}
int backend_poll() {
    if (&backend() == web_backend) return web_backend->poll();
    return backend().key_waiting() ? 1 : 0;
}
void backend_turn() {
    if (&backend() == web_backend) web_backend->turn();
}
bool backend_key_waiting() {
    if (&backend() == web_backend) return web_backend->WebBackend::key_waiting();
    return backend().key_waiting();
}
bool backend_read_key(uint16_t* word) {
    if (&backend() == web_backend) return web_backend->WebBackend::read_key(word);
    return backend().read_key(word);
}
bool backend_take_key(uint16_t* word) {
    if (&backend() == web_backend) return web_backend->take_key(word);
    return backend().read_key(word);
}
void backend_wait(unsigned ms) {
    backend().wait(ms); // never blocks in the page
}

// The screen as a 640 x 350 PNG with a 16-colour palette, 4 bits a pixel (stored
// without compression: the archive keeps a picture beside each experiment).
bool platform_snap(const char* path) {
    return write_png_indexed(path, framebuffer(), SCREEN_WIDTH, SCREEN_HEIGHT, 4);
}

// The archive's directory in the browser's storage (web/page.js): each file added
// or removed there on its own, a save's names added without replacing anything.
// The page answers 0, or 1 a name taken, 2 the storage full, 3 another failure.
EM_ASYNC_JS(void, web_storage_refresh, (const char* dir),
            { await Module.phaselabPage.storageRefresh(UTF8ToString(dir)); });
EM_ASYNC_JS(int, web_storage_add, (const char* paths),
            { return await Module.phaselabPage.storageAdd(UTF8ToString(paths).split('\n')); });
EM_ASYNC_JS(int, web_storage_remove, (const char* path),
            { return await Module.phaselabPage.storageRemove(UTF8ToString(path)); });

namespace {
int storage_errno(int answer) {
    return answer == 0 ? 0 : answer == 1 ? EEXIST : answer == 2 ? ENOSPC : EIO;
}
} // namespace

void platform_storage_refresh(const std::string& dir) {
    web_storage_refresh(dir.c_str());
}
int platform_storage_add(const std::vector<std::string>& paths) {
    std::string joined;
    for (const std::string& p : paths)
        joined += (joined.empty() ? "" : "\n") + p;
    return storage_errno(web_storage_add(joined.c_str()));
}
int platform_storage_remove(const std::string& path) {
    return storage_errno(web_storage_remove(path.c_str()));
}
#endif
