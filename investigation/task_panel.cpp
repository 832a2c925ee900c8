// The task panel: see task_panel.h.
#include "investigation/task_panel.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

#include "base/errors.h"
#include "investigation/analysis_panel.h"
#include "investigation/archive_store.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "toolkit/fonts.h"
#include "toolkit/help.h"

namespace {

// ---- Texts ------------------------------------------------------------------

const char* const text_keys[] = {
    "menu_keys",      "panel_keys", "answer_keys",   "heading",         "no_answer",
    "right",          "wrong",      "attempts",      "solved",          "not_a_number",
    "no_such_option", "locked",     "hidden_action", "ask_leave",       "go_on",
    "prompt",         "link_bad",   "other_task",    "task_experiment",
};
constexpr std::size_t max_text = 100;

std::map<std::string, std::string> texts;
char strip_text[256]; // the text of strip_task_line, composed when shown

// Shows text on the help line (keys read raw, so the strip filters none).
void show_line(const std::string& text) {
    // A text longer than 255 bytes is cut here. The longest that task_tell composes fits: a blank,
    // 100 bytes of text, three blanks and 100 bytes more make 204.
    std::snprintf(strip_text, sizeof strip_text, "%s", text.c_str());
    OutStHelp(strip_task_line);
}

const std::string& T(const char* key) {
    return task_text(key);
}

// ---- Layout -----------------------------------------------------------------

// The equation panel's box (analysis_panel.h).
constexpr int panel_x0 = text_panel::x0, panel_y0 = text_panel::y0, panel_x1 = text_panel::x1,
              panel_y1 = text_panel::y1;
constexpr int max_chars = text_panel::columns, max_lines = text_panel::rows;
// Keeps a status within one row: body_rows counts one row per status when it measures a task
// without answers, so a larger limit here could make the panel need more rows than task_fits
// reported.
constexpr std::size_t answer_max = 12; // characters of an answer typed

struct row {
    std::string text; // code page 866
    int colour = 15;
};

// A relation sign standing alone between blanks: =, ≈, <, >, ≤, ≥ (code page 866).
bool lone_relation(const std::string& s, std::size_t i) {
    // The cast matters where char is signed: a byte such as 0xF7 would otherwise be negative and
    // equal none of the constants above 0x7F.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const bool relation = c == '=' || c == '<' || c == '>' || c == 0xF7 || c == 0xF2 || c == 0xF3;
    return relation && (i == 0 || s[i - 1] == ' ') && (i + 1 == s.size() || s[i + 1] == ' ');
}

// A line may break at the blank at b unless that parts a relation sign from a side of
// it ("z =" at the end of a line, "= 0" at the start of the next).
bool breaks_at(const std::string& s, std::size_t b) {
    // In "z = 0" the sign is at 2 and the blanks at 1 and 3; each blank has the lone sign as a
    // neighbour, so neither may be broken at.
    return !(b > 0 && lone_relation(s, b - 1)) && !(b + 1 < s.size() && lone_relation(s, b + 1));
}

} // namespace

// Fills each line as far as it goes, then steps back to a permitted blank. With width 9, "speed v
// = 2" could end at the blank after "=", but that blank and the one before "=" both part the
// relation, so the lines become "speed" and "v = 2".
std::vector<std::string> task_wrap(const std::string& s, int width, int indent) {
    std::vector<std::string> out;
    // At least one character per line even when indent reaches width, so i advances on each pass
    // and the loop ends.
    const std::size_t w = std::size_t(std::max(1, width - indent));
    std::size_t i = 0;
    while (i < s.size()) {
        // Drops the blank the previous line was broken at, along with repeated ones, so that no
        // line starts with them.
        while (i < s.size() && s[i] == ' ')
            ++i;
        if (i >= s.size()) break;
        std::size_t end = std::min(s.size(), i + w);
        // The character just past the width counts too: when it is a blank, the line uses its full
        // width.
        if (end < s.size()) {
            // The last blank within the width, then back past those that part a relation.
            const std::size_t last = s[end] == ' ' ? end : s.rfind(' ', end);
            std::size_t blank = last;
            while (blank != std::string::npos && blank > i && !breaks_at(s, blank))
                blank = s.rfind(' ', blank - 1);
            // When each blank back to the start parts a relation, the width wins and the last
            // blank is taken after all. If there is none beyond i either, end stays at the full
            // width and the word is cut.
            if (blank == std::string::npos || blank <= i) blank = last;
            if (blank != std::string::npos && blank > i) end = blank;
        }
        out.push_back(std::string(std::size_t(indent), ' ') + s.substr(i, end - i));
        i = end;
    }
    // Empty or all-blank text still gives one row; panel_rows and the feedback count in body_rows
    // rely on that.
    if (out.empty()) out.push_back("");
    return out;
}

