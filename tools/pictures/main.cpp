// phaselab_pictures: draws every picture of the program with the platform's
// graphics layer and saves it in the stored-image layout.
//   phaselab_pictures OUTDIR          gr0.get, k1..k6.get, dem*.get, menu_g.dat
//   phaselab_pictures --sheet PREFIX  contact sheets PREFIX1.png, PREFIX2.png, ...
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "get_file.h"
#include "pictures.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "toolkit/drawing.h"

using namespace pic;

// Runs the picture lists in one of two ways: each picture alone at the screen's corner, read back
// and saved, or many side by side on sheets saved as PNG. Both go through draw_at, which sets the
// drawing box to the picture's place and afterwards restores the whole screen, so that labels and
// later drawing use screen coordinates. The platform and the graphics mode must be started before
// a picture is drawn, and main closes them again whether or not the writing succeeded.
static void draw_at(const Picture& p, int x, int y) {
    draw_box(x, y, p.w, p.h);
    p.draw();
    draw_box(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}

// The picture has to be drawn at 0, 0 because grab_picture reads from that corner. Empty bytes
// mean a size that cannot be stored and count as a failure, like a failed write.
static bool save(const Picture& p, const std::string& dir, std::vector<uint8_t>* bytes) {
    cleardevice();
    draw_at(p, 0, 0);
    *bytes = grab_picture(p.w, p.h);
    if (bytes->empty() || !write_file(dir + "/" + p.name, *bytes)) {
        std::fprintf(stderr, "phaselab_pictures: cannot write %s/%s\n", dir.c_str(),
                     p.name.c_str());
        return false;
    }
    return true;
}

static int write_all(const std::string& dir) {
    std::vector<uint8_t> bytes;
    // The first failure ends the run; files written before it stay in the directory.
    for (auto* list : {example_pictures, element_pictures})
        for (const Picture& p : list())
            if (!save(p, dir, &bytes)) return 1;
    // menu_g.dat: the item pictures back to back, all of one size.
    std::vector<uint8_t> menu;
    for (const Picture& p : menu_pictures()) {
        cleardevice();
        draw_at(p, 0, 0);
        std::vector<uint8_t> item = grab_picture(p.w, p.h);
        // Each item keeps the zero padding from grab_picture, so the step from one item to the
        // next is the full buffer size.
        menu.insert(menu.end(), item.begin(), item.end());
    }
    if (!write_file(dir + "/menu_g.dat", menu)) {
        std::fprintf(stderr, "phaselab_pictures: cannot write %s/menu_g.dat\n", dir.c_str());
        return 1;
    }
    return 0;
}

// Pictures side by side, each with its name below, as many screens as needed.
static int write_sheets(const std::string& prefix) {
    std::vector<Picture> all = example_pictures();
    for (auto& p : menu_pictures())
        all.push_back(p);
    for (auto& p : element_pictures())
        all.push_back(p);
    int page = 0, x = 2, y = 2, row_h = 0;
    // Saves the current screen under the next number, from 1 up, then clears it for the following
    // page.
    auto flush = [&]() {
        std::string path = prefix + std::to_string(++page) + ".png";
        if (!platform_snap(path.c_str())) {
            std::fprintf(stderr, "phaselab_pictures: cannot write %s\n", path.c_str());
            return false;
        }
        cleardevice();
        setfillstyle(FILL_SOLID, DARKGRAY);
        bar(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
        return true;
    };
    cleardevice();
    setfillstyle(FILL_SOLID, DARKGRAY);
    bar(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    for (const Picture& p : all) {
        // The row break comes before the page break because it moves y down, and the new y decides
        // whether the picture still fits.
        if (x + p.w > SCREEN_WIDTH) {
            x = 2;
            y += row_h + 12;
            row_h = 0;
        }
        if (y + p.h + 10 > SCREEN_HEIGHT) {
            if (!flush()) return 1;
            x = 2, y = 2, row_h = 0;
        }
        draw_at(p, x, y);
        draw_box(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        text(x, y + p.h + 2, p.name.c_str(), WHITE);
        x += p.w + 4;
        row_h = std::max(row_h, p.h);
    }
    // The last page is still only on the screen. It cannot be blank, since a picture is drawn
    // after every flush in the loop.
    return flush() ? 0 : 1;
}

int main(int argc, char** argv) {
    bool sheet = argc == 3 && std::strcmp(argv[1], "--sheet") == 0;
    if (argc != 2 && !sheet) {
        std::fprintf(stderr, "usage: phaselab_pictures OUTDIR | --sheet PREFIX\n");
        return 2;
    }
    PlatformOptions options;
    options.headless = true;
    std::string error;
    if (!platform_init(options, &error)) {
        std::fprintf(stderr, "phaselab_pictures: %s\n", error.c_str());
        return 1;
    }
    int driver = 0, mode = 1;
    initgraph(&driver, &mode, "");
    (void)graphresult();
    setgraphmode(1);
    int rc = sheet ? write_sheets(argv[2]) : write_all(argv[1]);
    closegraph();
    platform_shutdown();
    return rc;
}
