// Start-up and frame loop: see startup.h. The command line chooses the backend
// and the data directory; then the start-up sequence loads every resource in a
// fixed order, the first failure ending the program with its code, and the frame
// loop runs until the main menu is left. Every way out releases what was loaded.
#include "shell/startup.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "base/errors.h"
#include "base/globals.h"
#include "base/language.h"
#include "base/settings.h"
#include "catalogue/element_texts.h"
#include "catalogue/equation_catalogue.h"
#include "catalogue/models.h"
#include "integration/equation_records.h"
#include "integration/trace.h"
#include "investigation/analysis_panel.h"
#include "investigation/archive.h"
#include "investigation/frame.h"
#include "investigation/link.h"
#include "investigation/task_panel.h"
#include "investigation/worksheet.h"
#include "analysis/phase_analysis.h"
#include "investigation/row_records.h"
#include "platform/charset.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "screens/element_browser.h"
#include "screens/examples.h"
#include "screens/laws.h"
#include "screens/model_building.h"
#include "screens/title.h"
#include "shell/data_dir.h"
#include "shell/layout.h"
#include "shell/texts.h"
#include "toolkit/fonts.h"
#include "toolkit/layout_texts.h"
#include "toolkit/frames.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/pictures.h"
#include "toolkit/pointer.h"
#include "toolkit/screen_text.h"

namespace {

// ---- Command line -------------------------------------------------------

const char* const usage =
    "Usage: phaselab [OPTION]...\n"
    "\n"
    "Options:\n"
    "  --headless       no window; keys come from the key script\n"
    "  --script FILE    read keys from FILE (- for standard input)\n"
    "  --scale N        window scale factor, 1 to 8 (default 2)\n"
    "  --trace FILE     write every plotted trajectory point to FILE (CSV)\n"
    "  --data DIR       data directory (else $PHASELAB_DATA, or searched)\n"
    "  --equation N     investigate reduced equation N (1 to 15) directly\n"
    "  --archive DIR    keep saved experiments in DIR\n"
    "  --lang LANG      language of the texts: ru or en (else the locale)\n"
    "  --analyse N      equilibria of equation N as CSV, no window\n"
    "  --task FILE      open the task of FILE (a phaselab-task file)\n"
    "  --link QUERY     open the experiment a link of the page describes\n"
    "  --picture-scale N  the archive's PNG enlarged N times, 1 to 8 (default 2)\n"
    "  --help           show this text\n"
    "  --version        show the version\n";

const char* const licence_notice =
    "Copyright (C) 2026 The phaselab developers\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

struct Options {
    PlatformOptions platform;
    std::string trace, data, archive, task, link;
    std::string task_path; // the task file made absolute before the data directory is entered
    bool has_link = false;
    int equation = 0; // 0: the title and the frame loop
    int picture_scale = picture_scale_default;
    int analyse = 0; // 0: no --analyse
    bool lang_given = false;
    language lang = language::ru;
};

// Parses a whole decimal number in [lo, hi].
bool parse_int(const std::string& s, int lo, int hi, int* out) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || errno || *end || v < lo || v > hi) return false;
    *out = int(v);
    return true;
}

