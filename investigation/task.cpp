// Tasks: see task.h.
//
// File format (UTF-8 text, one statement a line, words separated by blanks; a line
// starting with '#' and a blank line are skipped; a byte order mark is allowed):
//   phaselab-task 1                         the format and its version: the first line
//   title TEXT                              once, at most 40 characters
//   text TEXT                               a paragraph of the task's text (up to 12)
//   equation N | model ROW                  once: reduced equation 1..15, or code-table row 1..33
//   param L shown|fixed|hidden VALUE [LOWER UPPER]   a parameter a..g, each at most once
//   region MINX MAXX MINY MAXY TT           at most once
//   start X Y [DURATION]                    a start point run on opening (up to 16; 0: no run)
//   hide panel|parameters|start|region|archive...   actions the task takes away
//   question TEXT                           up to 6; the lines below belong to the last one
//   option TEXT                             a choice's options (2 to 6, 36 characters each)
//   number VALUE TOLERANCE[%]               the answer is a number (tolerance absolute or %)
//   choice N                                the answer is option N
//   right TEXT / wrong TEXT                 the feedback to a right / wrong answer
// Texts and feedback hold at most 240 characters, each a character the screen has.
#include "investigation/task.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "base/line_words.h"
#include "investigation/task_panel.h"
#include "platform/charset.h"

