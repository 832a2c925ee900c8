// The window backend on a real X server (Xvfb), driven with xdotool: a typed
// key arrives as its PC code, the mouse as pointer events at screen pixels, and
// closing the window ends the program.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <SDL.h>

#include "support/x_server.h"

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/pointer.h"

namespace {

// Forks a person who finds the window, types the xdotool commands given and
// then closes the window; waitpid gives 0 when all of it worked.
pid_t act(const std::string& display, const std::string& commands) {
    pid_t person = fork();
    if (person == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        unsigned long id = find_program_window();
        if (id == 0) _exit(1);
        std::string keys = "xdotool mousemove --window " + std::to_string(id) +
                           " 20 20 windowfocus --sync " + std::to_string(id) + " " + commands;
        if (std::system(keys.c_str()) != 0) _exit(2);
        _exit(send_close(display, id) ? 0 : 3);
    }
    return person;
}

// Starts the program in a window on display, in the directory dir.
pid_t start_program(const std::string& display, const std::string& dir) {
    pid_t program = fork();
    if (program == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        if (chdir(dir.c_str()) != 0) _exit(126);
        int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        int log = open("program.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(log, 1);
        dup2(log, 2);
        execl(PHASELAB_BINARY, PHASELAB_BINARY, "--scale", "1", "--data", PHASELAB_DATA_DIR,
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return program;
}

// waitpid that gives up after about a minute: the child is killed then, so a
// program that fails to end fails the test instead of hanging it.
int finish(pid_t pid) {
    int status = -1;
    for (int i = 0; i < 6000; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return status;
}

// Sends SIGTERM to this process after a generous deadline, so that a blocking
// read whose keys never come ends (the signal asks the program to end)
// instead of hanging the test.
struct Watchdog {
    pid_t pid = fork();
    Watchdog() {
        if (pid == 0) {
            sleep(90);
            kill(getppid(), SIGTERM);
            _exit(0);
        }
    }
    ~Watchdog() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

TEST(Window, TypedKeyArrivesAndClosingTheWindowEndsTheProgram) {
    if (!have_tool("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    XServer x;
    if (x.name.empty()) GTEST_SKIP() << "no X server could be started (Xvfb)";
    setenv("DISPLAY", x.name.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    PlatformOptions options;
    options.scale = 1;
    std::string error;
    ASSERT_TRUE(platform_init(options, &error)) << error;
    int driver = 0, mode = 0;
    initgraph(&driver, &mode, "");
    int result = graphresult();
    ASSERT_EQ(result, graph_ok) << grapherrormsg(result);
    setfillstyle(FILL_SOLID, 1);
    bar(0, 0, 639, 349);

    // The person at the keyboard: F4, then 'q', then the window's close button.
    Watchdog watchdog;
    pid_t person = act(x.name, "key F4 key q");
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), SC_F4);
    EXPECT_EQ(bioskey(0), key_word(0x10, 'q'));
    while (!quitting())
        getch();
    int status = finish(person);
    EXPECT_EQ(status, 0) << "xdotool failed on " << x.name;
    closegraph();
    platform_shutdown();
}

std::vector<PointerEvent> mouse_events;
void record_mouse(const PointerEvent& e, std::vector<uint16_t>* keys) {
    mouse_events.push_back(e);
    keys->push_back(KEY_POINTER);
}

// In a window of twice the screen's size: a click, a drag and the wheel, at the
// screen pixels under the pointer.
TEST(Window, MouseGivesPressDragReleaseAndWheelAtScreenPixels) {
    if (!have_tool("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    XServer x;
    if (x.name.empty()) GTEST_SKIP() << "no X server could be started (Xvfb)";
    setenv("DISPLAY", x.name.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    PlatformOptions options;
    options.scale = 2;
    std::string error;
    ASSERT_TRUE(platform_init(options, &error)) << error;
    int driver = 0, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), graph_ok);
    set_pointer_handler(record_mouse);

    // From window point (20, 20): a click at (201, 101), a drag from (401, 301)
    // to (501, 311), the wheel up and down there. The pause lets the window take
    // the pointer's arrival first (a press before it is not the window's).
    Watchdog watchdog;
    pid_t person = act(x.name, "sleep 0.3 mousemove_relative --sync 181 81 click 1 "
                               "mousemove_relative --sync 200 200 mousedown 1 "
                               "mousemove_relative --sync 100 10 mouseup 1 click 4 click 5 key q");
    while (bioskey(0) == KEY_POINTER) {
    }
    EXPECT_EQ(finish(person), 0) << "xdotool failed on " << x.name;
    struct Want {
        pointer_kind kind;
        int x, y, clicks;
    } want[] = {
        {pointer_kind::press, 100, 50, 0},    {pointer_kind::release, 100, 50, 0},
        {pointer_kind::press, 200, 150, 0},   {pointer_kind::drag, 250, 155, 0},
        {pointer_kind::release, 250, 155, 0}, {pointer_kind::wheel, 250, 155, 1},
        {pointer_kind::wheel, 250, 155, -1},
    };
    ASSERT_EQ(mouse_events.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(mouse_events[i].kind, want[i].kind) << i;
        EXPECT_EQ(mouse_events[i].x, want[i].x) << i;
        EXPECT_EQ(mouse_events[i].y, want[i].y) << i;
        EXPECT_EQ(mouse_events[i].clicks, want[i].clicks) << i;
    }
    closegraph();
    platform_shutdown();
}

TEST(Window, ProgramLeavesTheTitleTakesAScreenshotAndEndsWhenClosed) {
    if (!have_tool("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    XServer x;
    if (x.name.empty()) GTEST_SKIP() << "no X server could be started (Xvfb)";
    std::string dir = testing::TempDir() + "phaselab_window_XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);

    pid_t program = start_program(x.name, dir);
    // Enter leaves the title for the main menu; F12 saves the screen where the
    // program was started.
    pid_t person = act(x.name, "key Return key F12");
    int acted = finish(person), ended = finish(program);
    EXPECT_EQ(acted, 0) << "xdotool failed on " << x.name;
    ASSERT_TRUE(WIFEXITED(ended));
    EXPECT_EQ(WEXITSTATUS(ended), 0);
    int shots = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        shots += e.path().extension() == ".png";
    EXPECT_EQ(shots, 1);
    if (HasFailure()) {
        [[maybe_unused]] int shown = std::system(("cat " + dir + "/program.log").c_str());
    }
    std::filesystem::remove_all(dir);
}

// Colours (0xRRGGBB) of window pixels, read from the X server.
std::vector<unsigned long> window_colours(unsigned long id, std::initializer_list<int> xy) {
    std::vector<unsigned long> out;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return out;
    XImage* img = XGetImage(d, id, 0, 0, 640, 350, AllPlanes, ZPixmap);
    for (auto p = xy.begin(); img && p != xy.end(); p += 2)
        out.push_back(img->f.get_pixel(img, p[0], p[1]) & 0xFFFFFF);
    if (img) img->f.destroy_image(img);
    XCloseDisplay(d);
    return out;
}

// Without a window manager nobody honours fullscreen: the window keeps its
// size and shows the whole screen, corners included, as before the key.
TEST(Window, RefusedFullscreenKeepsThePicture) {
    if (!have_tool("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    XServer x;
    if (x.name.empty()) GTEST_SKIP() << "no X server could be started (Xvfb)";
    std::string dir = testing::TempDir() + "phaselab_window_XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    pid_t program = start_program(x.name, dir);
    pid_t person = fork();
    if (person == 0) {
        setenv("DISPLAY", x.name.c_str(), 1);
        unsigned long id = find_program_window();
        if (id == 0) _exit(1);
        usleep(500000);
        auto before = window_colours(id, {2, 2, 637, 347, 320, 175});
        for (const char* key : {"F11", "alt+Return"}) {
            std::string cmd = "xdotool windowfocus --sync " + std::to_string(id) + " key " + key;
            if (std::system(cmd.c_str()) != 0) _exit(2);
            usleep(800000);
            auto after = window_colours(id, {2, 2, 637, 347, 320, 175});
            if (before.size() != 3 || after != before || before[0] == 0) _exit(4);
        }
        _exit(send_close(x.name, id) ? 0 : 3);
    }
    int acted = finish(person), ended = finish(program);
    EXPECT_EQ(acted, 0) << "1: no window, 2: xdotool failed, 4: the picture moved";
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0);
    std::filesystem::remove_all(dir);
}

TEST(Window, TerminationSignalEndsTheProgramInOrder) {
    if (!have_tool("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    XServer x;
    if (x.name.empty()) GTEST_SKIP() << "no X server could be started (Xvfb)";
    pid_t program = start_program(x.name, testing::TempDir());
    setenv("DISPLAY", x.name.c_str(), 1);
    ASSERT_NE(find_program_window(), 0u);
    kill(program, SIGTERM); // while the title waits for a key
    int ended = finish(program);
    ASSERT_TRUE(WIFEXITED(ended)) << "killed instead of ending";
    EXPECT_EQ(WEXITSTATUS(ended), 0);
}

// Lets the window handle its events and refresh for about a tenth of a second.
void let_window_refresh() {
    for (int i = 0; i < 20; ++i) {
        kbhit();
        usleep(5000);
    }
}

// Pixels of the window that differ from the framebuffer as the window shows
// it: at the largest whole scale that fits, centred between black borders.
long window_mismatches(Display* d, unsigned long id) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, id, &a)) return -1;
    XImage* img = XGetImage(d, id, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!img) return -1;
    const int k = std::min(a.width / SCREEN_WIDTH, a.height / SCREEN_HEIGHT);
    const int x0 = (a.width - SCREEN_WIDTH * k) / 2, y0 = (a.height - SCREEN_HEIGHT * k) / 2;
    const uint8_t* fb = framebuffer();
    long wrong = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const int sx = (x - x0) / k, sy = (y - y0) / k;
            const bool inside = x >= x0 && y >= y0 && sx < SCREEN_WIDTH && sy < SCREEN_HEIGHT;
            const uint32_t want = inside ? palette_rgb(fb[sy * SCREEN_WIDTH + sx]) : 0;
            wrong += (img->f.get_pixel(img, x, y) & 0xFFFFFF) != want;
        }
    img->f.destroy_image(img);
    return wrong;
}

// The mismatches once the window has had its events and refreshes, waiting up
// to two seconds for an X server that is slow to send them (nothing else draws).
long shown_mismatches(Display* d, unsigned long id) {
    long wrong = -1;
    for (int i = 0; i < 20 && wrong != 0; ++i) {
        let_window_refresh();
        wrong = window_mismatches(d, id);
    }
    return wrong;
}

// Refreshes send only the rows that changed: after small changes, and after a
// resize that moves the screen off the window's corner, the window shows
// exactly the framebuffer.
TEST(Window, ShowsTheFramebufferAfterChangedRowsAreSent) {
    if (!have_tool("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    // The video layer stays up in a process once started, on the X server it
    // started on: ctest runs every test in a process of its own.
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "a window was opened in this process before";
    XServer x;
    if (x.name.empty()) GTEST_SKIP() << "no X server could be started (Xvfb)";
    setenv("DISPLAY", x.name.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    PlatformOptions options;
    options.scale = 2;
    std::string error;
    ASSERT_TRUE(platform_init(options, &error)) << error;
    int driver = 0, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), graph_ok);
    unsigned long id = find_program_window();
    ASSERT_NE(id, 0u);
    Display* d = XOpenDisplay(x.name.c_str());
    ASSERT_NE(d, nullptr);

    auto small_changes = [](int c) {
        putpixel(5, 7, c);
        setfillstyle(FILL_SOLID, c + 1);
        bar(100, 200, 150, 210);
        setcolor(c + 2);
        line(300, 10, 340, 60);
        outtextxy(600, 340, "Ab");
    };
    setfillstyle(FILL_SOLID, 1);
    bar(0, 0, 639, 349);
    EXPECT_EQ(shown_mismatches(d, id), 0) << "the whole screen";
    small_changes(10);
    EXPECT_EQ(shown_mismatches(d, id), 0) << "a few changed rows";
    XMoveResizeWindow(d, id, 0, 0, 1400, 760); // on the screen, which is 1400 x 800
    XSync(d, 0);
    EXPECT_EQ(shown_mismatches(d, id), 0) << "after the resize";
    small_changes(3);
    EXPECT_EQ(shown_mismatches(d, id), 0) << "changed rows in the resized window";

    XCloseDisplay(d);
    closegraph();
    platform_shutdown();
}

} // namespace
