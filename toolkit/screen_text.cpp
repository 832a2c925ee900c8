// The screen in words: see screen_text.h.
#include "toolkit/screen_text.h"

#include <cstdio>
#include <utility>

#include "platform/keyboard.h"
#include "platform/screen_text.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/pointer.h"

namespace {

// Collects what callers last set (title, keys, status) and joins it with the current menu and help
// strip into one description whenever describe is called. The setters only store; describe reads
// their values later, once screen_text_install has registered it. A status is tied to the help
// strip shown at the time it was set, so it drops out of the description by itself when another
// strip takes over.
const char* title = nullptr;
std::vector<ScreenKey> frame_keys;
std::string status;
bool status_digits = false;
const StHelp* status_strip = nullptr; // the strip shown when the status was set

bool arrow(uint16_t w) {
    return w == KEY_UP || w == KEY_DOWN || w == KEY_LEFT || w == KEY_RIGHT;
}

void describe(ScreenText* out) {
    if (title) out->title = title;
    if (menu_takes_clicks() && still->name) {
        out->menu = still->name;
        // The mark counts from 1, so mark 3 reads item[2].
        const int k = still->num_mark;
        if (k >= 1 && k <= still->num_item) {
            if (still->type_item == 0 && still->item[k - 1]) {
                out->item = still->item[k - 1];
            } else { // a picture: its place
                char place[16];
                std::snprintf(place, sizeof place, "%d / %d", k, still->num_item);
                out->item = place;
            }
        }
    }
    out->keys = frame_keys;
    // Everything below needs a shown strip, the status included.
    if (!strip_shown() || !sss->text) return;
    // A status set while no strip was shown holds nullptr here and so never matches.
    if (status_strip == sss) {
        out->status = status;
        out->digits = status_digits;
    }
    out->help = sss->text;
    // Labels are cut from this copy; first and last both belong to the key, so 3 and 5 give three
    // characters.
    const std::string text = sss->text;
    // The arrows have keys of their own beside the picture.
    for (const help_key& k : help_keys(sss->text))
        if (!arrow(k.word))
            out->keys.push_back(
                {text.substr(size_t(k.first), size_t(k.last - k.first + 1)), k.word});
}

} // namespace

void set_frame_title(const char* text) {
    title = text;
}

const char* frame_title() {
    return title;
}

void set_frame_keys(std::vector<ScreenKey> keys) {
    frame_keys = std::move(keys);
}

void set_screen_status(const std::string& text, bool digits) {
    status = text;
    status_digits = digits;
    status_strip = strip_shown() ? sss : nullptr;
}

void screen_text_install() {
    set_screen_describer(describe);
}
