// Test helper: the screen boxes that windows and menus draw into, from the window
// table and the menu records.
#pragma once

#include <string>
#include <vector>

#include "toolkit/menus.h"
#include "toolkit/windows.h"

struct Rect {
    int x0, y0, x1, y1;
    bool overlaps(const Rect& o) const {
        return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
    }
    bool inside(const Rect& o) const {
        return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1;
    }
    bool holds(int x, int y) const { return x0 <= x && x <= x1 && y0 <= y && y <= y1; }
};

inline std::string show(const Rect& r) {
    return "(" + std::to_string(r.x0) + "," + std::to_string(r.y0) + ")-(" + std::to_string(r.x1) +
           "," + std::to_string(r.y1) + ")";
}

// The box a window fills on the screen.
inline Rect window_box(int n) {
    const window_frame& w = frame[n];
    return {w.startx, w.starty + 1, w.endx, w.endy + 1};
}

// Everything a menu draws: title box, background box and, per item, the bar or
// mark frame around it (the mark's thick line reaches one pixel further).
inline std::vector<Rect> menu_boxes(const St_menu& m) {
    std::vector<Rect> r{{m.xmin_name, m.ymin_name, m.xmax_name, m.ymax_name}};
    if (m.frame0 == 1) r.push_back({m.xmin0, m.ymin0, m.xmax0, m.ymax0});
    for (int k = 0; k < m.num_item; ++k) {
        int x = m.x_frame[k], y = m.y_frame[k];
        r.push_back({x - m.dx_mark - 2, y - m.dy_mark - 2, x + m.x_lenth + m.dx_mark + 2,
                     y + m.y_lenth + m.dy_mark + 2});
    }
    return r;
}
