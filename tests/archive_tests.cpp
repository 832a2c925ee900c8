// The experiment archive: files that read back bit for bit, damaged files of every
// kind listed as damaged beside intact ones, saves that fail leaving the directory
// as it was, the list window driven by keys in the investigation frame, and the
// program saving into the directory its options and environment name.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "base/globals.h"
#include "catalogue/equation_catalogue.h"
#include "catalogue/models.h"
#include "integration/equation_records.h"
#include "integration/run_log.h"
#include "investigation/archive.h"
#include "investigation/archive_store.h"
#include "investigation/plotting.h"
#include "investigation/row_records.h"
#include "investigation/frame.h"
#include "investigation/time_view.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/png.h"
#include "shell/layout.h"
#include "support/equation_setup.h"
#include "support/investigation_setup.h"
#include "toolkit/fonts.h"
#include "toolkit/help.h"
#include "toolkit/menus.h"
#include "toolkit/windows.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// A fresh directory named after the running test and tag.
fs::path scratch(const std::string& tag) {
    // current_test_info() is null outside a running test, so this may be called from a test body
    // or SetUp, not from SetUpTestSuite. GoogleTest puts a slash into the names of parameterised
    // tests, which would otherwise split the path into nested directories.
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path dir = fs::path(testing::TempDir()) / ("archive_" + name + "_" + tag);
    // What an earlier run left is removed first, because many tests compare the whole content of
    // the directory. A second call with the same tag in one test would wipe the first directory,
    // so tests that need two use two tags.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string read_file(const fs::path& p) {
    // A file that cannot be opened reads as an empty string, so its absence shows up as a failed
    // comparison in the caller rather than as an error here.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& p, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // when the function returns. An existing file is cut to nothing first.
    std::ofstream(p, std::ios::binary) << bytes;
}

// Every file of a directory with its bytes.
std::map<std::string, std::string> contents(const fs::path& dir) {
    // The map orders the files by name, so two snapshots compare equal whatever order the
    // directory iterator gives.
    std::map<std::string, std::string> m;
    for (const auto& f : fs::directory_iterator(dir))
        m[f.path().filename().string()] = read_file(f.path());
    return m;
}

uint32_t bits(float f) {
    // Comparing bits tells -0 from 0, which == on floats does not.
    return std::bit_cast<uint32_t>(f);
}

// A valid experiment whose numbers need every digit: subnormals, -0, the ends of
// the float range, values with no short decimal form.
experiment sample(int equation, const std::string& saved, float a, int points = 3) {
    experiment e;
    e.equation = equation;
    e.example = 2;
    e.saved = saved;
    e.comment = "Пружина: опыт N1, x=0.5!";
    e.minX = -4.5f, e.maxX = 0.1f, e.minY = -FLT_MAX / 4, e.maxY = 1.0f / 3, e.TT = 40;
    // delta_x is the width 4.6 (from -4.5 to 0.1) over 265, but delta_y does not follow from the y
    // range. A reader that worked the steps out again from the region instead of reading them
    // would fail expect_same.
    e.delta_x = 4.6f / 265, e.delta_y = 0.1f / 200, e.delta_t = 0.4f;
    for (int k = 0; k < 7; ++k) {
        e.sign_param[k] = k % 2;
        e.minimum_param[k] = -0.0f;
        e.maximum_param[k] = 5;
        e.current_param[k] = float(k) / 7;
    }
    // experiment_parse refuses a parameter above its maximum, so the bound follows a: a = 7 would
    // get the maximum 7, while a = 0.1 keeps 5.
    e.maximum_param[0] = std::max(5.0f, a);
    e.current_param[0] = a;
    e.currentX = 1e-45f, e.currentY = -1.17549435e-38f;
    e.cursorx = 67, e.cursory = 51;
    e.model = 12;
    e.has_view = true;
    e.view = {true, true};
    e.has_time_windows = true;
    e.model_view = true;
    for (int r = 0; r < 2; ++r) {
        logged_run run;
        // The first run comes out as the line "run 1 0 3 10 200 0 colour=14 joined=1": number,
        // dropped points, point count, mark, axes, then the words. Tests below write variants of
        // that line by hand, so a change of these values must be made there too.
        run.eq = equation;
        run.dropped = r * 12345;
        run.mark_x = 10 + r, run.mark_y = 200 - r;
        run.axes_drawn = r == 1;
        run.colour = r == 0 ? 14 : -1; // the second as a file that does not say
        run.joined = r == 0;
        // With i = 1 the time 0.1f is written with nine digits as 0.100000001; damaged_texts finds
        // the point to damage by that text. The x values are the next floats above 0, 1 and 2, and
        // y is half of FLT_MAX, negative in the first run and positive in the second.
        for (int i = 0; i < points; ++i)
            run.points.push_back({i * 0.1f, std::nextafter(float(i), 10.0f), FLT_MAX * (r - 0.5f)});
        e.runs.push_back(run);
    }
    return e;
}

void expect_same(const experiment& a, const experiment& b) {
    // EXPECT lets the comparison go on, so one run reports each field that differs. Floats are
    // compared through bits(), since the promise is the same bits and not merely equal values.
    EXPECT_EQ(a.equation, b.equation);
    EXPECT_EQ(a.example, b.example);
    EXPECT_EQ(a.saved, b.saved);
    EXPECT_EQ(a.comment, b.comment);
    const float fa[] = {a.minX,    a.maxX,    a.minY,    a.maxY,     a.TT,
                        a.delta_x, a.delta_y, a.delta_t, a.currentX, a.currentY};
    const float fb[] = {b.minX,    b.maxX,    b.minY,    b.maxY,     b.TT,
                        b.delta_x, b.delta_y, b.delta_t, b.currentX, b.currentY};
    // The bound 10 is the length of both arrays above; a field added to them must go into both at
    // the same place and raise the bound.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(bits(fa[i]), bits(fb[i])) << "field " << i;
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(a.sign_param[k], b.sign_param[k]);
        EXPECT_EQ(bits(a.minimum_param[k]), bits(b.minimum_param[k]));
        EXPECT_EQ(bits(a.maximum_param[k]), bits(b.maximum_param[k]));
        EXPECT_EQ(bits(a.current_param[k]), bits(b.current_param[k]));
    }
    EXPECT_EQ(a.cursorx, b.cursorx);
    EXPECT_EQ(a.cursory, b.cursory);
    EXPECT_EQ(a.model, b.model);
    EXPECT_EQ(a.has_view, b.has_view);
    EXPECT_EQ(a.view.segments, b.view.segments);
    EXPECT_EQ(a.view.colour_per_run, b.view.colour_per_run);
    EXPECT_EQ(a.has_time_windows, b.has_time_windows);
    EXPECT_EQ(a.model_view, b.model_view);
    // ASSERT here and on the point counts below leaves the function before an index could pass the
    // end of the shorter vector. It ends only this function: the calling test goes on.
    ASSERT_EQ(a.runs.size(), b.runs.size());
    for (size_t r = 0; r < a.runs.size(); ++r) {
        const logged_run &ra = a.runs[r], &rb = b.runs[r];
        EXPECT_EQ(ra.dropped, rb.dropped);
        EXPECT_EQ(ra.mark_x, rb.mark_x);
        EXPECT_EQ(ra.mark_y, rb.mark_y);
        EXPECT_EQ(ra.axes_drawn, rb.axes_drawn);
        EXPECT_EQ(ra.colour, rb.colour);
        EXPECT_EQ(ra.joined, rb.joined);
        ASSERT_EQ(ra.points.size(), rb.points.size());
        for (size_t i = 0; i < ra.points.size(); ++i) {
            EXPECT_EQ(bits(ra.points[i].t), bits(rb.points[i].t));
            EXPECT_EQ(bits(ra.points[i].x), bits(rb.points[i].x));
            EXPECT_EQ(bits(ra.points[i].y), bits(rb.points[i].y));
        }
    }
}

// Replaces the first line that starts with `start` by `by`.
std::string with_line(std::string text, const std::string& start, const std::string& by) {
    // The first line has no line break before it and is compared on its own; other lines are found
    // as a break followed by start, so a match inside a line does not count. When no line matches,
    // the text comes back unchanged, which DamagedTextsAreRefused checks for.
    size_t at = 0;
    if (text.compare(0, start.size(), start) != 0) {
        at = text.find("\n" + start);
        if (at == std::string::npos) return text;
        ++at;
    }
    // The line break after the replaced line stays. `by` may hold breaks of its own, which is how
    // callers insert lines: replacing "runs" by "model 3\nruns 2" adds a line before it.
    return text.replace(at, text.find('\n', at) - at, by);
}

