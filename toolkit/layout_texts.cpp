// Texts of the frames: see frame_texts.h.
#include "toolkit/layout_texts.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "base/errors.h"
#include "toolkit/text_tables.h"

namespace {

// Keeps the frames' texts in one map and serves them by key. LoadLayoutTexts fills a local map,
// checks its title lines and only then replaces the shared one, so a failed load changes nothing.
// Until a load succeeds, layout_text gives an empty string and title_line false.
const char* const keys[] = {
    "strip_error",
    "strip_menu",
    "strip_leave",
    "strip_examples",
    "strip_model",
    "strip_no_model",
    "strip_element_frame",
    "strip_parameters",
    "strip_slider",
    "strip_start_point",
    "strip_no_example",
    "strip_run",
    "strip_region",
    "strip_running",
    "strip_window_exceeded",
    "strip_model_incomplete",
    "strip_no_step",
    "strip_out_of_range",
    "label_model",
    "label_reduced",
    "title_1",
    "title_2",
    "title_3",
    "title_4",
    "title_5",
    "title_6",
    "title_7",
    "title_8",
    "title_9",
    "title_10",
    "title_11",
    "title_12",
    "title_13",
    "title_14",
    "title_15",
};
constexpr size_t max_text = 100;

std::map<std::string, std::string> texts;

// "x text" with x a whole number 0..639: x and the text.
bool split_title(const std::string& s, int* x, std::string* text) {
    const size_t blank = s.find(' ');
    // One to three characters must stand before the first blank, so v stays below 1000 and cannot
    // overflow: "12 Text" gives x = 12, while " Text" and "1000 Text" are refused.
    if (blank == 0 || blank == std::string::npos || blank > 3) return false;
    int v = 0;
    for (size_t i = 0; i < blank; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    // The outputs are written only past this test, so a refused line leaves them untouched.
    if (v > 639) return false;
    *x = v;
    *text = s.substr(blank + 1);
    return true;
}

} // namespace

int LoadLayoutTexts(const char* path) {
    auto known = [](const std::string& key) {
        for (const char* k : keys)
            if (key == k) return true;
        return false;
    };
    std::map<std::string, std::string> read;
    switch (read_text_table(path, known, std::vector<const char*>(std::begin(keys), std::end(keys)),
                            max_text, &read)) {
    case text_table_read::cannot_open:
        return err_layout_open;
    case text_table_read::damaged:
        return err_layout_damaged;
    case text_table_read::ok:
        break;
    }
    for (int n = 1; n <= 15; ++n) {
        int x;
        std::string t;
        // A missing title becomes an empty string through operator[]; having no blank, it is
        // refused as damaged.
        if (!split_title(read["title_" + std::to_string(n)], &x, &t)) return err_layout_damaged;
    }
    // References that layout_text returned from the old map are invalid after this.
    texts = std::move(read);
    return 0;
}

const std::string& layout_text(const char* key) {
    // Static, because a reference to it is returned for a missing key.
    static const std::string empty;
    auto it = texts.find(key);
    return it == texts.end() ? empty : it->second;
}

bool title_line(int n, int* x, std::string* text) {
    return split_title(layout_text(("title_" + std::to_string(n)).c_str()), x, text);
}
