// Saved experiments on disk: see archive_store.h.
//
// File format (UTF-8 text, one item a line, words separated by one blank):
//   phaselab-experiment 1
//   equation N
//   example N
//   saved YYYY-MM-DD HH:MM:SS
//   comment TEXT                      (the rest of the line, may be empty)
//   region minX maxX minY maxY TT
//   units delta_x delta_y delta_t
//   param L sign minimum maximum value   (seven lines, L = a..g)
//   start x y cursorx cursory
//   runs N
//   run I dropped points mark_x mark_y axes   (N times, I = 1..N, then its points)
//   t x y                                 (one line per point)
//   end
// Floats are written with nine significant digits, which read back to the same
// float.
#include "investigation/archive_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* param_names = "abcdefg";
// Longest line a valid file can have (a comment of 40 two-byte characters).
constexpr std::size_t max_line = 200;
// Largest file a valid experiment can need: every run at its cap, lines at their longest.
constexpr std::uintmax_t max_file =
    4096 + run_log_cap_runs * (64 + run_log_cap_points * (3 * 16 + 3));

std::string archive_dir_set;

// ---- Text of a file -------------------------------------------------------

void add(std::string& s, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void add(std::string& s, const char* fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n > 0) s.append(buf, std::min<std::size_t>(std::size_t(n), sizeof buf - 1));
}

// A float as nine significant digits: reads back to the same bits.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    return buf;
}

// Code page 866 letters and their Unicode characters.
char32_t cyrillic(unsigned char c) {
    if (c >= 0x80 && c <= 0xAF) return 0x0410 + (c - 0x80);
    if (c >= 0xE0 && c <= 0xEF) return 0x0440 + (c - 0xE0);
    if (c == 0xF0) return 0x0401;
    if (c == 0xF1) return 0x0451;
    return 0;
}

unsigned char from_unicode(char32_t u) {
    if (u >= 0x20 && u < 0x7F) return static_cast<unsigned char>(u);
    if (u >= 0x0410 && u <= 0x043F) return static_cast<unsigned char>(0x80 + (u - 0x0410));
    if (u >= 0x0440 && u <= 0x044F) return static_cast<unsigned char>(0xE0 + (u - 0x0440));
    if (u == 0x0401) return 0xF0;
    if (u == 0x0451) return 0xF1;
    return '?';
}

std::string comment_utf8(const std::string& cp866) {
    std::string out;
    for (unsigned char c : cp866) {
        if (!comment_char(c)) c = '?';
        char32_t u = c < 0x80 ? c : cyrillic(c);
        if (u < 0x80) {
            out += char(u);
        } else {
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        }
        if (out.size() >= 2 * archive_comment_max) break;
    }
    return out;
}

// UTF-8 to code page 866; what is not a comment character becomes '?'.
std::string comment_cp866(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size() && out.size() < archive_comment_max) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        char32_t u = 0xFFFD;
        int n = b < 0x80             ? 1
                : (b & 0xE0) == 0xC0 ? 2
                : (b & 0xF0) == 0xE0 ? 3
                : (b & 0xF8) == 0xF0 ? 4
                                     : 0;
        if (n == 1) {
            u = b;
        } else if (n > 1 && i + n <= utf8.size()) {
            u = b & (0x7F >> n);
            for (int k = 1; k < n; ++k) {
                unsigned char c = static_cast<unsigned char>(utf8[i + k]);
                if ((c & 0xC0) != 0x80) {
                    u = 0xFFFD;
                    n = k;
                    break;
                }
                u = u << 6 | (c & 0x3F);
            }
        } else {
            n = 1;
        }
        i += std::size_t(n);
        out += char(from_unicode(u));
    }
    return out;
}

// ---- Reading ------------------------------------------------------------

struct reader {
    std::string_view text;
    std::size_t at = 0;

    // The next line without its end; false at the end of the text, for a last
    // line without its line end and for an overlong line.
    bool line(std::string_view* out) {
        if (at >= text.size()) return false;
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos || end - at > max_line) return false;
        std::string_view l = text.substr(at, end - at);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        at = end + 1;
        *out = l;
        return true;
    }
};