// One experiment goes through the text form alone and then through the files, so a failure in the
// second half only points at the storage and not at the number format.
TEST(ArchiveFile, ReadsBackEveryNumberBitForBit) {
    const experiment e = sample(5, "2026-03-01 09:15:00", 0.1f);
    experiment back;
    ASSERT_TRUE(experiment_parse(experiment_text(e), &back));
    expect_same(e, back);

    // The same through the files of a directory.
    archive_set_dir((scratch("dir") / "archive").string());
    // scratch made only the parent of "archive", so this save also has to create the archive
    // directory itself.
    std::string name;
    ASSERT_EQ(archive_save(e, &name), save_result::ok);
    // The name is built from the experiment, not the clock: equation 5 as two digits, the saved
    // stamp without its punctuation, and a counter within that second.
    EXPECT_EQ(name, "eq05-20260301-091500-1.exp");
    experiment read;
    ASSERT_TRUE(archive_read(name, &read));
    expect_same(e, read);
}

std::string fixture(const char* name) {
    // A fixture that cannot be read gives an empty text, which experiment_parse refuses, so the
    // tests fail at their first ASSERT.
    return read_file(fs::path(PHASELAB_TESTS_DIR) / "archive_data" / name);
}

// Two directions of compatibility: a version 1 text leaves the newer fields at their defaults, and
// a current text with unknown optional lines or unknown run words reads as if they were not there.
TEST(ArchiveFile, ReadsVersionOneAndSkipsFieldsItDoesNotKnow) {
    experiment old;
    ASSERT_TRUE(experiment_parse(fixture("version1.exp"), &old));
    EXPECT_EQ(old.equation, 5);
    EXPECT_EQ(old.comment, "Затухание, первый опыт");
    EXPECT_EQ(old.current_param[0], 0.200000003f);
    EXPECT_FALSE(old.has_view);
    EXPECT_FALSE(old.has_time_windows);
    EXPECT_EQ(old.model, 0);
    ASSERT_EQ(old.runs.size(), 2u);
    EXPECT_EQ(old.runs[0].points.size(), 3u);
    EXPECT_EQ(old.runs[0].colour, -1) << "drawn in the view of the moment";
    EXPECT_EQ(old.runs[1].dropped, 7u);
    EXPECT_EQ(bits(old.runs[1].points[0].y), bits(0.25f));

    // Written again it is a version-2 file that reads back the same.
    experiment again;
    // The default values must survive the newer form as well: the colour -1 and the absent view
    // may not turn into real settings on the way.
    ASSERT_TRUE(experiment_parse(experiment_text(old), &again));
    expect_same(old, again);

    // Fields of later versions: an optional line and a run's KEY=VALUE word.
    const experiment e = sample(5, "2026-03-01 09:15:00", 0.1f);
    std::string text = experiment_text(e);
    // The unknown lines go in before "runs", where the optional lines stand; the last part of the
    // replacement puts the replaced count line back.
    text = with_line(text, "runs", "time-view energy 2\nanswer-1 z = 0.5 at t 3\nruns 2");
    // All words but width=2 repeat what sample() gave the first run, so expect_same can demand
    // that nothing else changed. The start "run 1" does not match the "runs" line, which has an s
    // where the blank should be.
    text = with_line(text, "run 1", "run 1 0 3 10 200 0 colour=14 width=2 joined=1");
    experiment later;
    ASSERT_TRUE(experiment_parse(text, &later));
    expect_same(e, later);
}

// Texts that must be refused, each made from a valid one. in_runs: the damage
// lies in the runs, which the list does not read (loading finds it).
struct damaged_text {
    std::string what, text;
    bool in_runs = false;
};

std::vector<damaged_text> damaged_texts() {
    // Each text starts from one that parses and, apart from the garbage and foreign ones, changes
    // a single thing, so a refusal can be put down to that change.
    const std::string good = experiment_text(sample(5, "2026-03-01 09:15:00", 0.1f));
    const std::string v1 = fixture("version1.exp");
    std::string garbage;
    // A fixed seed gives the same garbage in each run, so a failure can be repeated. The bytes
    // come from bit 16 upwards because the low bits of such a generator repeat after a short
    // period; the unsigned product simply wraps.
    uint32_t s = 12345;
    for (int i = 0; i < 3000; ++i) {
        s = s * 1103515245 + 12345;
        garbage += char(s >> 16);
    }
    // The model line and 64 notes are 65 optional lines, one more than allowed, even before the
    // view and time-windows lines of the text are counted.
    std::string many = "model 12";
    for (int i = 0; i < 64; ++i)
        many += "\nnote-" + std::to_string(i) + " x";
    // One point above the cap and correct in everything else, so only the length of the run can
    // cause the refusal.
    experiment over = sample(5, "2026-03-01 09:15:00", 0.1f, int(run_log_cap_points) + 1);
    // Numeric entries sit just past a limit where they can: equation 16 of 15, colour 16 of 15,
    // runs 65 of 64, and 1e39, which a float cannot hold (its largest value is about 3.4e38). The
    // entries marked true leave the head intact, so the list shows them as undamaged and only
    // archive_read refuses them.
    return {
        {"empty", ""},
        {"garbage bytes", garbage},
        {"garbage after a valid first line", "phaselab-experiment 1\n" + garbage},
        {"foreign text", "run,t,x,y\n1,0,0.5,0.5\n"},
        {"future version", with_line(good, "phaselab-experiment", "phaselab-experiment 3")},
        {"version zero", with_line(good, "phaselab-experiment", "phaselab-experiment 0")},
        {"equation outside 1..15", with_line(good, "equation", "equation 16")},
        {"date not a date", with_line(good, "saved", "saved yesterday")},
        {"NaN in the region", with_line(good, "region", "region nan 4 -4 4 40")},
        {"time span beyond floats", with_line(good, "region", "region -4 4 -4 4 1e39")},
        {"reversed range", with_line(good, "region", "region 4 -4 -4 4 40")},
        {"zero time span", with_line(good, "region", "region -4 4 -4 4 0")},
        {"infinite parameter", with_line(good, "param c", "param c 1 0 5 inf")},
        {"parameter bounds crossed", with_line(good, "param c", "param c 1 5 0 1")},
        {"parameter above its bounds", with_line(good, "param c", "param c 1 0 5 5.5")},
        {"parameter below its bounds", with_line(good, "param c", "param c 1 0 5 -0.001")},
        {"parameters out of order", with_line(good, "param c", "param d 1 0 5 1")},
        {"optional line in version 1", with_line(v1, "runs", "model 3\nruns 2")},
        {"model row outside 1..33", with_line(good, "model", "model 34")},
        {"model twice", with_line(good, "model", "model 12\nmodel 12")},
        {"view not a view", with_line(good, "view", "view lines one")},
        {"view without its colours", with_line(good, "view", "view points")},
        {"time windows neither plots nor model",
         with_line(good, "time-windows", "time-windows energy")},
        {"time windows twice",
         with_line(good, "time-windows", "time-windows plots\ntime-windows plots")},
        {"optional key not a lower-case word", with_line(good, "model", "Model 12")},
        {"more than 64 optional lines", with_line(good, "model", many)},
        {"runs beyond the cap", with_line(good, "runs", "runs 65")},
        {"bytes after the end", good + "x\n"},
        {"NUL inside a line", with_line(good, "example", std::string("example 2\0", 10))},
        {"overlong line", with_line(good, "comment", "comment " + std::string(300, 'x'))},
        {"NaN point", with_line(good, "0.100000001", "0.100000001 NaN 0"), true},
        {"huge point", with_line(good, "0.100000001", "0.100000001 -1e39 0"), true},
        {"point with a fourth number", with_line(good, "0.100000001", "0.1 1 1 1"), true},
        {"more points than counted", with_line(good, "0.100000001", "0.1 1 1\n0.2 1 1"), true},
        {"run longer than the cap", experiment_text(over), true},
        {"run word in version 1", with_line(v1, "run 1", "run 1 0 3 199 49 0 colour=3"), true},
        {"colour beyond 15", with_line(good, "run 1", "run 1 0 3 10 200 0 colour=16"), true},
        {"colour twice", with_line(good, "run 1", "run 1 0 3 10 200 0 colour=1 colour=1"), true},
        {"run word without a value", with_line(good, "run 1", "run 1 0 3 10 200 0 colour"), true},
    };
}

