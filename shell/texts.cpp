// The texts of the current language: see texts.h.
#include "shell/texts.h"

#include "base/language.h"
#include "catalogue/element_texts.h"
#include "catalogue/equation_catalogue.h"
#include "investigation/analysis_panel.h"
#include "investigation/archive.h"
#include "investigation/frame_texts.h"
#include "investigation/task_panel.h"
#include "investigation/typed_field.h"
#include "investigation/view_texts.h"
#include "shell/layout.h"
#include "toolkit/layout_texts.h"
#include "toolkit/menus.h"
#include "toolkit/windows.h"

namespace {
// Set just before Load_Menu runs, so NullMenu is also called for menus whose load failed.
bool menus_loaded = false;
} // namespace

int load_language_texts(std::string* file) {
    // The name goes into *file before the loader runs, so a failing return needs no further work
    // to name its file.
    auto named = [&](const char* name) {
        *file = text_file_named(name);
        return text_file(name);
    };
    int r = LoadElMod(named("el_mod.dat").c_str());
    if (!r) r = LoadModEl(named("mod_el.dat").c_str());
    if (!r) {
        // LoadEqu reads two files at once: codes 48 to 50 blame equ_priv.dat, the others
        // equation.dat.
        const std::string models = text_file("equation.dat"), texts = text_file("equ_priv.dat");
        r = LoadEqu(models.c_str(), texts.c_str());
        *file = text_file_named(r >= 48 && r <= 50 ? "equ_priv.dat" : "equation.dat");
    }
    if (r) return r;
    // Old menus go only after the element, model and equation texts have loaded; an earlier
    // failure returns with them still in place.
    release_language_texts();
    menus_loaded = true;
    if ((r = Load_Menu(named("menu.dat").c_str(), "menu_g.dat"))) {
        // Load_Menu also reads the shared file; 24, 27 and codes ending in 039, such as 2039, name
        // it.
        if (r == 24 || r == 27 || r % 1000 == 39) *file = "menu_g.dat";
        return r;
    }
    UseNumberMenu();
    if ((r = LoadLayoutTexts(named("layout.dat").c_str()))) return r;
    if ((r = LoadAnalysisTexts(named("analysis.dat").c_str()))) return r;
    if ((r = LoadFrameTexts(named("investigation.dat").c_str()))) return r;
    if ((r = LoadArchiveTexts(named("archive.dat").c_str()))) return r;
    if ((r = LoadFieldTexts(named("fields.dat").c_str()))) return r;
    if ((r = LoadTaskTexts(named("task.dat").c_str()))) return r;
    return LoadViewTexts(named("view.dat").c_str());
}

int define_windows() {
    define_framed_windows();
    int arr_err[investigation_window_count] = {};
    define_investigation_windows(arr_err);
    // Code 3 for window 4 gives 304.
    for (int i = 0; i < investigation_window_count; ++i)
        if (arr_err[i]) return arr_err[i] * 100 + i;
    return 0;
}

void release_language_texts() {
    if (menus_loaded) NullMenu();
    menus_loaded = false;
}