namespace {

constexpr std::size_t max_line_bytes = 1000;

// Keeps its old contents after task_end; active decides whether they count, and task_current
// returns null without it.
task current;
bool active = false;
// Runs parallel to current.questions: task_begin gives it one entry a question and task_end
// empties it.
std::vector<task_answer> answers;

// Hands out views into text without copying, so the text must outlive the reader and each line
// taken from it. number is the line handed out last, counted from 1, and serves the error
// messages.
struct line_reader {
    std::string_view text;
    std::size_t at = 0;
    int number = 0;
    bool next(std::string_view* out) {
        // A final newline makes no extra empty line: "a\nb\n" gives two lines, and so does "a\nb".
        if (at >= text.size()) return false;
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(at, end - at);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        at = end + 1;
        ++number;
        *out = l;
        return true;
    }
};

// Takes a byte of the converted CP866 text; in UTF-8 the same values would mean something else.
bool pictogram(unsigned char c) {
    return c == 0xF9 || c == 0xFA || c == 0xFB || c == 0xFE;
}

// Characters of UTF-8 text (malformed bytes count one each).
std::size_t characters(std::string_view s) {
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are passed over, so a Cyrillic letter of two
    // bytes counts once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The position is the item number that hidden_action and task_hides use, so the order must not
// change. A null entry is an item that a task file has no word for.
const char* const action_words[] = {nullptr, "panel",  "parameters", "start",
                                    nullptr, "region", nullptr,      "archive"};

} // namespace

// Fills a local task and moves it to out only at the end, so a refused text leaves out as it was.
// It stops at the first error. Whether the equation has a given parameter, and whether values and
// start points lie within their limits, is left to setup_check, which has the records.
bool task_parse(std::string_view utf8, task* out, setup_error* err) {
    line_reader r{utf8};
    task t;
    // Without a line argument the error carries the line being read; 0 stands for the whole file.
    // The result is false in every case, so a caller can return it directly.
    auto fail = [&](const std::string& why, int line = -1) {
        *err = setup_error{line < 0 ? r.number : line, why};
        return false;
    };
    if (utf8.size() > task_file_max) return fail("the file is larger than 64 KiB", 0);
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") r.at = 3;
    std::string_view l;
    if (!r.next(&l)) return fail("the file is empty", 0);
    {
        // Read before the loop that skips comments and blank lines, so neither may stand above the
        // format line.
        auto w = split_words(l);
        int version = 0;
        if (w.size() != 2 || w[0] != task_format)
            return fail("the first line is not \"phaselab-task 1\"");
        if (!word_int(w[1], 0, 1 << 20, &version) || version != task_version)
            return fail("task format version " + std::string(w[1]) + " is not known (1 is)");
    }
    bool seen_title = false, seen_region = false, seen_source = false;
    // Points into t.questions at the question being filled, null before the first. The four flags
    // beside it belong to that question and are reset with it.
    task_question* q = nullptr;
    bool q_number = false, q_choice = false, q_right = false, q_wrong = false;
    // A question is complete when its answer and options agree.
    auto close_question = [&]() {
        // Runs when the next question begins and again at the end of the text. The test cannot be
        // made at the choice line, because options may follow it: "choice 3" with only two options
        // is found out here.
        if (!q) return true;
        if (!q_number && !q_choice)
            return fail("the question has no answer (a number or choice line)", q->line);
        if (q_choice && q->options.size() < 2)
            return fail("a choice needs at least two options", q->line);
        if (q_number && !q->options.empty())
            return fail("a question answered by a number has no options", q->line);
        if (q_choice && std::size_t(q->correct) > q->options.size())
            return fail("the choice names option " + std::to_string(q->correct) + " of " +
                            std::to_string(q->options.size()),
                        q->line);
        return true;
    };
    // The rest of the line after the key word, converted for the screen.
    auto text_of = [&](std::string_view rest, std::size_t max, std::string* to) {
        // rest must be a part of l, since the column is worked out from the distance between their
        // data pointers.
        rest = trim_blanks(rest);
        if (rest.empty()) return fail("the text is missing");
        // The limit is in characters, not bytes: a title of 40 Cyrillic letters takes 80 bytes and
        // still passes.
        if (characters(rest) > max)
            return fail("the text is longer than " + std::to_string(max) + " characters");
        // Columns count the line's characters from 1.
        const std::size_t before = characters(l.substr(0, std::size_t(rest.data() - l.data())));
        // The converter's column counts within the text alone, so the characters before it are
        // added: after "title " a bad third character is reported as column 9.
        Cp866Error e;
        std::string cp;
        if (!cp866_encode(rest, cp, &e))
            return fail("column " + std::to_string(before + std::size_t(e.column)) + ": " + e.what);
        for (unsigned char c : cp)
            if (c < 0x20 && c != '\t') return fail("the text holds a control character");
        // These bytes are the key pictograms of the help line in the program's fonts.
        for (std::size_t at = 0; at < cp.size(); ++at)
            if (pictogram(static_cast<unsigned char>(cp[at])))
                return fail("column " + std::to_string(before + at + 1) + ": '" +
                            cp866_decode(std::string(1, cp[at])) +
                            "' is drawn as a key pictogram on the screen");
        // Tabs passed the control character test above and become blanks here, one for one, so the
        // length stays the same.
        for (char& c : cp)
            if (c == '\t') c = ' ';
        *to = cp;
        return true;
    };
    while (r.next(&l)) {
        // Tested before comments are skipped, so an overlong comment line is refused too.
        if (l.size() > max_line_bytes) return fail("the line is longer than 1000 bytes");
        const std::string_view body = trim_blanks(l);
        if (body.empty() || body[0] == '#') continue;
        // body is not empty here, so there is a first word; and as body is trimmed, it begins with
        // that word and rest follows directly.
        const auto w = split_words(body);
        const std::string_view key = w[0];
        const std::string_view rest = body.substr(key.size());
        if (key == "title") {
            if (seen_title) return fail("a second title");
            seen_title = true;
            if (!text_of(rest, task_title_max, &t.title)) return false;
        } else if (key == "text") {
            // Tested before the line is added, so the twelfth paragraph is accepted and the
            // thirteenth refused.
            if (t.text.size() == task_max_paragraphs)
                return fail("more than " + std::to_string(task_max_paragraphs) + " text lines");
            std::string p;
            if (!text_of(rest, task_line_max, &p)) return false;
            t.text.push_back(p);
        } else if (key == "equation" || key == "model") {
            if (seen_source) return fail("a second equation or model");
            seen_source = true;
            int n = 0;
            const int hi = key == "equation" ? 15 : 33;
            // Reads a wider range than is valid, so that "equation 40" gets the message naming the
            // valid numbers and not the one about a missing number.
            if (w.size() != 2 || !word_int(w[1], 0, 1 << 20, &n))
                return fail(std::string(key) + " needs one whole number");
            if (n < 1 || n > hi)
                return fail(key == "equation"
                                ? "no equation " + std::to_string(n) + " (equations 1 to 15)"
                                : "no model row " + std::to_string(n) + " (rows 1 to 33)");
            (key == "equation" ? t.setup.equation : t.setup.row) = n;
            t.setup.line = r.number;
        } else if (key == "param") {
            // Bounds come as a pair: "param a fixed 2" and "param a fixed 2 0 5" are complete,
            // while five words would leave one bound alone.
            if (w.size() != 4 && w.size() != 6)
                return fail("param needs a letter, a mode, a value and optionally two bounds");
            if (w[1].size() != 1 || w[1][0] < 'a' || w[1][0] > 'g')
                return fail("no parameter \"" + std::string(w[1]) + "\" (a to g)");
            // The letter test above keeps the index within 0..6.
            setup_param& p = t.setup.params[w[1][0] - 'a'];
            if (p.given) return fail("parameter " + std::string(w[1]) + " is given twice");
            if (w[2] == "shown")
                p.mode = param_mode::shown;
            else if (w[2] == "fixed")
                p.mode = param_mode::fixed;
            else if (w[2] == "hidden")
                p.mode = param_mode::hidden;
            else
                return fail("the mode \"" + std::string(w[2]) + "\" is not shown, fixed or hidden");
            if (!word_float(w[3], &p.value)) return fail("the value is not a number");
            if (w.size() == 6) {
                if (!word_float(w[4], &p.lower) || !word_float(w[5], &p.upper))
                    return fail("a bound is not a number");
                // Only the order of the bounds is tested here. The value is compared with them in
                // setup_check, which also knows the record's bounds for a parameter given without
                // its own.
                if (!(p.lower <= p.upper)) return fail("the bounds are reversed");
                p.has_bounds = true;
            }
            p.given = true;
            p.line = r.number;
        } else if (key == "region") {
            if (seen_region) return fail("a second region");
            seen_region = true;
            investigation_setup& s = t.setup;
            // The numbers go straight into the set-up; has_region is set only after all tests, and
            // a refused line drops the whole task anyway.
            if (w.size() != 6 || !word_float(w[1], &s.minX) || !word_float(w[2], &s.maxX) ||
                !word_float(w[3], &s.minY) || !word_float(w[4], &s.maxY) ||
                !word_float(w[5], &s.TT))
                return fail("region needs five numbers: minX maxX minY maxY TT");
            // The comparison is strict, so a region of no width, such as 0 0, is refused as well.
            if (!(s.minX < s.maxX && s.minY < s.maxY))
                return fail("the region is empty (a lower end not below its upper end)");
            if (!(s.TT > 0)) return fail("the time span TT is not positive");
            s.has_region = true;
            s.region_line = r.number;
        } else if (key == "start") {
            if (t.setup.starts.size() == setup_max_starts)
                return fail("more than " + std::to_string(setup_max_starts) + " start points");
            // The duration starts at -1, which setup_check later replaces by one time span.
            setup_start st;
            st.line = r.number;
            if ((w.size() != 3 && w.size() != 4) || !word_float(w[1], &st.x) ||
                !word_float(w[2], &st.y) || (w.size() == 4 && !word_float(w[3], &st.duration)))
                return fail("start needs two numbers and optionally a duration");
            // A negative number written in the file would otherwise be taken for the mark of an
            // omitted duration.
            if (w.size() == 4 && st.duration < 0) return fail("the duration is negative");
            t.setup.starts.push_back(st);
        } else if (key == "hide") {
            if (w.size() < 2) return fail("hide needs the actions to take away");
            for (std::size_t i = 1; i < w.size(); ++i) {
                // No action word has number 0, so 0 can stand for a word not found. Naming an
                // action twice only sets its flag again.
                int item = 0;
                for (int k = 1; k < 8; ++k)
                    if (action_words[k] && w[i] == action_words[k]) item = k;
                if (!item)
                    return fail("no action \"" + std::string(w[i]) +
                                "\" (panel, parameters, start, region, archive)");
                t.hidden_action[item] = true;
            }
        } else if (key == "question") {
            // Completes the question before this one; the error then carries that question's line,
            // not the current one.
            if (!close_question()) return false;
            if (t.questions.size() == task_max_questions)
                return fail("more than " + std::to_string(task_max_questions) + " questions");
            t.questions.emplace_back();
            // Taken afresh after each addition, because a growing vector may move its elements and
            // leave the old pointer dangling.
            q = &t.questions.back();
            q->line = r.number;
            q_number = q_choice = q_right = q_wrong = false;
            if (!text_of(rest, task_line_max, &q->text)) return false;
        } else if (key == "option" || key == "number" || key == "choice" || key == "right" ||
                   key == "wrong") {
            if (!q) return fail(std::string(key) + " before any question");
            if (key == "option") {
                if (q->options.size() == task_max_options)
                    return fail("more than " + std::to_string(task_max_options) + " options");
                // Converted into a separate string first, so an option is added only once its text
                // is accepted.
                std::string o;
                if (!text_of(rest, task_option_max, &o)) return false;
                q->options.push_back(o);
            } else if (key == "number" || key == "choice") {
                // One answer a question: number and choice exclude each other as well as
                // themselves.
                if (q_number || q_choice) return fail("the question has a second answer");
                if (key == "number") {
                    // "number 9.81 2%" gives a relative tolerance of 2 and "number 9.81 0.05" an
                    // absolute one of 0.05. With a wrong count of words the view stays empty,
                    // which is why emptiness is tested before its last character.
                    std::string_view tol = w.size() == 3 ? w[2] : std::string_view();
                    q->relative = !tol.empty() && tol.back() == '%';
                    if (q->relative) tol.remove_suffix(1);
                    if (w.size() != 3 || !word_float(w[1], &q->value) ||
                        !word_float(tol, &q->tolerance))
                        return fail("number needs the answer and its tolerance (a number or N%)");
                    if (q->tolerance < 0) return fail("the tolerance is negative");
                    // An absolute tolerance may be 0, one in percent may not.
                    if (q->relative && !(q->tolerance > 0 && q->tolerance <= 100))
                        return fail("a tolerance in percent lies above 0 and at most 100");
                    q_number = true;
                } else {
                    // Checked only against the largest count of options allowed, since the
                    // question's own options may not all be read yet; close_question compares it
                    // with the real count.
                    if (w.size() != 2 || !word_int(w[1], 1, int(task_max_options), &q->correct))
                        return fail("choice needs the number of the right option (1 to 6)");
                    q_choice = true;
                }
            } else {
                // Both feedback lines are optional; one that is left out stays an empty string.
                bool& seen = key == "right" ? q_right : q_wrong;
                if (seen) return fail("a second " + std::string(key) + " line");
                seen = true;
                if (!text_of(rest, task_line_max, key == "right" ? &q->right : &q->wrong))
                    return false;
            }
        } else {
            // A misspelt key word stops the reading, so that no statement is dropped unnoticed.
            return fail("unknown word \"" + std::string(key) + "\"");
        }
    }
    // The last question has no following question line to complete it.
    if (!close_question()) return false;
    if (!seen_title) return fail("the task has no title", 0);
    if (!seen_source) return fail("the task names no equation or model", 0);
    if (t.questions.empty()) return fail("the task asks no question", 0);
    *out = std::move(t);
    return true;
}

// The steps build on each other: the text is parsed, the set-up checked against the records, then
// the texts measured for the panel. out is written only when all succeed, but setup_check changes
// the current selection and origin even if a later step fails.
bool task_load(const std::string& path, task* out, setup_error* err) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        *err = setup_error{0, std::strerror(errno)};
        return false;
    }
    // Settled before opening, so that a directory, a pipe or an oversized file is never read.
    // task_parse tests the size again, as it can be given text from elsewhere.
    if (!S_ISREG(st.st_mode) || std::size_t(st.st_size) > task_file_max) {
        *err = setup_error{0, S_ISREG(st.st_mode) ? "the file is larger than 64 KiB"
                                                  : "not a regular file"};
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *err = setup_error{0, "cannot be read"};
        return false;
    }
    // The extra parentheses around the first argument keep the line from being read as the
    // declaration of a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    task t;
    // setup_check runs only on a task that parsed, so err holds the message of whichever step
    // failed first.
    if (!task_parse(text, &t, err) || !setup_check(&t.setup, err)) return false;
    if (int need = 0; !task_fits(t, &need)) {
        *err =
            setup_error{0, "the title, text, questions and feedback take " + std::to_string(need) +
                               " rows of the task panel's " + std::to_string(task_panel_lines)};
        return false;
    }
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole path is the
    // name. "lab/decay.task" becomes "decay".
    std::string name = path.substr(path.find_last_of('/') + 1);
    // The name must be longer than the ending, so a file called just ".task" keeps its name.
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".task") == 0)
        name.resize(name.size() - 5);
    t.name = name;
    *out = std::move(t);
    return true;
}