// Parsing must refuse a text as a whole. The cuts run up to good.size() - 1, so even a text that
// lacks nothing but its final line break is refused.
TEST(ArchiveFile, DamagedTextsAreRefused) {
    const std::string good = experiment_text(sample(5, "2026-03-01 09:15:00", 0.1f));
    experiment e;
    // The undamaged text has to parse first; otherwise the refusals below would prove nothing.
    ASSERT_TRUE(experiment_parse(good, &e));
    // Cut anywhere: at every line end and inside every line.
    for (size_t n = 0; n < good.size(); ++n)
        ASSERT_FALSE(experiment_parse(good.substr(0, n), &e)) << "cut after " << n << " bytes";
    for (const damaged_text& d : damaged_texts()) {
        // with_line returns its input when the start it looks for is gone. After a change of the
        // file format an entry could thus become a valid text unnoticed, and this catches it.
        ASSERT_NE(d.text, good) << d.what;
        EXPECT_FALSE(experiment_parse(d.text, &e)) << d.what;
    }
}

// The directory holds three real saves, the damaged texts, cut files and things that are no
// experiments. The map `damaged` says what the list must make of each file, and check() compares
// list and map in both directions.
TEST(ArchiveFile, DamagedFilesAreListedBesideIntactOnes) {
    const fs::path dir = scratch("dir");
    archive_set_dir(dir.string());
    ASSERT_EQ(archive_save(sample(5, "2026-03-01 09:15:00", 0.1f), nullptr), save_result::ok);
    ASSERT_EQ(archive_save(sample(5, "2026-03-02 09:15:00", 0.2f), nullptr), save_result::ok);
    ASSERT_EQ(archive_save(sample(6, "2026-03-03 09:15:00", 0.3f), nullptr), save_result::ok);
    int n = 0;
    std::map<std::string, damaged_text> damaged;
    // The names are plain counters that tell nothing of equation or time, so the list has to judge
    // these files by their content.
    for (const damaged_text& d : damaged_texts()) {
        std::string name = "damaged-" + std::to_string(++n) + ".exp";
        write_file(dir / name, d.text);
        damaged[name] = d;
    }
    const std::string good = experiment_text(sample(5, "2026-03-01 09:15:00", 0.1f));
    // Nothing, half, and all but the last byte. The entries have in_runs false: the list must
    // notice a cut even when only the end, behind the runs, is gone.
    for (size_t cut : {size_t(0), good.size() / 2, good.size() - 1}) {
        const std::string name = "cut-" + std::to_string(cut) + ".exp";
        write_file(dir / name, good.substr(0, cut));
        damaged[name] = {"cut short", "", false};
    }
    // Neither of these may be listed. check() takes a name it does not know for an intact
    // experiment, so either one would raise the count and fail the read.
    fs::create_directory(dir / "folder.exp");
    write_file(dir / "notes.txt", "not an experiment");

    // `damaged` is captured by reference, so the changes made between the two calls are seen by
    // the second one.
    auto check = [&](int intact_ones) {
        std::vector<archive_entry> list = archive_list(5);
        int intact = 0;
        // A copy to cross names off: a file listed twice is no longer found the second time and
        // counts as intact, and what remains at the end was never listed.
        std::map<std::string, damaged_text> unseen = damaged;
        for (const archive_entry& e : list) {
            experiment back;
            auto d = unseen.find(e.name);
            if (d == unseen.end()) {
                ++intact;
                EXPECT_FALSE(e.damaged) << e.name;
                EXPECT_TRUE(archive_read(e.name, &back)) << e.name;
                // The list reads only the head of a file, so its comment is checked against that
                // of the full read.
                EXPECT_EQ(e.comment, back.comment);
                continue;
            }
            // Damage in the runs shows when the experiment is loaded.
            EXPECT_EQ(e.damaged, !d->second.in_runs) << d->second.what;
            EXPECT_FALSE(archive_read(e.name, &back)) << d->second.what;
            unseen.erase(d);
        }
        EXPECT_EQ(intact, intact_ones);
        // An experiment that is damaged must stay visible, since the user could not delete it from
        // the list otherwise.
        for (const auto& [name, d] : unseen)
            ADD_FAILURE() << d.what << " (" << name << ") not listed";
    };
    // Two and not three: the third save belongs to equation 6 and may not appear in the list of
    // equation 5.
    check(2);
    // Files changed since the last list are read again.
    const std::string saved = "eq05-20260302-091500-1.exp";
    // Equation 0 lies outside 1..15, so the damage is in the head and the list itself has to show
    // it.
    const std::string head_damaged = with_line(read_file(dir / saved), "equation", "equation 0");
    write_file(dir / saved, head_damaged);
    damaged[saved] = {"damaged after it was listed", head_damaged};
    write_file(dir / "damaged-1.exp", good);
    damaged.erase("damaged-1.exp");
    // The count is again two because one intact file became damaged and one damaged file,
    // damaged-1.exp, now holds a valid experiment. A list that kept its earlier findings would get
    // both wrong.
    check(2);
    // A file whose head cannot be read names no equation and is shown for each, so equation 6 gets
    // its own save plus those files. Damage in the runs leaves the head readable, and that says
    // equation 5, so these are taken off the count.
    EXPECT_EQ(archive_list(6).size(), 1 + damaged.size() -
                                          std::count_if(damaged.begin(), damaged.end(),
                                                        [](auto& d) { return d.second.in_runs; }));
}

// The expected order is by the saved time first and by the counter second: the three saves of
// 10:00:01 got 1, 2 and 3 as they were made, so 3 leads among them.
TEST(ArchiveFile, NewestComesFirst) {
    archive_set_dir(scratch("dir").string());
    // Saved out of order; three within one second.
    for (const char* at : {"2026-05-01 10:00:00", "2026-04-30 23:59:59", "2026-05-01 10:00:02",
                           "2026-05-01 10:00:01", "2026-05-01 10:00:01", "2026-05-01 10:00:01"})
        ASSERT_EQ(archive_save(sample(5, at, 0.5f), nullptr), save_result::ok);
    std::vector<std::string> names;
    for (const archive_entry& e : archive_list(5))
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "eq05-20260501-100002-1.exp", "eq05-20260501-100001-3.exp",
                         "eq05-20260501-100001-2.exp", "eq05-20260501-100001-1.exp",
                         "eq05-20260501-100000-1.exp", "eq05-20260430-235959-1.exp"}));
}

TEST(ArchiveFile, RunsBeyondTheCapKeepTheirLastPoints) {
    archive_set_dir(scratch("dir").string());
    use_equation(-4, 4, -4, 4, 40, {0.3f, 0, 1});
    // The run log is shared by the whole test program, so it is emptied before use and again at
    // the end.
    run_log_clear();
    run_log_begin(5, 3, 4);
    // With 25 points too many the log gives up the earliest ones, t = 0 to 24. The first point
    // kept is then t = 25, and dropped must say 25.
    const size_t n = run_log_cap_points + 25;
    for (size_t i = 0; i < n; ++i)
        run_log_point(float(i), 1, 2);
    NumPrEq = 5;
    std::string name;
    // archive_current is given only a stamp and a comment; the equation and the runs come from the
    // program's state, which is why NumPrEq and the log are set up before.
    ASSERT_EQ(archive_save(archive_current("2026-01-01 00:00:00", ""), &name), save_result::ok);
    experiment back;
    ASSERT_TRUE(archive_read(name, &back));
    ASSERT_EQ(back.runs.size(), 1u);
    EXPECT_EQ(back.runs[0].points.size(), run_log_cap_points);
    EXPECT_EQ(back.runs[0].dropped, 25u);
    EXPECT_EQ(back.runs[0].points.front().t, 25.0f);
    EXPECT_EQ(back.runs[0].points.back().t, float(n - 1));
    run_log_clear();
}

