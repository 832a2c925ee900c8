// Typed values: see typed_field.h.
#include "investigation/typed_field.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "base/errors.h"
#include "investigation/plot_windows.h"
#include "platform/keyboard.h"
#include "toolkit/help.h"
#include "toolkit/pointer.h"
#include "toolkit/screen_text.h"
#include "toolkit/texts.h"

namespace {

struct Texts {
    std::string keys, keys_first, keys_last, refused_keys, not_number, out_of_range, to, off_plane;
} texts;

char strip_text[128]; // of strip_field, the help line of the field being typed
char refusal[192];    // of strip_field_refused
// Set by refuse_field and cleared by the next key in edit_field, so the reason stays readable
// while the field is opened again.
bool refused = false; // strip_field_refused is shown

// Only filters characters; a text such as "1e-" passes here and is turned down later by
// field_number.
bool field_char(unsigned char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == ',' || c == 'e' ||
           c == 'E';
}

void show_strip(field_keys keys) {
    const std::string& t = keys == field_keys::single  ? texts.keys
                           : keys == field_keys::first ? texts.keys_first
                                                       : texts.keys_last;
    std::snprintf(strip_text, sizeof strip_text, "%s", t.c_str());
    OutStHelp(strip_field);
}

} // namespace

int LoadFieldTexts(const char* name) {
    // Filled through the pointers in slot and copied to texts only on success, so a failed load
    // changes nothing.
    Texts t;
    const std::map<std::string, std::string*> slot = {
        {"keys", &t.keys},
        {"keys_first", &t.keys_first},
        {"keys_last", &t.keys_last},
        {"refused_keys", &t.refused_keys},
        {"not_number", &t.not_number},
        {"out_of_range", &t.out_of_range},
        {"to", &t.to},
        {"off_plane", &t.off_plane},
    };
    if (!read_named_texts(name, slot)) return err_field_texts;
    texts = t;
    // The keys of a field are read with get_che: the strips filter nothing.
    LoadStHelp(strip_field, strip_text, -1, -1, -1, 0, 14, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    LoadStHelp(strip_field_refused, refusal, -1, -1, -1, 0, 12, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    return 0;
}

// Narrower than field_char: "+", "e" and "E" are accepted inside a field but do not open one.
bool opens_field(int k) {
    const unsigned char c = k & 0xFF;
    return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ',';
}

// Edits f.text in place and does not clear it, so a refused value can be mended. Whichever key
// ends the field, Esc included, the text stays as typed, and checking or dropping it is left to
// the caller.
field_end edit_field(number_field& f, int first, field_keys keys) {
    const size_t room = size_t(std::max(1, field_chars(f.window, f.x)));
    pointer_scope typing({}); // the help line's keys only
    if (!refused) show_strip(keys);
    // A nonzero first is handled as if just typed, so the key that opened the field is not lost;
    // with 0 the loop waits for a key at once.
    for (int key = first;; key = 0) {
        display_field(f.window, f.x, f.y, f.text.c_str());
        set_screen_status(std::string(frame[f.window].header) + ": " + f.text + "_", true);
        if (key == 0) key = get_che();
        // Any key takes the refusal away, even one that does not change the text.
        if (refused) {
            refused = false;
            show_strip(keys);
        }
        const unsigned char c = key & 0xFF;
        if (c == CH_ENTER) return field_end::enter;
        if (c == CH_ESC) return field_end::esc;
        if (c == CH_TAB) return field_end::tab;
        if (c == CH_BACKSPACE) {
            if (!f.text.empty()) f.text.pop_back();
        } else if (field_char(c) && f.text.size() < room) {
            f.text += char(c);
        }
    }
}

bool field_number(const std::string& text, float* value) {
    std::string t = text;
    for (char& c : t)
        if (c == ',') c = '.';
    // Keeps out what strtod would accept by itself: leading blanks, "inf", "nan" and hexadecimal
    // numbers.
    if (t.empty() || t.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    char* end = nullptr;
    // strtod does not reset errno on success, so an old ERANGE would refuse a good number.
    errno = 0;
    const double v = std::strtod(t.c_str(), &end);
    // The whole text must be used: "1.5-2" stops after 1.5 and is refused. "1e400" overflows a
    // double, while "1e39" fits one but exceeds FLT_MAX, so the conversion to float below stays in
    // range.
    if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v) ||
        std::fabs(v) > FLT_MAX)
        return false;
    *value = float(v);
    return true;
}

void refuse_field(const std::string& why) {
    // Written before OutStHelp, since the strip shows this buffer; a reason too long for it is
    // cut.
    std::snprintf(refusal, sizeof refusal, "%s   %s", why.c_str(), texts.refused_keys.c_str());
    OutStHelp(strip_field_refused);
    refused = true;
}

std::string field_not_number(const std::string& text) {
    return texts.not_number + " " + text;
}

std::string field_out_of_range(float lo, float hi) {
    char b[96];
    // %g gives up to six significant digits without trailing zeros, so limits of -10 and 2.5
    // appear as "-10" and "2.5".
    std::snprintf(b, sizeof b, "%s %g %s %g", texts.out_of_range.c_str(), double(lo),
                  texts.to.c_str(), double(hi));
    return b;
}

std::string field_off_plane() {
    return texts.off_plane;
}
