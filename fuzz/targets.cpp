// Fuzz targets: see targets.h.
#include "fuzz/targets.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/globals.h"
#include "base/settings.h"
#include "catalogue/element_texts.h"
#include "catalogue/equation_catalogue.h"
#include "catalogue/models.h"
#include "fuzz/fuzz_support.h"
#include "integration/equation_records.h"
#include "investigation/analysis_panel.h"
#include "investigation/archive.h"
#include "investigation/link.h"
#include "investigation/row_records.h"
#include "investigation/task.h"
#include "investigation/task_panel.h"
#include "platform/platform.h"
#include "shell/layout.h"
#include "toolkit/fonts.h"
#include "toolkit/layout_texts.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/pictures.h"

// Font files: load into a slot, then draw every code with it.
int fuzz_font(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    fuzz_write("font.fnt", data, size);
    int r = LoadFont("font.fnt", 1);
    if (r == 0 && UseFont(1, 14) == 0) {
        std::string all;
        for (int c = 1; c < 256; ++c)
            all += char(c);
        OutTextxy(630, 20, all.c_str(), 0);
        OutTextxy(0, 349, all.c_str(), 3);
        OutForxy(5, 100, "#1012AB@");
    }
    NullFont();
    return r;
}

// Menus: load every menu, then draw and drive each one.
int fuzz_menu(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    fuzz_load_plain_fonts();
    auto [menus, pictures] = fuzz_split(data, size);
    fuzz_write("menu.dat", menus);
    fuzz_write("menu_g.dat", pictures);
    for (St_menu& m : stn_menu)
        m = St_menu{};
    int r = Load_Menu("menu.dat", "menu_g.dat");
    UseNumberMenu();
    for (int n = 1; n <= 37; ++n) {
        UseMenu(n);
        menu_out();
        NumMarkGo(1);
        NumMarkGo(-3);
        NumActiveGo(NumMarkGo(2000));
        NumMarkGo(1000);
        NumActiveGo(0);
    }
    NullMenu();
    return r;
}

// Element texts: load one file into both tables, then draw every combination.
int fuzz_element_texts(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    fuzz_load_plain_fonts();
    define_framed_windows();
    fuzz_write("el_mod.dat", data, size);
    int r = LoadElMod("el_mod.dat");
    LoadModEl("el_mod.dat");
    for (int el = 0; el <= 10; ++el)
        for (int tip = 0; tip <= 5; ++tip)
            for (int mod = 0; mod <= 4; ++mod)
                WriteModEl(el, tip, mod);
    return r;
}

// Models and catalogue entries: load, draw every entry, build and draw every model.
int fuzz_equation_catalogue(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    fuzz_load_plain_fonts();
    define_framed_windows();
    auto [models, entries] = fuzz_split(data, size);
    fuzz_write("equation.dat", models);
    fuzz_write("equ_priv.dat", entries);
    int r = LoadEqu("equation.dat", "equ_priv.dat");
    for (int n = -1; n <= 28; ++n)
        WriteEqu(n, n & 1 ? 33 : 39);
    for (int n = 1; n <= 6; ++n) {
        if (UseMo(n) != 0) continue;
        WriteMod();
        for (int item = 0; item <= 6; ++item)
            KorrMo(UseNumEl(item), 1, 3);
        WriteMod();
        UseNumEq(n);
    }
    return r;
}

// Code table: load, then look models up in it.
int fuzz_code_table(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    fuzz_write("kodtabl.dat", data, size);
    for (KodTabl& row : SKT)
        row = KodTabl{};
    int r = LoadKTab("kodtabl.dat");
    for (int n = 0; n <= 7; ++n)
        UseNumEq(n);
    return r;
}

// Equation records: read the fifteen, then make each the working record.
int fuzz_equation_records(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    fuzz_write("data_eq.dat", data, size);
    for (equation& e : origins)
        e = equation{};
    int r = origin_conditions(15);
    for (int n = 0; n < 15; ++n)
        init_current_conditions(n);
    return r;
}

// Row records: over a code table whose rows lead to every equation, with records
// that have every other parameter; then each row put over its record.
int fuzz_row_records(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    fuzz_write("row_eq.dat", data, size);
    for (int r = 0; r < KODTABL_ROWS; ++r)
        SKT[r] = KodTabl{1, {}, {}, {}, r % 15 + 1};
    for (equation& e : origins) {
        e = equation{};
        for (int k = 0; k < 7; k += 2)
            e.sign_param[k] = 1;
    }
    int r = row_conditions();
    for (int row = 0; row <= 34; ++row) {
        init_current_conditions(row >= 1 && row <= 33 ? SKT[row - 1].n_equ - 1 : 0);
        apply_row_record(row);
    }
    return r;
}

