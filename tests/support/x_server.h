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
    // The server takes a free display number itself and writes it to a pipe
    // (-displayfd), so that servers started at the same time by other tests
    // never share one.
    void start() {
        if (!have_tool("Xvfb")) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM); // never outlives the test
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1400x800x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The number, then a newline in a write of its own: the pipe stays open
        // until both came, or the server fails on the second.
        std::string number;
        char c;
        while (pid > 0 && number.size() < 16 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty() && c == '\n')
            name = ":" + number;
        else
            stop();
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
