// Compiled into every test program: the environment its tests and the programs they
// start run in, whoever runs them. Scratch files stay in the build tree (the folder
// testing::TempDir() takes from TEST_TMPDIR), and the program speaks the language of
// the data set under test, not the locale of the shell (LC_ALL=C: Russian).
#include <cstdlib>

namespace {
const bool environment_set = [] {
    setenv("TEST_TMPDIR", PHASELAB_TEST_TMPDIR, 0);
    setenv("LC_ALL", "C.UTF-8", 1);
    return true;
}();
} // namespace
