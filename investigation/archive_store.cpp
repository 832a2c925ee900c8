// Saved experiments on disk: see archive_store.h.
//
// File format, version 2 (docs/formats.md, "Saved experiments", says it in full):
//   phaselab-experiment 2 / equation / example / saved / comment / region / units /
//   param a..g / start / optional "KEY WORDS..." lines / runs N /
//   N times "run I dropped points mark_x mark_y axes [KEY=VALUE...]" and its "t x y"
//   lines / end.
// Optional lines (at most 64; a known key once) and run words with keys this reader does
// not know are skipped, so fields are added without a new version; known keys:
// "model ROW", "view points|segments one|per-run"; run words colour=C, joined=0|1.
// Version 1 is the same without them and is still read. Floats: nine significant
// digits. No line is longer than 200 bytes.
#include "investigation/archive_store.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <memory>
#include <new>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "base/float_text.h"
#include "base/line_words.h"
#include "platform/charset.h"
#include "investigation/worksheet.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* param_names = "abcdefg";
constexpr int max_optional = 64; // optional lines of a file
constexpr int max_row = 33;      // code-table rows
// Longest line a valid file can have (a comment of 40 two-byte characters).
constexpr std::size_t max_line = 200;
// The lines before the runs at their longest: what the list reads of a file.
constexpr std::size_t max_head = (16 + max_optional) * (max_line + 2);
// Largest file a valid experiment can need: every run at its cap, lines at their longest.
constexpr std::uintmax_t max_file =
    max_head + run_log_cap_runs * (max_line + 2 + run_log_cap_points * (3 * 16 + 3));
// Our temporary files are removed by the list once they are this old.
constexpr int leftover_seconds = 60;

std::string archive_dir_set;
bool hard_links = true;

// ---- Numbers as text ---------------------------------------------------

char* put_int(char* p, long long v) {
    return std::to_chars(p, p + 24, v).ptr;
}

// Text written in pieces: kept in a string, or written to a file descriptor as
// the buffer fills (a file never needs to be held whole).
class text_out {
  public:
    explicit text_out(std::string* whole) : whole_(whole) {}
    explicit text_out(int fd) : fd_(fd) {}
    // Room for at least n bytes; commit(p) keeps what was written up to p.
    char* room(std::size_t n) {
        if (used_ + n > size) drain();
        return buf_.get() + used_;
    }
    void commit(char* p) { used_ = std::size_t(p - buf_.get()); }
    void put(std::string_view s) {
        if (s.size() > size) {
            drain();
            write_out(s.data(), s.size());
            return;
        }
        char* p = room(s.size());
        std::memcpy(p, s.data(), s.size());
        commit(p + s.size());
    }
    void put_char(char c) {
        char* p = room(1);
        *p = c;
        commit(p + 1);
    }
    void float9(float v) { commit(float_nine(room(float_text_max), v)); }
    void shortest(float v) { commit(float_shortest(room(float_text_max), v)); }
    void integer(long long v) { commit(put_int(room(24), v)); }
    // Writes what is buffered; 0 or the errno of the first failed write.
    int finish() {
        drain();
        return err_;
    }

  private:
    static constexpr std::size_t size = 1 << 16;
    void drain() {
        write_out(buf_.get(), used_);
        used_ = 0;
    }
    void write_out(const char* data, std::size_t n) {
        if (whole_) {
            whole_->append(data, n);
            return;
        }
        while (n > 0 && !err_) {
            ssize_t k = ::write(fd_, data, n);
            if (k < 0 && errno == EINTR) continue;
            if (k <= 0) {
                err_ = k < 0 ? errno : ENOSPC;
                break;
            }
            data += k;
            n -= std::size_t(k);
        }
    }
    std::unique_ptr<char[]> buf_{new char[size]};
    std::size_t used_ = 0;
    std::string* whole_ = nullptr;
    int fd_ = -1;
    int err_ = 0;
};

std::string comment_utf8(const std::string& cp866) {
    std::string out;
    for (unsigned char c : cp866) {
        out += cp866_decode(std::string(1, comment_char(c) ? char(c) : '?'));
        if (out.size() >= 2 * archive_comment_max) break;
    }
    return out;
}

// UTF-8 to code page 866, at most max characters: one without a byte, or whose
// byte keep refuses, becomes '?'.
std::string kept_cp866(std::string_view utf8, std::size_t max, bool (*keep)(unsigned char)) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size() && out.size() < max) {
        unsigned char b;
        out += cp866_next(utf8, &i, &b) && keep(b) ? char(b) : '?';
    }
    return out;
}

// UTF-8 to code page 866; what is not a comment character becomes '?'.
std::string comment_cp866(std::string_view utf8) {
    return kept_cp866(utf8, archive_comment_max, comment_char);
}

// A task's title (code page 866) in UTF-8: its printable characters, at most 40.
constexpr std::size_t title_max = 40;
bool title_char(unsigned char c) {
    return c >= 0x20 && c != 0x7F;
}
std::string task_title_utf8(const std::string& cp866) {
    std::string shown;
    for (unsigned char c : cp866.substr(0, title_max))
        shown += title_char(c) ? char(c) : '?';
    return cp866_decode(shown);
}
std::string task_title_cp866(std::string_view utf8) {
    return kept_cp866(utf8, title_max, title_char);
}