// Three failures at different depths: no directory, no room while writing, and a value the format
// cannot hold. Each has its own result code, and each must leave exactly the files that were there
// before.
TEST(ArchiveFile, FailedSaveChangesNothing) {
    // A directory that cannot be made: its parent is a regular file.
    const fs::path base = scratch("file");
    write_file(base / "plain", "keep");
    archive_set_dir((base / "plain" / "archive").string());
    EXPECT_EQ(archive_save(sample(5, "2026-03-01 09:15:00", 0.1f), nullptr),
              save_result::no_access);
    EXPECT_EQ(contents(base), (std::map<std::string, std::string>{{"plain", "keep"}}));

    // A disk that fills up while the files are written (a file size limit: the
    // tests may run as root, whom permission bits do not stop).
    const fs::path dir = scratch("full");
    archive_set_dir(dir.string());
    ASSERT_EQ(archive_save(sample(5, "2026-03-01 09:15:00", 0.1f), nullptr), save_result::ok);
    // The snapshot includes the files of one good save, so a failed save that damaged its
    // neighbours would show as well as one that left pieces behind.
    const auto before = contents(dir);
    rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write fail with an error that archive_save can report.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; the hard one stays, so the old value can be set again
    // without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Two runs of 500 points are a thousand lines of at least six characters, well over 4096
    // bytes, so the experiment file cannot fit. The result is checked only after the limit is
    // lifted, to keep the test's own output clear of it.
    const save_result r = archive_save(sample(5, "2026-03-01 09:15:00", 0.2f, 500), nullptr);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(r, save_result::disk_full);
    EXPECT_EQ(contents(dir), before);

    // A point that cannot be written fails the experiment file alone; the files
    // written beside it go too.
    experiment bad = sample(5, "2026-03-01 09:15:00", 0.3f, 500);
    // The bad value sits in the very last point, so the failure comes after nearly all of the text
    // has been made.
    bad.runs.back().points.back().y = NAN;
    EXPECT_EQ(archive_save(bad, nullptr), save_result::write_error);
    EXPECT_EQ(contents(dir), before);
}

// A save may use only a number whose names are all free. Number 1 is taken by links and number 2
// by a single foreign CSV, so the save has to move on to 3 and leave each of those files as it is.
TEST(ArchiveFile, SaveNeitherReplacesNorFollowsALink) {
    const fs::path base = scratch("links");
    const fs::path dir = base / "archive";
    fs::create_directories(dir);
    write_file(base / "outside.txt", "keep");
    // The names of the first save of that second taken by links out of the
    // directory (one dangling), the predictable temporary name of earlier
    // versions too, and the second save's CSV by a file of someone else's.
    const std::string stem = "eq05-20260301-091500-";
    fs::create_symlink(base / "outside.txt", dir / (stem + "1.exp"));
    // Writing through this dangling link would create its target, so the target's absence below
    // shows that the link was not followed.
    fs::create_symlink(base / "made-through-a-link", dir / (stem + "1.csv"));
    fs::create_symlink(base / "outside.txt", dir / (stem + "1.png"));
    fs::create_symlink(base / "outside.txt",
                       dir / ("." + stem + "2." + std::to_string(getpid()) + ".tmp.png"));
    // Only the CSV of number 2 is taken while its .exp name is free. The number must be given up
    // as a whole, or the four files of one experiment would not share a stem.
    write_file(dir / (stem + "2.csv"), "someone else's");
    archive_set_dir(dir.string());
    std::string name;
    ASSERT_EQ(archive_save(sample(5, "2026-03-01 09:15:00", 0.1f), &name), save_result::ok);
    EXPECT_EQ(name, stem + "3.exp");
    EXPECT_EQ(read_file(base / "outside.txt"), "keep");
    EXPECT_FALSE(fs::exists(base / "made-through-a-link"));
    EXPECT_EQ(read_file(dir / (stem + "2.csv")), "someone else's");
    EXPECT_TRUE(fs::is_symlink(dir / (stem + "1.exp")));
    EXPECT_TRUE(fs::is_regular_file(dir / (stem + "3.png")));
}

TEST(ArchiveFile, SavesOfSeveralProgramsAtOnceAreAllKept) {
    // Four processes save 50 experiments each, all stamped with the same second,
    // with hard links and as on a file system without them.
    for (bool links : {true, false}) {
        SCOPED_TRACE(links ? "hard links" : "no hard links");
        const fs::path dir = scratch(links ? "links" : "no-links");
        archive_set_dir(dir.string());
        archive_use_hard_links(links);
        // The directory and the hard link setting are in place before the forks, so each child
        // inherits them.
        std::vector<pid_t> children;
        for (int p = 0; p < 4; ++p) {
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                int failed = 0;
                // Each save carries its own parameter value as a mark: process 2, save 7 stores
                // 2.07. The marks are looked up at the end.
                for (int i = 0; i < 50; ++i)
                    failed += archive_save(sample(5, "2026-03-01 09:15:00", p + i / 100.0f, 2),
                                           nullptr) != save_result::ok;
                // _exit leaves the child at once, without the parent's exit handlers or a second
                // flush of output buffers copied by fork. A failed save reaches the parent only as
                // exit status 1.
                _exit(failed ? 1 : 0);
            }
            children.push_back(pid);
        }
        for (pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
        }
        // The setting belongs to the whole process, so it is put back before the next round and
        // the later tests.
        archive_use_hard_links(true);
        // 4 processes times 50 saves make 200 files of each kind. The map must match exactly, so a
        // temporary file left behind would show up as a further extension.
        std::map<std::string, int> exts;
        for (const auto& f : fs::directory_iterator(dir))
            ++exts[f.path().extension().string()];
        EXPECT_EQ(exts, (std::map<std::string, int>{
                            {".csv", 200}, {".exp", 200}, {".png", 200}, {".svg", 200}}));
        // Counts alone would not show that one save overwrote another under a new name. Each mark
        // must be found exactly once, so nothing was lost and nothing was stored twice.
        std::multiset<float> a;
        for (const archive_entry& e : archive_list(5)) {
            experiment back;
            ASSERT_TRUE(archive_read(e.name, &back)) << e.name;
            a.insert(back.current_param[0]);
        }
        for (int p = 0; p < 4; ++p)
            for (int i = 0; i < 50; ++i)
                EXPECT_EQ(a.count(p + i / 100.0f), 1u) << p << " " << i;
    }
}

// The exports go along only when the file is intact and its name carries the equation and time of
// its own content. In the other cases the .csv and .png of the same stem may belong to somebody
// else and stay, while the .exp itself is deleted each time.
TEST(ArchiveFile, DeleteTakesOnlyTheExperimentsOwnExports) {
    const fs::path dir = scratch("dir");
    archive_set_dir(dir.string());
    std::string saved;
    ASSERT_EQ(archive_save(sample(5, "2026-03-01 09:15:00", 0.1f), &saved), save_result::ok);
    const std::string good = experiment_text(sample(5, "2026-03-01 09:15:00", 0.1f));
    struct Case {
        const char* what;
        std::string name, text; // text empty: the saved experiment
        bool exports_go;
    } cases[] = {
        {"an experiment as saved", saved, "", true},
        {"damaged, under a save's name", "eq05-20260301-091500-7.exp", "phaselab-experiment 2\n",
         false},
        {"damaged, beside notes of the same name", "notes.exp", "my notes\n", false},
        {"intact, under a name of its own", "copy.exp", good, false},
        {"intact, under a save's name of another time", "eq05-20990101-000000-1.exp", good, false},
        {"intact, under a save's name of another equation", "eq06-20260301-091500-1.exp", good,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes off the four characters of ".exp".
        const std::string stem = c.name.substr(0, c.name.size() - 4);
        // The first case uses the files its save made; the others get an experiment and foreign
        // neighbours written by hand.
        if (!c.text.empty()) {
            write_file(dir / c.name, c.text);
            write_file(dir / (stem + ".csv"), "foreign");
            write_file(dir / (stem + ".png"), "foreign");
        }
        // The answer is true although exports stay behind: it speaks of the .exp file.
        EXPECT_TRUE(archive_delete(c.name));
        EXPECT_FALSE(fs::exists(dir / c.name));
        EXPECT_EQ(fs::exists(dir / (stem + ".csv")), !c.exports_go);
        EXPECT_EQ(fs::exists(dir / (stem + ".png")), !c.exports_go);
    }
    EXPECT_FALSE(archive_delete("never-there.exp"));
}

// Sets a file's times the given seconds back (a link itself, not its target).
void age(const fs::path& p, int seconds) {
    // Both the access time and the modification time are set, counted back from the present,
    // because an age is measured against the running clock.
    struct timespec t[2];
    clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= seconds;
    t[1] = t[0];
    ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), t, AT_SYMLINK_NOFOLLOW), 0) << p;
}

