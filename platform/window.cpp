// The window backend (SDL2): the screen scaled by an integer factor, kept in
// aspect when resized, fullscreen with F11 or Alt+Enter, F12 screenshots, PC
// key codes from the modern keyboard, the mouse (and touch, which SDL turns into
// mouse events) at screen pixels, the hand over what a click would do. Blocking reads sleep on
// events; polling and delays refresh the window 60 times a second while the screen changes, sending
// only the rows that changed.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "platform/backend.h"
#include "platform/charset.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/pointer.h"

// Keeps X protocol errors (a request about a window that is already gone, for
// instance while the window closes) from ending the program; see the end of the file.
void tolerate_x_errors();
// Whether the window really took the size SDL now reports for it: a window manager
// may refuse fullscreen (or there is none), while SDL takes it as done.
bool window_took_its_size(SDL_Window* window);
// The window's X11 connection used directly, for what SDL's own calls do at a
// higher cost (see the end of the file); nullptr when the window is not on X11.
struct XDirect;
XDirect* x_direct_open(SDL_Window* window);
void x_direct_close(XDirect* x);
// Sends the rectangles of the window surface with no wait for the server.
void x_direct_put(XDirect* x, SDL_Surface* surface, const SDL_Rect* rects, int n);
// Sleeps up to us microseconds or until the display sends something; true
// when something came (or was already read and waits to be handled). 0: a look.
bool x_direct_sleep(XDirect* x, uint64_t us);

namespace {

uint64_t now_us() {
    uint64_t c = SDL_GetPerformanceCounter(), f = SDL_GetPerformanceFrequency();
    return c / f * 1000000 + c % f * 1000000 / f;
}

constexpr uint64_t FRAME_US = 16667;      // at most 60 refreshes a second
constexpr uint32_t PUMP_INTERVAL_MS = 33; // event handling while the program polls or waits
// Changes up to this many window pixels go out without waiting for the display.
constexpr long DIRECT_PUT_PIXELS = 65536;
// On X11 events are handled when the display sent some, and at least this often
// (what SDL pumps besides: an input method's answers).
constexpr uint32_t QUIET_PUMP_MS = 250;
constexpr uint64_t DELAY_CREDIT_US = 20000; // a delay that ends late is made up for by up to this

struct WindowBackend : Backend {
    int scale;
    std::string screenshot_dir;
    SDL_Window* window = nullptr;
    std::vector<SDL_Rect> rects; // the parts of the window a refresh sends
    std::deque<uint16_t> keys;
    // The framebuffer version last shown; ~0 asks for the whole window (new
    // surface, fullscreen, expose), otherwise only the changed rows are sent.
    uint64_t shown_version = ~uint64_t(0);
    SDL_Surface* shown_surface = nullptr;
    int shown_w = 0, shown_h = 0;
    uint64_t next_frame_us = 0; // when the next refresh is due
    uint32_t last_pump = 0;
    uint32_t last_look = 0;    // the last look for events (pumped or found none)
    uint64_t delay_end_us = 0; // when the delays asked for so far end
    XDirect* x_direct = nullptr;
    // Where the screen lies in the window (as last drawn): left, top, width, height.
    int picture_x = 0, picture_y = 0, picture_w = SCREEN_WIDTH, picture_h = SCREEN_HEIGHT;
    bool button_down = false;
    SDL_Cursor* hand = nullptr;
    bool hand_shown = false;

    WindowBackend(int s, std::string dir) : scale(s < 1 ? 1 : s), screenshot_dir(std::move(dir)) {}
    ~WindowBackend() override { close(); }

