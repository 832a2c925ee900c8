// The whole program in a window on a private X server: a key script brings it
// into a state (the title page, the main menu, the element frame, the parameter
// slider, the phase-plane cursor, the region change, a running integration, a
// comment being typed for the archive) and marks it with a snapshot; then the
// window is closed or the program gets SIGINT or SIGTERM. It must end by itself
// through the orderly release (exit status 0), not be killed, and save nothing.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/x_server.h"

namespace {

namespace fs = std::filesystem;

struct State {
    const char* name;
    int equation; // --equation N, 0 for the title and the frame loop
    const char* keys;
};

const State states[] = {
    {"TitlePage", 0, ""},
    {"MainMenu", 0, "Space"},
    {"ElementFrame", 0, "Space Down Down Enter Enter"},
    {"ParameterSlider", 1, "Down Enter Enter"},
    {"PhasePlaneCursor", 1, "Down Down Enter Right"},
    {"RegionChange", 1, "Down Down Down Down Enter Right"},
    // The marker is taken by a poll of the running integration.
    {"RunningIntegration", 1, "Down Down Down Enter Enter poll 20"},
    {"ArchiveComment", 1, "Down Down Down Down Down Down Enter F2 a b"},
};

enum class Ending { CloseWindow, Interrupt, Terminate };

struct Case {
    State state;
    Ending ending;
};

const char* const ending_names[] = {"CloseWindow", "Interrupt", "Terminate"};

std::string case_name(const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.state.name) + "_" + ending_names[int(info.param.ending)];
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.state.name << " " << ending_names[int(c.ending)];
}

std::vector<Case> all_cases() {
    std::vector<Case> cases;
    for (const State& s : states)
        for (Ending e : {Ending::CloseWindow, Ending::Interrupt, Ending::Terminate})
            cases.push_back({s, e});
    return cases;
}

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Waits for the child to end by itself; kills it after `seconds`. Returns the
// wait status, or -1 when it had to be killed.
int wait_for_end(pid_t pid, int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        usleep(50000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

class Interruption : public testing::TestWithParam<Case> {};

TEST_P(Interruption, EndsThroughTheOrderlyRelease) {
    const Case& c = GetParam();
    if (!have_tool("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    XServer x;
    if (x.name.empty()) GTEST_SKIP() << "no X server could be started (Xvfb)";

    char dir_template[] = "/tmp/phaselab-interrupt-XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    const std::string dir = dir_template, marker = dir + "/reached.png", script = dir + "/keys",
                      log = dir + "/log", archive = dir + "/archive";
    // Without the demo's pause before each key.
    std::ofstream(script) << "pace 0 " << c.state.keys << "\nsnap " << marker << "\n";

    pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", x.name.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        FILE* out = std::freopen(log.c_str(), "w", stdout);
        if (out) dup2(fileno(out), 2);
        std::vector<std::string> args = {PHASELAB_BINARY, "--data",    PHASELAB_DATA_DIR,
                                         "--scale",       "1",         "--script",
                                         script,          "--archive", archive};
        if (c.state.equation) {
            args.push_back("--equation");
            args.push_back(std::to_string(c.state.equation));
        }
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ASSERT_GT(pid, 0);

    // The script has brought the program into the state when the marker exists.
    bool reached = false;
    for (int i = 0; i < 60 * 20 && !reached; ++i) {
        reached = exists(marker);
        if (!reached) usleep(50000);
        if (waitpid(pid, nullptr, WNOHANG) == pid) break;
    }
    if (!reached) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        FAIL() << "the script did not reach " << c.state.name << " (log " << log << ")";
    }

    switch (c.ending) {
    case Ending::CloseWindow: {
        setenv("DISPLAY", x.name.c_str(), 1);
        unsigned long id = find_program_window();
        ASSERT_NE(id, 0u) << "no program window";
        ASSERT_TRUE(send_close(x.name, id));
        break;
    }
    case Ending::Interrupt:
        kill(pid, SIGINT);
        break;
    case Ending::Terminate:
        kill(pid, SIGTERM);
        break;
    }
    int status = wait_for_end(pid, 60);
    ASSERT_NE(status, -1) << "the program did not end (log " << log << ")";
    ASSERT_TRUE(WIFEXITED(status))
        << "ended by signal " << WTERMSIG(status) << " (log " << log << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "log " << log;
    EXPECT_TRUE(!fs::exists(archive) || fs::is_empty(archive)) << "the archive was written to";
    if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(EveryState, Interruption, testing::ValuesIn(all_cases()), case_name);

} // namespace
