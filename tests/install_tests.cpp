// The installed program and the Debian package: an install of this build tree
// into a scratch DESTDIR started from elsewhere without --data; `make install`,
// `make uninstall` and `make package` as a user runs them (each in a scratch
// tree of its own), with the package's contents, fields and Debian's checkers.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

const fs::path build_dir = fs::path(PHASELAB_DATA_DIR).parent_path();

// Runs a shell command; its standard output (errors too) is returned.
command_result shell(const std::string& cmd) {
    return run_command(cmd + " 2>&1");
}

std::string q(const fs::path& p) {
    return "'" + p.string() + "'";
}

fs::path scratch(const char* name) {
    fs::path d = fs::path(testing::TempDir()) / name;
    fs::remove_all(d);
    fs::create_directories(d);
    return fs::absolute(d);
}

// The tree make install and make package build in (DIST_BUILD), one for the
// tests of both (ctest runs them one at a time, tests/CMakeLists.txt): built
// again, only the prefix changes. Each test starts with no record of the
// installs of those before it.
fs::path dist_tree() {
    const fs::path tree = fs::absolute(fs::path(testing::TempDir()) / "phaselab_dist_tree");
    fs::remove(tree / "installed.txt");
    return tree;
}

// Width and height from a PNG's header; 0 x 0 when it is none.
std::pair<int, int> png_size(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    auto be = [&](int i) { return h[i] << 24 | h[i + 1] << 16 | h[i + 2] << 8 | h[i + 3]; };
    return {be(16), be(20)};
}

const int icon_sizes[] = {16, 24, 32, 48, 64, 128, 256};

TEST(Installed, StartsFromAnyDirectoryWithoutBeingToldWhereItsDataIs) {
    const fs::path root = scratch("phaselab_installed");
    command_result install =
        shell("DESTDIR=" + q(root / "dest") + " " PHASELAB_CMAKE " --install " + q(build_dir) +
              " --prefix /usr");
    ASSERT_EQ(install.status, 0) << install.out;

    // Through the title, the main menu, the examples and model building of the
    // first example into its investigation, then a trajectory.
    fs::create_directories(root / "work");
    std::ofstream(root / "work" / "keys") << "Space Enter Enter F4 Enter Enter Down Enter Esc Down "
                                             "Enter Enter Down Enter Esc Down Enter Enter Down "
                                             "Enter Esc F4 Down Down Down Enter Enter poll 500 "
                                             "Space snap run.png\n";
    command_result r = shell("cd " + q(root / "work") + " && env -u PHASELAB_DATA " +
                             q(root / "dest/usr/bin/phaselab") +
                             " --headless --script keys --trace trace.csv </dev/null");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
    std::ifstream trace(root / "work" / "trace.csv");
    std::string line;
    int points = 0;
    std::getline(trace, line);
    EXPECT_EQ(line, "eq,t,x,y,zone,kinetic,potential,dissipated");
    while (std::getline(trace, line))
        ++points;
    EXPECT_GT(points, 0);
    EXPECT_TRUE(fs::exists(root / "work" / "run.png")) << "snapshots land where it was started";
}

// `make TARGET ARGS` in the source tree, as a user types it (the make of a
// surrounding `make test` passes on only its JOBS).
command_result make(const std::string& args) {
    const fs::path source = fs::path(PHASELAB_TESTS_DIR).parent_path();
    // make test's JOBS (PHASELAB_TEST_JOBS), else 4.
    const char* env = std::getenv("PHASELAB_TEST_JOBS");
    const int jobs = env ? std::atoi(env) : 0;
    return shell("env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make --no-print-directory -C " +
                 q(source) + " JOBS=" + std::to_string(jobs > 0 ? std::min(jobs, 64) : 4) + " " +
                 args);
}

// Every file and directory under root, relative to it, sorted.
std::vector<std::string> tree(const fs::path& root) {
    std::vector<std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(root))
        all.push_back(fs::relative(e.path(), root).string() + (e.is_directory() ? "/" : ""));
    std::sort(all.begin(), all.end());
    return all;
}