std::vector<std::string_view> words(std::string_view l) {
    std::vector<std::string_view> w;
    std::size_t i = 0;
    while (i < l.size()) {
        while (i < l.size() && (l[i] == ' ' || l[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < l.size() && l[j] != ' ' && l[j] != '\t')
            ++j;
        if (j > i) w.push_back(l.substr(i, j - i));
        i = j;
    }
    return w;
}

bool to_float(std::string_view s, float* v) {
    if (s.empty() || s.size() > 40) return false;
    char buf[48];
    std::memcpy(buf, s.data(), s.size());
    buf[s.size()] = '\0';
    char* end = nullptr;
    float f = std::strtof(buf, &end);
    // Underflow to a subnormal is a value; beyond the float range and NaN are not.
    if (end != buf + s.size() || !std::isfinite(f)) return false;
    *v = f;
    return true;
}

bool to_int(std::string_view s, long long lo, long long hi, long long* v) {
    if (s.empty() || s.size() > 20) return false;
    char buf[24];
    std::memcpy(buf, s.data(), s.size());
    buf[s.size()] = '\0';
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(buf, &end, 10);
    if (errno || end != buf + s.size() || n < lo || n > hi) return false;
    *v = n;
    return true;
}

bool to_int(std::string_view s, long long lo, long long hi, int* v) {
    long long n;
    if (!to_int(s, lo, hi, &n)) return false;
    *v = int(n);
    return true;
}

// A line "key v1 v2 ..." of exactly n floats.
bool floats_line(reader& r, std::string_view key, int n, float* const* out) {
    std::string_view l;
    if (!r.line(&l)) return false;
    auto w = words(l);
    if (int(w.size()) != n + 1 || w[0] != key) return false;
    for (int i = 0; i < n; ++i)
        if (!to_float(w[size_t(i) + 1], out[i])) return false;
    return true;
}

bool int_line(reader& r, std::string_view key, long long lo, long long hi, int* out) {
    std::string_view l;
    if (!r.line(&l)) return false;
    auto w = words(l);
    return w.size() == 2 && w[0] == key && to_int(w[1], lo, hi, out);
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

// Writes bytes to a new file and flushes it to the disk; 0 or errno.
int write_new(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int err = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return err;
        }
        done += std::size_t(n);
    }
    int err = ::fsync(fd) != 0 ? errno : 0;
    if (::close(fd) != 0 && !err) err = errno;
    return err;
}

int sync_file(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = ::fsync(fd) != 0 ? errno : 0;
    ::close(fd);
    return err;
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

std::string stem_of(const std::string& name) {
    return name.size() > 4 ? name.substr(0, name.size() - 4) : name;
}

bool read_whole(const std::string& path, std::string* out) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        std::uintmax_t(st.st_size) > max_file)
        return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out->assign(std::size_t(st.st_size), '\0');
    std::size_t n = std::fread(out->data(), 1, out->size(), f);
    // A file that grew meanwhile is read as far as its size said, and so ends damaged.
    bool ok = n == out->size();
    std::fclose(f);
    return ok;
}

std::string mtime_stamp(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return "0000-00-00 00:00:00";
    std::tm tm{};
    time_t t = st.st_mtime;
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

} // namespace

bool comment_char(unsigned char c) {
    return (c >= 0x20 && c < 0x7F) || cyrillic(c) != 0;
}

std::string experiment_text(const experiment& e) {
    std::string s;
    add(s, "%s %d\n", archive_format, archive_version);
    add(s, "equation %d\n", e.equation);
    add(s, "example %d\n", e.example);
    add(s, "saved %s\n", e.saved.c_str());
    s += "comment " + comment_utf8(e.comment) + "\n";
    s += "region " + num(e.minX) + " " + num(e.maxX) + " " + num(e.minY) + " " + num(e.maxY) + " " +
         num(e.TT) + "\n";
    s += "units " + num(e.delta_x) + " " + num(e.delta_y) + " " + num(e.delta_t) + "\n";
    for (int k = 0; k < 7; ++k)
        s += std::string("param ") + param_names[k] + " " + std::to_string(e.sign_param[k]) + " " +
             num(e.minimum_param[k]) + " " + num(e.maximum_param[k]) + " " +
             num(e.current_param[k]) + "\n";
    s += "start " + num(e.currentX) + " " + num(e.currentY) + " " + std::to_string(e.cursorx) +
         " " + std::to_string(e.cursory) + "\n";
    add(s, "runs %zu\n", e.runs.size());
    int i = 0;
    for (const logged_run& run : e.runs) {
        add(s, "run %d %zu %zu %d %d %d\n", ++i, run.dropped, run.points.size(), run.mark_x,
            run.mark_y, run.axes_drawn ? 1 : 0);
        for (const logged_point& p : run.points)
            s += num(p.t) + " " + num(p.x) + " " + num(p.y) + "\n";
    }
    s += "end\n";
    return s;
}

