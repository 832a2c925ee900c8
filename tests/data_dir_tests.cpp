// The search order of the data directory, on a scratch tree shaped like a build
// tree and an installed one.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/data_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(DataDir, TheFirstPlaceThatAppliesIsUsed) {
    const fs::path root = fs::path(testing::TempDir()) / "phaselab_data_dir";
    fs::remove_all(root);
    // usr/bin/phaselab with usr/bin/data, usr/share/phaselab; prefix/share/phaselab;
    // lone/bin/phaselab with nothing beside it.
    for (const char* d : {"usr/bin/data", "usr/share/phaselab", "prefix/share/phaselab", "lone/bin",
                          "installed/bin", "installed/share/phaselab", "given"})
        fs::create_directories(root / d);
    const std::string r = fs::absolute(root).lexically_normal().string();
    struct Case {
        const char *option, *environment, *executable, *prefix;
        std::string dir, named_by;
    } cases[] = {
        {"given", "env", "usr/bin/phaselab", "prefix", r + "/given", "--data"},
        {"", "given", "usr/bin/phaselab", "prefix", r + "/given", "PHASELAB_DATA"},
        // Named directories are taken even when they do not exist.
        {"", "missing", "usr/bin/phaselab", "prefix", r + "/missing", "PHASELAB_DATA"},
        {"", "", "usr/bin/phaselab", "prefix", r + "/usr/bin/data", ""},
        {"", "", "installed/bin/phaselab", "prefix", r + "/installed/share/phaselab", ""},
        {"", "", "lone/bin/phaselab", "prefix", r + "/prefix/share/phaselab", ""},
        {"", "", "", "prefix", r + "/prefix/share/phaselab", ""},
        {"", "", "lone/bin/phaselab", "", "", ""},
    };
    auto at = [&](const char* p) { return *p ? (root / p).string() : std::string(); };
    for (const Case& c : cases) {
        DataDir d =
            find_data_dir({at(c.option), at(c.environment), at(c.executable), at(c.prefix)});
        EXPECT_EQ(d.dir, c.dir) << c.option << " " << c.environment << " " << c.executable;
        EXPECT_EQ(d.named_by, c.named_by) << c.option << " " << c.environment;
    }
    // None found: every place searched is named, in order.
    DataDir none = find_data_dir({"", "", at("lone/bin/phaselab"), at("nowhere")});
    EXPECT_EQ(none.dir, "");
    EXPECT_EQ(none.looked,
              (std::vector<std::string>{r + "/lone/bin/data", r + "/lone/share/phaselab",
                                        r + "/nowhere/share/phaselab"}));
    fs::remove_all(root);
}

} // namespace
