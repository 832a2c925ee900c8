// The installed program and the Debian package, made from this build tree: an
// install into a scratch DESTDIR started from elsewhere without --data, and the
// package's contents and fields as dpkg-deb shows them.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const fs::path build_dir = fs::path(PHASELAB_DATA_DIR).parent_path();

struct Result {
    int status = -1;
    std::string out;
};

// Runs a shell command; its standard output (errors too) is returned.
Result shell(const std::string& cmd) {
    Result r;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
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
    Result install = shell("DESTDIR=" + q(root / "dest") + " " PHASELAB_CMAKE " --install " +
                           q(build_dir) + " --prefix /usr");
    ASSERT_EQ(install.status, 0) << install.out;

    // Through the title, the main menu, the examples and model building of the
    // first example into its investigation, then a trajectory.
    fs::create_directories(root / "work");
    std::ofstream(root / "work" / "keys") << "Space Enter Enter F4 Enter Enter Down Enter Esc Down "
                                             "Enter Enter Down Enter Esc Down Enter Enter Down "
                                             "Enter Esc F4 Down Down Down Enter Enter poll 500 "
                                             "Space snap run.png\n";
    Result r = shell("cd " + q(root / "work") + " && env -u PHASELAB_DATA " +
                     q(root / "dest/usr/bin/phaselab") +
                     " --headless --script keys --trace trace.csv </dev/null");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
    std::ifstream trace(root / "work" / "trace.csv");
    std::string line;
    int points = 0;
    std::getline(trace, line);
    EXPECT_EQ(line, "eq,t,x,y,zone");
    while (std::getline(trace, line))
        ++points;
    EXPECT_GT(points, 0);
    EXPECT_TRUE(fs::exists(root / "work" / "run.png")) << "snapshots land where it was started";
}

TEST(Package, HoldsTheProgramItsDataMenuEntryIconAndManualPage) {
    const fs::path root = scratch("phaselab_package");
    Result pack = shell("cd " + q(build_dir) + " && " PHASELAB_CPACK " -G DEB -B " + q(root));
    ASSERT_EQ(pack.status, 0) << pack.out;
    fs::path deb;
    for (const auto& e : fs::directory_iterator(root))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << pack.out;
    EXPECT_EQ(deb.filename().string().rfind("phaselab_" PHASELAB_VERSION "_", 0), 0u) << deb;

    Result contents = shell("dpkg-deb --contents " + q(deb));
    ASSERT_EQ(contents.status, 0) << contents.out;
    std::vector<std::string> expected = {"./usr/bin/phaselab",
                                         "./usr/share/applications/phaselab.desktop",
                                         "./usr/share/man/man1/phaselab.1",
                                         "./usr/share/doc/phaselab/README.md",
                                         "./usr/share/doc/phaselab/docs/using.md",
                                         "./usr/share/doc/phaselab/docs/screenshots/main-menu.png"};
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
        Result f = shell("dpkg-deb --field " + q(deb) + " " + name);
        EXPECT_EQ(f.status, 0) << f.out;
        return f.out;
    };
    EXPECT_EQ(field("Package"), "phaselab\n");
    EXPECT_EQ(field("Version"), PHASELAB_VERSION "\n");
    std::string depends = field("Depends");
    for (const char* lib : {"libsdl2-2.0-0", "libpng16-16"})
        EXPECT_NE(depends.find(lib), std::string::npos) << depends;

    // What the files hold: a valid menu entry, icons of their sizes, a manual page.
    ASSERT_EQ(shell("dpkg-deb -x " + q(deb) + " " + q(root / "x")).status, 0);
    Result valid =
        shell("desktop-file-validate " + q(root / "x/usr/share/applications/phaselab.desktop"));
    EXPECT_EQ(valid.status, 0) << valid.out;
    for (int s : icon_sizes) {
        std::string sz = std::to_string(s) + "x" + std::to_string(s);
        EXPECT_EQ(png_size(root / "x/usr/share/icons/hicolor" / sz / "apps/phaselab.png"),
                  std::make_pair(s, s))
            << sz;
    }
    std::ifstream man(root / "x/usr/share/man/man1/phaselab.1");
    std::stringstream page;
    page << man.rdbuf();
    EXPECT_NE(page.str().find(".TH PHASELAB \"1\""), std::string::npos);
    EXPECT_NE(page.str().find("PHASELAB_DATA"), std::string::npos);
    fs::remove_all(root);
}

} // namespace
