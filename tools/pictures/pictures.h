// The pictures the program shows, as drawing code: the main-menu picture, one
// picture per physical example (and its small copy for the example menu), one
// per element, type and mode. Sizes follow the windows they are drawn into.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct Picture {
    std::string name;           // file name in the data folder
    int w, h;                   // size in pixels
    std::function<void()> draw; // draws into the box set with draw_box(.., w, h)
};

// gr0.get fills window 44 inside its outer frame; k<n>.get window 40 likewise;
// dem pictures stay clear of the thick frames drawn round window 45.
constexpr int GR0_W = 274, GR0_H = 301;
constexpr int EXAMPLE_W = 318, EXAMPLE_H = 124;
constexpr int ELEMENT_W = 168, ELEMENT_H = 118;
// Items of the example menu, stored one after another in menu_g.dat.
constexpr int MENU_ITEM_W = 180, MENU_ITEM_H = 80;

std::vector<Picture> example_pictures(); // gr0, k1..k6
std::vector<Picture> menu_pictures();    // the six menu items, in item order
std::vector<Picture> element_pictures(); // dem<element><type><mode>

// Draws example e (1..6) scaled into a w x h box.
void draw_example(int e, int w, int h);
