// The archive of the investigation frame: see archive.h.
#include "investigation/archive.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

#include "base/errors.h"
#include "base/globals.h"
#include "base/settings.h"
#include "integration/energy.h"
#include "integration/equation_records.h"
#include "integration/run_log.h"
#include "investigation/frame.h"
#include "investigation/analysis_panel.h"
#include "investigation/overlays.h"
#include "investigation/plot_windows.h"
#include "investigation/plotting.h"
#include "investigation/start_point.h"
#include "investigation/setup.h"
#include "investigation/task.h"
#include "investigation/task_panel.h"
#include "investigation/time_view.h"
#include "investigation/worksheet.h"
#include "platform/charset.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "toolkit/fonts.h"
#include "toolkit/help.h"
#include "toolkit/pointer.h"
#include "toolkit/texts.h"

namespace {

// The texts of "archive.dat", by key.
struct Texts {
    std::string title, keys, comment_keys, ask_delete, ask_delete_damaged, prompt, empty, damaged,
        save_failed, no_access, disk_full, write_error, load_damaged, delete_failed, go_on,
        overlay_damaged, overlay_other, overlay_full, overlay_twice, caption_equation,
        caption_model, caption_region, caption_task, date, date_short;
    std::string example[6]; // short names of the examples 1..6, for the model column
    csv_words csv;          // the CSV's comment words (code page 866 until written out)
} texts;

char message[256]; // text of strip 28, composed when shown

// The list window over the lower part of the screen (rows 226 to 332).
constexpr int X0 = 6, Y0 = 226, X1 = 633, Y1 = 332;
constexpr int ROWS = 5;   // rows of the list
constexpr int PITCH = 16; // pixels per row
constexpr int TEXT_X = X0 + 8;
constexpr int damaged_mark = 4; // red, under white letters

int row_base(int i) { // base line of list row i (the title row is -1)
    return Y0 + 18 + PITCH * (i + 1);
}

// ---- Screen under the window ---------------------------------------------

std::vector<unsigned char> under;

void save_under() {
    under.assign(imagesize(X0, Y0, X1, Y1 + 1), 0);
    getimage(X0, Y0, X1, Y1 + 1, under.data());
}

void restore_under() {
    if (!under.empty()) putimage(X0, Y0, under.data(), COPY_PUT);
}

// ---- Drawing --------------------------------------------------------------

void text_at(int x, int y, const std::string& s, int colour) {
    UseFont(1, colour);
    OutTextxy(x, y, s.c_str(), 0);
}

void draw_frame() {
    setfillstyle(FILL_SOLID, 1);
    bar(X0, Y0 + 1, X1, Y1 + 1);
    setlinestyle(LINE_SOLID, 0, LINE_THIN);
    setcolor(14);
    rectangle(X0, Y0 + 1, X1, Y1 + 1);
    rectangle(X0 + 2, Y0 + 3, X1 - 2, Y1 - 1);
}

void clear_row(int i, int colour) {
    setfillstyle(FILL_SOLID, colour);
    bar(X0 + 4, row_base(i) - 16, X1 - 4, row_base(i) - 1);
}

void draw_title_row(int mark, int count) {
    clear_row(-1, 1);
    text_at(TEXT_X, row_base(-1), texts.title + " " + std::to_string(NumPrEq), 14);
    if (count > 0) {
        std::string pos = std::to_string(mark + 1) + "/" + std::to_string(count);
        text_at(X1 - 8 - 8 * int(pos.size()), row_base(-1), pos, 14);
    }
}

// The model column of an entry ("Маятник, 12"), empty without a model.
std::string model_text(const archive_entry& e) {
    if (e.model < 1 || e.example < 1 || e.example > 6) return "";
    return texts.example[e.example - 1] + ", " + std::to_string(e.model);
}

void draw_list(const std::vector<archive_entry>& list, int mark, int top) {
    draw_frame();
    draw_title_row(mark, int(list.size()));
    if (list.empty()) {
        text_at(TEXT_X, row_base(0), texts.empty, 7);
        return;
    }
    // The model column when an entry of the list has a model.
    const bool models = std::any_of(list.begin(), list.end(),
                                    [](const archive_entry& e) { return !model_text(e).empty(); });
    for (int i = 0; i < ROWS && top + i < int(list.size()); ++i) {
        const archive_entry& e = list[size_t(top + i)];
        // The mark is cyan, a damaged entry's red: light red on blue, white on the red mark.
        const bool marked = top + i == mark;
        if (marked) clear_row(i, e.damaged ? damaged_mark : 3);
        std::string line = archive_row_text(e, models).substr(0, size_t((X1 - 16 - TEXT_X) / 8));
        text_at(TEXT_X, row_base(i), line, e.damaged && !marked ? 12 : 15);
    }
    // More above or below: arrows of the built-in font at the right.
    settextjustify(JUSTIFY_LEFT, JUSTIFY_TOP);
    setcolor(14);
    if (top > 0) outtextxy(X1 - 14, row_base(0) - 12, "\x18");
    if (top + ROWS < int(list.size())) outtextxy(X1 - 14, row_base(ROWS - 1) - 12, "\x19");
}

// Shows a message on the help line until a key.
void tell(const std::string& what) {
    std::snprintf(message, sizeof message, "%s   %s", what.c_str(), texts.go_on.c_str());
    OutStHelp(strip_archive_message);
    pointer_scope any({pointer_anywhere(KEY_SPACE)}); // any key, and any click
    get_che();
}

// ---- Keys -----------------------------------------------------------------

// The comment typed on the title row (Enter; may be empty); false after Esc,
// which cancels the save.
bool read_comment(std::string* comment) {
    OutStHelp(strip_archive_comment);
    pointer_scope keys_only({}); // the help line's keys
    std::string& c = *comment;
    c.clear();
    for (;;) {
        clear_row(-1, 1);
        text_at(TEXT_X, row_base(-1), texts.prompt + " " + c + "_", 15);
        const int k = get_che();
        const unsigned char ch = k & 0xFF;
        if (ch == CH_ENTER) return true;
        if (ch == CH_ESC) return false;
        if (ch == CH_BACKSPACE) {
            if (!c.empty()) c.pop_back();
        } else if (ch && comment_char(ch) && c.size() < archive_comment_max) {
            c += char(ch);
        }
    }
}

// A damaged entry is deleted alone; the strip says so.
bool ask_delete(bool damaged) {
    std::snprintf(message, sizeof message, "%s",
                  (damaged ? texts.ask_delete_damaged : texts.ask_delete).c_str());
    OutStHelp(strip_archive_delete);
    pointer_scope keys_only({}); // the help line's Y and N
    for (;;) {
        const unsigned char ch = get_che() & 0xFF;
        // Y and N, and the Cyrillic Д (yes) and Н (no).
        if (ch == 'Y' || ch == 'y' || ch == 0x84 || ch == 0xA4) return true;
        if (ch == 'N' || ch == 'n' || ch == 0x8D || ch == 0xAD || ch == CH_ESC) return false;
    }
}

std::string now_stamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Characters of a caption line: the PNG's (the screen's width in the 8-pixel font, a
// margin each side) and the SVG's.
constexpr int picture_caption_width = 78, portrait_caption_width = 110;

caption_words caption_words_of_texts() {
    caption_words w{texts.caption_equation, texts.caption_model, texts.caption_region,
                    texts.caption_task,     texts.date,          {}};
    for (int i = 0; i < 6; ++i)
        w.example[i] = texts.example[i];
    return w;
}

// Saves the current experiment; the screen under the list is what the PNG shows.
// Returns the new file's name, empty when the save failed (and was told).
std::string save(const std::string& comment) {
    experiment e = archive_current(now_stamp(), comment);
    restore_under();
    OutStHelp(task_menu_strip());
    std::string name;
    save_pictures pictures;
    const caption_words words = caption_words_of_texts();
    save_result r = save_result::write_error;
    if (captioned_png(caption_lines(e, words, picture_caption_width), &pictures.png)) {
        pictures.svg = portrait_of(e, true);
        for (const std::string& line : caption_lines(e, words, portrait_caption_width))
            pictures.svg.caption.push_back(cp866_decode(line));
        r = archive_save(e, &name, &pictures);
    }
    if (r == save_result::ok) return name;
    const std::string& why = r == save_result::no_access   ? texts.no_access
                             : r == save_result::disk_full ? texts.disk_full
                                                           : texts.write_error;
    tell(texts.save_failed + " " + why);
    return "";
}

int index_of(const std::vector<archive_entry>& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return int(i);
    return 0;
}

// Draws the stored runs again as the key loop drew them, without the delay.
void replay(const experiment& e) {
    const unsigned saved_dly = dly;
    dly = 0;
    deact_bar_cursor(win_phase);
    for (const logged_run& run : e.runs) {
        if (run.axes_drawn) {
            window_x_mid_line(win_phase);
            window_y_mid_line(win_phase);
        }
        // The run's start, with the marks of the time plots (cleared below).
        start_mark_at(run.mark_x, run.mark_y);
        window_bar_cursor(win_phase);
        window_cross_cursor(win_phase);
        // Each run as it was drawn; one of a file that does not say how, in the view
        // now (a line is not joined to the last run).
        if (!run.points.empty()) {
            const logged_point& p0 = run.points.front();
            if (run.colour >= 0)
                plot_run_again(p0.x, p0.y, run.colour, run.joined);
            else
                plot_run_begin(p0.x, p0.y);
        }
        for (const logged_point& p : run.points)
            display_faza_window(win_phase, p.x, p.y);
    }
    // The time plots show the last sweep of the last run, as it ended.
    window_23_24();
    const logged_run* last = nullptr;
    for (const logged_run& run : e.runs)
        if (!run.points.empty()) last = &run;
    if (last) {
        const float TT = origin.TT;
        const float q = last->points.back().t / TT;
        const int k = std::fabs(q) < 2.0e9f ? int(q) : 0;
        display_char_extrem(win_yt_time, 70, 7, k * TT, (k + 1) * TT);
        display_ver_extrem(win_xt_time, 7, 50, (k + 1) * TT, k * TT);
        // The account starts at the first point kept (the start unless the cap dropped it).
        const logged_point& first = last->points.front();
        time_view_run_begin(last->eq, energy_begin(last->eq, first.x, first.y), first.x, first.y);
        for (const logged_point& p : last->points) {
            if (!(std::fabs(p.t / TT) < 2.0e9f) || int(p.t / TT) != k) continue;
            const float rest = p.t - k * TT;
            time_view_point(p.t, rest, p.x, p.y);
        }
    }
    dly = saved_dly;
}

bool time_plots_replayed = false;

// Overlays the marked experiment on the phase window, or says why it cannot.
void overlay_marked(const archive_entry& entry) {
    experiment e;
    if (entry.damaged || !archive_read(entry.name, &e)) {
        tell(texts.overlay_damaged);
        return;
    }
    switch (overlay_add(entry.name, e, texts.date_short)) {
    case overlay_result::added:
        break;
    case overlay_result::other_equation:
        tell(texts.overlay_other);
        break;
    case overlay_result::full:
        tell(texts.overlay_full);
        break;
    case overlay_result::twice:
        tell(texts.overlay_twice);
        break;
    }
}

// Why e cannot be loaded in the investigation under way (a key of "task.dat"), or null.
const char* load_refusal(const experiment& e) {
    const task* t = task_current();
    if (!t) return e.task.empty() ? nullptr : "task_experiment";
    return e.task == t->title ? nullptr : "other_task";
}

} // namespace