    bool open(std::string* error) override {
        if (window) return true;
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // A plain window surface, no renderer: start-up stays short, and the
        // screen is scaled into the surface here.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            *error = SDL_GetError();
            return false;
        }
        // Without a display SDL falls back to drivers that show nothing; a window
        // nobody can see would wait for keys for ever. Only asked-for ones count.
        const char* driver = SDL_GetCurrentVideoDriver();
        std::string name = driver ? driver : "";
        if ((name == "offscreen" || name == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
            *error = "no display to open a window on; try --headless";
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        if (name == "x11") tolerate_x_errors();
        // The window opens no larger than the usable display area allows.
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
            while (scale > 1 &&
                   (SCREEN_WIDTH * scale > usable.w || SCREEN_HEIGHT * scale > usable.h))
                --scale;
        window =
            SDL_CreateWindow("phaselab", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, SDL_WINDOW_RESIZABLE);
        if (!window || !SDL_GetWindowSurface(window)) {
            *error = SDL_GetError();
            close();
            return false;
        }
        SDL_StartTextInput();
        if (name == "x11") x_direct = x_direct_open(window);
        shown_version = ~uint64_t(0);
        present();
        return true;
    }

    void close() override {
        if (window) {
            // Input method first, while its window still exists.
            SDL_StopTextInput();
            x_direct_close(x_direct);
            x_direct = nullptr;
            SDL_SetCursor(SDL_GetDefaultCursor());
            SDL_DestroyWindow(window);
        }
        if (hand) SDL_FreeCursor(hand);
        hand = nullptr;
        hand_shown = false;
        // The video subsystem stays up: shutting it down hands X errors still on
        // their way back to the display library's default handler, which ends the
        // process with status 1. The program ends right after closegraph anyway.
        window = nullptr;
        keys.clear();
    }

    void present() override {
        if (!window) return;
        bool whole = shown_version == ~uint64_t(0);
        if (!whole && !framebuffer_changed()) return;
        SDL_Surface* surface = SDL_GetWindowSurface(window); // renewed after a resize
        if (!surface || surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0)
            return;
        if (surface != shown_surface || surface->w != shown_w || surface->h != shown_h)
            whole = true;
        shown_version = framebuffer_version();
        shown_surface = surface;
        shown_w = surface->w;
        shown_h = surface->h;
        // The largest whole scale that fits, centred between black borders; a
        // window smaller than the screen shows it shrunk (nearest pixel).
        int k = std::min(surface->w / SCREEN_WIDTH, surface->h / SCREEN_HEIGHT);
        int w = SCREEN_WIDTH * k, h = SCREEN_HEIGHT * k;
        if (k < 1) {
            w = std::min(surface->w, surface->h * SCREEN_WIDTH / SCREEN_HEIGHT);
            h = std::min(surface->h, surface->w * SCREEN_HEIGHT / SCREEN_WIDTH);
            whole = true;
        }
        int x0 = (surface->w - w) / 2, y0 = (surface->h - h) / 2;
        picture_x = x0, picture_y = y0, picture_w = w, picture_h = h;
        uint32_t pal[16];
        for (int i = 0; i < 16; ++i) {
            uint32_t rgb = palette_rgb(i);
            pal[i] =
                SDL_MapRGB(surface->format, uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
        }
        auto* base = static_cast<uint8_t*>(surface->pixels);
        auto dest = [&](int y) { return reinterpret_cast<uint32_t*>(base + y * surface->pitch); };
        const uint8_t* fb = framebuffer();
        RowChange rows[SCREEN_HEIGHT];
        bool changed = framebuffer_take_changes(rows);
        if (whole) {
            uint32_t black = SDL_MapRGB(surface->format, 0, 0, 0);
            for (int y = 0; y < surface->h; ++y) {
                uint32_t* out = dest(y);
                if (y < y0 || y >= y0 + h)
                    std::fill(out, out + surface->w, black);
                else {
                    std::fill(out, out + x0, black);
                    std::fill(out + x0 + w, out + surface->w, black);
                }
            }
        }
        if (k < 1) {
            for (int y = 0; y < h; ++y) {
                const uint8_t* src = fb + int(int64_t(y) * SCREEN_HEIGHT / h) * SCREEN_WIDTH;
                uint32_t* out = dest(y0 + y) + x0;
                for (int x = 0; x < w; ++x)
                    out[x] = pal[src[int64_t(x) * SCREEN_WIDTH / w]];
            }
        } else {
            if (whole) std::fill(rows, rows + SCREEN_HEIGHT, RowChange{0, SCREEN_WIDTH - 1});
            // Runs of changed rows become one rectangle each, as wide as their
            // widest change; only those pixels are converted, scaled and sent.
            rects.clear();
            for (int sy = 0; sy < SCREEN_HEIGHT; ++sy) {
                if (rows[sy].x0 > rows[sy].x1) continue;
                int top = sy, l = rows[sy].x0, r = rows[sy].x1;
                for (; sy + 1 < SCREEN_HEIGHT && rows[sy + 1].x0 <= rows[sy + 1].x1; ++sy) {
                    l = std::min(l, rows[sy + 1].x0);
                    r = std::max(r, rows[sy + 1].x1);
                }
                for (int y = top; y <= sy; ++y) {
                    const uint8_t* src = fb + y * SCREEN_WIDTH;
                    uint32_t* first = dest(y0 + y * k) + x0 + l * k;
                    uint32_t* out = first;
                    for (int x = l; x <= r; ++x, out += k)
                        std::fill(out, out + k, pal[src[x]]);
                    for (int line = 1; line < k; ++line)
                        std::copy(first, out, dest(y0 + y * k + line) + x0 + l * k);
                }
                rects.push_back({x0 + l * k, y0 + top * k, (r - l + 1) * k, (sy - top + 1) * k});
            }
        }
        SDL_UnlockSurface(surface);
        long pixels = 0;
        for (const SDL_Rect& r : rects)
            pixels += long(r.w) * r.h;
        if (whole)
            SDL_UpdateWindowSurface(window);
        else if (changed && x_direct && pixels <= DIRECT_PUT_PIXELS)
            x_direct_put(x_direct, surface, rects.data(), int(rects.size()));
        else if (changed)
            SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
        notify_presented();
    }

    // Refreshes when a frame is due: on a grid of 60 frames a second while the
    // screen changes; the first change after a quiet spell is shown at once.
    void refresh_if_due() {
        uint64_t now = now_us();
        if (now < next_frame_us) return;
        if (shown_version != ~uint64_t(0) && !framebuffer_changed()) return;
        next_frame_us = next_frame_us + FRAME_US > now ? next_frame_us + FRAME_US : now + FRAME_US;
        present();
    }

    // A change of the screen is waiting to be shown.
    bool frame_waiting() const { return shown_version == ~uint64_t(0) || framebuffer_changed(); }

    void screenshot() {
        char stamp[32];
        std::time_t t = std::time(nullptr);
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
        namespace fs = std::filesystem;
        fs::path path = fs::path(screenshot_dir) / (std::string("phaselab-") + stamp + ".png");
        for (int n = 2; fs::exists(path); ++n)
            path = fs::path(screenshot_dir) /
                   (std::string("phaselab-") + stamp + "-" + std::to_string(n) + ".png");
        if (platform_snap(path.string().c_str()))
            std::fprintf(stderr, "phaselab: screenshot %s\n", path.string().c_str());
        else
            std::fprintf(stderr, "phaselab: cannot write screenshot %s\n", path.string().c_str());
    }

    void key_down(const SDL_KeyboardEvent& k) {
        SDL_Keycode sym = k.keysym.sym;
        bool ctrl = k.keysym.mod & KMOD_CTRL, alt = k.keysym.mod & KMOD_ALT;
        if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
            if (k.repeat) return;
            bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            // Refused: the window stays as it was, and so does the picture in it
            // (SDL would keep the fullscreen size as the window's).
            if (!full && !window_took_its_size(window)) {
                SDL_SetWindowFullscreen(window, 0);
                SDL_SetWindowSize(window, w, h);
            }
            shown_version = ~uint64_t(0);
            return;
        }
        if (sym == SDLK_F12) {
            if (!k.repeat) screenshot();
            return;
        }
        int scan = 0, ch = 0;
        switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            scan = SC_ENTER, ch = CH_ENTER;
            break;
        case SDLK_ESCAPE:
            scan = SC_ESC, ch = CH_ESC;
            break;
        case SDLK_TAB:
            scan = SC_TAB, ch = CH_TAB;
            break;
        case SDLK_BACKSPACE:
            scan = SC_BACKSPACE, ch = CH_BACKSPACE;
            break;
        case SDLK_UP:
            scan = SC_UP;
            break;
        case SDLK_DOWN:
            scan = SC_DOWN;
            break;
        case SDLK_LEFT:
            scan = ctrl ? SC_CTRL_LEFT : SC_LEFT;
            break;
        case SDLK_RIGHT:
            scan = ctrl ? SC_CTRL_RIGHT : SC_RIGHT;
            break;
        case SDLK_HOME:
            scan = ctrl ? SC_CTRL_HOME : SC_HOME;
            break;
        case SDLK_END:
            scan = ctrl ? SC_CTRL_END : SC_END;
            break;
        case SDLK_PAGEUP:
            scan = ctrl ? SC_CTRL_PGUP : SC_PGUP;
            break;
        case SDLK_PAGEDOWN:
            scan = ctrl ? SC_CTRL_PGDN : SC_PGDN;
            break;
        case SDLK_INSERT:
            scan = SC_INS;
            break;
        case SDLK_DELETE:
            scan = SC_DEL;
            break;
        default:
            if (sym >= SDLK_F1 && sym <= SDLK_F10) {
                scan = SC_F1 + int(sym - SDLK_F1);
            } else if (ctrl && sym >= SDLK_a && sym <= SDLK_z) {
                keys.push_back(char_key_word(uint8_t(sym - SDLK_a + 1)));
                return;
            } else if (!(k.keysym.mod & KMOD_NUM)) {
                // The keypad without Num Lock: its cursor keys.
                switch (sym) {
                case SDLK_KP_8:
                    scan = SC_UP;
                    break;
                case SDLK_KP_2:
                    scan = SC_DOWN;
                    break;
                case SDLK_KP_4:
                    scan = ctrl ? SC_CTRL_LEFT : SC_LEFT;
                    break;
                case SDLK_KP_6:
                    scan = ctrl ? SC_CTRL_RIGHT : SC_RIGHT;
                    break;
                case SDLK_KP_7:
                    scan = ctrl ? SC_CTRL_HOME : SC_HOME;
                    break;
                case SDLK_KP_1:
                    scan = ctrl ? SC_CTRL_END : SC_END;
                    break;
                case SDLK_KP_9:
                    scan = ctrl ? SC_CTRL_PGUP : SC_PGUP;
                    break;
                case SDLK_KP_3:
                    scan = ctrl ? SC_CTRL_PGDN : SC_PGDN;
                    break;
                default:
                    break;
                }
            }
            break; // printable keys arrive as text input
        }
        if (scan) keys.push_back(key_word(scan, ch));
    }

