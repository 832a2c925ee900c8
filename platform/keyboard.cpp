// The keyboard and delays: see keyboard.h. Keys come from the pending input
// (key script, test queue) first, then from the backend; before graphics start
// the program proper reads the terminal instead. A pointer event from either
// becomes the keys its handler gives (platform/pointer.h), read before anything else.
#include "platform/keyboard.h"

#include <csignal>
#include <signal.h>
#include <cstdio>
#include <deque>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/pointer.h"

namespace {

std::deque<InputItem> pending;
std::deque<std::string> snap_paths; // of the Snap items in pending, in order
std::deque<uint16_t> typed;         // read ahead: the last pointer event's keys, a polled key
int pointer_rounds = 0;             // KEY_POINTER_AGAIN rounds of that event
int pending_scan = -1;              // second code of an extended key read with getch
bool use_console = false;
bool quit_flag = false;
volatile std::sig_atomic_t signalled = 0;
uint64_t headless_ms = 0; // the headless clock: the delays asked for so far

unsigned pace_ms = DEFAULT_PACE_MS; // before each scripted key in a window or page

bool console_mode() {
    return use_console && !graphics_active();
}

// Runs the snapshots, paces and the quit at the head of the pending input.
void run_actions() {
    while (!pending.empty() &&
           (pending.front().kind == InputItem::Snap || pending.front().kind == InputItem::Quit ||
            pending.front().kind == InputItem::Pace)) {
        InputItem it = pending.front();
        pending.pop_front();
        if (it.kind == InputItem::Pace) {
            pace_ms = unsigned(it.value);
            continue;
        }
        if (it.kind == InputItem::Quit) {
            request_quit();
            return;
        }
        const std::string path = snap_paths.front();
        snap_paths.pop_front();
        const bool text = path.size() > 4 && path.compare(path.size() - 4, 4, ".txt") == 0;
        if (!(text ? platform_snap_text(path.c_str()) : platform_snap(path.c_str())))
            std::fprintf(stderr, "phaselab: cannot write snapshot %s\n", path.c_str());
    }
}

// Drops keys typed while a script drives a window.
void drop_typed_keys() {
    uint16_t w;
    while (backend_key_waiting() && backend_read_key(&w))
        if (w == POINTER_MARK) pointer_take();
}

// A demo pauses before a key, a click and a wheel turn; the rest of a click or
// drag follows at once.
bool paced(const InputItem& it) {
    if (it.kind != InputItem::Pointer) return true;
    const pointer_kind k = item_pointer(it).kind;
    return k == pointer_kind::press || k == pointer_kind::wheel;
}

// An event that asks for itself again more often than this is dropped.
constexpr int MAX_POINTER_ROUNDS = 3;

// Queues the keys of pointer event e in front of the pending input.
void type_pointer(const PointerEvent& e, bool again) {
    pointer_rounds = again ? pointer_rounds + 1 : 0;
    if (pointer_rounds > MAX_POINTER_ROUNDS) return;
    std::vector<uint16_t> keys;
    pointer_keys(e, &keys);
    typed.insert(typed.begin(), keys.begin(), keys.end());
}

// Takes the next key of a pointer event into *w; false when none waits.
bool take_typed(uint16_t* w) {
    while (!typed.empty()) {
        uint16_t k = typed.front();
        typed.pop_front();
        if (k != KEY_POINTER_AGAIN) {
            *w = k;
            return true;
        }
        type_pointer(pointer_event(), true);
    }
    return false;
}

// Takes a key word read from the backend into the typed keys; a pointer mark
// becomes its event's keys.
void backend_key(uint16_t w) {
    if (w == POINTER_MARK)
        type_pointer(pointer_take(), false);
    else
        typed.push_front(w);
}

// Blocking read of one key word (Esc once quitting).
uint16_t read_key_word() {
    for (;;) {
        if (quitting()) return KEY_ESC;
        uint16_t w;
        if (take_typed(&w)) return w;
        run_actions();
        if (quitting()) return KEY_ESC;
        if (!pending.empty()) {
            InputItem& it = pending.front();
            if (it.kind == InputItem::Polls) { // a blocking read does not poll
                pending.pop_front();
                continue;
            }
            if (backend().realtime() && paced(it)) {
                backend().present();
                backend_wait(pace_ms);
                drop_typed_keys();
                if (quitting()) return KEY_ESC;
            }
            InputItem taken = it;
            pending.pop_front();
            if (taken.kind != InputItem::Pointer) return taken.word;
            type_pointer(item_pointer(taken), false);
            continue;
        }
        // Input used up: headless ends the program as a closed window does.
        if (!backend().realtime()) {
            request_quit();
            return KEY_ESC;
        }
        if (backend_read_key(&w)) backend_key(w);
    }
}

} // namespace