// ---- Writing --------------------------------------------------------------

// The lines before the runs.
void write_head(text_out& o, const experiment& e) {
    char line[64];
    std::snprintf(line, sizeof line, "%s %d\nequation %d\nexample %d\nsaved ", archive_format,
                  archive_version, e.equation, e.example);
    o.put(line);
    o.put(e.saved);
    o.put("\ncomment " + comment_utf8(e.comment) + "\nregion");
    for (float v : {e.minX, e.maxX, e.minY, e.maxY, e.TT}) {
        o.put_char(' ');
        o.float9(v);
    }
    o.put("\nunits");
    for (float v : {e.delta_x, e.delta_y, e.delta_t}) {
        o.put_char(' ');
        o.float9(v);
    }
    o.put_char('\n');
    for (int k = 0; k < 7; ++k) {
        o.put(std::string("param ") + param_names[k] + " ");
        o.integer(e.sign_param[k]);
        // A parameter a task hides keeps its bounds and value to itself.
        if (e.hidden[k]) {
            o.put(" ? ? ?\n");
            continue;
        }
        for (float v : {e.minimum_param[k], e.maximum_param[k], e.current_param[k]}) {
            o.put_char(' ');
            o.float9(v);
        }
        o.put_char('\n');
    }
    o.put("start ");
    o.float9(e.currentX);
    o.put_char(' ');
    o.float9(e.currentY);
    o.put_char(' ');
    o.integer(e.cursorx);
    o.put_char(' ');
    o.integer(e.cursory);
    o.put_char('\n');
    if (e.model) {
        o.put("model ");
        o.integer(e.model);
        o.put_char('\n');
    }
    if (e.has_view) {
        o.put(e.view.segments ? "view segments " : "view points ");
        o.put(e.view.colour_per_run ? "per-run\n" : "one\n");
    }
    if (e.has_time_windows) o.put(e.model_view ? "time-windows model\n" : "time-windows plots\n");
    if (!e.task.empty()) {
        o.put("task " + task_title_utf8(e.task) + "\n");
        for (std::size_t i = 0; i < e.answers.size() && i < archive_max_answers; ++i) {
            const saved_answer& a = e.answers[i];
            o.put("answer ");
            o.integer((long long)i + 1);
            o.put_char(' ');
            o.integer(a.attempts);
            o.put(a.solved ? " 1" : " 0");
            if (!a.last.empty()) o.put(" " + comment_utf8(a.last));
            o.put_char('\n');
        }
    }
    o.put("runs ");
    o.integer((long long)e.runs.size());
    o.put_char('\n');
}

// The runs and the last line; false when a point is not a finite number (it
// could not be read back).
bool write_runs(text_out& o, const experiment& e) {
    long long i = 0;
    for (const logged_run& run : e.runs) {
        o.put("run ");
        o.integer(++i);
        for (long long v :
             {(long long)run.dropped, (long long)run.points.size(), (long long)run.mark_x,
              (long long)run.mark_y, (long long)(run.axes_drawn ? 1 : 0)}) {
            o.put_char(' ');
            o.integer(v);
        }
        if (run.colour >= 0) {
            o.put(" colour=");
            o.integer(run.colour);
            o.put(run.joined ? " joined=1" : " joined=0");
        }
        o.put_char('\n');
        for (const logged_point& pt : run.points) {
            if (!std::isfinite(pt.t) || !std::isfinite(pt.x) || !std::isfinite(pt.y)) return false;
            char* p = o.room(3 * float_text_max + 3);
            p = float_nine(p, pt.t);
            *p++ = ' ';
            p = float_nine(p, pt.x);
            *p++ = ' ';
            p = float_nine(p, pt.y);
            *p++ = '\n';
            o.commit(p);
        }
    }
    o.put("end\n");
    return true;
}

// The language's words of the CSV's comments (archive_set_csv_words).
csv_words words_of_csv;

