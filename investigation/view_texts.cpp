// Texts of the second view: see view_texts.h.
#include "investigation/view_texts.h"

#include <algorithm>
#include <map>

#include "base/errors.h"
#include "platform/keyboard.h"
#include "toolkit/fonts.h"
#include "toolkit/help.h"
#include "toolkit/texts.h"

namespace {
// Loads a fixed set of named strings, hands them out by key and draws strings wrapped into 8-pixel
// cells. A load fills a local map first and replaces this shared one only on success, so a damaged
// file leaves the earlier texts in use. Lookups read the shared map, so loading has to come first;
// drawing takes its string from the caller and does not touch the map.
std::map<std::string, std::string> texts;
} // namespace

int LoadViewTexts(const char* path) {
    std::map<std::string, std::string> read;
    // Each slot points at a value inside read; map nodes stay put while further keys are inserted,
    // so the pointers remain valid.
    std::map<std::string, std::string*> slots;
    for (const char* key :
         {"strip",       "kinetic_1",   "potential_1",   "kinetic_2",     "potential_2",
          "kinetic_3",   "potential_3", "kinetic_4",     "potential_4",   "kinetic_5",
          "potential_5", "loss_none",   "loss_dry",      "loss_viscous",  "loss_dry_viscous",
          "loss_pivot",  "loss_belt",   "loss_resistor", "loss_active",   "loss_damper",
          "total",       "energy_plot", "no_energy_14",  "integral_plot", "no_energy_15",
          "prey",        "predators",   "belt_carried",  "belt_sliding",  "no_drawing"})
        slots[key] = &read[key];
    if (!read_named_texts(path, slots)) return err_view_texts;
    texts = std::move(read);
    // The action menu's keys: Up, Down, Enter, Esc and F2 (its scan code; F2 comes as 0 first).
    LoadStHelp(strip_investigation, texts["strip"].c_str(), -1, -1, -1, 0, 14, 5, SC_UP, SC_DOWN,
               CH_ENTER, CH_ESC, SC_F2, 0, 0, 0);
    return 0;
}

const std::string& view_text(const char* key) {
    static const std::string empty;
    // find, unlike operator[], adds no entry for an unknown key.
    auto it = texts.find(key);
    return it == texts.end() ? empty : it->second;
}

int draw_view_text(int x, int y_top, int width, const std::string& s, int colour) {
    const size_t per_line = size_t(width > 8 ? width / 8 : 1);
    UseFont(0, colour);
    int rows = 0;
    size_t at = 0;
    while (at < s.size()) {
        while (at < s.size() && s[at] == ' ')
            ++at;
        if (at >= s.size()) break;
        size_t n = std::min(per_line, s.size() - at);
        // If the line would end inside a word, it is shortened to the last blank: "alpha beta" at
        // 7 per line gives "alpha", then "beta". A word longer than the line has no such blank and
        // is cut.
        if (at + n < s.size() && s[at + n] != ' ') {
            const size_t blank = s.rfind(' ', at + n);
            if (blank != std::string::npos && blank > at) n = blank - at;
        }
        const std::string line = s.substr(at, n);
        OutTextxy(x, y_top + 10 * rows + 9, line.c_str(), 0);
        at += n;
        ++rows;
    }
    return rows;
}
