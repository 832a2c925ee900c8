// Named texts: see texts.h.
#include "toolkit/texts.h"

#include <fstream>
#include <sstream>

// Loads the whole file, parses it into a local map and writes through the slot pointers only at
// the end, so a failure at any line leaves the caller's strings as they were.
bool read_named_texts(const char* name, const std::map<std::string, std::string*>& slots,
                      size_t max_len) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    if (text.find('\0') != std::string::npos) return false;
    std::map<std::string, std::string> read;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t blank = line.find(' ');
        const std::string key = line.substr(0, blank);
        if (!slots.count(key) || read.count(key)) return false;
        // A key without a blank has an empty text; of two blanks the second belongs to the text.
        std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (value.size() > max_len) return false;
        read[key] = value;
    }
    // Keys read are all known and differ, so equal counts mean none is missing.
    if (read.size() != slots.size()) return false;
    for (const auto& [key, slot] : slots)
        *slot = read[key];
    return true;
}