void write_csv(text_out& o, const experiment& e) {
    const csv_words& w = words_of_csv;
    o.put("# " + w.experiment + ": " + w.equation + " " + std::to_string(e.equation) + ", " +
          w.example + " " + std::to_string(e.example) + ", " + w.saved + " ");
    o.put(e.saved);
    o.put("\n# " + w.comment + ": " + comment_utf8(e.comment) + "\n# " + w.parameters + ":");
    for (int k = 0; k < 7; ++k) {
        if (!e.sign_param[k]) continue;
        o.put(std::string(" ") + param_names[k] + "=");
        if (e.hidden[k])
            o.put("?");
        else
            o.shortest(e.current_param[k]);
    }
    if (!e.task.empty()) {
        o.put("\n# " + w.task + ": " + task_title_utf8(e.task));
        for (std::size_t i = 0; i < e.answers.size(); ++i) {
            const saved_answer& a = e.answers[i];
            o.put("\n# " + w.answer + " " + std::to_string(i + 1) + ": " +
                  (a.attempts ? comment_utf8(a.last) + ", " + (a.solved ? w.right : w.wrong)
                              : w.none) +
                  ", " + w.attempts + " " + std::to_string(a.attempts));
        }
    }
    const std::string x = csv_name(e.name_x), y = csv_name(e.name_y);
    o.put("\n# " + w.region + ": " + x + " ");
    o.shortest(e.minX);
    o.put(" .. ");
    o.shortest(e.maxX);
    o.put(", " + y + " ");
    o.shortest(e.minY);
    o.put(" .. ");
    o.shortest(e.maxY);
    o.put(", TT ");
    o.shortest(e.TT);
    o.put("\n# " + w.start + ": " + x + " ");
    o.shortest(e.currentX);
    o.put(", " + y + " ");
    o.shortest(e.currentY);
    o.put("\nrun,t," + x + "," + y + "\n");
    long long i = 0;
    for (const logged_run& run : e.runs) {
        ++i;
        for (const logged_point& pt : run.points) {
            char* p = o.room(24 + 3 * float_text_max + 4);
            p = put_int(p, i);
            *p++ = ',';
            p = float_shortest(p, pt.t);
            *p++ = ',';
            p = float_shortest(p, pt.x);
            *p++ = ',';
            p = float_shortest(p, pt.y);
            *p++ = '\n';
            o.commit(p);
        }
    }
}

// ---- Reading ------------------------------------------------------------

struct reader {
    std::string_view text;
    std::size_t at = 0;

    // The next line without its end; false at the end of the text, for a last
    // line without its line end and for an overlong line.
    bool line(std::string_view* out) {
        if (at >= text.size()) return false;
        const std::size_t rest = std::min(text.size() - at, max_line + 2);
        const void* nl = std::memchr(text.data() + at, '\n', rest);
        if (!nl) return false;
        const std::size_t end = std::size_t(static_cast<const char*>(nl) - text.data());
        std::string_view l = text.substr(at, end - at);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (l.size() > max_line) return false;
        at = end + 1;
        *out = l;
        return true;
    }
};

// A point line "t x y", blanks around the numbers allowed.
bool point_line(std::string_view l, logged_point* pt) {
    const char* p = l.data();
    const char* end = p + l.size();
    float* v[] = {&pt->t, &pt->x, &pt->y};
    for (float* f : v) {
        while (p < end && is_blank(*p))
            ++p;
        if (p == end || !(p = float_word(p, end, f))) return false;
    }
    while (p < end && is_blank(*p))
        ++p;
    return p == end;
}

// A line "key v1 v2 ..." of exactly n floats.
bool floats_line(reader& r, std::string_view key, int n, float* const* out) {
    std::string_view l;
    if (!r.line(&l)) return false;
    auto w = split_words(l);
    if (int(w.size()) != n + 1 || w[0] != key) return false;
    for (int i = 0; i < n; ++i)
        if (!word_float(w[size_t(i) + 1], out[i])) return false;
    return true;
}

bool int_line(reader& r, std::string_view key, long long lo, long long hi, int* out) {
    std::string_view l;
    if (!r.line(&l)) return false;
    auto w = split_words(l);
    return w.size() == 2 && w[0] == key && word_int(w[1], lo, hi, out);
}

bool stamp_ok(std::string_view s) {
    static const char pattern[] = "dddd-dd-dd dd:dd:dd";
    if (s.size() != sizeof pattern - 1) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        bool digit = s[i] >= '0' && s[i] <= '9';
        if (pattern[i] == 'd' ? !digit : s[i] != pattern[i]) return false;
    }
    return true;
}

bool range_ok(float lo, float hi) {
    return lo < hi && std::isfinite(hi - lo);
}

