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

std::string u8s(const char8_t* s) {
    return reinterpret_cast<const char*>(s);
}

// The code, then what is wrong and in which data directory, in the language of the
// texts; a text file is named with its data set, a shared file alone.
TEST_F(Program, StartupFailuresReportTheirCodeAndEndWithStatusOne) {
    const std::string ru = u8s(u8" русского набора данных"), en = " of the English data set";
    struct Case {
        const char* lang;
        std::string file;
        const char* content; // nullptr: the file is removed
        std::string message;
    } cases[] = {
        {"ru", "bgi_way.dat", nullptr,
         "Error number: 4\n" + u8s(u8"не открывается файл bgi_way.dat")},
        {"ru", "8x8.fnt", nullptr, "Error number: 30\n" + u8s(u8"не открывается файл 8x8.fnt")},
        {"ru", "8x14lab.fnt", nullptr,
         "Error number: 30\n" + u8s(u8"не открывается файл 8x14lab.fnt")},
        {"ru", "el_mod.dat", nullptr,
         "Error number: 40\n" + u8s(u8"не открывается файл el_mod.dat") + ru},
        {"ru", "mod_el.dat", nullptr,
         "Error number: 40\n" + u8s(u8"не открывается файл mod_el.dat") + ru},
        {"ru", "equation.dat", nullptr,
         "Error number: 45\n" + u8s(u8"не открывается файл equation.dat") + ru},
        {"ru", "equ_priv.dat", nullptr,
         "Error number: 48\n" + u8s(u8"не открывается файл equ_priv.dat") + ru},
        {"ru", "kodtabl.dat", nullptr,
         "Error number: 54\n" + u8s(u8"не открывается файл kodtabl.dat")},
        {"ru", "menu.dat", nullptr,
         "Error number: 20\n" + u8s(u8"не открывается файл menu.dat") + ru},
        {"ru", "menu_g.dat", nullptr,
         "Error number: 24\n" + u8s(u8"не открывается файл menu_g.dat")},
        {"ru", "layout.dat", nullptr,
         "Error number: 122\n" + u8s(u8"не открывается файл layout.dat") + ru},
        {"ru", "data_eq.dat", nullptr,
         "Error number: 60\n" + u8s(u8"не открывается файл data_eq.dat")},
        {"ru", "archive.dat", nullptr,
         "Error number: 65\n" + u8s(u8"не открывается или повреждён файл archive.dat") + ru},
        {"ru", "fields.dat", nullptr,
         "Error number: 66\n" + u8s(u8"не открывается или повреждён файл fields.dat") + ru},
        {"ru", "fields.dat", "keys x\n",
         "Error number: 66\n" + u8s(u8"не открывается или повреждён файл fields.dat") + ru},
        {"ru", "view.dat", nullptr,
         "Error number: 130\n" + u8s(u8"не открывается или повреждён файл view.dat") + ru},
        {"ru", "investigation.dat", nullptr,
         "Error number: 140\n" + u8s(u8"не открывается или повреждён файл investigation.dat") + ru},
        {"ru", "investigation.dat", "at_rest x\n",
         "Error number: 140\n" + u8s(u8"не открывается или повреждён файл investigation.dat") + ru},
        {"ru", "archive.dat", "title x\n",
         "Error number: 65\n" + u8s(u8"не открывается или повреждён файл archive.dat") + ru},
        {"ru", "kodtabl.dat", "1 1 1\n",
         "Error number: 57\n" + u8s(u8"kodtabl.dat: меньше 33 строк из 17 целых чисел")},
        {"ru", "data_eq.dat", "1 2 3\n",
         "Error number: 61\n" + u8s(u8"data_eq.dat: меньше 495 читаемых чисел")},
        {"ru", "row_eq.dat", "row 1\nc 1 2 3\n",
         "Error number: 2062\n" + u8s(u8"строка 2 файла row_eq.dat повреждена")},
        {"ru", "menu.dat", "1\n",
         "Error number: 1038\n" + u8s(u8"меню 1 файла menu.dat") + ru + u8s(u8" повреждено")},
        {"ru", "menu_g.dat", "x",
         "Error number: 2039\n" +
             u8s(u8"у картинки пункта меню 2 нет полной записи в файле menu_g.dat")},
        // The English data set: its own files named with it, the shared ones alone.
        {"en", "en/el_mod.dat", nullptr,
         "Error number: 40\nen/el_mod.dat" + en + " cannot be opened"},
        {"en", "en/menu.dat", nullptr, "Error number: 20\nen/menu.dat" + en + " cannot be opened"},
        {"en", "en/menu.dat", "1\n",
         "Error number: 1038\nmenu 1 of en/menu.dat" + en + " is damaged"},
        {"en", "en/layout.dat", "strip_menu=x\n",
         "Error number: 123\nen/layout.dat" + en +
             " is damaged: a text missing, unknown, repeated, without \"=\" or too long"},
        {"en", "en/analysis.dat", nullptr,
         "Error number: 120\nen/analysis.dat" + en + " cannot be opened"},
        {"en", "kodtabl.dat", nullptr, "Error number: 54\nkodtabl.dat cannot be opened"},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.content)
            write(c.file, c.content);
        else
            fs::remove(dir / "data" / c.file);
        Outcome r = run(std::string("--headless --lang ") + c.lang);
        EXPECT_EQ(r.status, 1) << c.file;
        const std::string where =
            c.lang == std::string("en") ? " (data directory " : u8s(u8" (каталог данных ");
        EXPECT_EQ(r.out, c.message + where + (fs::canonical(dir) / "data").string() + ")\n")
            << c.file;
    }
}