    void text_input(const char* s) {
        // UTF-8 characters, each taken when the character set has a byte for it.
        const std::string_view text(s);
        for (size_t i = 0; i < text.size();) {
            unsigned char c;
            if (cp866_next(text, &i, &c) && c >= 0x20 && c != 0x7F)
                keys.push_back(char_key_word(c));
        }
    }

    // The screen pixel under window point wx, wy; false outside the picture (the
    // black borders), where *x, *y are the nearest pixel.
    bool screen_point(int wx, int wy, int* x, int* y) const {
        *x = *y = 0;
        if (picture_w <= 0 || picture_h <= 0) return false;
        int sx = int((int64_t(wx) - picture_x) * SCREEN_WIDTH / picture_w);
        int sy = int((int64_t(wy) - picture_y) * SCREEN_HEIGHT / picture_h);
        bool inside = wx >= picture_x && wy >= picture_y && sx < SCREEN_WIDTH && sy < SCREEN_HEIGHT;
        *x = std::clamp(sx, 0, SCREEN_WIDTH - 1);
        *y = std::clamp(sy, 0, SCREEN_HEIGHT - 1);
        return inside;
    }

    void post(pointer_kind kind, int x, int y, int clicks = 0) {
        if (pointer_post({kind, x, y, clicks})) keys.push_back(POINTER_MARK);
    }