// A key of an optional line or of a run's KEY=VALUE word.
bool key_ok(std::string_view k) {
    if (k.empty() || k.size() > 32 || !(k[0] >= 'a' && k[0] <= 'z')) return false;
    for (char c : k)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// The known optional keys read so far: each at most once.
struct seen_keys {
    bool model = false, view = false, time_windows = false;
};

// An optional line of a version-2 file; false when it is damaged.
bool optional_line(std::string_view l, const std::vector<std::string_view>& w, experiment* e,
                   seen_keys* seen) {
    if (w[0] == "task") {
        // The title: the rest of the line.
        if (!e->task.empty() || w.size() < 2) return false;
        e->task = task_title_cp866(trim_blanks(l.substr(l.find("task") + 4)));
    } else if (w[0] == "answer") {
        // Answers follow their task, one for each question in order.
        saved_answer a;
        int index = 0, solved = 0;
        if (e->task.empty() || w.size() < 4 || e->answers.size() == archive_max_answers ||
            !word_int(w[1], int(e->answers.size()) + 1, int(e->answers.size()) + 1, &index) ||
            !word_int(w[2], 0, 1 << 30, &a.attempts) || !word_int(w[3], 0, 1, &solved))
            return false;
        a.solved = solved == 1;
        if (w.size() > 4)
            a.last = comment_cp866(trim_blanks(l.substr(std::size_t(w[4].data() - l.data()))));
        e->answers.push_back(a);
    } else if (w[0] == "model") {
        if (seen->model || w.size() != 2 || !word_int(w[1], 1, max_row, &e->model)) return false;
        seen->model = true;
    } else if (w[0] == "view") {
        if (seen->view || w.size() != 3) return false;
        if (w[1] != "points" && w[1] != "segments") return false;
        if (w[2] != "one" && w[2] != "per-run") return false;
        e->view.segments = w[1] == "segments";
        e->view.colour_per_run = w[2] == "per-run";
        e->has_view = seen->view = true;
    } else if (w[0] == "time-windows") {
        if (seen->time_windows || w.size() != 2 || (w[1] != "plots" && w[1] != "model"))
            return false;
        e->model_view = w[1] == "model";
        e->has_time_windows = seen->time_windows = true;
    }
    return true;
}

// The lines up to "runs N": the experiment without its runs, *n_runs the count,
// *version the file's.
bool parse_head(reader& r, experiment* out, int* n_runs, int* version) {
    experiment& e = *out;
    std::string_view l;
    if (!r.line(&l)) return false;
    auto w = split_words(l);
    if (w.size() != 2 || w[0] != archive_format || !word_int(w[1], 1, archive_version, version))
        return false;
    if (!int_line(r, "equation", 1, 15, &e.equation)) return false;
    if (!int_line(r, "example", 0, 6, &e.example)) return false;
    if (!r.line(&l) || l.substr(0, 6) != "saved " || !stamp_ok(l.substr(6))) return false;
    e.saved = std::string(l.substr(6));
    if (!r.line(&l) || (l != "comment" && l.substr(0, 8) != "comment ")) return false;
    if (l.size() > 8) e.comment = comment_cp866(l.substr(8));
    {
        float* v[] = {&e.minX, &e.maxX, &e.minY, &e.maxY, &e.TT};
        if (!floats_line(r, "region", 5, v)) return false;
        if (!range_ok(e.minX, e.maxX) || !range_ok(e.minY, e.maxY) || !(e.TT > 0)) return false;
    }
    {
        float* v[] = {&e.delta_x, &e.delta_y, &e.delta_t};
        if (!floats_line(r, "units", 3, v)) return false;
        if (!(e.delta_x > 0 && e.delta_y > 0 && e.delta_t > 0)) return false;
    }
    bool any_hidden = false;
    for (int k = 0; k < 7; ++k) {
        if (!r.line(&l)) return false;
        w = split_words(l);
        // A parameter hidden by a task (the file must name the task).
        if (w.size() == 6 && w[0] == "param" && w[1] == std::string_view(param_names + k, 1) &&
            w[3] == "?" && w[4] == "?" && w[5] == "?" && *version >= 2 &&
            word_int(w[2], -32768, 32767, &e.sign_param[k])) {
            e.hidden[k] = any_hidden = true;
            continue;
        }
        // A value outside its own bounds would put the slider beyond its ends.
        if (w.size() != 6 || w[0] != "param" || w[1] != std::string_view(param_names + k, 1) ||
            !word_int(w[2], -32768, 32767, &e.sign_param[k]) ||
            !word_float(w[3], &e.minimum_param[k]) || !word_float(w[4], &e.maximum_param[k]) ||
            !word_float(w[5], &e.current_param[k]) || !(e.minimum_param[k] <= e.current_param[k]) ||
            !(e.current_param[k] <= e.maximum_param[k]))
            return false;
    }
    if (!r.line(&l)) return false;
    w = split_words(l);
    if (w.size() != 5 || w[0] != "start" || !word_float(w[1], &e.currentX) ||
        !word_float(w[2], &e.currentY) || !word_int(w[3], -32768, 32767, &e.cursorx) ||
        !word_int(w[4], -32768, 32767, &e.cursory))
        return false;
    seen_keys seen;
    for (int optional = 0;; ++optional) {
        if (!r.line(&l)) return false;
        w = split_words(l);
        if (w.empty()) return false;
        if (w[0] == "runs") break;
        if (*version < 2 || optional == max_optional || !key_ok(w[0]) ||
            !optional_line(l, w, &e, &seen))
            return false;
    }
    if (any_hidden && e.task.empty()) return false;
    return w.size() == 2 && word_int(w[1], 0, run_log_cap_runs, n_runs);
}

// A run line "run I dropped points mark_x mark_y axes [KEY=VALUE...]".
bool run_line(std::string_view l, long long index, bool extended, logged_run* run,
              long long* points) {
    auto w = split_words(l);
    long long i, dropped, axes;
    if (w.size() < 7 || (!extended && w.size() != 7) || w[0] != "run" ||
        !word_int(w[1], index, index, &i) || !word_int(w[2], 0, 1LL << 53, &dropped) ||
        !word_int(w[3], 0, (long long)run_log_cap_points, points) ||
        !word_int(w[4], -32768, 32767, &run->mark_x) ||
        !word_int(w[5], -32768, 32767, &run->mark_y) || !word_int(w[6], 0, 1, &axes))
        return false;
    run->dropped = std::size_t(dropped);
    run->axes_drawn = axes == 1;
    bool seen_colour = false, seen_joined = false;
    for (std::size_t k = 7; k < w.size(); ++k) {
        const std::size_t eq = w[k].find('=');
        if (eq == std::string_view::npos || !key_ok(w[k].substr(0, eq))) return false;
        const std::string_view key = w[k].substr(0, eq), value = w[k].substr(eq + 1);
        int joined;
        if (key == "colour") {
            if (seen_colour || !word_int(value, 0, 15, &run->colour)) return false;
            seen_colour = true;
        } else if (key == "joined") {
            if (seen_joined || !word_int(value, 0, 1, &joined)) return false;
            run->joined = joined == 1;
            seen_joined = true;
        }
    }
    return true;
}

// ---- Files ----------------------------------------------------------------

save_result reason(int err) {
    switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOTDIR:
    case ENOENT:
    case EEXIST:
        return save_result::no_access;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return save_result::disk_full;
    default:
        return save_result::write_error;
    }
}