// Returns -1 to go on, otherwise the exit status (after --help, --version or an error).
int parse_options(int argc, char** argv, Options* o) {
    auto bad = [](const std::string& msg) {
        std::fprintf(stderr, "phaselab: %s\n%s", msg.c_str(), usage);
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i], value;
        bool has_value = false;
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            has_value = true;
        }
        auto take = [&](std::string* out) {
            if (!has_value) {
                if (i + 1 >= argc) return false;
                value = argv[++i];
            }
            *out = value;
            return true;
        };
        std::string v;
        if (arg == "--help" && !has_value) {
            std::fputs(usage, stdout);
            return 0;
        } else if (arg == "--version" && !has_value) {
            std::printf("phaselab %s\n%s", PHASELAB_VERSION, licence_notice);
            return 0;
        } else if (arg == "--headless" && !has_value) {
            o->platform.headless = true;
        } else if (arg == "--script") {
            if (!take(&o->platform.script) || o->platform.script.empty())
                return bad("--script needs a file name");
        } else if (arg == "--trace") {
            if (!take(&o->trace) || o->trace.empty()) return bad("--trace needs a file name");
        } else if (arg == "--data") {
            if (!take(&o->data) || o->data.empty()) return bad("--data needs a directory");
        } else if (arg == "--archive") {
            if (!take(&o->archive) || o->archive.empty()) return bad("--archive needs a directory");
        } else if (arg == "--scale") {
            if (!take(&v) || !parse_int(v, 1, 8, &o->platform.scale))
                return bad("--scale needs a whole number from 1 to 8");
        } else if (arg == "--equation") {
            if (!take(&v) || !parse_int(v, 1, 15, &o->equation))
                return bad("--equation needs a number from 1 to 15");
        } else if (arg == "--task") {
            if (!take(&o->task) || o->task.empty()) return bad("--task needs a file name");
        } else if (arg == "--link") {
            if (!take(&o->link)) return bad("--link needs the query of a link");
            o->has_link = true;
        } else if (arg == "--picture-scale") {
            if (!take(&v) || !parse_int(v, 1, picture_scale_max, &o->picture_scale))
                return bad("--picture-scale needs a whole number from 1 to 8");
        } else if (arg == "--lang") {
            if (!take(&v))
                return bad("--lang needs a language: " + std::string(languages_provided()));
            if (!parse_language(v, &o->lang))
                return bad("--lang: no language \"" + v + "\"; provided: " + languages_provided());
            o->lang_given = true;
        } else if (arg == "--analyse") {
            if (!take(&v) || !parse_int(v, 1, 15, &o->analyse))
                return bad("--analyse needs a number from 1 to 15");
        } else {
            return bad("unknown option " + std::string(argv[i]));
        }
    }
    if ((!o->task.empty()) + o->has_link + (o->equation != 0) > 1)
        return bad("--task, --link and --equation exclude each other");
    return -1;
}

// ---- Resources and the orderly end ---------------------------------------

struct Loaded {
    bool fonts = false, pictures = false;
} loaded;

// Releases everything loaded so far, in the order fonts, menus, pictures, GW,
// graphics.
void release_all() {
    if (loaded.fonts) NullFont();
    release_language_texts();
    if (loaded.pictures) NullGraf();
    std::free(GW);
    GW = nullptr;
    closegraph();
    loaded = Loaded{};
}

// The data directory in use; empty when none was found.
DataDir data;

// Start-up failures: the code on the console and a line on what is wrong and
// where (file is the data file being read), one key, status 1.
int startup_failed(int code, const std::string& file = "") {
    const auto T = in_language;
    std::string detail = startup_failure_text(code, file);
    if (!file.empty()) {
        if (!data.dir.empty()) {
            detail += T(" (data directory ", " (каталог данных ") + printable(data.dir) + ")";
        } else {
            detail +=
                T(": no data directory found (looked in", ": каталог данных не найден (искали в");
            for (size_t i = 0; i < data.looked.size(); ++i)
                detail += (i ? ", " : " ") + printable(data.looked[i]);
            detail += T("; PHASELAB_DATA not set)", "; PHASELAB_DATA не задана)");
        }
    }
    Error(code, detail);
    return 1;
}

// The title page's language key: the texts of the other language, with their windows
// and strips. When that set cannot be used the language stays as it was (its texts
// loaded again) and note says why (code page 866, for the page; the whole message
// goes to standard error). False only when neither set can be loaded any more.
bool switch_language(std::string* note) {
    const language was = current_language;
    current_language = was == language::ru ? language::en : language::ru;
    std::string file;
    int r = load_language_texts(&file);
    note->clear();
    if (r) {
        const std::string why = startup_failure_text(r, file);
        std::fprintf(stderr, "phaselab: %s\n", why.c_str());
        Cp866Error err;
        if (!cp866_encode(why, *note, &err)) *note = "Error number: " + std::to_string(r);
        current_language = was;
        if (load_language_texts(&file)) return false;
    }
    define_windows();
    define_help_strips();
    return true;
}

// The main menu's choice cannot be carried out: the help line emptied first.
void refuse_choice(int strip) {
    NulStHelp();
    refuse(strip);
}