// No save is made here: choosing the directory and listing it must be enough to clear the
// leftovers. A file goes only when its name fits one of the temporary patterns, it is old enough
// and it is no link; the cases break these conditions one at a time.
TEST(ArchiveFile, LeftoversOfCutSavesGoAfterAMinute) {
    const fs::path dir = scratch("dir");
    write_file(dir / "outside.txt", "keep");
    struct Case {
        std::string name;
        // old: aged by 120 seconds, past the one-minute limit; stays: whether the file must still
        // be there after the listing.
        bool old, stays;
    } cases[] = {
        {".phaselab-0123456789abcdef.tmp", true, false},
        {".phaselab-fedcba9876543210.tmp", false, true},       // a save going on
        {".eq05-20260301-091500-1.4242.tmp.exp", true, false}, // of earlier versions
        {".eq05-20260301-091500-1.4242.tmp.png", true, false},
        {".phaselab-0123456789abcdeg.tmp", true, true}, // not our pattern
        {".eq05-20260301-091500-1.tmp.exp", true, true},
        {".hidden-notes", true, true},
        {"eq05-20260301-091500-1.exp", true, true}, // an empty experiment is damaged
    };
    for (const Case& c : cases) {
        // The one real experiment name gets an empty file. Being old, it cannot be a save in
        // progress and is expected in the list as damaged.
        write_file(dir / c.name, c.name == "eq05-20260301-091500-1.exp" ? "" : "x");
        if (c.old) age(dir / c.name, 120);
    }
    // A link under our name is left alone; so is an empty experiment being claimed.
    fs::create_symlink(dir / "outside.txt", dir / ".phaselab-1111111111111111.tmp");
    // The link is aged too, so its being a link is the only thing that keeps it.
    age(dir / ".phaselab-1111111111111111.tmp", 120);
    write_file(dir / "eq05-20260301-091500-2.exp", "");
    archive_set_dir(dir.string());
    // Only the aged empty experiment may appear. The one with counter 2 is just as empty but new,
    // and is passed over as a name that a running save has claimed.
    std::vector<std::string> listed;
    for (const archive_entry& e : archive_list(5))
        listed.push_back(e.name + (e.damaged ? " damaged" : ""));
    EXPECT_EQ(listed, std::vector<std::string>{"eq05-20260301-091500-1.exp damaged"});
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(dir / c.name), c.stays) << c.name;
    EXPECT_TRUE(fs::is_symlink(dir / ".phaselab-1111111111111111.tmp"));
    EXPECT_EQ(read_file(dir / "outside.txt"), "keep");
}

TEST(ArchiveFile, CsvNamesTheVariablesAndWritesTheFewestDigits) {
    struct Names {
        char cp866;
        const char* ascii;
    } names[] = {{'z', "z"}, {'\xC8', "z_dot"}, {'x', "x"}, {'y', "y"}, {'\xED', "phi"}};
    // Variables outside ASCII get a spelled-out name, so that the CSV header can be read whatever
    // character set a program assumes.
    for (const Names& n : names)
        EXPECT_EQ(csv_name(n.cp866), n.ascii);

    experiment e = sample(5, "2026-03-01 09:15:00", 0.2f);
    e.name_x = 'z', e.name_y = '\xC8';
    // sample() sets the sign only for odd k, that is b, d and f; this adds a. The parameter line
    // checked below therefore lists a, b, d and f with 0.2, 1/7, 3/7 and 5/7, and leaves out c, e
    // and g.
    e.sign_param[0] = 1;
    const float values[] = {0.2f, 1.0f / 3, 1e-45f, -FLT_MAX, -0.0f, 1e10f, 123.456f, 40};
    // One run is kept, so the first column is 1 in each row.
    e.runs.resize(1);
    e.runs[0].points.clear();
    for (float v : values)
        e.runs[0].points.push_back({v, -v, v / 7});
    const std::string csv = experiment_csv(e);
    EXPECT_NE(csv.find("\n# parameters: a=0.2 b=0.14285715 d=0.42857143 f=0.71428573\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\n# region: z -4.5 .. 0.1, z_dot "), std::string::npos) << csv;
    const size_t header = csv.find("\nrun,t,z,z_dot\n");
    ASSERT_NE(header, std::string::npos) << csv;
    // 15 is the length of the header text searched for, with both its line breaks, so the stream
    // starts at the first row of numbers.
    std::istringstream rows(csv.substr(header + 15));
    std::string row;
    int n = 0;
    while (std::getline(rows, row)) {
        SCOPED_TRACE(row);
        std::istringstream fields(row);
        std::string field;
        std::getline(fields, field, ',');
        EXPECT_EQ(field, "1");
        // Rows come in the order of the points, so counting rows gives the point each belongs to;
        // the count is compared with the number of values after the loop.
        const logged_point& p = e.runs[0].points[size_t(n++)];
        for (float want : {p.t, p.x, p.y}) {
            // However few digits are written, reading them back must give the very same float: 0.2
            // is enough for 0.2f, while 1/3 needs more.
            ASSERT_TRUE(std::getline(fields, field, ','));
            EXPECT_EQ(bits(std::strtof(field.c_str(), nullptr)), bits(want)) << field;
        }
    }
    EXPECT_EQ(n, int(std::size(values)));
    // The experiment file keeps nine digits.
    EXPECT_NE(experiment_text(e).find("\nparam a 1 -0 5 0.200000003\n"), std::string::npos);
}

// ---- The list window in the investigation frame ----------------------------

std::string data(const char* name) {
    return std::string(PHASELAB_DATA_DIR) + "/" + name;
}

uint16_t ch(char c) {
    // The cast matters where char is signed: the byte 0xB3 would otherwise arrive as a negative
    // number and spoil the upper half of the key word.
    return key_word(0, static_cast<unsigned char>(c));
}

// A key, or polls that find no key (a run computes that many points).
struct Input {
    // Not explicit on purpose: the tests write key lists such as {KEY_ENTER, KEY_ESC}, and each
    // key turns into an Input by itself.
    Input(uint16_t k) : key(k) {}
    static Input polls(int n) {
        Input i(0);
        // A count other than 0 is what marks an entry as polls; its key is then ignored by
        // run_frame.
        i.n_polls = n;
        return i;
    }
    uint16_t key;
    int n_polls = 0;
};

// Drives the archive through Kadr5 with queued keys. Fonts, texts and layout are loaded once for
// all tests, while input, screen, equation record and archive directory are set up afresh for
// each, so the order of the tests does not matter.
class ArchiveWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        load_investigation_resources();
        ASSERT_EQ(LoadArchiveTexts(data("archive.dat").c_str()), 0);
    }
    static void TearDownTestSuite() { release_investigation_resources(); }
    void SetUp() override {
        platform_clear_input();
        graphics_reset();
        use_damped_oscillator_record();
        NumFizPr = 1;
        dir = scratch("archive");
        archive_set_dir(dir.string());
    }
    fs::path dir;
};

// Runs the frame from an action mark over the inputs; every key must be used.
int run_frame(int mark, const std::vector<Input>& inputs) {
    // Clears both keys and the quitting state of an earlier call; without that a second run_frame
    // in one test would fail its first check.
    platform_clear_input();
    UseMenu(5);
    NumMarkStart(mark);
    for (const Input& i : inputs) {
        if (i.n_polls)
            platform_queue_polls(i.n_polls);
        else
            platform_queue_key(i.key);
    }
    int r = Kadr5();
    // Two checks together prove that the keys were used up exactly. quitting() would be true here
    // if the frame had asked for a key too many; the getch() that follows finds an empty queue and
    // makes it true, unless a key was left over.
    EXPECT_FALSE(quitting()) << "the keys ran out inside the frame";
    getch();
    EXPECT_TRUE(quitting()) << "a key was left";
    return r;
}

// The pixels of the phase window.
std::vector<uint8_t> phase_window() {
    // The framebuffer holds one byte, a colour index, for each pixel, in rows of SCREEN_WIDTH, so
    // two windows can be compared byte by byte.
    const window_frame& w = frame[win_phase];
    std::vector<uint8_t> px;
    for (int y = w.starty + 1; y <= w.endy + 1; ++y)
        for (int x = w.startx; x <= w.endx; ++x)
            px.push_back(framebuffer()[y * SCREEN_WIDTH + x]);
    return px;
}