TEST(MakeInstall, UninstallRemovesTheFilesAndTheDirectoriesItMadeAndNothingElse) {
    const fs::path root = scratch("phaselab_make_install");
    const fs::path prefix = root / "prefix";
    const std::string dist = " DIST_BUILD=" + q(dist_tree());
    // A directory that was there before, with a file of someone else's.
    fs::create_directories(prefix / "share/applications");
    std::ofstream(prefix / "share/applications/other.desktop") << "[Desktop Entry]\n";

    command_result install = make("install PREFIX=" + q(prefix) + dist);
    ASSERT_EQ(install.status, 0) << install.out;
    for (const char* f : {"bin/phaselab", "share/phaselab/menu.dat", "share/man/man1/phaselab.1.gz",
                          "share/doc/phaselab/README.md", "share/applications/phaselab.desktop"})
        EXPECT_TRUE(fs::exists(prefix / f)) << f;
    // The documentation is the README with its pages and pictures, the licence
    // and the changelog: no key scripts, no sample experiments, no empty directories.
    for (const std::string& f : tree(prefix / "share/doc/phaselab"))
        EXPECT_TRUE(f == "README.md" || f == "copyright" || f == "changelog.gz" || f == "docs/" ||
                    f == "docs/screenshots/" ||
                    (f.rfind("docs/", 0) == 0 && f.find('/', 5) == std::string::npos &&
                     f.ends_with(".md")) ||
                    (f.rfind("docs/screenshots/", 0) == 0 && f.ends_with(".png") &&
                     f.find('/', 17) == std::string::npos))
            << f;
    command_result twice = make("install PREFIX=" + q(prefix) + dist);
    ASSERT_EQ(twice.status, 0) << twice.out;

    command_result uninstall = make("uninstall" + dist);
    ASSERT_EQ(uninstall.status, 0) << uninstall.out;
    EXPECT_EQ(tree(prefix), (std::vector<std::string>{"share/", "share/applications/",
                                                      "share/applications/other.desktop"}));
    fs::remove(prefix / "share/applications/other.desktop");
    command_result again = make("install PREFIX=" + q(prefix) + dist);
    ASSERT_EQ(again.status, 0) << again.out;
    uninstall = make("uninstall" + dist);
    ASSERT_EQ(uninstall.status, 0) << uninstall.out;
    EXPECT_EQ(tree(prefix), (std::vector<std::string>{"share/", "share/applications/"}))
        << "directories that were there before the install stay";
    if (!HasFailure()) fs::remove_all(root);
}

