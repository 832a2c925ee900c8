// Help strips and the key filter: see help.h.
#include "toolkit/help.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/errors.h"
#include "base/globals.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "toolkit/fonts.h"
#include "toolkit/pointer.h"

StHelp StH[30];
StHelp* sss = &StH[0];

namespace {

bool shown = false; // a strip is on the screen

// The strip's left column and bottom row.
void place(const StHelp& s, int* px, int* py) {
    if (s.Xmin == -1 || s.Ymin == -1) {
        *px = 0;
        *py = pymax - 1;
    } else {
        *px = s.Xmin;
        *py = s.Ymin + 1;
    }
}

// Fills the strip's rectangle, sized with the current font, in its background colour.
void place_and_fill(const StHelp& s, int* px, int* py) {
    int x, y;
    place(s, &x, &y);
    int w = s.lenth_text_pic == -1 ? pxmax : s.lenth_text_pic;
    setfillstyle(FILL_SOLID, s.cf);
    bar(x, y - y_font - 2, x + w, y);
    *px = x;
    *py = y;
}

// Extra pixels between the cells of the strip's text at column x: one, unless the
// text would then run off the screen (beyond 71 characters): the cells side by side.
int spacing(const StHelp& s, int x, int cell_width) {
    int n_chars = s.text ? int(std::strlen(s.text)) : 0;
    return x + n_chars * (cell_width + 1) > pxmax + 1 ? 0 : 1;
}

// ---- The keys a help text names -----------------------------------------

struct key_name {
    const char* name;
    uint16_t word;
};

const key_name key_names[] = {
    {"ENTER", KEY_ENTER}, {"ESC", KEY_ESC},   {"F1", KEY_F1},
    {"F2", KEY_F2},       {"F3", KEY_F3},     {"F4", KEY_F4},
    {"F5", KEY_F5},       {"F6", KEY_F6},     {"F7", KEY_F7},
    {"F8", KEY_F8},       {"F9", KEY_F9},     {"F10", KEY_F10},
    {"DEL", KEY_DEL},     {"INS", KEY_INS},   {"BACKSPACE", KEY_BACKSPACE},
    {"TAB", KEY_TAB},     {"HOME", KEY_HOME}, {"END", KEY_END},
    {"PGUP", KEY_PGUP},   {"PGDN", KEY_PGDN}, {"SPACE", KEY_SPACE},
};

// The pictograms of the program's fonts: Up and Down in one glyph, Left and Right
// in one glyph, Up, Down.
constexpr unsigned char PICT_UP_DOWN = 0xF9, PICT_UP = 0xFA, PICT_DOWN = 0xFB,
                        PICT_LEFT_RIGHT = 0xFE;

bool is_pictogram(unsigned char c) {
    return c == PICT_UP_DOWN || c == PICT_UP || c == PICT_DOWN || c == PICT_LEFT_RIGHT;
}

// Letters of a word: Latin letters and digits, and the Cyrillic letters of code page 866.
bool word_char(unsigned char c) {
    return std::isalnum(c) || (c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xF7);
}

// The word t[i, j) in capitals.
std::string upper_word(const std::string& t, size_t i, size_t j) {
    std::string w;
    for (size_t k = i; k < j; ++k)
        w += char(std::toupper(static_cast<unsigned char>(t[k])));
    return w;
}

// The key word of a key name ("Enter", "PgUp", "F4"); 0 when w names none.
uint16_t named_key(const std::string& w) {
    for (const key_name& n : key_names)
        if (w == n.name) return n.word;
    return 0;
}

size_t skip_blanks(const std::string& t, size_t i) {
    while (i < t.size() && t[i] == ' ')
        ++i;
    return i;
}

size_t word_end(const std::string& t, size_t i) {
    while (i < t.size() && word_char(static_cast<unsigned char>(t[i])))
        ++i;
    return i;
}

// Whether a dash follows position i, blanks allowed before it.
bool dash_after(const std::string& t, size_t i) {
    i = skip_blanks(t, i);
    return i < t.size() && t[i] == '-';
}

// Whether a key name with its dash begins at i ("F4-", "ESC -").
bool named_key_with_dash(const std::string& t, size_t i) {
    size_t e = word_end(t, i);
    return e > i && named_key(upper_word(t, i, e)) && dash_after(t, e);
}

// The end of the label that starts at i: before two blanks, a comma, the next
// key with its dash or a pictogram, or at the end of the text.
size_t label_end(const std::string& t, size_t i) {
    size_t j = i;
    while (j < t.size()) {
        const unsigned char c = static_cast<unsigned char>(t[j]);
        if (c == ',' || is_pictogram(c) || (c == ' ' && j + 1 < t.size() && t[j + 1] == ' ')) break;
        if (j > i && t[j - 1] == ' ' && named_key_with_dash(t, j)) break;
        ++j;
    }
    while (j > i && t[j - 1] == ' ')
        --j;
    return j;
}

// Position of the label after a dash that follows i (blanks allowed round the dash).
size_t label_start(const std::string& t, size_t i) {
    return skip_blanks(t, skip_blanks(t, i) + 1);
}

} // namespace