TEST_F(ArchiveWindow, LoadDrawsThePhaseWindowAsTheRunsWereDrawn) {
    // The equation panel first: its overlays off, joined lines and a colour per
    // run on. Then two runs, the second from a start point moved with the cursor;
    // then F2 and Enter save without a comment.
    EXPECT_EQ(run_frame(1, {KEY_ENTER, KEY_F1,
                            KEY_F2,    KEY_F3,
                            KEY_F4,    KEY_F5,
                            KEY_ESC, // panel
                            KEY_DOWN,  KEY_DOWN,
                            KEY_DOWN,  KEY_ENTER,
                            KEY_ENTER, Input::polls(700),
                            ch('x'),   KEY_ESC, // run 1
                            KEY_UP,    KEY_ENTER,
                            KEY_RIGHT, KEY_RIGHT,
                            KEY_UP,    KEY_UP,
                            KEY_UP,
                            KEY_ENTER, // start point
                            KEY_DOWN,  KEY_ENTER,
                            KEY_ENTER, Input::polls(400),
                            ch('x'),
                            KEY_ESC, // run 2
                            KEY_DOWN,  KEY_DOWN,
                            KEY_DOWN,  KEY_ENTER,
                            KEY_F2,    KEY_ENTER,
                            KEY_ESC,   KEY_ESC}),
              0);
    // The frame has ended, but its last picture is still in the framebuffer.
    const std::vector<uint8_t> original = phase_window();
    EXPECT_NE(std::count(original.begin(), original.end(), 15), 0) << "the first run's colour";
    EXPECT_NE(std::count(original.begin(), original.end(), 14), 0) << "the second run's colour";
    const float a = origin.current_param[0];
    ASSERT_EQ(archive_list(5).size(), 1u);
    // 22 characters are the stem, as in eq05-20260301-091500-1. The counter has one digit because
    // this is the only save in a fresh directory.
    const fs::path png = dir / (archive_list(5)[0].name.substr(0, 22) + ".png");
    // The screen twice its size with caption lines of 16 rows under it (6 above and below).
    const std::string header = read_file(png).substr(16, 8);
    auto be32 = [&](size_t at) {
        // PNG stores width and height with the high byte first, at offsets 16 and 20: after the
        // signature of 8 bytes and the length and type of the first chunk, 4 bytes each. The inner
        // cast stops bytes above 127 from extending their sign.
        return (uint32_t(uint8_t(header[at])) << 24) | (uint32_t(uint8_t(header[at + 1])) << 16) |
               (uint32_t(uint8_t(header[at + 2])) << 8) | uint32_t(uint8_t(header[at + 3]));
    };
    EXPECT_EQ(be32(0), 1280u);
    // 700 is twice the 350 rows of the screen. The rest is the caption, also at double size: one
    // line gives 2 * (16 + 12) = 56, and 56 / 2 - 12 = 16 passes the check.
    const uint32_t band = be32(4) - 700;
    EXPECT_TRUE(band > 2 * 12 && (band / 2 - 12) % 16 == 0) << "caption rows " << band;
    experiment saved;
    ASSERT_TRUE(archive_read(archive_list(5)[0].name, &saved));
    fs::path svg = png;
    EXPECT_NE(read_file(svg.replace_extension(".svg"))
                  .find(stamp_text(saved.saved, "DD.MM.YYYY hh:mm:ss")),
              std::string::npos)
        << "the caption dated in the data set's form";

    // A fresh entry (points in one colour again) with another region and
    // parameter, the panel's overlays off as before (closing the archive then
    // draws the trajectories again over the axes in both), the experiment loaded.
    origins[4].maxX = 8;
    origins[4].current_param[0] = 2;
    // Copied after the two changes, to show later that loading works on `origin` and leaves the
    // record of equation 5, at index 4, untouched.
    const equation record = origins[4];
    EXPECT_EQ(run_frame(1, {KEY_ENTER, KEY_F1, KEY_F2, KEY_F3, KEY_ESC, KEY_DOWN, KEY_DOWN,
                            KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_ENTER, KEY_ESC}),
              0);
    const std::vector<uint8_t> loaded = phase_window();
    ASSERT_EQ(loaded.size(), original.size());
    // Counting the differing pixels gives a useful number in the message, where comparing the
    // vectors would print both windows.
    int differ = 0;
    for (size_t i = 0; i < loaded.size(); ++i)
        differ += loaded[i] != original[i];
    EXPECT_EQ(differ, 0) << "pixels of the phase window unlike the original's";
    EXPECT_TRUE(get_plot_view().segments && get_plot_view().colour_per_run) << "the view back";
    // The saved region wins over the 8 set in the record, and the saved parameter below wins over
    // the 2.
    EXPECT_EQ(origin.maxX, 4.0f);
    EXPECT_EQ(origin.current_param[0], a);
    EXPECT_EQ(std::memcmp(&origins[4], &record, sizeof record), 0) << "the record stays";
    EXPECT_EQ(run_log_runs().size(), 2u);
}

// The time windows as they were at the save: an experiment saved with the model
// shown (F2) opens with it shown in a fresh investigation, which starts with x(t).
TEST_F(ArchiveWindow, LoadShowsTheTimeWindowsAsSaved) {
    EXPECT_EQ(run_frame(1, {KEY_F2, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_ENTER,
                            Input::polls(300), ch('x'), KEY_ESC, KEY_DOWN, KEY_DOWN, KEY_DOWN,
                            KEY_ENTER, KEY_F2, KEY_ENTER, KEY_ESC, KEY_ESC}),
              0);
    ASSERT_EQ(archive_list(5).size(), 1u);
    const std::string saved = read_file(dir / archive_list(5)[0].name);
    EXPECT_NE(saved.find("\ntime-windows model\n"), std::string::npos);
    // Entering and leaving the frame once starts a new investigation, which must fall back to the
    // plots. Without this step the model view might merely be left over from the first run.
    EXPECT_EQ(run_frame(7, {KEY_ESC}), 0);
    EXPECT_EQ(time_view_choice(), time_view::plots) << "a new investigation";
    // The first Enter opens the archive, the second loads the marked experiment, the only one
    // there.
    EXPECT_EQ(run_frame(7, {KEY_ENTER, KEY_ENTER, KEY_ESC}), 0);
    EXPECT_EQ(time_view_choice(), time_view::model) << "as saved";
    // The choice outlives the test, so it is put back for those that follow.
    time_view_reset();
}

TEST_F(ArchiveWindow, ListShowsTheModelAnExperimentWasBuiltFrom) {
    // Row 3 of the code table: the first example, leading to equation 5.
    const KodTabl row = SKT[2];
    SKT[2].n_fiz = 1, SKT[2].n_equ = 5;
    // The row number counts from 1 and the table from 0, hence 3 here and SKT[2] above.
    NumKodRow = 3;
    EXPECT_EQ(run_frame(7, {KEY_ENTER, KEY_F2, ch('m'), KEY_ENTER, KEY_ESC, KEY_ESC}), 0);
    // With 0 no model row is chosen, so the second experiment must be saved with model 0.
    NumKodRow = 0;
    SKT[2] = row;
    EXPECT_EQ(run_frame(7, {KEY_ENTER, KEY_F2, ch('e'), KEY_ENTER, KEY_ESC, KEY_ESC}), 0);
    // Looked up by comment because both saves may fall into the same second, and a position in the
    // list would then say little.
    std::map<std::string, archive_entry> by_comment;
    for (const archive_entry& e : archive_list(5))
        by_comment[e.comment] = e;
    ASSERT_EQ(by_comment.size(), 2u);
    EXPECT_EQ(by_comment["m"].example, 1);
    EXPECT_EQ(by_comment["m"].model, 3);
    EXPECT_EQ(by_comment["e"].model, 0);
    archive_entry e = by_comment["m"];
    // A fixed stamp makes the row text independent of the moment of the save. The three rows below
    // differ in the model alone: named, blank but with its column kept, and without the column.
    e.stamp = "2026-12-22 10:20:30";
    EXPECT_EQ(archive_row_text(e, true), "22.12.2026 10:20:30  Пружина, 3   m");
    e.model = 0;
    EXPECT_EQ(archive_row_text(e, true), "22.12.2026 10:20:30               m");
    EXPECT_EQ(archive_row_text(e, false), "22.12.2026 10:20:30  m");
    // The English data set dates the row in its own form, in a column as wide.
    ASSERT_EQ(LoadArchiveTexts(data("en/archive.dat").c_str()), 0);
    EXPECT_EQ(archive_row_text(e, false), "2026-12-22 10:20:30  m");
    // Puts the Russian texts back for the tests after this one.
    ASSERT_EQ(LoadArchiveTexts(data("archive.dat").c_str()), 0);
}

