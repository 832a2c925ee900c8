// Clicks and taps as keys: see pointer.h.
#include "toolkit/pointer.h"

#include <utility>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "toolkit/help.h"

namespace {

// Turns pointer events into key codes appended to a list. keys_of offers a press first to the help
// strip, then to the current menu if it is being read, and last to the areas of the innermost
// scope; drags and releases go only to the area that took the press. Handler and probe share this
// path, and the probing counter keeps a probe from changing the capture. Scopes form a stack and
// must end in the reverse order of their creation. Nothing arrives until pointer_install has
// registered both functions.
struct scope_areas {
    uint64_t serial; // which scope: one that follows at the same depth is another
    std::vector<pointer_area> areas;
};
std::vector<scope_areas> scopes; // innermost last
uint64_t scopes_made = 0;
bool reading_menu = false;
// The area of the innermost scope that took the last press: it takes the drags
// and the release that follow, wherever they are, while that scope lives.
struct capture {
    // Serials start at 1, so 0 matches no scope.
    uint64_t scope = 0;
    size_t area = 0;
    bool held = false;
} captured;
int probing = 0; // the shape of the pointer is asked for, no press made

bool inside(const pointer_area& a, int x, int y) {
    return x >= a.x0 && x <= a.x1 && y >= a.y0 && y <= a.y1;
}

// The keys of event e; true when something took it.
bool keys_of(const PointerEvent& e, key_list& keys) {
    // A new press ends the old capture even if the strip or the menu takes it, so later drags do
    // not reach an earlier area. A probe must leave a drag in progress alone.
    if (e.kind == pointer_kind::press && probing == 0) captured.held = false;
    if (e.kind == pointer_kind::press) {
        uint16_t word;
        if (help_key_at(e.x, e.y, &word)) {
            keys.push_back(word);
            return true;
        }
        if (menu_takes_clicks()) {
            if (int item = menu_item_at(*still, e.x, e.y)) {
                menu_choose_keys(item, keys);
                return true;
            }
        }
    }
    if (scopes.empty()) return false;
    const scope_areas& inner = scopes.back();
    const std::vector<pointer_area>& areas = inner.areas;
    if (e.kind == pointer_kind::drag || e.kind == pointer_kind::release) {
        // The stored index is valid only for the scope it came from, so the serial is compared
        // before it is used. While an inner scope is open the drag reaches nobody, but the capture
        // can resume once that scope ends.
        const bool held = captured.held && captured.scope == inner.serial;
        // The copy in held is taken first, so this release still reaches its area although the
        // capture ends here.
        if (e.kind == pointer_kind::release) captured.held = false;
        return held && areas[captured.area].act && areas[captured.area].act(e, keys);
    }
    for (size_t i = 0; i < areas.size(); ++i) {
        const pointer_area& a = areas[i];
        if (!inside(a, e.x, e.y) || !a.act || !a.act(e, keys)) continue;
        if (e.kind == pointer_kind::press && probing == 0) captured = {inner.serial, i, true};
        return true;
    }
    return false;
}

void handle(const PointerEvent& e, std::vector<uint16_t>* keys) {
    keys_of(e, *keys);
}

bool probe(int x, int y) {
    key_list keys;
    ++probing;
    // The keys go into a scratch list and are dropped. A place counts only if a press there would
    // type at least one key.
    const bool takes = keys_of(PointerEvent{pointer_kind::press, x, y, 0}, keys) && !keys.empty();
    --probing;
    return takes;
}

} // namespace

// depth_ takes the stack size before this scope's own entry is pushed, so the destructor can cut
// back to it.
pointer_scope::pointer_scope(std::vector<pointer_area> areas) : depth_(scopes.size()) {
    scopes.push_back({++scopes_made, std::move(areas)});
}

pointer_scope::~pointer_scope() {
    scopes.resize(depth_);
}

pointer_area pointer_anywhere(uint16_t key) {
    return {0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1,
            [key](const PointerEvent& e, key_list& keys) {
                if (e.kind != pointer_kind::press) return false;
                keys.push_back(key);
                return true;
            }};
}

int menu_item_at(const St_menu& m, int x, int y) {
    // The limit of 11 keeps the index within the frame arrays. Each box is widened by the mark
    // margins, so a press on the mark frame counts as well.
    for (int k = 1; k <= m.num_item && k <= 11; ++k) {
        const int left = m.x_frame[k - 1] - m.dx_mark, top = m.y_frame[k - 1] - m.dy_mark;
        const int right = m.x_frame[k - 1] + m.x_lenth + m.dx_mark;
        const int bottom = m.y_frame[k - 1] + m.y_lenth + m.dy_mark;
        if (x >= left && x <= right && y >= top && y <= bottom) return k;
    }
    return 0;
}

void menu_choose_keys(int item, key_list& keys) {
    const int n = still->num_item, mark = still->num_mark;
    if (item < 1 || item > n) return;
    // The mark wraps round (NumMarkGo); from no mark, forward reaches item 1 first.
    int forward = mark == 0 ? item : (item - mark + n) % n;
    int back = mark == 0 ? n - item + 1 : (mark - item + n) % n;
    const bool rows = strip_takes(SC_LEFT) && strip_takes(SC_RIGHT);
    const uint16_t ahead = rows ? KEY_RIGHT : KEY_DOWN, behind = rows ? KEY_LEFT : KEY_UP;
    if (forward <= back)
        keys.insert(keys.end(), size_t(forward), ahead);
    else
        keys.insert(keys.end(), size_t(back), behind);
    keys.push_back(KEY_ENTER);
}

// The returned area keeps the pointer, not the number, so the int must outlive the area.
pointer_area menu_focus_area(const int* menu, uint16_t focus_key) {
    return {0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1,
            [menu, focus_key](const PointerEvent& e, key_list& keys) {
                if (e.kind != pointer_kind::press || *menu < 1 || *menu > 37) return false;
                const St_menu& m = stn_menu[*menu - 1];
                // The current menu is left out, since its items are handled in keys_of.
                if (&m == still || !menu_item_at(m, e.x, e.y)) return false;
                keys.push_back(focus_key);
                keys.push_back(KEY_POINTER_AGAIN);
                return true;
            }};
}

bool menu_takes_clicks() {
    // still is read only after the first two conditions hold.
    return reading_menu && strip_takes(CH_ENTER) && still->num_item > 0;
}

// Saving the earlier value lets readers nest: when an inner one ends, the outer one still takes
// clicks.
menu_reading::menu_reading() : was_(reading_menu) {
    reading_menu = true;
}

menu_reading::~menu_reading() {
    reading_menu = was_;
}

void pointer_install() {
    set_pointer_handler(handle);
    set_pointer_probe(probe);
}