void frame_loop() {
    int j = 0;
    while (!quitting()) {
        int i = Kadr0();
        // Tested after the call: after a failed frame the main menu shows once more.
        if (i <= 0 || j != 0) break;
        switch (i) {
        case 1:
            j = Kadr1();
            UseMo(NumFizPr);
            break;
        case 2:
            j = Kadr2();
            break;
        case 3:
            j = Kadr3();
            break;
        case 4:
            if (NumFizPr == 0) {
                refuse_choice(strip_no_example);
                j = 0;
            } else {
                j = Kadr4();
            }
            break;
        case 5:
            if (NumPrEq == 0) {
                refuse_choice(strip_no_model);
                j = 0;
            } else {
                j = Kadr5();
            }
            break;
        default:
            j = 1;
            cleardevice();
            Errorg(err_menu_choice);
            break;
        }
    }
}

// "FILE:LINE: reason" of a task or link that cannot be opened.
std::string where(const std::string& file, const setup_error& err) {
    return file + (err.line ? ":" + std::to_string(err.line) : "") + ": " + err.reason;
}

// The start-up sequence, then the title and the frame loop (or the direct
// investigation of one equation, a task or a link). Returns the exit status.
int run(const Options& o) {
    // Step 1: NameGr4 is a constant table (base/globals.cpp).
    // Step 2: the graphics directory. This layer needs no driver files; an
    // empty file leaves the name empty.
    char BgiName[20];
    if (data.dir.empty()) return startup_failed(err_bgi_way, "bgi_way.dat");
    if (int r = read_bgi_way("bgi_way.dat", BgiName)) return startup_failed(r, "bgi_way.dat");
    // Step 3: settings; a missing file keeps the defaults.
    read_calc("calc.dat");
    // Step 4: the fonts; a failure releases nothing.
    if (int r = LoadFont("8x8.fnt", 0)) return startup_failed(r, "8x8.fnt");
    if (int r = LoadFont("8x14lab.fnt", 1)) return startup_failed(r, "8x14lab.fnt");
    loaded.fonts = true;
    // Steps 5 and 6: the texts of the language (catalogue, menus, frames), then the
    // code table.
    std::string file;
    int r = load_language_texts(&file);
    if (!r) r = LoadKTab((file = "kodtabl.dat").c_str());
    if (r) {
        release_all();
        return startup_failed(r, file);
    }
    // Steps 7 and 8: the windows; the first refused investigation window is
    // reported with its number.
    if ((r = define_windows())) {
        release_all();
        return startup_failed(r);
    }
    // Step 9: help strips.
    define_help_strips();
    // Step 10: the equation records. Without them no investigation could run,
    // so a failure ends the start-up like the loaders before it.
    if ((r = origin_conditions(15))) {
        release_all();
        return startup_failed(r, "data_eq.dat");
    }
    // The rows' own regions and parameters (an optional file).
    if ((r = row_conditions())) {
        release_all();
        return startup_failed(r, "row_eq.dat");
    }
    // A task is checked before the window opens: a bad one ends the program with 2.
    // A link that cannot be opened leads to the title page, which says so.
    task given_task;
    if (!o.task.empty()) {
        setup_error err;
        if (!task_load(o.task_path, &given_task, &err)) {
            release_all();
            std::fprintf(stderr, "phaselab: %s\n", where(o.task, err).c_str());
            return 2;
        }
    }
    link_target link;
    bool link_opens = false;
    if (o.has_link) {
        setup_error err;
        link_opens = link_parse(o.link, &link, &err);
        if (!link_opens)
            std::fprintf(stderr, "phaselab: the link cannot be opened: %s\n", err.reason.c_str());
    }
    // Step 11: the main-menu picture (a missing file is no error).
    StartGraf();
    loaded.pictures = true;
    if ((r = LoadGraf(Gr0, "gr0.get", 0))) {
        release_all();
        return startup_failed(r, "gr0.get");
    }
    // Step 12: the screen-save buffer, its size formed in 16 bits.
    uint16_t NBGW = uint16_t(2 * uint16_t(uint16_t((DXGW / 16 + 1) * 4 * DYGW) + 2));
    GW = static_cast<unsigned char*>(std::malloc(NBGW));
    if (!GW) {
        loaded.pictures = false;
        release_all();
        return startup_failed(err_screen_buffer);
    }
    // Step 13: graphics; a failure prints the library's message, no key wait.
    int igr = 0, jgr = 0;
    initgraph(&igr, &jgr, BgiName);
    if (int gerr = graphresult()) {
        console_printf("%s%s\n", current_language == language::en ? "Error: " : "Ошибка : ",
                       grapherrormsg(gerr));
        closegraph();
        return 1;
    }
    // Step 14.
    jgr = 1;
    setgraphmode(jgr);
    pxmax = getmaxx();
    pymax = 350;
    pointer_install();
    screen_text_install();
    NumFizPr = 1;
    UseMenu(2);
    UseMo(1);
    if (!o.task.empty()) {
        investigate_task(given_task);
    } else if (link_opens && link.is_task) {
        investigate_task(link.t);
    } else if (link_opens) {
        // After the linked experiment the program goes on from the main menu.
        investigate_setup(link.setup);
        UseMo(NumFizPr);
        frame_loop();
    } else if (o.equation) {
        investigate_equation_directly(o.equation);
    } else {
        // Steps 15 and 16, then the frame loop. The title page's language key
        // changes the language for the session; a link that did not open says so there.
        std::string note = o.has_link ? task_text("link_bad") : ""; // code page 866
        while (Titl(note)) {
            if (!switch_language(&note)) {
                release_all();
                return 1;
            }
        }
        NumFizPr = 1;
        UseMenu(2);
        UseMo(1);
        frame_loop();
    }
    release_all();
    return 0;
}

