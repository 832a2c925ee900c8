// The documentation's screenshots are what the program shows: each docs/screenshots/NAME.png
// is made again, headless, by its key script NAME.keys (a "# options:" line gives
// the program's options; the files of a folder NAME.d/ are copied to where it runs)
// and compared with the committed image colour number by colour number. On a
// mismatch the new image is written beside it as NAME-ACTUAL.png. Images of
// something else than the screen (not 640 x 350 with a palette) need no script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/png.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

const fs::path shots = fs::path(PHASELAB_TESTS_DIR).parent_path() / "docs" / "screenshots";

// Colour numbers of a palette PNG, row by row; empty when the file is not one.
indexed_image read_indexed(const fs::path& path) {
    indexed_image out;
    read_png_indexed(path.c_str(), &out);
    return out;
}

// The options on the script's "# options:" line.
std::string options_of(const fs::path& script) {
    std::ifstream in(script);
    std::string line;
    const std::string mark = "# options:";
    while (std::getline(in, line))
        if (line.compare(0, mark.size(), mark) == 0) return line.substr(mark.size());
    return "";
}

TEST(Screenshots, EachIsWhatItsKeyScriptShows) {
    std::vector<fs::path> images;
    for (const auto& e : fs::directory_iterator(shots)) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() == ".png" && name.find("-ACTUAL.png") == std::string::npos)
            images.push_back(e.path());
    }
    std::sort(images.begin(), images.end());
    ASSERT_FALSE(images.empty()) << shots;
    const fs::path dir = fs::path(testing::TempDir()) / "screenshots";
    fs::create_directories(dir);
    for (const fs::path& image : images) {
        const std::string name = image.stem().string();
        SCOPED_TRACE(name);
        const fs::path script = shots / (name + ".keys");
        const fs::path actual = shots / (name + "-ACTUAL.png");
        fs::remove(actual);
        const indexed_image want = read_indexed(image);
        const bool screen = want.width == 640 && want.height == 350;
        // An image of something else than the program's screen (the browser page
        // around it, say) has no key script.
        if (!screen && !fs::exists(script)) continue;
        ASSERT_TRUE(screen) << image << " is not a 640 x 350 palette image";
        ASSERT_TRUE(fs::exists(script)) << "no key script " << script;
        // A fresh directory to run in, with the files of NAME.d/ when there are some.
        const fs::path run = dir / name;
        fs::remove_all(run);
        fs::create_directories(run);
        if (fs::exists(shots / (name + ".d")))
            fs::copy(shots / (name + ".d"), run, fs::copy_options::recursive);
        ASSERT_EQ(run_headless(run, "--script '" + script.string() + "' " + options_of(script)), 0)
            << "see " << run / "log.txt";
        const indexed_image got = read_indexed(run / image.filename());
        ASSERT_FALSE(got.pixels.empty()) << "the script wrote no " << image.filename();
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < want.pixels.size(); ++i) {
            if (want.pixels[i] != got.pixels[i] && differ++ == 0) first = i;
        }
        if (differ != 0) {
            fs::copy_file(run / image.filename(), actual, fs::copy_options::overwrite_existing);
            ADD_FAILURE() << differ << " pixels differ, the first at (" << first % 640 << ", "
                          << first / 640 << "): colour " << int(got.pixels[first]) << " instead of "
                          << int(want.pixels[first]) << "; the program's image is " << actual;
        }
    }
}

} // namespace