TEST_F(ArchiveWindow, MarkMovesThroughALongListAndLoadsTheMarkedOne) {
    // Twelve experiments, the k-th newest with parameter a = k / 10.
    for (int k = 0; k < 12; ++k) {
        char at[32];
        // k = 0 is saved at 10:59 and k = 11 at 10:48, so k is also the position in a list with
        // the newest first.
        std::snprintf(at, sizeof at, "2026-06-01 10:%02d:00", 59 - k);
        ASSERT_EQ(archive_save(sample(5, at, k / 10.0f), nullptr), save_result::ok);
    }
    struct Case {
        // The page keys move by five: Page Down and Down end at 5 + 1 = 6, End and Page Up at 11 -
        // 5 = 6. Four times Page Down would reach 20 and must stop at the last one, 11.
        const char* name;
        std::vector<Input> keys;
        int loaded; // k of the experiment loaded
    } cases[] = {
        {"first", {}, 0},
        {"three down", {KEY_DOWN, KEY_DOWN, KEY_DOWN}, 3},
        {"up at the top stays", {KEY_UP, KEY_UP}, 0},
        {"page down scrolls", {KEY_PGDN, KEY_DOWN}, 6},
        {"page down at the end stays", {KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_PGDN}, 11},
        {"end", {KEY_END}, 11},
        {"end then page up", {KEY_END, KEY_PGUP}, 6},
        {"down past the window",
         {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN},
         7},
        {"home", {KEY_END, KEY_UP, KEY_HOME}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Enter opens the archive, the keys of the case move the mark, and the final Enter and Esc
        // load the marked experiment and leave the frame.
        std::vector<Input> keys = {KEY_ENTER};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        keys.insert(keys.end(), {KEY_ENTER, KEY_ESC});
        EXPECT_EQ(run_frame(7, keys), 0);
        // The parameter is k / 10, so the value loaded tells which experiment was marked.
        EXPECT_EQ(origin.current_param[0], c.loaded / 10.0f);
    }
}

TEST_F(ArchiveWindow, CommentTakesLettersDigitsAndPunctuationOnly) {
    const std::string typed = "Опыт 7, x-y!";
    std::vector<Input> keys = {KEY_ENTER, KEY_F2};
    // Typed byte by byte, one key for each character of the comment.
    for (char c : typed)
        keys.push_back(ch(c));
    // A box-drawing character and a key pictogram are no comment characters; a
    // control character neither; Backspace takes back the last one.
    for (uint16_t k : {ch('\xB3'), ch('\xF9'), ch('\x01'), ch('q'), KEY_BACKSPACE})
        keys.push_back(k);
    // Of the five keys above, three are refused, q is taken and Backspace removes it, so this
    // Enter saves exactly `typed`. F2 opens the next comment.
    keys.insert(keys.end(), {KEY_ENTER, KEY_F2});
    // Fifty letters are typed and forty are kept; the rest must be ignored without ending the
    // entry.
    for (int i = 0; i < 50; ++i)
        keys.push_back(ch(char('a' + i % 26)));
    // Esc cancels a save; Enter without a comment saves one without.
    keys.insert(keys.end(),
                {KEY_ENTER, KEY_F2, ch('z'), KEY_ESC, KEY_F2, KEY_ENTER, KEY_ESC, KEY_ESC});
    EXPECT_EQ(run_frame(7, keys), 0);
    std::vector<std::string> comments;
    for (const archive_entry& e : archive_list(5)) {
        experiment back;
        ASSERT_TRUE(archive_read(e.name, &back));
        comments.push_back(back.comment);
    }
    // The first forty letters of the alphabet repeated, which is what the long comment must be cut
    // to.
    std::string cut;
    for (int i = 0; i < 40; ++i)
        cut += char('a' + i % 26);
    // All three within one second or across two: the order is by save time.
    std::sort(comments.begin(), comments.end());
    // Three saves and no "z": the cancelled entry neither saves nor shows up in the comment opened
    // after it, which is stored empty.
    std::vector<std::string> want = {"", cut, typed};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(comments, want);
}

TEST_F(ArchiveWindow, DeleteAsksFirstAndTakesTheExportsAlong) {
    ASSERT_EQ(archive_save(sample(5, "2026-01-01 10:00:00", 0.1f), nullptr), save_result::ok);
    ASSERT_EQ(archive_save(sample(5, "2026-01-01 11:00:00", 0.2f), nullptr), save_result::ok);
    // A head that ends after its second line. With its present file time it sorts above both saves
    // of January 2026.
    write_file(dir / "broken.exp", "phaselab-experiment 1\nequation 5\n");
    // The damaged file, modified now, is listed first: N keeps it, Y deletes it.
    EXPECT_EQ(run_frame(7, {KEY_ENTER, KEY_DEL, ch('n'), KEY_DEL, ch('Y'), KEY_ESC, KEY_ESC}), 0);
    // Two experiments with four files each are left, so deleting the damaged file took nothing
    // else along. Here it was confirmed with Y and below with y: both count as yes.
    EXPECT_EQ(contents(dir).size(), 8u);
    EXPECT_EQ(contents(dir).count("broken.exp"), 0u);
    // The newest experiment goes with its CSV, PNG and SVG.
    EXPECT_EQ(run_frame(7, {KEY_ENTER, KEY_DEL, ch('y'), KEY_ESC, KEY_ESC}), 0);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : contents(dir))
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "eq05-20260101-100000-1.csv", "eq05-20260101-100000-1.exp",
                         "eq05-20260101-100000-1.png", "eq05-20260101-100000-1.svg"}));
}

