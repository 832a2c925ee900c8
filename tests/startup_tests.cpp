// The program as a whole, run as a subprocess in a scratch copy of the data set.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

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
        std::string cmd = "cd '" + dir.string() + "' && " + prefix +
                          "'" PHASELAB_BINARY "' --data data " + args + " </dev/null 2>stderr.txt";
        Outcome r;
        FILE* p = popen(cmd.c_str(), "r");
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            r.out.append(buf, n);
        int st = pclose(p);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        r.err = slurp(dir / "stderr.txt");
        return r;
    }
};

TEST_F(Program, StartupFailuresReportTheirCodeAndEndWithStatusOne) {
    struct Case {
        const char* missing;
        const char* message;
    } cases[] = {
        {"bgi_way.dat", "Error number: 4\n"},   {"8x8.fnt", "Error number: 30\n"},
        {"8x14lab.fnt", "Error number: 30\n"},  {"el_mod.dat", "Error number: 40\n"},
        {"mod_el.dat", "Error number: 40\n"},   {"equation.dat", "Error number: 45\n"},
        {"equ_priv.dat", "Error number: 48\n"}, {"kodtabl.dat", "Error number: 54\n"},
        {"menu.dat", "Error number: 20\n"},     {"menu_g.dat", "Error number: 24\n"},
        {"data_eq.dat", "Error number: 60\n"},
    };
    for (const Case& c : cases) {
        SetUp();
        fs::remove(dir / "data" / c.missing);
        Outcome r = run("--headless");
        EXPECT_EQ(r.status, 1) << c.missing;
        EXPECT_EQ(r.out, c.message) << c.missing;
    }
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

TEST_F(Program, DamagedRowFileIsReportedWithItsLine) {
    write("row_eq.dat", "row 1\nc 1 2 3\n");
    Outcome r = run("--headless");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Error number: 2062\n");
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

} // namespace