namespace {

void add(std::vector<row>& out, const std::string& s, int colour, int indent = 0) {
    for (const std::string& l : task_wrap(s, max_chars, indent))
        out.push_back(row{l, colour});
}

// ---- State of the panel -----------------------------------------------------

std::size_t marked = 0; // the question marked
bool typing = false;    // the answer field is open
std::string typed;      // what is typed there
std::string feedback;   // the last verdict and its text
int feedback_colour = 15;

// "2.5: Неверно. (попыток: 3)" in at most max_chars - 3 characters.
std::string status_of(const task_answer& a) {
    if (a.attempts == 0) return T("no_answer");
    return a.last + ": " + (a.solved ? T("right") : T("wrong")) + " (" + T("attempts") + " " +
           std::to_string(a.attempts) + ")";
}

// The body: title, text, questions with their state.
std::vector<row> body_rows(const task& t, const std::vector<task_answer>* answers,
                           int* feedback_rows) {
    // Called in two ways: with the answers to draw the panel, and with null to measure a task not
    // yet under way. Both must produce the same number of rows for a question, or task_fits would
    // approve a task that does not fit.
    std::vector<row> out;
    add(out, T("heading") + " " + t.title, 14);
    for (const std::string& p : t.text)
        add(out, p, 15);
    // The most rows a feedback text can take, starting from the one row that empty feedback
    // occupies.
    int most = 1;
    for (std::size_t i = 0; i < t.questions.size(); ++i) {
        const task_question& q = t.questions[i];
        out.push_back(row{"", 15});
        const bool mark = answers && i == marked;
        std::vector<std::string> lines =
            task_wrap(std::to_string(i + 1) + ". " + q.text, max_chars, 0);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            std::string l = lines[k];
            out.push_back(row{l, mark ? 11 : 15});
        }
        // The options one after another, as many whole ones to a row as fit.
        std::string options;
        for (std::size_t k = 0; k < q.options.size(); ++k) {
            const std::string o = std::to_string(k + 1) + ") " + q.options[k];
            // The 3 is the gap put before each option. With 30 characters in the row and an option
            // of 10, 43 is compared with max_chars. The test for an empty row keeps an option that
            // is too wide by itself from pushing a blank row first.
            if (!options.empty() && int(options.size() + 3 + o.size()) > max_chars) {
                out.push_back(row{options, 7});
                options.clear();
            }
            options += "   " + o; // an indent, or the room between two options
        }
        if (!options.empty()) out.push_back(row{options, 7});
        if (answers) {
            // Answers may be fewer than questions; a question beyond their end shows as not
            // answered. The conditional yields a temporary copy, which the reference keeps alive
            // to the end of the block.
            const task_answer& a = i < answers->size() ? (*answers)[i] : task_answer{};
            add(out, status_of(a), a.attempts == 0 ? 7 : a.solved ? 10 : 12, 3);
        } else {
            out.push_back(row{"", 7}); // a status takes one row (answer_max characters typed)
        }
        // Feedback rows: the verdict and the longer of the two texts.
        for (const std::string* f : {&q.right, &q.wrong})
            most = std::max(most, int(task_wrap(T("wrong") + " " + *f, max_chars).size()));
    }
    // The wording of refusals takes a row or two of its own.
    most = std::max(most, int(task_wrap(T("not_a_number"), max_chars).size()));
    // The digit stands for the number of options that verdict appends; with task_max_options at 6
    // it has the same length as any real count.
    most = std::max(most, int(task_wrap(T("no_such_option") + " 6", max_chars).size()));
    *feedback_rows = most;
    return out;
}