// A temporary file of ours: ".phaselab-" and sixteen hex digits, ".tmp".
bool temp_name(const std::string& name) {
    static const char prefix[] = ".phaselab-";
    const std::size_t n = sizeof prefix - 1;
    if (name.size() != n + 16 + 4 || name.compare(0, n, prefix) != 0 ||
        name.compare(n + 16, 4, ".tmp") != 0)
        return false;
    for (std::size_t i = n; i < n + 16; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// "eqNN-YYYYMMDD-HHMMSS-K", K = 1..999: the stem a save gives; *eq and *digits
// (the fourteen of the time) what it names.
bool save_stem(std::string_view s, int* eq, std::string* digits) {
    if (s.size() < 22 || s.size() > 24 || s.substr(0, 2) != "eq" || s[4] != '-' || s[13] != '-' ||
        s[20] != '-' || s[21] == '0')
        return false;
    for (std::size_t i = 2; i < s.size(); ++i)
        if (i != 4 && i != 13 && i != 20 && !(s[i] >= '0' && s[i] <= '9')) return false;
    *eq = (s[2] - '0') * 10 + (s[3] - '0');
    *digits = std::string(s.substr(5, 8)) + std::string(s.substr(14, 6));
    return true;
}

// Temporary files of the program's first archive version: ".STEM.PID.tmp.EXT".
bool old_temp_name(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return false;
    const std::size_t dot = name.find('.', 1);
    int eq;
    std::string digits;
    if (dot == std::string::npos ||
        !save_stem(std::string_view(name).substr(1, dot - 1), &eq, &digits))
        return false;
    std::size_t i = dot + 1, j = i;
    while (j < name.size() && name[j] >= '0' && name[j] <= '9')
        ++j;
    const std::string rest = name.substr(j);
    return j > i && (rest == ".tmp.exp" || rest == ".tmp.csv" || rest == ".tmp.png");
}

// 64 random bits, drawn afresh for every name (a forked process draws its own).
uint64_t random_bits() {
    std::random_device rd;
    return uint64_t(rd()) << 32 ^ rd();
}

// A new temporary file in dir, created exclusively (never through a link); its
// descriptor, or -errno.
int create_temp(const std::string& dir, std::string* path) {
    for (int tries = 0; tries < 100; ++tries) {
        char name[40];
        std::snprintf(name, sizeof name, ".phaselab-%016llx.tmp",
                      (unsigned long long)random_bits());
        *path = dir + "/" + name;
        int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -errno;
    }
    return -EEXIST;
}

// A new temporary file holding what fill writes, flushed to the disk: 0 or errno
// (then nothing is left behind). fill returns false when the content cannot be
// written (EINVAL).
template <class Fill> int write_temp(const std::string& dir, std::string* path, Fill fill) {
    const int fd = create_temp(dir, path);
    if (fd < 0) return -fd;
    text_out o(fd);
    int err = fill(o) ? 0 : EINVAL;
    if (int e = o.finish(); !err) err = e;
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (err) ::unlink(path->c_str());
    return err;
}

// Runs every job and waits for them all: each in a thread of its own where one can
// be started, else in this one. Each job's result (an errno, or 0) goes to its place
// in out; a job that runs out of memory gives ENOMEM.
void run_together(std::initializer_list<std::function<int()>> jobs, int* out) {
#ifndef __EMSCRIPTEN__
    std::vector<std::thread> threads;
    threads.reserve(jobs.size());
#endif
    for (const std::function<int()>& job : jobs) {
        auto run = [&job, result = out++] {
            try {
                *result = job();
            } catch (const std::bad_alloc&) {
                *result = ENOMEM;
            }
        };
#ifndef __EMSCRIPTEN__
        try {
            threads.emplace_back(run);
            continue;
        } catch (const std::system_error&) {
        }
#endif
        run();
    }
#ifndef __EMSCRIPTEN__
    for (std::thread& t : threads)
        t.join();
#endif
}

void sync_dir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Removes a file from the directory and from the storage beyond it; false when it
// stays in the directory.
bool remove_file(const std::string& path) {
    if (::unlink(path.c_str()) != 0) return false;
    platform_storage_remove(path);
    return true;
}

// How a name was claimed, for taking it back.
enum class claim { linked, renamed };

// Gives the temporary file tmp the name final unless final exists: a hard link
// where the file system has them, else an empty file created exclusively under the
// final name and the temporary renamed over it. 0 or errno (EEXIST: taken).
int claim_name(const std::string& tmp, const std::string& final, claim* how) {
    if (hard_links && ::link(tmp.c_str(), final.c_str()) == 0) {
        *how = claim::linked;
        return 0;
    }
    const int err = hard_links ? errno : EPERM;
    if (err != EPERM && err != EMLINK && err != ENOSYS && err != EOPNOTSUPP && err != ENOTSUP)
        return err;
    int fd = ::open(final.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    ::close(fd);
    if (::rename(tmp.c_str(), final.c_str()) != 0) {
        const int e = errno;
        ::unlink(final.c_str());
        return e;
    }
    *how = claim::renamed;
    return 0;
}

// Takes a claimed name back: the temporary file is as it was before.
void unclaim(const std::string& tmp, const std::string& final, claim how) {
    if (how == claim::linked)
        ::unlink(final.c_str());
    else if (::rename(final.c_str(), tmp.c_str()) != 0)
        ::unlink(final.c_str());
}

std::string mtime_stamp(const struct stat& st) {
    std::tm tm{};
    time_t t = st.st_mtime;
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

bool read_whole(const std::string& path, std::string* out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && std::uintmax_t(st.st_size) <= max_file;
    if (ok) {
        out->assign(std::size_t(st.st_size), '\0');
        std::size_t done = 0;
        while (done < out->size()) {
            ssize_t n = ::read(fd, out->data() + done, out->size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += std::size_t(n);
        }
        // A file that changed size meanwhile is read as far as its size said, and so ends
        // damaged.
        ok = done == out->size();
    }
    ::close(fd);
    return ok;
}

// What the list shows of an experiment file, read from its first lines and its
// end; false when they are damaged (or the file is none of ours to read).
bool read_head(const std::string& path, experiment* e) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && std::uintmax_t(st.st_size) <= max_file;
    std::string head;
    // The last line is "end": a file cut short is damaged.
    char tail[6] = {};
    std::size_t n_tail = 0;
    if (ok) {
        head.resize(std::min<std::size_t>(max_head, std::size_t(st.st_size)));
        n_tail = std::min<std::size_t>(sizeof tail, std::size_t(st.st_size));
        ok = ::pread(fd, head.data(), head.size(), 0) == ssize_t(head.size()) &&
             ::pread(fd, tail, n_tail, off_t(st.st_size) - off_t(n_tail)) == ssize_t(n_tail);
    }
    ::close(fd);
    if (!ok) return false;
    const std::string_view t(tail, n_tail);
    if (!(t.ends_with("\nend\n") || t.ends_with("\nend\r\n"))) return false;
    reader r{head};
    int n_runs, version;
    return parse_head(r, e, &n_runs, &version);
}

// ---- The list's memory of the directory ------------------------------------

struct file_key {
    dev_t dev;
    ino_t ino;
    off_t size;
    int64_t mtime_ns, ctime_ns;
    bool operator==(const file_key&) const = default;
};

file_key key_of(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size,
            int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

struct known_file {
    file_key key;
    bool intact;
    int equation;
    archive_entry entry;
};
std::map<std::string, known_file> known; // by path

} // namespace

bool comment_char(unsigned char c) {
    // printable ASCII and the Cyrillic letters А-я, Ё, ё
    return (c >= 0x20 && c < 0x7F) || (c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xF1);
}

std::string csv_name(char cp866) {
    switch (static_cast<unsigned char>(cp866)) {
    case 0xC8: // ż, the derivative of z
        return "z_dot";
    case 0xED: // φ
        return "phi";
    default:
        break;
    }
    const char c = cp866;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return std::string(1, c);
    return "v" + std::to_string(static_cast<unsigned char>(cp866));
}

std::string stamp_text(const std::string& stamp, const std::string& form) {
    if (stamp.size() != 19) return stamp;
    // The fields of the stamp: token, position, length.
    static constexpr struct {
        const char* token;
        std::size_t at, size;
    } fields[] = {{"YYYY", 0, 4}, {"YY", 2, 2},  {"MM", 5, 2}, {"DD", 8, 2},
                  {"hh", 11, 2},  {"mm", 14, 2}, {"ss", 17, 2}};
    std::string out;
    for (std::size_t i = 0; i < form.size();) {
        bool replaced = false;
        for (const auto& f : fields)
            if (form.compare(i, std::strlen(f.token), f.token) == 0) {
                out.append(stamp, f.at, f.size);
                i += std::strlen(f.token);
                replaced = true;
                break;
            }
        if (!replaced) out += form[i++];
    }
    return out;
}

std::string experiment_text(const experiment& e) {
    std::string s;
    {
        text_out o(&s);
        write_head(o, e);
        write_runs(o, e);
        o.finish();
    }
    return s;
}

bool experiment_parse(const std::string& text, experiment* out) {
    reader r{text};
    experiment e;
    int n_runs, version;
    if (!parse_head(r, &e, &n_runs, &version)) return false;
    const bool extended = version >= 2;
    std::string_view l;
    for (int i = 1; i <= n_runs; ++i) {
        logged_run run;
        run.eq = e.equation;
        long long points;
        if (!r.line(&l) || !run_line(l, i, extended, &run, &points)) return false;
        for (long long p = 0; p < points; ++p) {
            logged_point pt;
            if (!r.line(&l) || !point_line(l, &pt)) return false;
            run.points.push_back(pt);
        }
        e.runs.push_back(std::move(run));
    }
    if (!r.line(&l) || l != "end" || r.at != text.size()) return false;
    *out = std::move(e);
    return true;
}

void archive_set_csv_words(const csv_words& w) {
    words_of_csv = w;
}

std::string experiment_csv(const experiment& e) {
    std::string s;
    {
        text_out o(&s);
        write_csv(o, e);
        o.finish();
    }
    return s;
}

void archive_set_dir(const std::string& dir) {
    archive_dir_set = dir;
}

std::string archive_default_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is to be ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/phaselab/archive";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/phaselab/archive";
    return "";
}

std::string archive_dir() {
    return archive_dir_set.empty() ? archive_default_dir() : archive_dir_set;
}

std::vector<archive_entry> archive_list(int equation) {
    std::vector<archive_entry> list;
    const std::string dir = archive_dir();
    if (dir.empty()) return list;
    platform_storage_refresh(dir);
    const std::time_t now = std::time(nullptr);
    std::set<std::string> seen;
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string path = dir + "/" + name;
        struct stat st;
        if (name.empty() || ::lstat(path.c_str(), &st) != 0) continue;
        if (name[0] == '.') {
            // A temporary file of a save cut short.
            if ((temp_name(name) || old_temp_name(name)) && S_ISREG(st.st_mode) &&
                now - st.st_mtime > leftover_seconds)
                remove_file(path);
            continue;
        }
        if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".exp") != 0) continue;
        // A link is followed as the loader follows it.
        if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) continue;
        if (!S_ISREG(st.st_mode)) continue;
        int eq;
        std::string digits;
        // A name being claimed by a save (see claim_name) is empty for a moment.
        if (st.st_size == 0 && now - st.st_mtime <= leftover_seconds &&
            save_stem(std::string_view(name).substr(0, name.size() - 4), &eq, &digits))
            continue;
        const file_key key = key_of(st);
        auto k = known.find(path);
        // A file changed within the last seconds is read again: a change within one
        // tick of the file system's clock, at the same size, would look the same.
        const bool recent = now - std::max(st.st_mtime, st.st_ctime) < 2;
        if (k == known.end() || !(k->second.key == key) || recent) {
            experiment e;
            known_file f{key, read_head(path, &e), e.equation, {name, false, "", "", 0, 0}};
            if (f.intact)
                f.entry = {name, false, e.saved, e.comment, e.example, e.model};
            else
                f.entry = {name, true, mtime_stamp(st), "", 0, 0};
            k = known.insert_or_assign(path, f).first;
        }
        const known_file& f = k->second;
        if (!f.intact || f.equation == equation) list.push_back(f.entry);
        seen.insert(path);
    }
    // Forget the files of this directory that are gone.
    for (auto k = known.begin(); k != known.end();) {
        if (k->first.compare(0, dir.size() + 1, dir + "/") == 0 && !seen.count(k->first))
            k = known.erase(k);
        else
            ++k;
    }
    std::sort(list.begin(), list.end(), [](const archive_entry& a, const archive_entry& b) {
        if (a.stamp != b.stamp) return a.stamp > b.stamp;
        if (a.name.size() != b.name.size()) return a.name.size() > b.name.size();
        return a.name > b.name;
    });
    return list;
}

