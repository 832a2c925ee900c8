// The program as a whole, run as a subprocess in a scratch copy of the data set.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Program : testing::Test {
    fs::path dir;

    void SetUp() override {
        dir = fs::path(testing::TempDir()) /
              ("phaselab_" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::copy(PHASELAB_DATA_DIR, dir / "data", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / "data" / name, std::ios::binary) << text;
    }

    // Runs the program in the data copy with no terminal on standard input.
    Outcome run(const std::string& args, const std::string& prefix = "") {
        return run_in(dir, prefix + "'" PHASELAB_BINARY "' --data data " + args);
    }
    // Runs a command line in directory cwd, its errors going to dir/stderr.txt.
    Outcome run_in(const fs::path& cwd, const std::string& command) {
        std::string cmd = "cd '" + cwd.string() + "' && " + command + " </dev/null 2>'" +
                          (dir / "stderr.txt").string() + "'";
        const command_result c = run_command(cmd);
        Outcome r{c.status, c.out, slurp(dir / "stderr.txt")};
        return r;
    }
};

// The code, then what is wrong and in which data directory.
TEST_F(Program, StartupFailuresReportTheirCodeAndEndWithStatusOne) {
    struct Case {
        const char* file;
        const char* content; // nullptr: the file is removed
        const char* message;
    } cases[] = {
        {"bgi_way.dat", nullptr, "Error number: 4\nbgi_way.dat cannot be opened"},
        {"8x8.fnt", nullptr, "Error number: 30\n8x8.fnt cannot be opened"},
        {"8x14lab.fnt", nullptr, "Error number: 30\n8x14lab.fnt cannot be opened"},
        {"el_mod.dat", nullptr, "Error number: 40\nel_mod.dat cannot be opened"},
        {"mod_el.dat", nullptr, "Error number: 40\nmod_el.dat cannot be opened"},
        {"equation.dat", nullptr, "Error number: 45\nequation.dat cannot be opened"},
        {"equ_priv.dat", nullptr, "Error number: 48\nequ_priv.dat cannot be opened"},
        {"kodtabl.dat", nullptr, "Error number: 54\nkodtabl.dat cannot be opened"},
        {"menu.dat", nullptr, "Error number: 20\nmenu.dat cannot be opened"},
        {"menu_g.dat", nullptr, "Error number: 24\nmenu_g.dat cannot be opened"},
        {"data_eq.dat", nullptr, "Error number: 60\ndata_eq.dat cannot be opened"},
        {"archive.dat", nullptr, "Error number: 65\narchive.dat cannot be opened or is damaged"},
        {"archive.dat", "title x\n",
         "Error number: 65\narchive.dat cannot be opened or is damaged"},
        {"fields.dat", nullptr, "Error number: 66\nfields.dat cannot be opened or is damaged"},
        {"fields.dat", "keys x\n", "Error number: 66\nfields.dat cannot be opened or is damaged"},
        {"view.dat", nullptr, "Error number: 130\nview.dat cannot be opened or is damaged"},
        {"investigation.dat", nullptr,
         "Error number: 140\ninvestigation.dat cannot be opened or is damaged"},
        {"investigation.dat", "at_rest x\n",
         "Error number: 140\ninvestigation.dat cannot be opened or is damaged"},
        {"kodtabl.dat", "1 1 1\n",
         "Error number: 57\nkodtabl.dat holds fewer than 33 rows of 17 integers"},
        {"data_eq.dat", "1 2 3\n",
         "Error number: 61\ndata_eq.dat holds fewer than 495 readable items"},
        {"row_eq.dat", "row 1\nc 1 2 3\n", "Error number: 2062\nline 2 of row_eq.dat is damaged"},
        {"menu.dat", "1\n", "Error number: 1038\nmenu 1 of menu.dat is damaged"},
        {"menu_g.dat", "x",
         "Error number: 2039\na picture item of menu 2 has no complete record in menu_g.dat"},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.content)
            write(c.file, c.content);
        else
            fs::remove(dir / "data" / c.file);
        Outcome r = run("--headless");
        EXPECT_EQ(r.status, 1) << c.file;
        EXPECT_EQ(r.out, std::string(c.message) + " (data directory " +
                             (fs::canonical(dir) / "data").string() + ")\n")
            << c.file;
    }
}