    void mouse(const SDL_Event& e) {
        int x, y;
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            if (!screen_point(e.button.x, e.button.y, &x, &y)) break;
            button_down = true;
            post(pointer_kind::press, x, y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !button_down) break;
            button_down = false;
            screen_point(e.button.x, e.button.y, &x, &y);
            post(pointer_kind::release, x, y);
            break;
        case SDL_MOUSEMOTION:
            if (!button_down) break;
            screen_point(e.motion.x, e.motion.y, &x, &y);
            post(pointer_kind::drag, x, y);
            break;
        case SDL_MOUSEWHEEL: {
            int wx, wy,
                clicks = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            SDL_GetMouseState(&wx, &wy);
            if (clicks != 0 && screen_point(wx, wy, &x, &y))
                post(pointer_kind::wheel, x, y, clicks);
            break;
        }
        default:
            break;
        }
    }

    // A hand over what a click would do, the arrow elsewhere.
    void update_cursor() {
        if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_FOCUS)) return;
        int wx, wy, x, y;
        SDL_GetMouseState(&wx, &wy);
        const bool over = screen_point(wx, wy, &x, &y) && pointer_clickable(x, y);
        if (over == hand_shown) return;
        if (over && !hand) hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        SDL_SetCursor(over && hand ? hand : SDL_GetDefaultCursor());
        hand_shown = over;
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            mouse(e);
            break;
        case SDL_QUIT:
            request_quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                request_quit();
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                     e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                shown_version = ~uint64_t(0);
            break;
        case SDL_KEYDOWN:
            key_down(e.key);
            break;
        case SDL_TEXTINPUT:
            if (!(SDL_GetModState() & (KMOD_CTRL | KMOD_ALT))) text_input(e.text.text);
            break;
        default:
            break;
        }
    }

    void pump() {
        last_pump = last_look = SDL_GetTicks();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handle(e);
        update_cursor();
    }

    // Looks for events when PUMP_INTERVAL_MS have passed since the last look and
    // handles them, on X11 only when the display sent some (or QUIET_PUMP_MS
    // have passed since they were last handled).
    void pump_if_due() {
        const uint32_t now = SDL_GetTicks();
        if (now - last_look < PUMP_INTERVAL_MS) return;
        last_look = now;
        if (x_direct && now - last_pump < QUIET_PUMP_MS && !x_direct_sleep(x_direct, 0)) return;
        pump();
    }

    bool key_waiting() override {
        if (!window) return false;
        pump_if_due();
        refresh_if_due();
        return !keys.empty();
    }

    bool read_key(uint16_t* word) override {
        if (!window) return false;
        pump();
        for (;;) {
            present();
            if (!keys.empty()) {
                *word = keys.front();
                keys.pop_front();
                return true;
            }
            if (quitting()) return false;
            // Sleeps until an event comes; the timeout only lets a signal be noticed.
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, 100)) {
                handle(e);
                pump();
            }
        }
    }

    // Delays follow a clock of their own: each ends ms after the one before (or
    // after now, when the program fell behind by more than the credit). What is
    // drawn before the next frame is shown with it, so a delay that ends before
    // that frame returns at once and the program goes on drawing; otherwise it
    // sleeps to the frame, or to its end when nothing waits to be shown. A
    // trajectory drawn at a few milliseconds a pixel thus wakes once a frame, and
    // each point still shows at the first frame after its time.
    void wait(unsigned ms) override {
        if (!window) return;
        const uint64_t now = now_us();
        delay_end_us = std::max(delay_end_us, now - std::min(now, DELAY_CREDIT_US)) +
                       uint64_t(std::min(ms, 60000u)) * 1000;
        for (;;) {
            pump_if_due();
            refresh_if_due();
            const uint64_t t = now_us();
            if (quitting() || delay_end_us <= std::max(t, next_frame_us)) return;
            uint64_t until = frame_waiting() ? std::min(next_frame_us, delay_end_us) : delay_end_us;
            // Events are looked at on waking, at most PUMP_INTERVAL_MS apart (on
            // X11 the sleep ends when the display sends one); a frame the display
            // refused is tried again a millisecond later.
            until = std::clamp(until, t + 1000, t + PUMP_INTERVAL_MS * 1000);
            if (x_direct) {
                if (x_direct_sleep(x_direct, until - t)) pump();
            } else {
                const timespec pause = {time_t((until - t) / 1000000),
                                        long((until - t) % 1000000) * 1000};
                nanosleep(&pause, nullptr);
            }
        }
    }

    bool realtime() const override { return true; }
};

} // namespace

