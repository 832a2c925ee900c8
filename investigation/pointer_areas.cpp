// The investigation's windows as pointer areas: see pointer_areas.h.
#include "investigation/pointer_areas.h"

#include <utility>

#include "integration/equation_records.h"
#include "toolkit/windows.h"

namespace {

// A press (where holds) types the keys of type.
std::function<bool(const PointerEvent&, key_list&)> press_types(key_maker type,
                                                                bool (*where)(int, int)) {
    // A null where accepts a press at any position. Both tests come before type runs, so a refused
    // event leaves out as it was.
    return [type = std::move(type), where](const PointerEvent& e, key_list& out) {
        if (e.kind != pointer_kind::press || (where && !where(e.x, e.y))) return false;
        type(out);
        return true;
    };
}

} // namespace

pointer_area window_area(int win, std::function<bool(const PointerEvent&, key_list&)> act) {
    const window_frame& w = frame[win];
    // The box lies one row below the frame's numbers: starty 10 and endy 20 give rows 11 to 21.
    // parameter_at shifts its rows the same way, so the two must change together.
    return {w.startx, w.starty + 1, w.endx, w.endy + 1, std::move(act)};
}

pointer_area press_area(int win, key_maker type) {
    return window_area(win, press_types(std::move(type), nullptr));
}

int parameter_at(int x, int y) {
    for (int i = 0; i < 7; ++i) {
        const window_frame& w = frame[win_param_a + i];
        if (origin.sign_param[i] != 0 && x >= w.startx && x <= w.endx && y >= w.starty + 1 &&
            y <= w.endy + 1)
            return i;
    }
    return -1;
}

pointer_area parameters_area(key_maker type) {
    const window_frame &a = frame[win_param_a], &g = frame[win_param_g];
    // The single box spans from the first field to the last, so parameter_at is asked again at the
    // press: a gap or an absent parameter types nothing.
    return {a.startx, a.starty + 1, a.endx, g.endy + 1,
            press_types(std::move(type), [](int x, int y) { return parameter_at(x, y) >= 0; })};
}

key_maker keys_of(key_list keys) {
    return [keys = std::move(keys)](key_list& out) {
        out.insert(out.end(), keys.begin(), keys.end());
    };
}
