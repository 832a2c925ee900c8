// The keyboard and delays: see keyboard.h. Keys come from the pending input
// (key script, test queue) first, then from the backend; before graphics start
// the program proper reads the terminal instead.
#include "platform/keyboard.h"

#include <csignal>
#include <signal.h>
#include <cstdio>
#include <deque>
#include <time.h>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace {

std::deque<InputItem> pending;
std::deque<std::string> snap_paths; // of the Snap items in pending, in order
int pending_scan = -1;              // second code of an extended key read with getch
bool use_console = false;
bool quit_flag = false;
volatile std::sig_atomic_t signalled = 0;
uint64_t headless_ms = 0; // the headless clock: the delays asked for so far

// Pause before each scripted key in a window, so that a person can follow a demo.
constexpr unsigned DEMO_PACE_MS = 350;

void check_quit() {
    if (quit_requested()) throw ProgramQuit{};
}

bool console_mode() {
    return use_console && !graphics_active();
}

// Runs the snapshots and the quit at the head of the pending input.
void run_actions() {
    while (!pending.empty() &&
           (pending.front().kind == InputItem::Snap || pending.front().kind == InputItem::Quit)) {
        InputItem it = pending.front();
        pending.pop_front();
        if (it.kind == InputItem::Quit) {
            request_quit();
            throw ProgramQuit{};
        }
        const std::string path = snap_paths.front();
        snap_paths.pop_front();
        if (!platform_snap(path.c_str()))
            std::fprintf(stderr, "phaselab: cannot write snapshot %s\n", path.c_str());
    }
}

// Drops keys typed while a script drives a window.
void drop_typed_keys() {
    uint16_t w;
    while (backend().key_waiting() && backend().read_key(&w)) {
    }
}

// Blocking read of one key word.
uint16_t read_key_word() {
    for (;;) {
        check_quit();
        run_actions();
        if (!pending.empty()) {
            InputItem& it = pending.front();
            if (it.kind == InputItem::Polls) { // a blocking read does not poll
                pending.pop_front();
                continue;
            }
            if (backend().realtime()) {
                backend().present();
                backend().wait(DEMO_PACE_MS);
                drop_typed_keys();
                check_quit();
            }
            uint16_t w = it.word;
            pending.pop_front();
            return w;
        }
        // Input used up: headless ends the program as a closed window does.
        if (!backend().realtime()) {
            request_quit();
            throw ProgramQuit{};
        }
        uint16_t w;
        if (backend().read_key(&w)) return w;
    }
}

} // namespace

void request_quit() {
    quit_flag = true;
}
bool quit_requested() {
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
    check_quit();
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

int kbhit() {
    check_quit();
    if (console_mode()) return 0;
    if (pending_scan >= 0) return 1;
    for (;;) {
        run_actions();
        if (pending.empty()) break;
        InputItem& it = pending.front();
        if (it.kind != InputItem::Polls) return 1;
        if (it.polls <= 0) {
            pending.pop_front();
            continue;
        }
        if (--it.polls == 0) pending.pop_front();
        // A demo in a window or page keeps its screen refreshed while it computes.
        if (backend().realtime()) backend().key_waiting();
        return 0;
    }
    if (!backend().realtime()) {
        request_quit();
        throw ProgramQuit{};
    }
    return backend().key_waiting() ? 1 : 0;
}

int bioskey(int cmd) {
    check_quit();
    if (cmd != 0) return 0;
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
    check_quit();
    if (!backend().realtime()) headless_ms += ms;
    if (graphics_active()) backend().wait(ms);
}

uint64_t clock_ms() {
    if (!backend().realtime()) return headless_ms;
    // <chrono> cannot be compiled into code page 866 (its "µs"): the monotonic clock of POSIX.
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000 + uint64_t(now.tv_nsec) / 1000000;
}

void platform_queue_key(uint16_t word) {
    InputItem it;
    it.word = word;
    pending.push_back(it);
}

void platform_queue_polls(int n) {
    InputItem it;
    it.kind = InputItem::Polls;
    it.polls = n;
    if (n > 0) pending.push_back(it);
}

void platform_clear_input() {
    pending.clear();
    snap_paths.clear();
    pending_scan = -1;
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