std::vector<row> panel_rows() {
    const task* t = task_current();
    if (!t) return {};
    int fb = 1;
    std::vector<row> out = body_rows(*t, &task_answers(), &fb);
    // From here on the rows are a blank one, the prompt row and the feedback. The prompt row is
    // there even while the field is closed, so the feedback does not jump when it opens, and the
    // two rows match the 2 added in task_fits.
    out.push_back(row{"", 15});
    if (typing) {
        out.push_back(row{T("prompt") + " " + std::to_string(marked + 1) + ": " + typed + "_", 14});
    } else {
        out.push_back(row{"", 14});
    }
    add(out, feedback, feedback_colour);
    return out;
}

// Draws everything afresh from the state above, so a change to marked, typed or feedback shows
// only after another call.
void draw_panel() {
    text_panel::draw_box();
    const std::vector<row> rows = panel_rows();
    int y = text_panel::first_base;
    for (std::size_t i = 0; i < rows.size() && int(i) < max_lines; ++i, y += text_panel::pitch) {
        // An empty row draws nothing but still takes its height, because y advances in the loop
        // header.
        if (rows[i].text.empty()) continue;
        UseFont(0, rows[i].colour);
        OutTextxy(text_panel::text_x, y, rows[i].text.c_str(), 0);
    }
}

// Needs a task under way and a valid marked, since it uses both unchecked. It only sets the
// feedback and its colour; the caller redraws.
void verdict(answer_result r) {
    const task* t = task_current();
    const task_question& q = t->questions[marked];
    switch (r) {
    case answer_result::right:
        feedback = T("right") + (q.right.empty() ? "" : " " + q.right);
        feedback_colour = 10;
        break;
    case answer_result::wrong:
        feedback = T("wrong") + (q.wrong.empty() ? "" : " " + q.wrong);
        feedback_colour = 12;
        break;
    case answer_result::not_a_number:
        feedback = T("not_a_number");
        feedback_colour = 14;
        break;
    case answer_result::no_such_option:
        feedback = T("no_such_option") + " " + std::to_string(q.options.size());
        feedback_colour = 14;
        break;
    }
}

// The answer field of the marked question until an answer is checked or Esc.
void answer_field() {
    // Makes panel_rows show the prompt with the text typed so far, so it must be set before the
    // first draw_panel and cleared before the last one.
    typing = true;
    typed.clear();
    feedback.clear();
    show_line(T("answer_keys"));
    for (;;) {
        draw_panel();
        const int k = get_che();
        const unsigned char ch = k & 0xFF;
        // Leaves without checking, so no attempt is counted; the wording of an earlier refusal
        // stays in the panel until the feedback is next cleared.
        if (ch == CH_ESC) break;
        if (ch == CH_ENTER) {
            const answer_result r = task_check_answer(marked, typed);
            verdict(r);
            // A refused answer stays in the field to be mended.
            if (r == answer_result::right || r == answer_result::wrong) break;
            continue;
        }
        // Keys without a character, such as the arrows, arrive with ch 0 and fall through both
        // branches, leaving the text as it is.
        if (ch == CH_BACKSPACE) {
            if (!typed.empty()) typed.pop_back();
        } else if (ch && comment_char(ch) && typed.size() < answer_max) {
            typed += char(ch);
        }
    }
    typing = false;
    draw_panel();
    show_line(T("panel_keys"));
}

} // namespace

// These are const, yet visible to other files because the header declares them extern first.
const int task_panel_columns = max_chars, task_panel_lines = max_lines;

// Uses find rather than [], so that asking for an unknown key does not add it to texts. The
// reference returned for a known key holds until LoadTaskTexts replaces the map.
const std::string& task_text(const char* key) {
    static const std::string empty;
    auto it = texts.find(key);
    return it == texts.end() ? empty : it->second;
}