// Settings.
int fuzz_settings(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    fuzz_write("calc.dat", data, size);
    reset_settings();
    return read_calc("calc.dat");
}

// Graphics directory word: read into its 20-character buffer, which must end in a NUL.
int fuzz_bgi_way(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    fuzz_write("bgi_way.dat", data, size);
    char BgiName[20];
    int r = read_bgi_way("bgi_way.dat", BgiName);
    if (std::strlen(BgiName) > 19) std::abort();
    return r;
}

// Pictures: two loaded one after the other into the same slot (the second reuses
// or replaces the first one's buffer), each drawn; the second also into no slot.
int fuzz_pictures(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    auto [first, second] = fuzz_split(data, size);
    fuzz_write("first.get", first);
    fuzz_write("second.get", second);
    StartGraf();
    int r = LoadGraf(Gr7, "first.get", 7);
    OutGraf(Gr7, win_element_picture, 1, 1);
    LoadGraf(Gr7, "second.get", 7);
    OutGraf(Gr7, win_element_picture, 600, 300);
    LoadGraf(nullptr, "second.get", 5);
    NullGraf();
    return r;
}

// Key scripts: parse into the pending input.
int fuzz_key_script(const uint8_t* data, size_t size) {
    std::string error;
    bool ok =
        platform_load_script_text(std::string(reinterpret_cast<const char*>(data), size), &error);
    platform_clear_input();
    return ok ? 0 : 1;
}

// Saved experiments: listed and read from the working directory; one that reads
// must write back to the same text and is loaded into the investigation windows.
int fuzz_archive(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    fuzz_write("experiment.exp", data, size);
    archive_set_dir(".");
    for (int n = 0; n <= 16; ++n)
        archive_list(n);
    experiment e;
    if (!archive_read("experiment.exp", &e)) return 1;
    const std::string text = experiment_text(e);
    experiment again;
    if (!experiment_parse(text, &again) || experiment_text(again) != text) std::abort();
    fuzz_load_plain_fonts();
    int arr_err[31] = {};
    define_investigation_windows(arr_err);
    NumPrEq = e.equation;
    archive_apply(e);
    return 0;
}

// Texts of the equation panel: loaded, then its help strip and every text drawn.
int fuzz_analysis_texts(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    fuzz_load_plain_fonts();
    fuzz_write("analysis.dat", data, size);
    int r = LoadAnalysisTexts("analysis.dat");
    if (r == 0) {
        OutStHelp(22);
        for (const char* key : {"strip", "title", "integral_14a", "more"})
            OutTextxy(0, 100, analysis_text(key).c_str(), 0);
    }
    return r;
}

// Texts of the frames: loaded, then the windows and strips defined with them, every
// strip shown and every title line drawn.
int fuzz_layout_texts(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    fuzz_load_plain_fonts();
    fuzz_write("layout.dat", data, size);
    int r = LoadLayoutTexts("layout.dat");
    if (r == 0) {
        define_framed_windows();
        define_help_strips();
        for (int n = 0; n <= 20; ++n)
            OutStHelp(n);
        for (int n = 1; n <= 15; ++n) {
            int x;
            std::string text;
            if (title_line(n, &x, &text)) OutTextxy(x, 100, text.c_str(), 2);
        }
    }
    return r;
}

// A task file: parsed, checked against the (empty) records, its panel measured, and
// an answer of each kind checked for every question.
int fuzz_task(const uint8_t* data, size_t size) {
    task t;
    setup_error err;
    if (!task_parse(std::string_view(reinterpret_cast<const char*>(data), size), &t, &err))
        return 1;
    setup_check(&t.setup, &err);
    int need = 0;
    task_fits(t, &need);
    task_begin(t);
    for (size_t q = 0; q < t.questions.size(); ++q)
        for (const char* typed : {"1", "-2,5", "x", ""})
            task_check_answer(q, typed);
    task_end();
    return 0;
}

// A link's query: read and checked against the (empty) records; a task it names is
// looked for where none lies.
int fuzz_link(const uint8_t* data, size_t size) {
    fuzz_enter_workdir();
    link_target t;
    setup_error err;
    return link_parse(std::string_view(reinterpret_cast<const char*>(data), size), &t, &err) ? 0
                                                                                             : 1;
}