// Copies the task, so the caller's own need not live on, and starts every question without
// attempts.
void task_begin(const task& t) {
    current = t;
    active = true;
    answers.assign(t.questions.size(), task_answer{});
}

void task_end() {
    active = false;
    answers.clear();
}

const task* task_current() {
    return active ? &current : nullptr;
}

// The reference points into answers and holds only until task_begin or task_end rebuilds the list.
// An unknown question, or no task under way, gives a blank answer.
const task_answer& task_answer_of(std::size_t question) {
    static const task_answer none;
    return question < answers.size() ? answers[question] : none;
}

// Copies as many entries as both lists have and never resizes, so answers stays parallel to the
// questions. It must follow task_begin: before that there is nothing to fill.
void task_set_answers(const std::vector<task_answer>& given) {
    for (std::size_t i = 0; i < answers.size() && i < given.size(); ++i)
        answers[i] = given[i];
}

const std::vector<task_answer>& task_answers() {
    return answers;
}

// Blanks around the number are dropped and a decimal comma counts as a point, so " 3,5 " gives
// 3.5. out is written only on success.
bool parse_answer(const std::string& typed, double* out) {
    std::string s(trim_blanks(typed));
    if (s.empty() || s.size() > 40) return false;
    for (char& c : s)
        if (c == ',') c = '.';
    // Digits, one sign, a point and an exponent only: no "inf", "nan" or hexadecimal.
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // The whole text must be used up: "1.2.3" stops after 1.2 and is refused. "1e999" overflows to
    // infinity and fails the second test.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

answer_result task_check_answer(std::size_t question, const std::string& typed) {
    // Neither this nor an unreadable number counts as an attempt.
    if (!active || question >= current.questions.size()) return answer_result::not_a_number;
    const task_question& q = current.questions[question];
    double v;
    if (!parse_answer(typed, &v)) return answer_result::not_a_number;
    bool right;
    // Options alone tell the two kinds apart; task_parse guarantees that a question answered by a
    // number has none.
    if (!q.options.empty()) {
        // Tested as a double before the conversion to int: "2.0" names option 2, while "2.5" or
        // "0" names none and costs no attempt.
        if (v != std::floor(v) || v < 1 || v > double(q.options.size()))
            return answer_result::no_such_option;
        right = int(v) == q.correct;
    } else {
        // An answer of 9.81 with 2% allows 0.1962 either way, so 9.7 is right and 9.6 wrong. The
        // absolute value keeps the tolerance from turning negative for a negative answer.
        const double tol =
            q.relative ? double(q.tolerance) / 100 * std::fabs(double(q.value)) : q.tolerance;
        right = std::fabs(v - double(q.value)) <= tol;
    }
    task_answer& a = answers[question];
    ++a.attempts;
    a.last = std::string(trim_blanks(typed));
    // Once solved, a question stays solved, even if a wrong answer follows; last still shows the
    // newest one.
    a.solved = a.solved || right;
    return right ? answer_result::right : answer_result::wrong;
}

// item is a position in action_words. Without a task under way nothing is hidden, whatever current
// still holds.
bool task_hides(int item) {
    return active && item >= 0 && item < 8 && current.hidden_action[item];
}