void request_quit() {
    quit_flag = true;
}
bool quitting() {
    return quit_flag || signalled;
}

void input_append(const InputItem& item, const std::string& path) {
    pending.push_back(item);
    if (item.kind == InputItem::Snap) snap_paths.push_back(path);
}

void input_use_console(bool on) {
    use_console = on;
}

int getch() {
    if (quitting()) return CH_ESC;
    if (console_mode()) return console_read_key();
    if (pending_scan >= 0) {
        int s = pending_scan;
        pending_scan = -1;
        return s;
    }
    uint16_t w = read_key_word();
    if ((w & 0xFF) == 0) {
        pending_scan = w >> 8;
        return 0;
    }
    return w & 0xFF;
}

int pending_scan_code() {
    return pending_scan;
}

int poll_key() {
    if (quitting()) return 1;
    if (console_mode()) return 0;
    if (pending_scan >= 0) return 1;
    for (;;) {
        uint16_t w;
        if (take_typed(&w)) {
            typed.push_front(w);
            return 1;
        }
        run_actions();
        if (quitting()) return 1;
        if (pending.empty()) break;
        InputItem& it = pending.front();
        if (it.kind == InputItem::Pointer) {
            InputItem taken = it;
            pending.pop_front();
            type_pointer(item_pointer(taken), false);
            continue;
        }
        if (it.kind != InputItem::Polls) return 1;
        if (it.value <= 0) {
            pending.pop_front();
            continue;
        }
        if (--it.value == 0) pending.pop_front();
        // A demo in a window or page keeps its screen refreshed while it computes.
        if (backend().realtime() && backend_poll() < 0) return -1;
        return 0;
    }
    if (!backend().realtime()) {
        request_quit();
        return 1;
    }
    // A pointer event that types nothing is no key.
    for (int r; (r = backend_poll()) != 0;) {
        uint16_t w;
        if (r < 0 || !backend_take_key(&w)) return quitting() ? 1 : r;
        backend_key(w);
        if (take_typed(&w)) {
            typed.push_front(w);
            return 1;
        }
    }
    return quitting() ? 1 : 0;
}

void give_turn() {
    if (!quitting() && graphics_active()) backend_turn();
}

int kbhit() {
    const int r = poll_key();
    if (r >= 0) return r;
    give_turn();
    return quitting() ? 1 : 0;
}

int bioskey(int cmd) {
    if (cmd != 0) return 0;
    if (quitting()) return KEY_ESC;
    if (console_mode()) return console_read_key() & 0xFF;
    if (pending_scan >= 0) {
        int s = pending_scan;
        pending_scan = -1;
        return key_word(s, 0);
    }
    return read_key_word();
}

int get_che() {
    return bioskey(0) & 0xFFFF;
}

void delay(unsigned ms) {
    if (quitting()) return;
    if (!backend().realtime()) headless_ms += ms;
    if (graphics_active()) backend_wait(ms);
}

uint64_t clock_ms() {
    return backend().realtime() ? backend_clock_ms() : headless_ms;
}

void platform_queue_key(uint16_t word) {
    InputItem it;
    it.word = word;
    pending.push_back(it);
}

void platform_queue_polls(int n) {
    InputItem it;
    it.kind = InputItem::Polls;
    it.value = n;
    if (n > 0) pending.push_back(it);
}

void platform_clear_input() {
    pending.clear();
    snap_paths.clear();
    typed.clear();
    pointer_rounds = 0;
    pointer_clear();
    pending_scan = -1;
    pace_ms = DEFAULT_PACE_MS;
    quit_flag = false;
    signalled = 0;
}

void input_install_signals() {
    // Without SA_RESTART, so that a blocking terminal read returns.
    struct sigaction sa = {};
    sa.sa_handler = [](int) { signalled = 1; };
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}