bool experiment_parse(const std::string& text, experiment* out) {
    reader r{text};
    experiment e;
    std::string_view l;
    if (!r.line(&l)) return false;
    auto w = words(l);
    long long version;
    if (w.size() != 2 || w[0] != archive_format || !to_int(w[1], 0, 1 << 30, &version) ||
        version != archive_version)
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
    for (int k = 0; k < 7; ++k) {
        if (!r.line(&l)) return false;
        w = words(l);
        if (w.size() != 6 || w[0] != "param" || w[1] != std::string_view(param_names + k, 1) ||
            !to_int(w[2], -32768, 32767, &e.sign_param[k]) ||
            !to_float(w[3], &e.minimum_param[k]) || !to_float(w[4], &e.maximum_param[k]) ||
            !to_float(w[5], &e.current_param[k]) || e.minimum_param[k] > e.maximum_param[k])
            return false;
    }
    if (!r.line(&l)) return false;
    w = words(l);
    if (w.size() != 5 || w[0] != "start" || !to_float(w[1], &e.currentX) ||
        !to_float(w[2], &e.currentY) || !to_int(w[3], -32768, 32767, &e.cursorx) ||
        !to_int(w[4], -32768, 32767, &e.cursory))
        return false;
    int n_runs;
    if (!int_line(r, "runs", 0, run_log_cap_runs, &n_runs)) return false;
    for (int i = 1; i <= n_runs; ++i) {
        if (!r.line(&l)) return false;
        w = words(l);
        long long index, dropped, points, axes;
        logged_run run;
        run.eq = e.equation;
        if (w.size() != 7 || w[0] != "run" || !to_int(w[1], i, i, &index) ||
            !to_int(w[2], 0, 1LL << 53, &dropped) ||
            !to_int(w[3], 0, (long long)run_log_cap_points, &points) ||
            !to_int(w[4], -32768, 32767, &run.mark_x) ||
            !to_int(w[5], -32768, 32767, &run.mark_y) || !to_int(w[6], 0, 1, &axes))
            return false;
        run.dropped = std::size_t(dropped);
        run.axes_drawn = axes == 1;
        for (long long p = 0; p < points; ++p) {
            logged_point pt;
            float* v[] = {&pt.t, &pt.x, &pt.y};
            if (!r.line(&l)) return false;
            w = words(l);
            if (w.size() != 3 || !to_float(w[0], v[0]) || !to_float(w[1], v[1]) ||
                !to_float(w[2], v[2]))
                return false;
            run.points.push_back(pt);
        }
        e.runs.push_back(std::move(run));
    }
    if (!r.line(&l) || l != "end" || r.at != text.size()) return false;
    *out = std::move(e);
    return true;
}

std::string experiment_csv(const experiment& e) {
    std::string s;
    add(s, "# phaselab experiment: equation %d, example %d, saved %s\n", e.equation, e.example,
        e.saved.c_str());
    s += "# comment: " + comment_utf8(e.comment) + "\n";
    s += "# parameters:";
    for (int k = 0; k < 7; ++k)
        if (e.sign_param[k]) s += std::string(" ") + param_names[k] + "=" + num(e.current_param[k]);
    s += "\n# region: x " + num(e.minX) + " .. " + num(e.maxX) + ", y " + num(e.minY) + " .. " +
         num(e.maxY) + ", TT " + num(e.TT) + "\n";
    s += "# start: x " + num(e.currentX) + ", y " + num(e.currentY) + "\n";
    s += "run,t,x,y\n";
    int i = 0;
    for (const logged_run& run : e.runs) {
        ++i;
        for (const logged_point& p : run.points)
            s += std::to_string(i) + "," + num(p.t) + "," + num(p.x) + "," + num(p.y) + "\n";
    }
    return s;
}

void archive_set_dir(const std::string& dir) {
    archive_dir_set = dir;
}