save_result archive_save(const experiment& e, std::string* name, const save_pictures* pictures) {
    const std::string dir = archive_dir();
    if (dir.empty()) return save_result::no_access;
    // What could not be read back is not written.
    {
        std::string head;
        text_out o(&head);
        write_head(o, e);
        o.finish();
        reader r{head};
        experiment check;
        int n_runs, version;
        if (!parse_head(r, &check, &n_runs, &version)) return save_result::write_error;
        for (const logged_run& run : e.runs)
            if (run.points.size() > run_log_cap_points || run.mark_x < -32768 ||
                run.mark_x > 32767 || run.mark_y < -32768 || run.mark_y > 32767 || run.colour > 15)
                return save_result::write_error;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return reason(ec.value());
    std::string digits;
    for (char c : e.saved)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.size() != 14) return save_result::write_error;
    char base[64];
    std::snprintf(base, sizeof base, "eq%02d-%.8s-%.6s", e.equation, digits.c_str(),
                  digits.c_str() + 8);

    // The four files written under temporary names of their own.
    save_pictures own;
    if (!pictures) {
        errno = 0;
        if (!platform_snap_png(&own.png)) return reason(errno ? errno : EIO);
        own.svg = portrait_of(e, false);
        pictures = &own;
    }
    constexpr int n_files = 4;
    std::string tmp[n_files]; // PNG, CSV, SVG, experiment
    const char* exts[n_files] = {".png", ".csv", ".svg", ".exp"};
    int errs[n_files] = {};
    // Each file in a thread of its own: the three large ones take about as long.
    run_together(
        {
            [&] {
                return write_temp(dir, &tmp[0], [&](text_out& o) {
                    o.put(std::string_view(reinterpret_cast<const char*>(pictures->png.data()),
                                           pictures->png.size()));
                    return true;
                });
            },
            [&] {
                return write_temp(dir, &tmp[1], [&](text_out& o) {
                    write_csv(o, e);
                    return true;
                });
            },
            [&] {
                return write_temp(dir, &tmp[2], [&](text_out& o) {
                    write_portrait_svg(pictures->svg,
                                       [&o](std::string_view piece) { o.put(piece); });
                    return true;
                });
            },
            [&] {
                return write_temp(dir, &tmp[3], [&](text_out& o) {
                    write_head(o, e);
                    return write_runs(o, e);
                });
            },
        },
        errs);
    int err = 0;
    for (int i = 0; i < n_files && !err; ++i)
        err = errs[i];
    auto drop_temps = [&] {
        for (const std::string& t : tmp)
            if (!t.empty()) ::unlink(t.c_str());
    };
    if (err) {
        drop_temps();
        return err == EINVAL ? save_result::write_error : reason(err);
    }

    // The first K whose four names are all free, each claimed without replacing
    // anything; a name taken meanwhile by another program moves on to the next K.
    // The experiment comes last: the list shows a complete save.
    std::string leaf;
    for (int k = 1; k < 1000 && leaf.empty() && !err; ++k) {
        const std::string stem = dir + "/" + base + "-" + std::to_string(k);
        if (std::any_of(std::begin(exts), std::end(exts),
                        [&](const char* x) { return exists(stem + x); }))
            continue;
        claim how[n_files];
        int claimed = 0;
        for (; claimed < n_files; ++claimed)
            if ((err = claim_name(tmp[claimed], stem + exts[claimed], &how[claimed]))) break;
        // Where the directory lives on beyond the file system (the browser's storage,
        // shared by the site's pages), the names are claimed there too.
        std::vector<std::string> paths;
        for (const char* x : exts)
            paths.push_back(stem + x);
        if (claimed == n_files && !(err = platform_storage_add(paths))) {
            leaf = stem.substr(dir.size() + 1);
            // A rename took its temporary name along; another save may use it now.
            for (int i = 0; i < n_files; ++i)
                if (how[i] == claim::renamed) tmp[i].clear();
            break;
        }
        while (claimed-- > 0)
            unclaim(tmp[claimed], stem + exts[claimed], how[claimed]);
        if (err == EEXIST) err = 0;
    }
    drop_temps(); // the second names of linked files
    if (leaf.empty()) return err ? reason(err) : save_result::write_error;
    sync_dir(dir);
    if (name) *name = leaf + ".exp";
    return save_result::ok;
}