std::unique_ptr<Backend> make_window_backend(int scale, const std::string& screenshot_dir) {
    return std::make_unique<WindowBackend>(scale, screenshot_dir);
}

#if PHASELAB_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
void tolerate_x_errors() {
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}
bool window_took_its_size(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // A window manager answers within a few frames; without one nothing changes.
    for (int i = 0; i < 30; ++i) {
        XSync(info.info.x11.display, 0);
        XWindowAttributes a;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) && a.width == w &&
            a.height == h)
            return true;
        SDL_Delay(10);
    }
    return false;
}
// SDL's window surface waits for the server after every update (a round trip,
// a wake-up of each side more a frame); small updates go out as plain XPutImage
// requests from the same surface instead, which the server copies as they come.
struct XDirect {
    Display* display;
    Window window;
    GC gc;
    Visual* visual;
    int depth;
    XImage* image = nullptr; // over the surface's pixels, as last seen
    void* pixels = nullptr;
    int w = 0, h = 0;
};

namespace {
void drop_image(XDirect* x) {
    if (!x->image) return;
    x->image->data = nullptr; // the surface's, not ours
    XDestroyImage(x->image);
    x->image = nullptr;
}
} // namespace

XDirect* x_direct_open(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    XWindowAttributes a;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) return nullptr;
    // 32-bit pixels, as the surface has them (the backend draws only into those).
    if (a.depth != 24 && a.depth != 32) return nullptr;
    GC gc = XCreateGC(info.info.x11.display, info.info.x11.window, 0, nullptr);
    return new XDirect{info.info.x11.display, info.info.x11.window, gc, a.visual, a.depth};
}