// Started from an empty directory without --data, the program reports a data
// directory named by PHASELAB_DATA that lacks a file, and, with no data directory
// anywhere, every place it looked in.
TEST_F(Program, DataDirectoryProblemsNameTheDirectory) {
    fs::create_directories(dir / "empty");
    fs::remove(dir / "data" / "menu.dat");
    Outcome r = run_in(dir / "empty", "PHASELAB_DATA=../data '" PHASELAB_BINARY "' --headless");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Error number: 20\nmenu.dat cannot be opened (data directory " +
                         (fs::canonical(dir) / "data").string() + ")\n");
    // A newline in its name stays on the detail line, escaped.
    fs::create_directory_symlink("data", dir / "da\nta");
    r = run_in(dir / "empty", "PHASELAB_DATA='../da\nta' '" PHASELAB_BINARY "' --headless");
    EXPECT_EQ(r.out, "Error number: 20\nmenu.dat cannot be opened (data directory " +
                         fs::canonical(dir).string() + "/da\\x0Ata)\n");

    // The program alone in a bin/ folder: nothing beside it.
    if (fs::is_directory(PHASELAB_INSTALL_PREFIX "/share/phaselab"))
        GTEST_SKIP() << "an installed data set in " PHASELAB_INSTALL_PREFIX " would be found";
    fs::create_directories(dir / "bin");
    std::error_code ec;
    fs::create_hard_link(PHASELAB_BINARY, dir / "bin" / "phaselab", ec);
    if (ec) fs::copy_file(PHASELAB_BINARY, dir / "bin" / "phaselab");
    r = run_in(dir / "empty", "env -u PHASELAB_DATA ../bin/phaselab --headless");
    const std::string base = fs::canonical(dir).string();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "Error number: 4\nbgi_way.dat cannot be opened: no data directory found "
              "(looked in " +
                  base + "/bin/data, " + base + "/share/phaselab, " +
                  fs::path(PHASELAB_INSTALL_PREFIX "/share/phaselab").lexically_normal().string() +
                  "; PHASELAB_DATA not set)\n");
}

// Optional files missing or damaged: the program goes on without them.
TEST_F(Program, OptionalFilesMayBeMissingOrDamaged) {
    const std::string short_picture("\x13\x00\x09", 3), huge_picture("\x7f\x02\x5d\x01", 4);
    const char* to_main_menu = "Enter snap seen.png Esc";
    const char* to_model_building = "Space Enter Enter F4 snap seen.png Esc Esc Esc Esc";
    const struct {
        const char* file;
        const std::string* content; // null: missing
        const char* keys;
    } cases[] = {
        {"calc.dat", nullptr, to_main_menu},           {"gr0.get", nullptr, to_main_menu},
        {"gr0.get", &short_picture, to_main_menu},     {"gr0.get", &huge_picture, to_main_menu},
        {"k1.get", &short_picture, to_model_building}, {"row_eq.dat", nullptr, to_main_menu},
    };
    for (const auto& c : cases) {
        SetUp();
        const std::string what = std::string(c.file) + (c.content ? " damaged" : " missing");
        if (c.content)
            write(c.file, *c.content);
        else
            fs::remove(dir / "data" / c.file);
        write("keys.txt", c.keys);
        Outcome r = run("--headless --script data/keys.txt");
        EXPECT_EQ(r.status, 0) << what;
        EXPECT_EQ(r.out, "") << what;
        EXPECT_TRUE(fs::exists(dir / "seen.png")) << what << ": the frame was reached";
    }
}

TEST_F(Program, GraphicsStartFailureIsReportedWithoutWaiting) {
    // A window without any display to open it on.
    Outcome r = run("--scale 1", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.rfind(reinterpret_cast<const char*>(u8"Ошибка : "), 0), 0u) << r.out;
}

TEST_F(Program, BadKeyScriptIsRefusedBeforeAnythingRuns) {
    // Without bgi_way.dat a run would print error 4: nothing may run at all.
    fs::remove(dir / "data" / "bgi_way.dat");
    std::ofstream(dir / "keys.txt") << "Enter # the title\nDown  Donw Enter\n";
    Outcome r = run("--headless --script keys.txt");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("'Donw' at line 2, column 7"), std::string::npos) << r.err;
}

TEST_F(Program, BadOptionsEndWithStatusTwo) {
    for (const char* args : {"--bogus", "--scale 0", "--scale x", "--equation 16", "--script",
                             "--headless --data /nonexistent/dir"}) {
        Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_NE(r.err, "") << args;
    }
}

// A trace or a key script that cannot be written or read ends the run with
// status 2 and says so, whether the trace fails at once or part-way.
TEST_F(Program, UnwritableTraceAndUnreadableScriptEndWithStatusTwo) {
    std::ofstream(dir / "run.keys")
        << "Enter Esc Down Down Down Enter Enter poll 3000 Space Esc Esc\n";
    fs::create_directories(dir / "keys.d");
    const struct {
        const char* name;
        std::string args, prefix;
        const char* message;
    } cases[] = {
        {"full device", "--headless --trace /dev/full", "",
         "cannot write the trace file /dev/full: "},
        // the header fits, the run's rows do not: writes fail with EFBIG
        {"file size limit", "--headless --equation 14 --script run.keys --trace trace.csv",
         "trap '' XFSZ; ulimit -f 4; ", "cannot write the trace file trace.csv: "},
        {"script is a directory", "--headless --script keys.d", "",
         "key script keys.d is not a regular file"},
        {"script is an endless device", "--headless --script /dev/zero", "",
         "key script /dev/zero is not a regular file"},
        {"script beyond 16 MiB", "--headless --script big.keys", "truncate -s 16777217 big.keys; ",
         "key script big.keys is larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        Outcome r = run(c.args, c.prefix);
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    }
}

} // namespace