// --lang, else LC_ALL, LC_MESSAGES and LANG in this order: English for a locale
// starting with "en", Russian for anything else; a language not provided is refused
// with the ones that are.
TEST_F(Program, LanguageComesFromTheOptionOrTheLocale) {
    fs::remove(dir / "data" / "bgi_way.dat"); // a start-up failure says which language
    const struct {
        const char *env, *args;
        bool english;
    } cases[] = {
        {"", "", false},
        {"LANG=en_US.UTF-8", "", true},
        {"LANG=C.UTF-8", "", false},
        {"LC_MESSAGES=en_GB LANG=ru_RU.UTF-8", "", true},
        {"LC_ALL=ru_RU.UTF-8 LC_MESSAGES=en_GB LANG=en_US", "", false},
        {"LC_ALL=en", "", true},
        {"LANG=en_US.UTF-8", "--lang ru", false},
        {"LC_ALL=C", "--lang=en", true},
    };
    for (const auto& c : cases) {
        Outcome r = run(std::string("--headless ") + c.args,
                        std::string("env -u LC_ALL -u LC_MESSAGES -u LANG ") + c.env + " ");
        EXPECT_EQ(r.status, 1) << c.env << " " << c.args;
        const std::string line = c.english ? "Error number: 4\nbgi_way.dat cannot"
                                           : "Error number: 4\n" + u8s(u8"не открывается");
        EXPECT_EQ(r.out.rfind(line, 0), 0u) << c.env << " " << c.args << ": " << r.out;
    }
    for (const char* args : {"--lang de", "--lang", "--lang RU"}) {
        Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_NE(r.err.find("ru (Russian, the default), en (English)"), std::string::npos)
            << r.err;
    }
}

// F2 on the title page changes the language for the session: the pages are those of a
// run started in that language. An English set that cannot be loaded keeps Russian and
// says why, on the page and on standard error.
TEST_F(Program, TitlePageKeyChangesTheLanguage) {
    auto snaps = [&](const std::string& args, const std::string& keys) {
        write("keys.txt", keys);
        Outcome r = run("--headless --script data/keys.txt " + args);
        EXPECT_EQ(r.status, 0) << args << keys << r.out << r.err;
        return r;
    };
    snaps("--lang en", "snap en-title.png Enter snap en-menu.png");
    snaps("--lang ru", "snap ru-title.png Enter snap ru-menu.png");
    snaps("--lang ru", "F2 snap f2-title.png F2 snap f2f2-title.png F2 Enter snap f2-menu.png");
    EXPECT_EQ(slurp(dir / "f2-title.png"), slurp(dir / "en-title.png"));
    EXPECT_EQ(slurp(dir / "f2f2-title.png"), slurp(dir / "ru-title.png"));
    EXPECT_EQ(slurp(dir / "f2-menu.png"), slurp(dir / "en-menu.png"));
    EXPECT_NE(slurp(dir / "en-menu.png"), slurp(dir / "ru-menu.png"));

    fs::remove(dir / "data" / "en" / "layout.dat");
    Outcome r = snaps("--lang ru", "F2 snap failed-title.png Enter snap failed-menu.png");
    EXPECT_NE(r.err.find("en/layout.dat of the English data set cannot be opened"),
              std::string::npos)
        << r.err;
    EXPECT_NE(slurp(dir / "failed-title.png"), slurp(dir / "ru-title.png")); // the note
    EXPECT_EQ(slurp(dir / "failed-menu.png"), slurp(dir / "ru-menu.png"));
}

// Started from an empty directory without --data, the program reports a data
// directory named by PHASELAB_DATA that lacks a file, and, with no data directory
// anywhere, every place it looked in.
TEST_F(Program, DataDirectoryProblemsNameTheDirectory) {
    fs::create_directories(dir / "empty");
    fs::remove(dir / "data" / "menu.dat");
    Outcome r = run_in(dir / "empty", "PHASELAB_DATA=../data '" PHASELAB_BINARY "' --headless");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Error number: 20\n" +
                         u8s(u8"не открывается файл menu.dat русского набора "
                             u8"данных (каталог данных ") +
                         (fs::canonical(dir) / "data").string() + ")\n");
    // A newline in its name stays on the detail line, escaped.
    fs::create_directory_symlink("data", dir / "da\nta");
    r = run_in(dir / "empty", "PHASELAB_DATA='../da\nta' '" PHASELAB_BINARY "' --headless");
    EXPECT_EQ(r.out, "Error number: 20\n" +
                         u8s(u8"не открывается файл menu.dat русского набора данных (каталог "
                             u8"данных ") +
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
              "Error number: 4\n" +
                  u8s(u8"не открывается файл bgi_way.dat: каталог данных не найден (искали в ") +
                  base + "/bin/data, " + base + "/share/phaselab, " +
                  fs::path(PHASELAB_INSTALL_PREFIX "/share/phaselab").lexically_normal().string() +
                  u8s(u8"; PHASELAB_DATA не задана)\n"));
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