// Relative luminance of a palette colour, and the contrast of two (1 to 21).
double luminance(int colour) {
    const uint32_t rgb = palette_rgb(colour);
    double l = 0;
    const double weight[3] = {0.2126, 0.7152, 0.0722};
    for (int k = 0; k < 3; ++k) {
        // The colour is one number with red in the high byte, so the shift runs 16, 8, 0 and meets
        // the weights in the order red, green, blue. The branch that follows undoes the sRGB
        // curve, as the weights apply to linear light.
        const double c = double((rgb >> (16 - 8 * k)) & 0xFF) / 255;
        l += weight[k] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return l;
}
double contrast(int a, int b) {
    // The lighter colour goes on top whichever argument it is, so the order does not matter. White
    // on black gives 1.05 / 0.05 = 21.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A list row's letters stand out from its background, marked or not, damaged or not
// (the white letters on the cyan mark, the program's own, are 2.9 to 1; light red on
// cyan would be 1.1 to 1).
TEST_F(ArchiveWindow, EveryRowReadsOnItsBackground) {
    ASSERT_EQ(archive_save(sample(5, "2026-01-01 10:00:00", 0.1f), nullptr), save_result::ok);
    write_file(dir / "broken.exp", "phaselab-experiment 1\nequation 5\n");
    // The damaged file, the newest, is listed and marked first; Down marks the intact one.
    const std::string first = (dir / "first.png").string(), second = (dir / "second.png").string();
    platform_clear_input();
    std::string error;
    // The script has no Esc: the frame ends when its keys run out. That is why run_frame, which
    // reports this as a failure, is not used and the result of Kadr5 is not looked at.
    ASSERT_TRUE(platform_load_script_text("Enter snap " + first + " Down snap " + second, &error))
        << error;
    UseMenu(5);
    NumMarkStart(7);
    Kadr5();
    for (const std::string& shot : {first, second}) {
        indexed_image im;
        ASSERT_TRUE(read_png_indexed(shot.c_str(), &im)) << shot;
        for (int row = 0; row < 2; ++row) {
            // Row 0 starts at 244 and row 1 at 260.
            const int y0 = 226 + 18 + 16 * row; // the row's bar, 16 pixels high
            auto at = [&](int x, int y) { return int(im.pixels[size_t(y * im.width + x)]); };
            // A pixel near the left end of the bar is taken as the background; each other colour
            // found in the bar counts as a letter.
            const int ground = at(12, y0 + 1);
            std::set<int> letters;
            for (int y = y0; y < y0 + 16; ++y)
                for (int x = 12; x < 620; ++x)
                    if (at(x, y) != ground) letters.insert(at(x, y));
            // A blank row would pass the contrast check without a single comparison.
            ASSERT_FALSE(letters.empty()) << shot << " row " << row;
            // 2.5 lies between the two values named above: white on the cyan mark passes at 2.9,
            // light red on it fails at 1.1.
            for (int c : letters)
                EXPECT_GE(contrast(c, ground), 2.5)
                    << shot << " row " << row << ": colour " << c << " on " << ground;
        }
    }
    // Takes back the quitting state in which the script ended.
    platform_clear_input();
}

TEST_F(ArchiveWindow, FailedSaveSaysSoOnTheHelpLine) {
    // A regular file stands where the parent directory should be, which stops a save even for
    // root.
    write_file(dir / "plain", "keep");
    archive_set_dir((dir / "plain" / "archive").string());
    // The blank is the key that the message waits for; the two Esc after it leave the archive and
    // the frame.
    EXPECT_EQ(run_frame(7, {KEY_ENTER, KEY_F2, ch('a'), KEY_ENTER, ch(' '), KEY_ESC, KEY_ESC}), 0);
    EXPECT_EQ(std::string(StH[strip_archive_message].text),
              " Опыт не сохранён: каталог архива недоступен   Любая клавиша-дальше");
    EXPECT_EQ(contents(dir), (std::map<std::string, std::string>{{"plain", "keep"}}));
}

// The loader wants each text exactly once: too few, too many, unknown or too long all give 65, as
// does a file that cannot be opened.
TEST(ArchiveTexts, EveryTextOnceOrErrorSixtyFive) {
    const std::string good = read_file(data("archive.dat"));
    const fs::path dir = scratch("texts");
    struct Case {
        const char* name;
        std::string text;
        int code;
    } cases[] = {
        {"delivered", good, 0},
        {"a text missing", with_line(good, "go_on", "# go_on"), 65},
        {"unknown key", good + "colour 5\n", 65},
        {"a key twice", good + "title Ещё\n", 65},
        {"text too long", with_line(good, "title", "title " + std::string(101, 'x')), 65},
    };
    for (const Case& c : cases) {
        write_file(dir / "archive.dat", c.text);
        EXPECT_EQ(LoadArchiveTexts((dir / "archive.dat").c_str()), c.code) << c.name;
    }
    EXPECT_EQ(LoadArchiveTexts((dir / "none.dat").c_str()), 65);
    // Loads the delivered texts again, so later tests do not depend on what the refused files
    // left.
    ASSERT_EQ(LoadArchiveTexts(data("archive.dat").c_str()), 0);
}

// ---- The program ------------------------------------------------------------

TEST(ArchiveProgram, SavesWhereOptionOrEnvironmentSays) {
    // Each case starts the real program in a folder of its own. `env` goes in front of the
    // command, `args` among its options, and `where` is the one place the four files may appear.
    struct Case {
        const char* name;
        std::string env, args, where; // where: relative to the run's folder
    } cases[] = {
        {"--archive, relative to the start folder", "", "--archive saved", "saved"},
        {"XDG_DATA_HOME", "XDG_DATA_HOME=\"$PWD/xdg\" ", "", "xdg/phaselab/archive"},
        {"HOME", "env -u XDG_DATA_HOME HOME=\"$PWD/home\" ", "",
         "home/.local/share/phaselab/archive"},
        {"relative HOME", "env -u XDG_DATA_HOME HOME=home ", "",
         "home/.local/share/phaselab/archive"},
        {"relative XDG_DATA_HOME, ignored", "XDG_DATA_HOME=xdg HOME=\"$PWD/home\" ", "",
         "home/.local/share/phaselab/archive"},
        {"--archive, the CSV in English", "", "--archive saved --lang en", "saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The index of the case in the table serves as the tag, so each case gets a folder of its
        // own.
        const fs::path run = scratch(std::to_string(&c - cases));
        // Archive, F2, a comment, Enter; Esc twice leaves.
        write_file(run / "keys.txt", "Down Down Down Down Down Down Enter F2 a b Enter Esc Esc\n");
        ASSERT_EQ(
            run_headless(run, std::string("--equation 5 ") + c.args + " --script keys.txt", c.env),
            0)
            << read_file(run / "log.txt");
        std::vector<std::string> exts;
        const fs::path where = run / c.where;
        ASSERT_TRUE(fs::is_directory(where));
        std::string stem;
        for (const auto& f : fs::directory_iterator(where)) {
            // The iterator's order is not defined, hence the sort below. The stem may come from
            // any of the files, since the four of one save share it.
            exts.push_back(f.path().extension().string());
            stem = f.path().stem().string();
        }
        std::sort(exts.begin(), exts.end());
        EXPECT_EQ(exts, (std::vector<std::string>{".csv", ".exp", ".png", ".svg"}));
        // The cases with a relative home mean the start folder; a home inside the data directory
        // would show that the path was taken from there.
        EXPECT_FALSE(fs::exists(fs::path(PHASELAB_DATA_DIR) / "home"));
        // The CSV's comment lines in the language of the texts.
        const std::string csv = read_file(where / (stem + ".csv"));
        const bool en = c.args.find("--lang en") != std::string::npos;
        // The CSV is compared as UTF-8 bytes, so these are u8 literals; in C++20 they are made of
        // char8_t and need the cast below.
        const char8_t* head = en ? u8"# phaselab experiment: equation 5, example "
                                 : u8"# опыт phaselab: уравнение 5, пример ";
        // rfind with position 0 can only match at the very start, so this tests the first line
        // without searching the whole file.
        EXPECT_EQ(csv.rfind(reinterpret_cast<const char*>(head), 0), 0u) << csv;
        EXPECT_NE(csv.find(en ? "# comment: ab\n"
                              : reinterpret_cast<const char*>(u8"# комментарий: ab\n")),
                  std::string::npos);
        // The column header is the same in both languages, so a program that reads the CSV does
        // not depend on the language setting.
        EXPECT_NE(csv.find("\nrun,t,z,z_dot\n"), std::string::npos);
    }
}

TEST(ArchiveProgram, TwoProgramsSavingIntoOneDirectoryKeepEverySave) {
    const fs::path run = scratch("two");
    // Into the archive, then F2 Enter a hundred times (saves without a comment).
    std::string keys = "Down Down Down Down Down Down Enter";
    // Both programs run the same script side by side and save within the same seconds, so they
    // compete for the same names throughout.
    for (int i = 0; i < 100; ++i)
        keys += " F2 Enter";
    write_file(run / "keys.txt", keys + " Esc Esc\n");
    // The single quotes keep paths with blanks together in the shell; the macros are string
    // literals and join with their neighbours.
    const std::string program = "'" PHASELAB_BINARY "' --headless --data '" PHASELAB_DATA_DIR
                                "' --equation 5 --archive shared --script keys.txt";
    // The first program runs in the background and the second in front. wait $! fetches the exit
    // status of the first, and a | b is 0 only when both ended with 0.
    const std::string cmd = "cd '" + run.string() + "' && { " + program + " > a.txt 2>&1 & " +
                            program + " > b.txt 2>&1; b=$?; wait $!; a=$?; exit $((a | b)); }";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << read_file(run / "a.txt") << read_file(run / "b.txt");
    std::map<std::string, int> exts;
    for (const auto& f : fs::directory_iterator(run / "shared"))
        ++exts[f.path().extension().string()];
    // Two programs with a hundred saves each, so 200 files of each kind and no temporary file
    // left.
    EXPECT_EQ(exts, (std::map<std::string, int>{
                        {".csv", 200}, {".exp", 200}, {".png", 200}, {".svg", 200}}));
    // The programs had their directory from the command line; this process needs its own setting
    // to read what they saved.
    archive_set_dir((run / "shared").string());
    const std::vector<archive_entry> list = archive_list(5);
    EXPECT_EQ(list.size(), 200u);
    for (const archive_entry& e : list) {
        experiment back;
        EXPECT_FALSE(e.damaged) << e.name;
        EXPECT_TRUE(archive_read(e.name, &back)) << e.name;
    }
}

} // namespace