void x_direct_close(XDirect* x) {
    if (!x) return;
    drop_image(x);
    XFreeGC(x->display, x->gc);
    delete x;
}

void x_direct_put(XDirect* x, SDL_Surface* surface, const SDL_Rect* rects, int n) {
    if (!x->image || x->pixels != surface->pixels || x->w != surface->w || x->h != surface->h) {
        drop_image(x);
        x->image = XCreateImage(x->display, x->visual, unsigned(x->depth), ZPixmap, 0,
                                static_cast<char*>(surface->pixels), unsigned(surface->w),
                                unsigned(surface->h), 32, surface->pitch);
        x->pixels = surface->pixels;
        x->w = surface->w;
        x->h = surface->h;
    }
    for (int i = 0; i < n; ++i)
        XPutImage(x->display, x->window, x->gc, x->image, rects[i].x, rects[i].y, rects[i].x,
                  rects[i].y, unsigned(rects[i].w), unsigned(rects[i].h));
    XFlush(x->display);
}

bool x_direct_sleep(XDirect* x, uint64_t us) {
    if (XEventsQueued(x->display, QueuedAlready) > 0) return true;
    pollfd p = {ConnectionNumber(x->display), POLLIN, 0};
    const timespec t = {time_t(us / 1000000), long(us % 1000000) * 1000};
    return ppoll(&p, 1, &t, nullptr) > 0;
}
#else
struct XDirect {};
XDirect* x_direct_open(SDL_Window*) {
    return nullptr;
}
void x_direct_close(XDirect*) {}
void x_direct_put(XDirect*, SDL_Surface*, const SDL_Rect*, int) {}
bool x_direct_sleep(XDirect*, uint64_t) {
    return false;
}
void tolerate_x_errors() {}
bool window_took_its_size(SDL_Window*) {
    return true;
}
#endif

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: what the system libraries behind the window keep until exit
// is not ours to report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\n";
}
#endif
