// The folders are the layers of the program: a source file includes headers of
// its own folder and of the folders below it, never of one above. The order is
// the one docs/design.md draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom first.
const std::vector<std::string> layers = {"platform",      "base",        "toolkit",
                                         "catalogue",     "integration", "analysis",
                                         "investigation", "screens",     "shell"};
// Folders outside the program: they may include any layer, no layer includes them.
const std::vector<std::string> outside = {"tools", "tests", "bench", "fuzz", "web"};

// The position in layers serves as the height: "platform" gives 0, "toolkit" 2, and a name that is
// no layer, such as "tests", gives -1.
int rank_of(const std::string& folder) {
    auto it = std::find(layers.begin(), layers.end(), folder);
    return it == layers.end() ? -1 : int(it - layers.begin());
}

bool is_source(const fs::path& p) {
    return p.extension() == ".cpp" || p.extension() == ".h";
}

// "file:line: what" for every include against the order under root, and for every
// folder of sources that is neither a layer nor outside the program.
std::vector<std::string> include_violations(const fs::path& root) {
    // Works on the top-level folders of root one by one. A layer has its files read line by line
    // and each quoted include ranked against the folder's own rank; other folders are only checked
    // for stray sources.
    std::vector<std::string> found;
    std::vector<fs::path> folders;
    for (const auto& e : fs::directory_iterator(root))
        if (e.is_directory()) folders.push_back(e.path());
    // Directory iteration has no specified order; sorting keeps the report the same from run to
    // run.
    std::sort(folders.begin(), folders.end());
    // Anchored at the line start, so an include behind // is not matched, nor one in angle
    // brackets. The backslash before the last quote keeps the raw string from ending at that
    // bracket and quote.
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const fs::path& folder : folders) {
        const std::string name = folder.filename().string();
        const int rank = rank_of(name);
        if (rank < 0) {
            // Only files directly in the folder count here. The continue below also keeps the
            // includes of outside folders unread, so the deliberate violations under
            // tests/layers_data do not fail the check of the real tree.
            bool sources = false;
            for (const auto& e : fs::directory_iterator(folder))
                sources = sources || (e.is_regular_file() && is_source(e.path()));
            if (sources && std::find(outside.begin(), outside.end(), name) == outside.end())
                found.push_back(name + "/: a folder of sources outside the layer order");
            continue;
        }
        std::vector<fs::path> files;
        // Files in subfolders are judged by the rank of the top-level folder.
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file() && is_source(e.path())) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file);
            std::string line;
            const std::string where = fs::relative(file, root).generic_string();
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string header = m[1];
                const auto slash = header.find('/');
                const std::string at = where + ":" + std::to_string(n) + ": \"" + header + "\" ";
                // A bare name is reported even when the header lies beside the file, since its
                // layer can't be read from the path.
                if (slash == std::string::npos) {
                    found.push_back(at + "names no folder");
                    continue;
                }
                const std::string target = header.substr(0, slash);
                // Equal rank passes, so a folder may include itself. From platform (0),
                // "toolkit/menus.h" has rank 2 and is reported; the other way round it is allowed.
                const int target_rank = rank_of(target);
                if (target_rank < 0)
                    found.push_back(at + "is outside the layers");
                else if (target_rank > rank)
                    found.push_back(at + "is in " + target + "/, above " + name + "/");
            }
        }
    }
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\n";
    return s;
}

TEST(Layers, EveryIncludeFollowsTheLayerOrder) {
    const fs::path root = fs::path(PHASELAB_TESTS_DIR).parent_path();
    // Under a wrong root the list of violations could be empty and the test would pass without
    // having checked anything.
    ASSERT_TRUE(fs::exists(root / "platform")) << root;
    const std::vector<std::string> found = include_violations(root);
    EXPECT_TRUE(found.empty()) << joined(found);
}

TEST(Layers, UpwardIncludesAndStrayFoldersAreFound) {
    // Line numbers count from 1 and include comments and blank lines, so editing a file in
    // layers_data can shift them.
    const std::vector<std::string> expected = {
        "gadgets/: a folder of sources outside the layer order",
        "platform/keys.h:4: \"toolkit/menus.h\" is in toolkit/, above platform/",
        "toolkit/menus.cpp:6: \"menus.h\" names no folder",
        "toolkit/windows.h:2: \"screens/title.h\" is in screens/, above toolkit/",
        "screens/title.cpp:2: \"shell/startup.h\" is in shell/, above screens/",
        "screens/title.cpp:3: \"tests/support/x_server.h\" is outside the layers",
    };
    std::vector<std::string> found =
        include_violations(fs::path(PHASELAB_TESTS_DIR) / "layers_data");
    std::vector<std::string> want = expected;
    // The expected list follows the layers while the result comes by folder name, so both are
    // sorted before comparing.
    std::sort(found.begin(), found.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(joined(found), joined(want));
}

} // namespace