void archive_use_hard_links(bool use) {
    hard_links = use;
}

bool archive_read(const std::string& name, experiment* out) {
    const std::string dir = archive_dir();
    if (dir.empty() || name.empty() || name.find('/') != std::string::npos) return false;
    std::string text;
    return read_whole(dir + "/" + name, &text) && experiment_parse(text, out);
}

bool archive_delete(const std::string& name) {
    const std::string dir = archive_dir();
    if (dir.empty() || name.size() <= 4 || name.find('/') != std::string::npos ||
        name.compare(name.size() - 4, 4, ".exp") != 0)
        return false;
    const std::string path = dir + "/" + name;
    const std::string stem = name.substr(0, name.size() - 4);
    // The CSV and PNG are the experiment's own only when it is intact and bears the
    // name its save gave it.
    int eq;
    std::string digits, saved;
    experiment e;
    bool own_exports = save_stem(stem, &eq, &digits) && read_head(path, &e) && e.equation == eq;
    for (char c : e.saved)
        if (c >= '0' && c <= '9') saved += c;
    own_exports = own_exports && saved == digits;
    if (::unlink(path.c_str()) != 0) return false;
    known.erase(path);
    // Kept in the storage beyond the directory, it comes back at the next list.
    if (platform_storage_remove(path) != 0) return false;
    if (own_exports) {
        remove_file(dir + "/" + stem + ".csv");
        remove_file(dir + "/" + stem + ".png");
        remove_file(dir + "/" + stem + ".svg");
    }
    sync_dir(dir);
    return true;
}
