// Files of named texts: see texts.h.
#include "base/texts.h"

#include <fstream>

// Collects the texts in a temporary map and fills the slots only after the whole file passes, so a
// failed read changes no target.
bool read_named_texts(const char* name, const std::map<std::string, std::string*>& slots,
                      size_t max_len) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    std::map<std::string, std::string> read;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t blank = line.find(' ');
        const std::string key = line.substr(0, blank);
        if (!slots.count(key) || read.count(key)) return false;
        // Only the first blank separates; further ones belong to the text, and a key alone gives
        // an empty text.
        std::string text = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (text.size() > max_len) return false;
        read[key] = text;
    }
    // Keys read are distinct and known, so equal sizes mean none is missing.
    if (read.size() != slots.size()) return false;
    for (const auto& [key, text] : read)
        *slots.at(key) = text;
    return true;
}
