// Data directory lookup: see data_dir.h.
#include "shell/data_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

// The prefix the build is configured with (generated into the build tree's
// generated/shell/); the browser build has none.
#if __has_include("shell/install_prefix.h")
#include "shell/install_prefix.h"
#endif
#ifndef PHASELAB_PREFIX
// Without the generated header the last place looked in is /usr/local/share/phaselab.
#define PHASELAB_PREFIX "/usr/local"
#endif

namespace fs = std::filesystem;

namespace {

// Resolves p against the current directory, then folds "." and ".." by text alone, without
// following symbolic links: /opt/bin/../share/phaselab becomes /opt/share/phaselab. If the
// absolute form cannot be had, p itself is normalized and may stay relative.
std::string absolute_normal(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal().string();
}

} // namespace

DataDir find_data_dir(const DataDirSearch& search) {
    DataDir d;
    if (!search.option.empty()) {
        d.dir = absolute_normal(search.option);
        d.named_by = "--data";
        return d;
    }
    if (!search.environment.empty()) {
        d.dir = absolute_normal(search.environment);
        d.named_by = "PHASELAB_DATA";
        return d;
    }
    // The order of the pushes is the order of preference; an empty executable or prefix adds
    // nothing.
    std::vector<fs::path> candidates;
    if (!search.executable.empty()) {
        fs::path bin = fs::path(absolute_normal(search.executable)).parent_path();
        candidates.push_back(bin / "data");
        candidates.push_back(bin / ".." / "share" / "phaselab");
    }
    if (!search.prefix.empty())
        candidates.push_back(fs::path(search.prefix) / "share" / "phaselab");
    for (const fs::path& c : candidates) {
        std::string dir = absolute_normal(c);
        d.looked.push_back(dir);
        std::error_code ec;
        // The error_code form does not throw: a candidate that is missing or cannot be examined
        // counts as no directory, and the next is tried.
        if (fs::is_directory(dir, ec)) {
            d.dir = dir;
            d.looked.clear();
            return d;
        }
    }
    return d;
}

DataDir find_data_dir(const std::string& option) {
    DataDirSearch s;
    s.option = option;
    // A variable set to an empty string acts like an unset one, since the search tests only for
    // emptiness.
    if (const char* env = std::getenv("PHASELAB_DATA")) s.environment = env;
    std::error_code ec;
    // Where this link cannot be read, executable stays empty and the two places beside the program
    // are skipped.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) s.executable = exe.string();
    s.prefix = PHASELAB_PREFIX;
    return find_data_dir(s);
}