std::string archive_dir() {
    if (!archive_dir_set.empty()) return archive_dir_set;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is to be ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/phaselab/archive";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/phaselab/archive";
    return "";
}

std::vector<archive_entry> archive_list(int equation) {
    std::vector<archive_entry> list;
    const std::string dir = archive_dir();
    if (dir.empty()) return list;
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || name.size() <= 4 ||
            name.compare(name.size() - 4, 4, ".exp") != 0)
            continue;
        const std::string path = dir + "/" + name;
        struct stat st;
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        std::string text;
        experiment e;
        if (read_whole(path, &text) && experiment_parse(text, &e)) {
            if (e.equation == equation) list.push_back({name, false, e.saved, e.comment});
        } else {
            list.push_back({name, true, mtime_stamp(path), ""});
        }
    }
    std::sort(list.begin(), list.end(), [](const archive_entry& a, const archive_entry& b) {
        if (a.stamp != b.stamp) return a.stamp > b.stamp;
        if (a.name.size() != b.name.size()) return a.name.size() > b.name.size();
        return a.name > b.name;
    });
    return list;
}

save_result archive_save(const experiment& e, std::string* name) {
    const std::string dir = archive_dir();
    if (dir.empty()) return save_result::no_access;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return reason(ec.value());
    // eqNN-YYYYMMDD-HHMMSS-K: the first K whose three files are all free.
    std::string stamp;
    for (char c : e.saved)
        if (c >= '0' && c <= '9') stamp += c;
    if (stamp.size() != 14) return save_result::write_error;
    char base[64];
    std::snprintf(base, sizeof base, "eq%02d-%.8s-%.6s", e.equation, stamp.c_str(),
                  stamp.c_str() + 8);
    std::string stem;
    for (int k = 1; k < 1000 && stem.empty(); ++k) {
        std::string s = dir + "/" + base + "-" + std::to_string(k);
        if (!exists(s + ".exp") && !exists(s + ".csv") && !exists(s + ".png")) stem = s;
    }
    if (stem.empty()) return save_result::write_error;
    const std::string leaf = stem.substr(dir.size() + 1);
    const std::string tmp = dir + "/." + leaf + "." + std::to_string(::getpid()) + ".tmp";
    const char* exts[] = {".png", ".csv", ".exp"};
    // What could not be read back is not written.
    const std::string text = experiment_text(e);
    experiment check;
    if (!experiment_parse(text, &check)) return save_result::write_error;
    int err = write_new(tmp + ".exp", text);
    if (!err) err = write_new(tmp + ".csv", experiment_csv(e));
    if (!err) {
        errno = 0;
        err = platform_snap((tmp + ".png").c_str()) ? sync_file(tmp + ".png") : errno ? errno : EIO;
    }
    if (err) {
        for (const char* x : exts)
            ::unlink((tmp + x).c_str());
        return reason(err);
    }
    // The pictures first and the experiment last: the list shows a complete save.
    int renamed = 0;
    for (const char* x : exts) {
        if (::rename((tmp + x).c_str(), (stem + x).c_str()) != 0) {
            err = errno;
            break;
        }
        ++renamed;
    }
    if (err) {
        for (int i = 0; i < 3; ++i)
            ::unlink(((i < renamed ? stem : tmp) + exts[i]).c_str());
        return reason(err);
    }
    sync_dir(dir);
    if (name) *name = leaf + ".exp";
    archive_persist();
    return save_result::ok;
}

bool archive_read(const std::string& name, experiment* out) {
    const std::string dir = archive_dir();
    if (dir.empty() || name.empty() || name.find('/') != std::string::npos) return false;
    std::string text;
    return read_whole(dir + "/" + name, &text) && experiment_parse(text, out);
}

bool archive_delete(const std::string& name) {
    const std::string dir = archive_dir();
    if (dir.empty() || name.empty() || name.find('/') != std::string::npos) return false;
    const std::string path = dir + "/" + name;
    if (::unlink(path.c_str()) != 0) return false;
    const std::string stem = dir + "/" + stem_of(name);
    ::unlink((stem + ".csv").c_str());
    ::unlink((stem + ".png").c_str());
    sync_dir(dir);
    archive_persist();
    return true;
}

#ifndef __EMSCRIPTEN__
void archive_persist() {} // the browser build has its own (platform/web.cpp)
#endif
