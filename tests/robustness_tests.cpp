// Inputs that once made a loader misbehave (found by the fuzzers of fuzz/), each
// run through the same target as the fuzzer that found it: the loader must give
// its error code (in the sanitizer build: without any finding).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "fuzz/targets.h"

namespace {

namespace fs = std::filesystem;
using Target = int (*)(const uint8_t*, size_t);

// tests/robustness_data/<folder>/ holds the kept inputs of one target.
const std::map<std::string, Target> targets = {
    {"font", fuzz_font},
    {"menu", fuzz_menu},
    {"element_texts", fuzz_element_texts},
    {"equation_catalogue", fuzz_equation_catalogue},
    {"code_table", fuzz_code_table},
    {"equation_records", fuzz_equation_records},
    {"row_records", fuzz_row_records},
    {"settings", fuzz_settings},
    {"bgi_way", fuzz_bgi_way},
    {"pictures", fuzz_pictures},
    {"key_script", fuzz_key_script},
    {"archive", fuzz_archive},
    {"task", fuzz_task},
    {"link", fuzz_link},
};

// The result each kept input must give, by folder/file.
const std::map<std::string, int> expected = {
    // A title box coordinate of 48000: drawing it filled rows past the screen.
    {"menu/coordinate_beyond_16_bits.dat", 1000 * 2 + 38},
    // A block broken after its marked item was read, the menus then drawn:
    // the mark stayed on item 228 of 11.
    {"menu/mark_of_a_broken_block.dat", 1000 * 15 + 38},
    // The file ends where a title should start: the title buffer was left
    // without its NUL and drawn from.
    {"menu/title_cut_off_by_the_end.dat", 1000 * 28 + 38},
};

TEST(KeptFuzzInputs, EachGivesItsLoadersErrorCode) {
    const fs::path root = fs::path(PHASELAB_TESTS_DIR) / "robustness_data";
    for (const auto& folder : fs::directory_iterator(root)) {
        const std::string name = folder.path().filename();
        auto target = targets.find(name);
        ASSERT_NE(target, targets.end()) << "no fuzz target for folder " << name;
        for (const auto& file : fs::directory_iterator(folder.path())) {
            const std::string key = name + "/" + file.path().filename().string();
            auto want = expected.find(key);
            ASSERT_NE(want, expected.end()) << key << " has no expected result";
            std::ifstream in(file.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(target->second(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                      want->second)
                << key;
        }
    }
}

} // namespace
