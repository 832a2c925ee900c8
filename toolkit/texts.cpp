// Keyed texts: see texts.h.
#include "toolkit/texts.h"

#include <cstdio>

namespace {
constexpr size_t max_text = 100;
constexpr size_t max_file = 64 * 1024;

// The whole file, or false when it cannot be read or is too long.
bool slurp(std::FILE* f, std::string* out) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        out->append(buf, n);
        if (out->size() > max_file) return false;
    }
    return !std::ferror(f);
}
} // namespace

texts_read read_keyed_texts(const char* path, std::initializer_list<const char*> keys,
                            std::map<std::string, std::string>* out) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return texts_read::cannot_open;
    std::string all;
    const bool whole = slurp(f, &all);
    std::fclose(f);
    if (!whole || all.find('\0') != std::string::npos) return texts_read::damaged;
    std::map<std::string, std::string> read;
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find('\n', at);
        if (end == std::string::npos) end = all.size();
        std::string s = all.substr(at, end - at);
        at = end + 1;
        if (!s.empty() && s.back() == '\r') s.pop_back();
        if (s.empty() || s[0] == '#') continue;
        const size_t eq = s.find('=');
        if (eq == std::string::npos) return texts_read::damaged;
        const std::string key = s.substr(0, eq), value = s.substr(eq + 1);
        bool known = false;
        for (const char* k : keys)
            known = known || key == k;
        if (!known || read.count(key) || value.size() > max_text) return texts_read::damaged;
        read[key] = value;
    }
    for (const char* k : keys)
        if (!read.count(k)) return texts_read::damaged;
    *out = std::move(read);
    return texts_read::ok;
}