int LoadTaskTexts(const char* name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return err_task_texts;
    // Collected apart from texts, so a file refused halfway leaves the texts loaded before
    // untouched.
    std::map<std::string, std::string> read;
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so the carriage return of a CR LF line end is taken
        // off by hand.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // The first blank ends the key and the rest of the line, further blanks included, is the
        // text: "right Well done" gives "right" and "Well done". A line without a blank is a key
        // with an empty text.
        const std::size_t blank = line.find(' ');
        const std::string key = line.substr(0, blank);
        const bool known =
            std::find_if(std::begin(text_keys), std::end(text_keys),
                         [&](const char* k) { return key == k; }) != std::end(text_keys);
        std::string text = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (!known || read.count(key) || text.size() > max_text ||
            text.find('\0') != std::string::npos)
            return err_task_texts;
        read[key] = text;
    }
    // Unknown and repeated keys were refused above, so equal counts mean that each key is present.
    if (read.size() != std::size(text_keys)) return err_task_texts;
    // Must come before the strips are defined, as the menu strip is given a pointer into texts.
    texts = std::move(read);
    LoadStHelp(strip_task_menu, texts["menu_keys"].c_str(), -1, -1, -1, 0, 14, 6, SC_UP, SC_DOWN,
               CH_ENTER, CH_ESC, SC_F1, SC_F2, 0, 0);
    LoadStHelp(strip_task_line, strip_text, -1, -1, -1, 0, 14, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    return 0;
}

// Measures with the longest feedback the task can show: a body of 14 rows and feedback of 2 need
// 14 + 2 + 2 = 18. The wording counts as well, so the texts must be loaded first.
bool task_fits(const task& t, int* need) {
    int fb = 1;
    const int body = int(body_rows(t, nullptr, &fb).size());
    *need = body + 2 + fb;
    return *need <= max_lines;
}

// Gives all rows, including those past max_lines that draw_panel would leave out.
std::vector<std::string> task_panel_rows() {
    std::vector<std::string> out;
    for (const row& r : panel_rows())
        out.push_back(r.text);
    return out;
}

void task_panel() {
    const task* t = task_current();
    if (!t) return;
    const unsigned size = imagesize(panel_x0, panel_y0, panel_x1, panel_y1);
    std::vector<unsigned char> under(size);
    getimage(panel_x0, panel_y0, panel_x1, panel_y1, under.data());
    // The mark outlives the panel and may come from a task with more questions: a mark of 4
    // becomes 2 when there are 3 questions now.
    marked = std::min(marked, t->questions.size() - 1);
    feedback.clear();
    draw_panel();
    show_line(T("panel_keys"));
    for (;;) {
        const int key = get_che();
        // The low byte of a key is its character and the next byte its scan code; keys such as F1
        // and the arrows have character 0.
        const int ch = key & 0xFF, scan = (key >> 8) & 0xFF;
        if (ch == CH_ESC || (ch == 0 && scan == SC_F1)) break;
        if (ch == CH_ENTER) {
            // A solved question is not opened again, so its attempts and last answer stay as they
            // were.
            if (task_answer_of(marked).solved) {
                feedback = T("solved");
                feedback_colour = 10;
                draw_panel();
            } else {
                answer_field();
            }
            continue;
        }
        if (ch != 0) continue;
        if (scan == SC_UP && marked > 0) {
            --marked;
        } else if (scan == SC_DOWN && marked + 1 < t->questions.size()) {
            ++marked;
        } else {
            continue;
        }
        // The feedback belongs to the question marked before, so it goes when the mark moves.
        feedback.clear();
        draw_panel();
    }
    putimage(panel_x0, panel_y0, under.data(), COPY_PUT);
}

// Leaves the message on the help line after the key; the caller has to show its own strip again.
void task_tell(const char* key) {
    show_line(" " + T(key) + "   " + T("go_on"));
    get_che();
}

int task_menu_strip() {
    return task_current() ? strip_task_menu : strip_investigation;
}

bool task_confirm_leave() {
    show_line(" " + T("ask_leave"));
    for (;;) {
        // Other keys, Enter among them, are ignored, so the task is not left by accident.
        const unsigned char ch = get_che() & 0xFF;
        // Y and N, and the Cyrillic Д (yes) and Н (no).
        if (ch == 'Y' || ch == 'y' || ch == 0x84 || ch == 0xA4) return true;
        if (ch == 'N' || ch == 'n' || ch == 0x8D || ch == 0xAD || ch == CH_ESC) return false;
    }
}
