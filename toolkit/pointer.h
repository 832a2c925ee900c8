// Clicks and taps as keys. A press on a key of the shown help strip is that key;
// while a frame reads its menu (key_up, with a strip that takes Enter), a press on
// an item of the current menu marks it and chooses it as the arrows and Enter
// would; a reader declares further areas for as long as it reads (pointer_scope):
// elsewhere a press does nothing.
// Installs the platform's pointer handler and probe (platform/pointer.h).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/pointer.h"
#include "toolkit/menus.h"

using key_list = std::vector<uint16_t>;

// An area of the screen (pixels, inclusive) and the keys an event in it types.
// act appends the keys and returns true, or returns false when the area does not
// take the event (the areas declared before it get it then). act only decides:
// it draws nothing and changes nothing, so that the pointer's shape can ask it.
struct pointer_area {
    int x0, y0, x1, y1;
    std::function<bool(const PointerEvent&, key_list&)> act;
};

// The areas of one reader while the scope lives: those of the innermost scope
// alone take events (a reader called by another declares its own, none if need be).
class pointer_scope {
  public:
    explicit pointer_scope(std::vector<pointer_area> areas);
    ~pointer_scope();
    pointer_scope(const pointer_scope&) = delete;
    pointer_scope& operator=(const pointer_scope&) = delete;

  private:
    size_t depth_;
};

// An area over the whole screen in which a press types key ("any key" waits).
pointer_area pointer_anywhere(uint16_t key);

// The item of menu m (1..num_item) whose box holds pixel x, y; 0 for none.
int menu_item_at(const St_menu& m, int x, int y);
// Appends the keys that move the current menu's mark to item and choose it: the
// shorter way round with Left/Right when the shown strip takes them (menus
// laid out in rows), else Up/Down, then Enter.
void menu_choose_keys(int item, key_list& keys);
// The area of menu *menu (1..37, read at each event) for a frame with two menus:
// while the menu is not the current one, a press on its item types focus_key
// (which makes it current) and then the press once more.
pointer_area menu_focus_area(const int* menu, uint16_t focus_key);

// Whether a press on the current menu's item chooses it now: a frame reads its
// menu (menu_reading) with a strip that takes Enter.
bool menu_takes_clicks();
// While it lives, the current menu takes presses (key_up sets it).
class menu_reading {
  public:
    menu_reading();
    ~menu_reading();
    menu_reading(const menu_reading&) = delete;
    menu_reading& operator=(const menu_reading&) = delete;

  private:
    bool was_;
};

// Installs the handler and probe (start-up; tests that click).
void pointer_install();
