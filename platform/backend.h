// The backends behind the platform layer: what a screen-and-keyboard backend
// (window, headless, later others) offers to graphics and keyboard, and the
// shared quit request. Only code under platform/ includes this header.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct Backend {
    virtual ~Backend() = default;
    // initgraph: show the screen; false with a message when it cannot be shown.
    virtual bool open(std::string* error) = 0;
    // closegraph: hide the screen.
    virtual void close() = 0;
    // True when a key typed by the user is waiting. Handles pending events and
    // refreshes the screen, both at a bounded rate, so it is cheap to call often.
    virtual bool key_waiting() = 0;
    // Takes the next typed key word, sleeping until one comes (screen refreshed
    // first). False when there is no keyboard or a quit was requested.
    virtual bool read_key(uint16_t* word) = 0;
    // Really waits ms milliseconds (events handled); backends without real time return at once.
    virtual void wait(unsigned ms) = 0;
    // Refreshes the screen now if it changed.
    virtual void present() = 0;
    virtual bool realtime() const = 0;
};

std::unique_ptr<Backend> make_headless_backend();
std::unique_ptr<Backend> make_window_backend(int scale, const std::string& screenshot_dir);
// The browser page's canvas and keys (only in the browser build).
std::unique_ptr<Backend> make_web_backend();

// The backend in use (headless until platform_init chooses another).
Backend& backend();
void set_backend(std::unique_ptr<Backend> b);

// The calls of the backend in use that may block. The browser build makes them
// direct calls into its own backend: the unwinding to the browser that lets a
// blocking call wait there (Asyncify) is woven only into the functions that
// reach it through direct calls.
bool backend_key_waiting();
bool backend_read_key(uint16_t* word);
void backend_wait(unsigned ms);
// key_waiting in two halves: a poll that never blocks (1 key, 0 none, -1 no key
// taken yet and the backend is due a turn, which only the browser's ever is) and
// the turn.
int backend_poll();
void backend_turn();
// Takes the key word a poll found waiting, without a turn: a loop that polls and
// takes keys this way never blocks (false when none is waiting after all).
bool backend_take_key(uint16_t* word);
// Milliseconds of a monotonic clock; in the page its last reading, which polls
// renew about every millisecond (cheaper than reading it for every point).
uint64_t backend_clock_ms();

// A quit request (window closed, signal): from then on quitting() (keyboard.h)
// is true and every keyboard and delay call returns at once.
void request_quit();

// Grows with every change of the framebuffer; backends refresh when it moved.
uint64_t framebuffer_version();
// Benchmarks count frames: the observer is called after every refresh that
// handed a change to the display (none by default).
void set_present_observer(void (*observer)());
void notify_presented();
// True between a successful initgraph and closegraph.
bool graphics_active();