std::string archive_row_text(const archive_entry& e, bool model_column) {
    std::string line = stamp_text(e.stamp, texts.date) + "  ";
    if (e.damaged) {
        // The name as the directory has it: bytes other than printable ASCII as '?'.
        std::string name = e.name;
        for (char& c : name)
            if (c < 0x20 || c > 0x7E) c = '?';
        return line + texts.damaged + " " + name;
    }
    if (model_column) {
        std::string model = model_text(e);
        model.resize(std::max<size_t>(model.size(), 12), ' ');
        line += model + " ";
    }
    return line + e.comment;
}

int LoadArchiveTexts(const char* name) {
    Texts t;
    const std::map<std::string, std::string*> slot = {
        {"title", &t.title},
        {"keys", &t.keys},
        {"comment_keys", &t.comment_keys},
        {"ask_delete", &t.ask_delete},
        {"ask_delete_damaged", &t.ask_delete_damaged},
        {"prompt", &t.prompt},
        {"empty", &t.empty},
        {"damaged", &t.damaged},
        {"save_failed", &t.save_failed},
        {"no_access", &t.no_access},
        {"disk_full", &t.disk_full},
        {"write_error", &t.write_error},
        {"load_damaged", &t.load_damaged},
        {"delete_failed", &t.delete_failed},
        {"go_on", &t.go_on},
        {"overlay_damaged", &t.overlay_damaged},
        {"overlay_other", &t.overlay_other},
        {"overlay_full", &t.overlay_full},
        {"overlay_twice", &t.overlay_twice},
        {"caption_equation", &t.caption_equation},
        {"caption_model", &t.caption_model},
        {"caption_region", &t.caption_region},
        {"caption_task", &t.caption_task},
        {"date", &t.date},
        {"date_short", &t.date_short},
        {"example_1", &t.example[0]},
        {"example_2", &t.example[1]},
        {"example_3", &t.example[2]},
        {"example_4", &t.example[3]},
        {"example_5", &t.example[4]},
        {"example_6", &t.example[5]},
        {"csv_experiment", &t.csv.experiment},
        {"csv_equation", &t.csv.equation},
        {"csv_example", &t.csv.example},
        {"csv_saved", &t.csv.saved},
        {"csv_comment", &t.csv.comment},
        {"csv_parameters", &t.csv.parameters},
        {"csv_region", &t.csv.region},
        {"csv_start", &t.csv.start},
        {"csv_task", &t.csv.task},
        {"csv_answer", &t.csv.answer},
        {"csv_right", &t.csv.right},
        {"csv_wrong", &t.csv.wrong},
        {"csv_none", &t.csv.none},
        {"csv_attempts", &t.csv.attempts},
    };
    if (!read_named_texts(name, slot)) return err_archive_texts;
    texts = t;
    csv_words csv = t.csv;
    for (std::string* w : {&csv.experiment, &csv.equation, &csv.example, &csv.saved, &csv.comment,
                           &csv.parameters, &csv.region, &csv.start, &csv.task, &csv.answer,
                           &csv.right, &csv.wrong, &csv.none, &csv.attempts})
        *w = cp866_decode(*w);
    archive_set_csv_words(csv);
    LoadStHelp(strip_archive_list, texts.keys.c_str(), -1, -1, -1, 0, 14, 1, 0, 0, 0, 0, 0, 0, 0,
               0);
    LoadStHelp(strip_archive_comment, texts.comment_keys.c_str(), -1, -1, -1, 0, 14, 1, 0, 0, 0, 0,
               0, 0, 0, 0);
    LoadStHelp(strip_archive_delete, message, -1, -1, -1, 0, 14, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    LoadStHelp(strip_archive_message, message, -1, -1, -1, 0, 14, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    return 0;
}

experiment archive_current(const std::string& saved, const std::string& comment) {
    experiment e;
    e.equation = NumPrEq;
    e.example = NumFizPr >= 0 && NumFizPr <= 6 ? NumFizPr : 0;
    e.model = investigated_model_row();
    e.saved = saved;
    e.comment = comment.substr(0, archive_comment_max);
    e.minX = origin.minX, e.maxX = origin.maxX, e.minY = origin.minY, e.maxY = origin.maxY;
    e.TT = origin.TT;
    e.delta_x = delta_x, e.delta_y = delta_y, e.delta_t = delta_t;
    for (int k = 0; k < 7; ++k) {
        e.sign_param[k] = origin.sign_param[k];
        e.minimum_param[k] = origin.minimum_param[k];
        e.maximum_param[k] = origin.maximum_param[k];
        e.current_param[k] = origin.current_param[k];
    }
    e.currentX = origin.currentX, e.currentY = origin.currentY;
    e.cursorx = frame[win_phase].cursorx, e.cursory = frame[win_phase].cursory;
    e.has_view = true;
    e.view = get_plot_view();
    e.has_time_windows = true;
    e.model_view = time_view_choice() == time_view::model;
    e.name_x = origin.nameX[0], e.name_y = origin.nameY[0];
    // A task's hidden values never reach the experiment.
    if (const task* t = task_current()) {
        e.task = t->title;
        for (int k = 0; k < 7; ++k) {
            if (!param_hidden(k)) continue;
            e.hidden[k] = true;
            e.minimum_param[k] = e.maximum_param[k] = e.current_param[k] = 0;
        }
        for (const task_answer& a : task_answers())
            e.answers.push_back(saved_answer{a.attempts, a.solved, a.last});
    }
    e.runs = run_log_runs();
    return e;
}

void archive_apply(const experiment& e) {
    origin.minX = e.minX, origin.maxX = e.maxX, origin.minY = e.minY, origin.maxY = e.maxY;
    origin.TT = e.TT;
    delta_x = e.delta_x, delta_y = e.delta_y, delta_t = e.delta_t;
    for (int k = 0; k < 7; ++k) {
        origin.sign_param[k] = e.sign_param[k];
        // A hidden parameter keeps the task's value (archive_loads allowed no other).
        if (e.hidden[k]) continue;
        origin.minimum_param[k] = e.minimum_param[k];
        origin.maximum_param[k] = e.maximum_param[k];
        origin.current_param[k] = e.current_param[k];
    }
    init_origin_conditions();
    if (e.has_view) set_plot_view(e.view);
    // The time windows as they were at the save; a file that does not say keeps the choice.
    if (e.has_time_windows) time_view_set(e.model_view ? time_view::model : time_view::plots);
    window_22_30();
    replay(e);
    run_log_set(e.runs);
    start_set(e.currentX, e.currentY, e.cursorx, e.cursory);
    window_bar_cursor(win_phase);
    display_digit(win_current_x, 50, 8, origin.currentX);
    display_digit(win_current_y, 50, 8, origin.currentY);
    time_plots_replayed = true;
    // Without a run to replay, the model stands at the start point.
    const bool replayed = std::any_of(e.runs.begin(), e.runs.end(),
                                      [](const logged_run& r) { return !r.points.empty(); });
    if (!replayed) time_view_show();
}

void archive_before_run() {
    if (!time_plots_replayed) return;
    time_plots_replayed = false;
    window_23_24();
    display_char_extrem(win_yt_time, 70, 7, 0, origin.TT);
    display_ver_extrem(win_xt_time, 7, 50, origin.TT, 0);
}

void archive_frame() {
    save_under();
    std::vector<archive_entry> list = archive_list(NumPrEq);
    int mark = 0, top = 0;
    // A press on a row of the list marks it, one on the marked row loads it.
    const int rows_top = row_base(0) - 16;
    pointer_scope clicks({{X0 + 4, rows_top, X1 - 4, row_base(ROWS - 1) - 1,
                           [&](const PointerEvent& e, key_list& keys) {
                               const int row = top + (e.y - rows_top) / PITCH;
                               if (e.kind != pointer_kind::press || row >= int(list.size()))
                                   return false;
                               if (row == mark)
                                   keys.push_back(KEY_ENTER);
                               else
                                   keys.insert(keys.end(), size_t(std::abs(row - mark)),
                                               row < mark ? KEY_UP : KEY_DOWN);
                               return true;
                           }}});
    for (;;) {
        const int n = int(list.size());
        mark = n ? std::clamp(mark, 0, n - 1) : 0;
        top = std::clamp(top, std::max(0, mark - ROWS + 1), std::min(mark, std::max(0, n - ROWS)));
        draw_list(list, mark, top);
        OutStHelp(strip_archive_list);
        const int k = get_che();
        const int ch = k & 0xFF, sc = (k >> 8) & 0xFF;
        if (ch == CH_ESC) break;
        if (ch == CH_ENTER) {
            if (!n) continue;
            experiment e;
            if (list[size_t(mark)].damaged || !archive_read(list[size_t(mark)].name, &e) ||
                e.equation != NumPrEq) {
                tell(texts.load_damaged);
                list = archive_list(NumPrEq);
                continue;
            }
            // An experiment of a task loads in that task only, and a task loads only its own.
            if (const char* refusal = load_refusal(e)) {
                tell(task_text(refusal));
                continue;
            }
            restore_under();
            archive_apply(e);
            return;
        }
        if (ch) continue;
        switch (sc) {
        case SC_UP:
            --mark;
            break;
        case SC_DOWN:
            ++mark;
            break;
        case SC_PGUP:
            mark -= ROWS, top -= ROWS;
            break;
        case SC_PGDN:
            mark += ROWS, top += ROWS;
            break;
        case SC_HOME:
            mark = 0;
            break;
        case SC_END:
            mark = n - 1;
            break;
        case SC_F2: {
            std::string comment;
            if (!read_comment(&comment)) break;
            std::string name = save(comment);
            list = archive_list(NumPrEq);
            if (!name.empty()) mark = index_of(list, name);
            break;
        }
        case SC_DEL:
            if (!n) break;
            if (ask_delete(list[size_t(mark)].damaged) && !archive_delete(list[size_t(mark)].name))
                tell(texts.delete_failed);
            list = archive_list(NumPrEq);
            break;
        case SC_F3:
            if (n) overlay_marked(list[size_t(mark)]);
            break;
        case SC_F4:
            overlays_clear();
            analysis_repaint_phase();
            break;
        default:
            break;
        }
    }
    restore_under();
}