// The package made after an install elsewhere: its contents and fields, what
// Debian's checkers say of it, and the data location compiled into its program.
TEST(MakePackage, IsMadeForUsrWhateverWasInstalledBeforeAndDebiansCheckersAcceptIt) {
    const fs::path root = scratch("phaselab_make_package");
    const std::string dist = " DIST_BUILD=" + q(dist_tree());
    command_result install =
        make("install PREFIX=" + q(root / "elsewhere") + " DESTDIR=" + q(root / "dest") + dist);
    ASSERT_EQ(install.status, 0) << install.out;
    command_result pack = make("package PACKAGE_DIR=" + q(root) + dist);
    ASSERT_EQ(pack.status, 0) << pack.out;
    fs::path deb;
    for (const auto& e : fs::directory_iterator(root))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << pack.out;
    EXPECT_EQ(deb.filename().string().rfind("phaselab_" PHASELAB_VERSION "_", 0), 0u) << deb;

    command_result contents = shell("dpkg-deb --contents " + q(deb));
    ASSERT_EQ(contents.status, 0) << contents.out;
    std::vector<std::string> expected = {"./usr/bin/phaselab",
                                         "./usr/share/applications/phaselab.desktop",
                                         "./usr/share/man/man1/phaselab.1.gz",
                                         "./usr/share/doc/phaselab/README.md",
                                         "./usr/share/doc/phaselab/docs/using.md",
                                         "./usr/share/doc/phaselab/copyright",
                                         "./usr/share/doc/phaselab/changelog.gz",
                                         "./usr/share/doc/phaselab/docs/screenshots/main-menu.png",
                                         "./usr/share/lintian/overrides/phaselab"};
    for (const auto& e : fs::recursive_directory_iterator(PHASELAB_DATA_DIR))
        expected.push_back("./usr/share/phaselab/" +
                           fs::relative(e.path(), PHASELAB_DATA_DIR).string() +
                           (e.is_directory() ? "/" : ""));
    for (int s : icon_sizes)
        expected.push_back("./usr/share/icons/hicolor/" + std::to_string(s) + "x" +
                           std::to_string(s) + "/apps/phaselab.png");
    for (const std::string& path : expected)
        EXPECT_NE(contents.out.find(" " + path + "\n"), std::string::npos) << path;

    auto field = [&](const char* name) {
        command_result f = shell("dpkg-deb --field " + q(deb) + " " + name);
        EXPECT_EQ(f.status, 0) << f.out;
        return f.out;
    };
    EXPECT_EQ(field("Package"), "phaselab\n");
    EXPECT_EQ(field("Version"), PHASELAB_VERSION "\n");
    std::string depends = field("Depends");
    for (const char* lib : {"libsdl2-2.0-0", "libpng16-16"})
        EXPECT_NE(depends.find(lib), std::string::npos) << depends;

    // No error and no warning (informational notes are allowed).
    command_result lintian = shell("lintian --fail-on error,warning " + q(deb));
    EXPECT_EQ(lintian.status, 0) << lintian.out;
    EXPECT_EQ(lintian.out.find("\nE: "), std::string::npos) << lintian.out;
    EXPECT_EQ(lintian.out.find("\nW: "), std::string::npos) << lintian.out;

    const fs::path x = root / "x";
    ASSERT_EQ(shell("dpkg-deb -x " + q(deb) + " " + q(x)).status, 0);
    command_result desktop =
        shell("desktop-file-validate " + q(x / "usr/share/applications/phaselab.desktop"));
    EXPECT_EQ(desktop.status, 0) << desktop.out;
    command_result metainfo = shell("appstreamcli validate --no-net --strict " +
                                    q(x / "usr/share/metainfo") + "/*.metainfo.xml");
    EXPECT_EQ(metainfo.status, 0) << metainfo.out;
    // Its <languages> are the package's data sets: Russian in the data directory, and
    // each language with a directory of its own texts.
    std::set<std::string> languages = {"ru"}, listed;
    for (const auto& e : fs::directory_iterator(x / "usr/share/phaselab"))
        if (fs::exists(e.path() / "menu.dat")) languages.insert(e.path().filename().string());
    for (const auto& e : fs::directory_iterator(x / "usr/share/metainfo")) {
        std::ifstream in(e.path());
        const std::string info{std::istreambuf_iterator<char>(in), {}};
        const auto from = info.find("<languages>"), to = info.find("</languages>");
        ASSERT_LT(from, to) << e.path();
        const std::string block = info.substr(from, to - from);
        const std::regex lang("<lang>([a-z_A-Z]+)</lang>");
        for (std::sregex_iterator m(block.begin(), block.end(), lang), end; m != end; ++m)
            listed.insert((*m)[1]);
    }
    EXPECT_EQ(listed, languages);
    for (int s : icon_sizes) {
        std::string sz = std::to_string(s) + "x" + std::to_string(s);
        EXPECT_EQ(png_size(x / "usr/share/icons/hicolor" / sz / "apps/phaselab.png"),
                  std::make_pair(s, s))
            << sz;
    }
    command_result changelog =
        shell("zcat " + q(x / "usr/share/doc/phaselab/changelog.gz") + " | head -1");
    EXPECT_EQ(changelog.out.rfind("phaselab (" PHASELAB_VERSION ") ", 0), 0u) << changelog.out;

    // The manual page: its sections, and every option --help lists in its synopsis.
    command_result man = shell("zcat " + q(x / "usr/share/man/man1/phaselab.1.gz"));
    ASSERT_EQ(man.status, 0) << man.out;
    for (const char* section : {".SH SYNOPSIS", ".SH OPTIONS", ".SH ENVIRONMENT", ".SH FILES",
                                "PHASELAB_DATA", "XDG_DATA_HOME", ".B HOME"})
        EXPECT_NE(man.out.find(section), std::string::npos) << section;
    const size_t synopsis = man.out.find(".SH SYNOPSIS");
    const std::string synopsis_text =
        man.out.substr(synopsis, man.out.find(".SH", synopsis + 1) - synopsis);
    std::istringstream help(shell(q(x / "usr/bin/phaselab") + " --help").out);
    for (std::string word; help >> word;) {
        if (word.rfind("--", 0) != 0) continue;
        EXPECT_NE(synopsis_text.find("\\-\\-" + word.substr(2)), std::string::npos) << word;
    }

    // Alone in a directory, with nothing beside it, the packaged program's last
    // place for its data is /usr/share/phaselab, never the prefix installed to before.
    fs::create_directories(root / "alone/bin");
    fs::copy_file(x / "usr/bin/phaselab", root / "alone/bin/phaselab");
    command_result alone = shell("cd " + q(root / "alone") +
                                 " && env -u PHASELAB_DATA bin/phaselab "
                                 "--headless </dev/null");
    EXPECT_EQ(alone.out.find((root / "elsewhere").string()), std::string::npos) << alone.out;
    if (!fs::exists("/usr/share/phaselab")) {
        EXPECT_NE(alone.out.find(", /usr/share/phaselab;"), std::string::npos) << alone.out;
    }
    if (!HasFailure()) fs::remove_all(root);
}

} // namespace