std::vector<help_key> help_keys(const char* text) {
    std::vector<help_key> keys;
    if (text == nullptr) return keys;
    const std::string t = text;
    bool ctrl = false; // "CTRL" stood right before the key
    // After a key without a label: where a list of keys sharing the label of its
    // last one goes on ("HOME, END, PgUp, PgDn -Смещение"); npos otherwise.
    size_t list_from = std::string::npos;
    auto in_list = [&](size_t i) {
        if (list_from == std::string::npos) return false;
        for (size_t k = list_from; k < i; ++k)
            if (!std::strchr(" ,_/", t[k])) return false;
        return true;
    };
    for (size_t i = 0; i < t.size();) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        const int at = int(i);
        const bool listed = in_list(i);
        if (c == PICT_UP_DOWN || c == PICT_LEFT_RIGHT) {
            // Two keys in one glyph, one in each half; a label is theirs together.
            const bool vertical = c == PICT_UP_DOWN;
            keys.push_back({at, at, 1, vertical ? KEY_UP : ctrl ? KEY_CTRL_LEFT : KEY_LEFT, ""});
            keys.push_back({at, at, 2,
                            vertical ? KEY_DOWN
                            : ctrl   ? KEY_CTRL_RIGHT
                                     : KEY_RIGHT,
                            ""});
            ctrl = false;
            const bool labelled = dash_after(t, i + 1);
            i = labelled ? label_end(t, label_start(t, i + 1)) : i + 1;
            list_from = labelled ? std::string::npos : i;
            continue;
        }
        uint16_t word = 0;
        size_t end = i + 1;
        if (c == PICT_UP || c == PICT_DOWN) {
            word = c == PICT_UP ? KEY_UP : KEY_DOWN;
        } else if (word_char(c) && (i == 0 || !word_char(static_cast<unsigned char>(t[i - 1])))) {
            end = word_end(t, i);
            const std::string w = upper_word(t, i, end);
            if (w == "CTRL") { // the key right after it with Ctrl: "CTRL■", "CTRL ■"
                ctrl = true;
                i = skip_blanks(t, end);
                continue;
            }
            word = named_key(w);
            if (word == 0 && end == i + 1 && dash_after(t, end)) word = char_key_word(c); // "Y-Да"
        }
        ctrl = false;
        if (word == 0) {
            if (!std::strchr(" ,_/", t[i])) list_from = std::string::npos;
            i = end;
            continue;
        }
        help_key k{at, int(end) - 1, 0, word, ""};
        list_from = end;
        if (dash_after(t, end)) {
            const size_t from = label_start(t, end), to = label_end(t, from);
            // A key of a list leaves the label to the last one.
            if (!listed) {
                k.label = t.substr(from, to - from);
                if (to > from) k.last = int(to) - 1;
            }
            end = std::max(end, to);
            list_from = std::string::npos;
        }
        keys.push_back(k);
        i = end;
    }
    return keys;
}

bool help_key_at(int x, int y, uint16_t* word) {
    if (!shown || sss->text == nullptr || X_Font[1] <= 0) return false;
    int x0, y0;
    place(*sss, &x0, &y0);
    if (y < y0 - Y_Font[1] - 2 || y > y0 || x < x0) return false;
    const int step = X_Font[1] + spacing(*sss, x0, X_Font[1]);
    const int cell = (x - x0) / step, half = (x - x0) % step < step / 2 ? 1 : 2;
    for (const help_key& k : help_keys(sss->text)) {
        if (cell < k.first || cell > k.last || (k.half != 0 && k.half != half)) continue;
        *word = k.word;
        return true;
    }
    return false;
}

bool strip_takes(int code) {
    const int k = sss->k > 8 ? 8 : sss->k;
    for (int i = 0; i < k; ++i)
        if (sss->cod[i] == code) return true;
    return false;
}

bool strip_shown() {
    return shown;
}

void LoadStHelp(int n, const char* t, int x, int y, int len, int cfp, int ctp, int k, int c0,
                int c1, int c2, int c3, int c4, int c5, int c6, int c7) {
    if (n < 0 || n > 29) {
        Error(err_help_strip);
        return;
    }
    StHelp& s = StH[n];
    s.text = t;
    s.Xmin = x;
    s.Ymin = y;
    s.lenth_text_pic = len;
    s.cf = cfp;
    s.c = ctp;
    s.k = k;
    const int codes[8] = {c0, c1, c2, c3, c4, c5, c6, c7};
    for (int i = 0; i < 8; ++i)
        s.cod[i] = codes[i];
    sss = &StH[0];
}

void OutStHelp(int n) {
    int x, y;
    place_and_fill(*sss, &x, &y);
    // A strip never defined has no text and no keys; the error strip stands for it.
    if (n < 0 || n > 29 || StH[n].text == nullptr) n = 0;
    sss = &StH[n];
    UseFont(1, sss->c);
    place_and_fill(*sss, &x, &y);
    OutTextxy(x, y, sss->text, spacing(*sss, x, x_font));
    shown = true;
}

void NulStHelp() {
    sss = &StH[0];
    shown = false;
}

int key_up() {
    // An extended key arrives as 0 and then its scan code; each code is filtered
    // on its own. A strip listing no key (never defined by start-up) takes any key
    // rather than waiting for ever; a count above 8 looks at the 8 codes there are.
    // The scan code of KEY_POINTER passes too: only an area its reader declared types it.
    int k = sss->k > 8 ? 8 : sss->k;
    menu_reading reading; // a click on the current menu's item chooses it
    for (bool after_zero = false;;) {
        int code = getch();
        if (k <= 0 || quitting() || (after_zero && code == SC_POINTER)) return code;
        after_zero = code == 0;
        for (int i = 0; i < k; ++i)
            if (code == sss->cod[i]) return code;
    }
}

void OutStHelpUntilEsc(int n) {
    OutStHelp(n);
    while (key_up() != CH_ESC) {
    }
}
