// The equation panel's switches: the time of one F1, F2 or F3 toggle (the
// overlays drawn again and the text panel with them) for every equation with its
// delivered record, headless, each the least of five runs of 20 toggles.
//
// usage: panel_bench [DATA_DIR] (the delivered data, build/data by default)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "base/globals.h"
#include "base/settings.h"
#include "catalogue/equation_catalogue.h"
#include "catalogue/models.h"
#include "integration/equation_records.h"
#include "investigation/analysis_panel.h"
#include "investigation/frame.h"
#include "investigation/frame_texts.h"
#include "investigation/view_texts.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "shell/layout.h"
#include "toolkit/fonts.h"
#include "toolkit/menus.h"

namespace {

// Seconds on the monotonic clock, which setting the system time does not move. Its zero is
// arbitrary, so only the difference of two readings means anything.
double now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Ends the program with status 2 at the first failed step, so no figures are printed for a panel
// that lacks its fonts, texts or records.
void must(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "panel_bench: %s failed\n", what);
        std::exit(2);
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : PHASELAB_DATA_DIR;
    // Returns a temporary string: the pointer from c_str() lasts only to the end of the full
    // expression that makes the call.
    auto data = [&](const char* name) { return (dir + "/" + name); };
    graphics_reset();
    reset_settings();
    must(LoadFont(data("8x8.fnt").c_str(), 0) == 0, "8x8.fnt");
    must(LoadFont(data("8x14lab.fnt").c_str(), 1) == 0, "8x14lab.fnt");
    must(Load_Menu(data("menu.dat").c_str(), data("menu_g.dat").c_str()) == 0, "menu.dat");
    must(LoadEqu(data("equation.dat").c_str(), data("equ_priv.dat").c_str()) == 0, "equation.dat");
    int arr_err[31] = {};
    define_investigation_windows(arr_err);
    define_help_strips();
    must(LoadFrameTexts(data("investigation.dat").c_str()) == 0, "investigation.dat");
    must(LoadViewTexts(data("view.dat").c_str()) == 0, "view.dat");
    must(LoadAnalysisTexts(data("analysis.dat").c_str()) == 0, "analysis.dat");
    must(read_origins(data("data_eq.dat").c_str(), 15) == 0, "data_eq.dat");
    dly = 0;
    constexpr int toggles = 20;
    const uint16_t keys[] = {KEY_F1, KEY_F2, KEY_F3};
    std::printf("Equation panel, ms per F1/F2/F3 toggle (least of five runs of %d)\n", toggles);
    std::printf("%4s %10s %10s %10s\n", "eq", "F1", "F2", "F3");
    for (int n = 1; n <= 15; ++n) {
        NumPrEq = n;
        NumFizPr = 1;
        // The first row with this equation number decides; without one NumFizPr stays 1.
        for (const KodTabl& row : SKT)
            if (row.n_equ == n) {
                NumFizPr = row.n_fiz;
                break;
            }
        std::printf("%4d", n);
        for (uint16_t key : keys) {
            // Larger than any real time, so the first run replaces it. Taking the least drops runs
            // slowed by other work on the machine.
            double best = 1e300;
            for (int run = 0; run < 5; ++run) {
                // Each run starts from an empty key queue, the equation's own record and a reset
                // panel, so nothing carries over from the run before.
                platform_clear_input();
                init_current_conditions(n - 1);
                analysis_reset();
                must(draw_investigation_windows() == 0, "the investigation windows");
                // Queued before the call, so that the panel finds its way out without anyone at
                // the keyboard.
                platform_queue_key(KEY_ESC);
                analysis_panel(); // the first opening draws everything once
                for (int k = 0; k < toggles; ++k)
                    platform_queue_key(key);
                platform_queue_key(KEY_ESC);
                // The clock starts with all 21 keys already queued, so no waiting for input is
                // timed.
                const double t0 = now();
                analysis_panel();
                best = std::min(best, now() - t0);
            }
            // The timed call also draws the panel once on opening, hence toggles + 1: a best of
            // 0.042 s gives 0.042 / 21 * 1e3 = 2.00 ms.
            std::printf(" %10.2f", best / (toggles + 1) * 1e3);
        }
        std::printf("\n");
    }
    NullMenu();
    NullFont();
    return 0;
}
