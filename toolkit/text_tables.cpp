// Key=text files: see text_tables.h.
#include "toolkit/text_tables.h"

#include <cstdio>

#include <sys/stat.h>

// Parses a key=text file line by line into a local map and moves that map into the caller's only
// after the last check, so an earlier table survives a failed read. A bad line ends the loop
// through the damaged flag; missing required keys can only be found once the whole file has been
// read.
text_table_read read_text_table(const char* path,
                                const std::function<bool(const std::string&)>& known,
                                const std::vector<const char*>& required, size_t max_text,
                                std::map<std::string, std::string>* out) {
    // A directory or a device is no text file: not opened.
    std::FILE* f = std::fopen(path, "rb");
    struct stat st;
    // The check runs on the open handle, so it concerns the very file that is read below.
    if (f && (::fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode))) {
        std::fclose(f);
        f = nullptr;
    }
    if (!f) return text_table_read::cannot_open;
    std::map<std::string, std::string> read;
    bool damaged = false;
    std::string s;
    // The test on c comes after a line is handled, so a last line without a line feed still
    // counts.
    for (int c = 0; c != EOF && !damaged;) {
        s.clear();
        while ((c = std::fgetc(f)) != EOF && c != '\n') {
            s += char(c);
            // A line that never ends is damage, not a reason to fill the memory.
            if (s.size() > max_text + 1000) {
                damaged = true;
                break;
            }
        }
        if (!s.empty() && s.back() == '\r') s.pop_back();
        if (damaged || s.empty() || s[0] == '#') continue;
        // The first "=" splits the line: "a=b=c" gives key "a" and text "b=c".
        const size_t eq = s.find('=');
        if (eq == std::string::npos) {
            damaged = true;
            break;
        }
        const std::string key = s.substr(0, eq), value = s.substr(eq + 1);
        if (!known(key) || read.count(key) || value.size() > max_text ||
            value.find('\0') != std::string::npos)
            damaged = true;
        read[key] = value;
    }
    std::fclose(f);
    for (const char* k : required)
        if (!read.count(k)) damaged = true;
    if (damaged) return text_table_read::damaged;
    *out = std::move(read);
    return text_table_read::ok;
}