// --analyse: the record's parameters and region, the CSV on standard output.
int analyse_equation(int n, const std::string& option) {
    const DataDir d = find_data_dir(option);
    if (!d.dir.empty() && chdir(d.dir.c_str()) != 0) {
        std::fprintf(stderr, "phaselab: cannot enter the data directory %s: %s\n",
                     printable(d.dir).c_str(), std::strerror(errno));
        return 2;
    }
    if (int r = origin_conditions(15)) {
        std::fprintf(stderr, "phaselab: Error number: %d\n", r);
        return 1;
    }
    init_current_conditions(n - 1);
    print_analysis(n, stdout);
    return 0;
}

} // namespace

int phaselab_main(int argc, char** argv) {
    Options o;
    if (int status = parse_options(argc, argv, &o); status >= 0) return status;
    if (o.analyse) return analyse_equation(o.analyse, o.data);
    current_language = o.lang_given ? o.lang : language_of_locale();
    std::string error;
    if (!platform_init(o.platform, &error)) {
        std::fprintf(stderr, "phaselab: %s\n", error.c_str());
        return 2;
    }
    if (!o.trace.empty() && !trace_open(o.trace.c_str())) {
        std::fprintf(stderr, "phaselab: cannot write the trace file %s: %s\n", o.trace.c_str(),
                     trace_error());
        return 2;
    }
    // The task file, and the archive's directory from the option or the environment,
    // taken relative to the directory the program was started in.
    if (!o.task.empty()) o.task_path = std::filesystem::absolute(o.task).string();
    set_picture_scale(o.picture_scale);
    const std::string archive = o.archive.empty() ? archive_default_dir() : o.archive;
    if (!archive.empty()) archive_set_dir(std::filesystem::absolute(archive).string());
    // Data files are opened by their bare names in the data directory; script,
    // trace and snapshot paths are already resolved against the start directory.
    data = find_data_dir(o.data);
    if (!data.dir.empty() && chdir(data.dir.c_str()) != 0) {
        std::fprintf(stderr, "phaselab: cannot enter the data directory %s%s%s: %s\n",
                     printable(data.dir).c_str(), data.named_by.empty() ? "" : " given by ",
                     data.named_by.c_str(), std::strerror(errno));
        return 2;
    }
    int status = run(o);
    // Closed window, quit in a key script, used-up script, signal: every frame
    // has returned; the orderly end from whatever state the program was in.
    if (quitting()) {
        release_all();
        status = 0;
    }
    if (!trace_close()) {
        std::fprintf(stderr, "phaselab: cannot write the trace file %s: %s\n", o.trace.c_str(),
                     trace_error());
        status = 2;
    }
    platform_shutdown();
    return status;
}
