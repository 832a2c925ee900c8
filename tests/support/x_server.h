// Tests on a real X server: a private Xvfb per test (skipped when none can be
// started) and the close request a window manager sends. Header-only: a test that
// includes it links X11::X11 (tests/CMakeLists.txt).
#pragma once
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
// Xlib's macros would break later headers (gtest).
#undef None
#undef Status
#undef Bool
#undef True
#undef False

inline bool have_tool(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// A private X server; name is empty when none could be started. A server that
// does not take a connection is replaced (three tries).
struct XServer {
    pid_t pid = -1;
    std::string name;

    XServer() {
        for (int attempt = 0; attempt < 3 && name.empty(); ++attempt) {
            start();
            if (!name.empty() && !answers()) stop();
        }
    }
    ~XServer() { stop(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

  private:
    // A display number of its own far from the usual ones, so that servers
    // started at the same time by other test programs do not meet it.
    void start() {
        if (!have_tool("Xvfb")) return;
        static unsigned turn = 0;
        const unsigned number = 300 + (unsigned(getpid()) * 7 + turn++ * 131) % 4000;
        const std::string display = ":" + std::to_string(number);
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM); // never outlives the test
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1400x800x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid > 0) name = display;
    }
    // The server answers and is ours (still running).
    bool answers() {
        for (int i = 0; i < 150; ++i) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                return false;
            }
            if (Display* d = XOpenDisplay(name.c_str())) {
                XCloseDisplay(d);
                return true;
            }
            usleep(20000);
        }
        return false;
    }
    void stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
        name.clear();
    }
};

// Asks the window to close as a window manager's close button does.
inline bool send_close(const std::string& display, unsigned long window) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return false;
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", 0);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", 0));
    e.xclient.data.l[1] = CurrentTime;
    int ok = XSendEvent(d, window, 0, NoEventMask, &e);
    XSync(d, 0);
    XCloseDisplay(d);
    return ok != 0;
}

// The program's window on display (DISPLAY must name it), 0 when none appears.
inline unsigned long find_program_window() {
    FILE* p =
        popen("timeout 60 xdotool search --sync --onlyvisible --name '^phaselab$' | head -1", "r");
    unsigned long id = 0;
    if (!p) return 0;
    if (std::fscanf(p, "%lu", &id) != 1) id = 0;
    pclose(p);
    return id;
}
