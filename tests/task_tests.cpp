// Tasks: the task file format (a table of good and damaged files, each refused with
// its line and reason), the check against the delivered records, answers checked and
// counted, and the program refusing a bad task before its window opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <iterator>
#include <string>
#include <vector>

#include "base/globals.h"
#include "catalogue/models.h"
#include "integration/equation_records.h"
#include "investigation/row_records.h"
#include "investigation/setup.h"
#include "investigation/task.h"
#include "investigation/task_panel.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Checks tasks at three depths: texts built in memory go through task_parse and then setup_check,
// answers go to the task begun last, and the built program is started on task files and its
// output, snapshots and saved files are searched. The fixture loads the delivered records once,
// and they are what setup_check and the model rows rely on. Most damaged texts are made from one
// good text with a single line changed, so the expected line numbers follow from the order of its
// lines. The tests of the program use folders of their own below the test's temporary folder.
const std::string data_dir = PHASELAB_DATA_DIR;

class Task : public testing::Test {
  protected:
    // The tables are global and loaded once for the suite. The expectations lean on their
    // contents: SKT gives the equation of a model row, and the record of equation 5 gives the
    // bounds 0.1 .. 5 quoted in one of the refusals.
    static void SetUpTestSuite() {
        ASSERT_EQ(read_origins((data_dir + "/data_eq.dat").c_str(), 15), 0);
        ASSERT_EQ(LoadKTab((data_dir + "/kodtabl.dat").c_str()), 0);
        ASSERT_EQ(read_row_records((data_dir + "/row_eq.dat").c_str()), 0);
        ASSERT_EQ(LoadTaskTexts((data_dir + "/task.dat").c_str()), 0);
    }
    // task_begin leaves its task in global state, so it is ended after each test, or its answers
    // could reach the next one. Tests that begin no task pass here too, so task_end has to accept
    // that.
    void TearDown() override { task_end(); }
};

// Binary mode keeps the bytes as they are, CR included. A file that cannot be opened gives an
// empty string and no failure, so a check that something is absent means little unless another
// check shows that the file had content.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Equation 5 (a, c) with one question of each kind.
// Test texts are UTF-8 as task files are (plain literals are code page 866 here).
std::string utf8(const char8_t* s) {
    // In C++20 a u8 literal is made of char8_t and does not convert to const char*. The cast
    // changes only the type; the bytes stay UTF-8.
    return reinterpret_cast<const char*>(s);
}

const std::string good = utf8(u8"phaselab-task 1\n"
                              u8"title Маятник\n"
                              u8"text Найдите c.\n"
                              u8"equation 5\n"
                              u8"param a fixed 0\n"
                              u8"param c hidden 47.25 1 100\n"
                              u8"region -1 1 -8 8 5\n"
                              u8"start 0.5 0\n"
                              u8"hide panel region\n"
                              u8"question Чему равен c?\n"
                              u8"number 47.25 3%\n"
                              u8"right Верно.\n"
                              u8"question Тип равновесия?\n"
                              u8"option седло\n"
                              u8"option центр\n"
                              u8"choice 2\n");

// good with one line replaced (line n, 1-based) or, with n = 0, text appended.
std::string with(int n, const std::string& line) {
    if (n == 0) return good + line;
    std::string out;
    int i = 0;
    size_t at = 0;
    // Relies on good ending with a newline: without one, find would return npos, end + 1 would
    // wrap to 0 and the loop would start over. A number above 16 matches no line and gives good
    // back unchanged.
    while (at < good.size()) {
        const size_t end = good.find('\n', at);
        ++i;
        out += (i == n ? line : good.substr(at, end - at)) + "\n";
        at = end + 1;
    }
    return out;
}

TEST_F(Task, GoodFilesAreReadWithEverything) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"the full example", good},
        {"a byte order mark and CR LF line ends",
         "\xEF\xBB\xBFphaselab-task 1\r\ntitle T\r\nequation 5\r\nquestion Q\r\nnumber 1 0\r\n"},
        {"a model row, comments and blank lines",
         "phaselab-task 1\n# a comment\n\ntitle T\nmodel 12\nquestion Q\nnumber 1 0.5\n"},
        {"a start without a run", with(8, "start 0.5 0 0")},
    };
    // Reading takes two steps: task_parse turns the text into a task, setup_check then holds its
    // setup against the records. A good file must pass both. The zero duration of the last case is
    // accepted, while a negative one is refused in the next test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        task t;
        setup_error err;
        EXPECT_TRUE(task_parse(c.text, &t, &err)) << err.line << ": " << err.reason;
        EXPECT_TRUE(setup_check(&t.setup, &err)) << err.line << ": " << err.reason;
    }
    task t;
    setup_error err;
    ASSERT_TRUE(task_parse(good, &t, &err));
    ASSERT_TRUE(setup_check(&t.setup, &err));
    EXPECT_EQ(t.title, "Маятник"); // in code page 866, as the literal
    EXPECT_EQ(t.setup.equation, 5);
    // Parameters are indexed from a = 0, so c is params[2].
    EXPECT_EQ(t.setup.params[2].mode, param_mode::hidden);
    EXPECT_FLOAT_EQ(t.setup.params[2].value, 47.25f);
    EXPECT_EQ(t.setup.params[0].mode, param_mode::fixed);
    ASSERT_EQ(t.setup.starts.size(), 1u);
    // The start line gives only a point, so its duration is the 5 that ends the region line.
    EXPECT_FLOAT_EQ(t.setup.starts[0].duration, 5); // one time span by default
    EXPECT_TRUE(t.hidden_action[action_panel] && t.hidden_action[action_region]);
    EXPECT_FALSE(t.hidden_action[action_archive]);
    ASSERT_EQ(t.questions.size(), 2u);
    // The percent sign in "3%" makes the tolerance relative to the right value; without it the
    // tolerance is absolute.
    EXPECT_TRUE(t.questions[0].relative);
    EXPECT_EQ(t.questions[1].correct, 2);
    // A model row names its equation and example.
    ASSERT_TRUE(task_parse(cases[2].text, &t, &err));
    ASSERT_TRUE(setup_check(&t.setup, &err));
    // Model rows count from 1 in a task file and from 0 in SKT, so "model 12" is SKT[11].
    EXPECT_EQ(t.setup.equation, SKT[11].n_equ);
}

TEST_F(Task, DamagedFilesAreRefusedWithTheirLineAndReason) {
    struct Case {
        const char* name;
        std::string text;
        int line;
        const char* reason; // part of the reason
    } cases[] = {
        {"empty", "", 0, "empty"},
        {"another format", "phaselab-experiment 2\n", 1, "first line"},
        {"a later version", "phaselab-task 2\ntitle T\n", 1, "version 2"},
        {"no title", "phaselab-task 1\nequation 5\nquestion Q\nnumber 1 0\n", 0, "no title"},
        {"no equation", "phaselab-task 1\ntitle T\nquestion Q\nnumber 1 0\n", 0, "no equation"},
        {"no question", "phaselab-task 1\ntitle T\nequation 5\n", 0, "no question"},
        {"an unknown word", with(3, "txet T"), 3, "unknown word \"txet\""},
        {"a title too long", with(2, "title " + std::string(41, 'T')), 2, "longer than 40"},
        {"a character the screen lacks", with(3, utf8(u8"text T = 2π")), 3, "U+03C0"},
        {"a key pictogram", with(3, utf8(u8"text T = 2·3.14")), 3,
         "11: '\xC2\xB7' is drawn as a key"},
        {"an equation that does not exist", with(4, "equation 16"), 4, "no equation 16"},
        {"a model row that does not exist", with(4, "model 34"), 4, "no model row 34"},
        {"a second equation", with(5, "model 3"), 5, "second equation"},
        {"a parameter the equation lacks", with(5, "param b hidden 1"), 5,
         "equation 5 has no parameter b"},
        {"a parameter not a..g", with(5, "param h fixed 1"), 5, "no parameter \"h\""},
        {"a mode not known", with(5, "param a secret 0"), 5, "mode \"secret\""},
        {"a value outside the record's bounds", with(6, "param c hidden 47.25"), 6,
         "outside its bounds 0.1 .. 5"},
        {"reversed bounds", with(6, "param c hidden 2 5 1"), 6, "reversed"},
        {"a value that is not a number", with(5, "param a fixed nan"), 5, "not a number"},
        {"an empty region", with(7, "region 1 -1 -8 8 5"), 7, "region is empty"},
        {"a time span not positive", with(7, "region -1 1 -8 8 0"), 7, "not positive"},
        {"a start outside the region", with(8, "start 2 0"), 8, "outside the region"},
        {"a negative duration", with(8, "start 0.5 0 -1"), 8, "negative"},
        {"an action that cannot be hidden", with(9, "hide panel run"), 9, "no action \"run\""},
        {"an option before any question", "phaselab-task 1\ntitle T\nequation 5\noption A\n", 4,
         "before any question"},
        {"a question without an answer", with(11, "wrong W"), 10, "no answer"},
        {"a choice beyond its options", with(16, "choice 3"), 13, "option 3 of 2"},
        {"a choice with one option", with(15, "right R"), 13, "at least two options"},
        {"a number with options", with(0, "question Q\noption A\nnumber 1 0\n"), 17, "no options"},
        {"a negative tolerance", with(11, "number 47.25 -1"), 11, "negative"},
        {"a percentage beyond 100", with(11, "number 47.25 150%"), 11, "at most 100"},
        {"two answers", with(0, "number 1 0\n"), 17, "second answer"},
        {"seven questions",
         with(0, "question 3\nnumber 1 0\nquestion 4\nnumber 1 0\nquestion 5\nnumber 1 0\n"
                 "question 6\nnumber 1 0\nquestion 7\nnumber 1 0\n"),
         25, "more than 6 questions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        task t;
        setup_error err;
        // setup_check runs only on a text that parsed, so err holds the reason of the step that
        // refused it. The table does not say which step that must be.
        const bool ok = task_parse(c.text, &t, &err) && setup_check(&t.setup, &err);
        EXPECT_FALSE(ok);
        EXPECT_EQ(err.line, c.line);
        EXPECT_NE(err.reason.find(c.reason), std::string::npos) << err.reason;
    }
}

TEST_F(Task, AnswersAreCheckedAndCounted) {
    task t;
    setup_error err;
    ASSERT_TRUE(task_parse(good, &t, &err));
    // task_check_answer takes no task, only a question index, so the task must be begun first.
    task_begin(t);
    struct Case {
        size_t question;
        const char* typed;
        answer_result result;
    } cases[] = {
        {0, "abc", answer_result::not_a_number},
        {0, "4..7", answer_result::not_a_number},
        {0, "", answer_result::not_a_number},
        {0, "inf", answer_result::not_a_number},
        {0, "40", answer_result::wrong},         // 15 % off
        {0, " 48,6 ", answer_result::right},     // within 3 %, a decimal comma
        {0, "45.9", answer_result::right},       // 2.9 % below
        {1, "3", answer_result::no_such_option}, // two options
        {1, "1.5", answer_result::no_such_option},
        {1, "1", answer_result::wrong},
        {1, "2", answer_result::right},
    };
    // The cases share one task and their order counts, as attempts add up and the last answer is
    // kept. For question 0, 3 % of 47.25 is 1.4175, so answers from 45.8325 to 48.6675 are right:
    // 48.6 and 45.9 are both 1.35 off, 40 is 7.25 off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(task_check_answer(c.question, c.typed), c.result);
    }
    // Refusals are no attempts; a solved question stays solved.
    EXPECT_EQ(task_answer_of(0).attempts, 3);
    EXPECT_TRUE(task_answer_of(0).solved);
    EXPECT_EQ(task_answer_of(0).last, "45.9");
    // Only "1" and "2" count here; "3" and "1.5" name no option and are refused. For question 0
    // the three are "40", " 48,6 " and "45.9", so an answer given after the right one still
    // counts.
    EXPECT_EQ(task_answer_of(1).attempts, 2);
    EXPECT_TRUE(task_answer_of(1).solved);
}

// 2, 0.5, 1.5 and 2.5 are exact in binary, so the ends are compared without rounding. The sign
// matters: -2 lies 4 away from 2.
TEST_F(Task, AbsoluteToleranceIncludesItsEnds) {
    task t;
    setup_error err;
    ASSERT_TRUE(task_parse(with(11, "number 2 0.5"), &t, &err));
    task_begin(t);
    EXPECT_EQ(task_check_answer(0, "2.5"), answer_result::right);
    EXPECT_EQ(task_check_answer(0, "1.5"), answer_result::right);
    EXPECT_EQ(task_check_answer(0, "2.51"), answer_result::wrong);
    EXPECT_EQ(task_check_answer(0, "-2"), answer_result::wrong);
}

TEST_F(Task, ATaskThatDoesNotFitThePanelIsRefused) {
    std::string text = "phaselab-task 1\ntitle T\nequation 5\n";
    // Twelve texts of 200 characters without a blank: nothing in them is malformed, they only take
    // too many rows. The refusal is asked of task_load, which reads the file itself.
    for (int i = 0; i < 12; ++i)
        text += "text " + std::string(200, 'x') + "\n";
    text += "question Q\nnumber 1 0\n";
    const fs::path file = fs::path(testing::TempDir()) / "long.task";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read. The scripts below are written in the same way.
    std::ofstream(file) << text;
    task t;
    setup_error err;
    EXPECT_FALSE(task_load(file.string(), &t, &err));
    EXPECT_NE(err.reason.find("rows of the task panel"), std::string::npos) << err.reason;
}

// The panel's lines break at blanks, but not between a lone relation sign and a side of
// it, unless the line has no other blank; a word longer than a line is cut.
TEST(TaskWrap, KeepsRelationsWhole) {
    // Several widths are chosen so that a plain break at blanks would split a relation. "start at
    // (z = 0.3, y =" is exactly 22 characters and would fit, but it would part = from its 0, so
    // the whole "y = 0)" moves down.
    const struct {
        const char* what;
        std::string text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"a plain text", "one two three", 8, {"one two", "three"}},
        {"no break before =", "start at (z = 0.3, y = 0)", 22, {"start at (z = 0.3,", "y = 0)"}},
        {"no break after =", "the point x = 3, y = 2 then", 20, {"the point x = 3,", "y = 2 then"}},
        {"nor at \xF7 (about)", "so T \xF7 3.51 here", 8, {"so", "T \xF7 3.51", "here"}},
        {"only the blanks of a relation", "z = 0.3", 4, {"z =", "0.3"}},
        {"a long word cut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"= glued to a word is no relation", "c =5 and so", 6, {"c =5", "and so"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(task_wrap(c.text, c.width), c.lines) << c.what;
    // The indent of 2 counts within the width of 9 and leaves 7 columns. "x = 1 y" would fill them
    // exactly, but y would lose its =, so it goes to the next line.
    EXPECT_EQ(task_wrap("x = 1 y = 2", 9, 2), (std::vector<std::string>{"  x = 1", "  y = 2"}))
        << "an indent narrows the line";
}

// The example of the README's section for teachers is a task the program takes.
TEST_F(Task, TheReadmesExampleIsAGoodTask) {
    const std::string readme = read_file(fs::path(PHASELAB_TESTS_DIR) / ".." / "README.md");
    const size_t start = readme.find("```\nphaselab-task 1\n");
    ASSERT_NE(start, std::string::npos);
    // The 4 skips the opening fence and its newline. The search starts behind them, or it would
    // find the opening fence again.
    const size_t end = readme.find("```", start + 4);
    const std::string text = readme.substr(start + 4, end - start - 4);
    task t;
    setup_error err;
    EXPECT_TRUE(task_parse(text, &t, &err) && setup_check(&t.setup, &err))
        << err.line << ": " << err.reason;
    int need = 0;
    EXPECT_TRUE(task_fits(t, &need)) << need;
}

// Before graphics start: without a display a window could not open, so a task
// refused with status 2 and its line shows the check comes first.
TEST_F(Task, TheProgramRefusesABadTaskBeforeTheWindowOpens) {
    const fs::path dir = fs::path(testing::TempDir()) / "task_refused";
    fs::create_directories(dir);
    std::ofstream(dir / "bad.task") << with(5, "param b hidden 1");
    // Run from the folder of the file so that the message carries the short name given,
    // "bad.task:5:". Standard error is joined to the output, so the message is caught on either
    // stream.
    const command_result r =
        run_command("cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                    PHASELAB_BINARY + " --data " + data_dir + " --task bad.task 2>&1");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("bad.task:5: equation 5 has no parameter b"), std::string::npos) << r.out;
    const command_result missing =
        run_command(std::string(PHASELAB_BINARY) + " --headless --data " + data_dir +
                    " --task /nonexistent.task 2>&1");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.out.find("/nonexistent.task: No such file"), std::string::npos);
}

// The lines of a saved file other than the runs' points (which are numbers below 10).
std::string meta_lines(const std::string& text) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string l = text.substr(at, end - at);
        // The cast is needed because bytes of Russian text may be negative as char, which isdigit
        // does not allow. rfind from position 0 tests for a prefix only.
        const bool point = !l.empty() && (std::isdigit(static_cast<unsigned char>(l[0])) ||
                                          l[0] == '-' || l.rfind("<polyline", 0) == 0);
        if (!point) out += l + "\n";
        at = end + 1;
    }
    return out;
}

// A hidden c = 47.25 driven through the task panel, the equation panel, the parameter
// editor, a run and a save: no text drawn (the text snapshots), and not the experiment,
// its CSV or its SVG, ever holds it; they show "?" in its place.
TEST_F(Task, AHiddenValueReachesNoScreenAndNoSavedFile) {
    const fs::path dir = fs::path(testing::TempDir()) / "task_hidden";
    // An archive left by an earlier run would add its files to the three counted below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "keys") << "Esc snap s1.txt\n"                    // the task's text, closed
                                   "F1 Enter 4 0 Enter Esc snap s2.txt\n" // a wrong answer
                                   "Enter snap s3.txt Esc\n"              // the equation panel
                                   "Down Enter Down Enter Space Esc snap s4.txt\n" // c refused
                                   "Down Down Enter Enter poll 100 Space Esc\n"    // a run
                                   "Down Down Down Enter F2 x Enter snap s5.txt Esc\n";
    ASSERT_EQ(run_headless(dir, "--task '" + std::string(PHASELAB_TESTS_DIR) +
                                    "/task_data/hidden.task' --archive archive --script keys"),
              0)
        << read_file(dir / "log.txt");
    std::string snaps;
    for (const char* s : {"s1.txt", "s2.txt", "s3.txt", "s4.txt", "s5.txt"})
        snaps += read_file(dir / s);
    EXPECT_NE(snaps.find("c = ?"), std::string::npos) << "the equation panel's line";
    EXPECT_NE(snaps.find(utf8(u8"Этот параметр задан в задании")), std::string::npos);
    std::string saved[3];
    int found = 0;
    for (const auto& f : fs::directory_iterator(dir / "archive")) {
        const std::string ext = f.path().extension().string();
        const int i = ext == ".exp" ? 0 : ext == ".csv" ? 1 : ext == ".svg" ? 2 : -1;
        if (i >= 0) saved[i] = read_file(f.path()), ++found;
    }
    // Must stop here: a file not found leaves its string empty, and the searches for the hidden
    // value below would then pass without having looked at anything.
    ASSERT_EQ(found, 3);
    EXPECT_NE(saved[0].find("param c 1 ? ? ?"), std::string::npos);
    EXPECT_NE(saved[0].find("answer 1 1 0 40"), std::string::npos) << "the answer kept";
    EXPECT_NE(saved[1].find("c=?"), std::string::npos);
    EXPECT_NE(saved[2].find("c = ?"), std::string::npos);
    struct Where {
        const char* name;
        std::string text;
    } where[] = {{"the screen", snaps},
                 {"the experiment", saved[0]},
                 {"its CSV", saved[1]},
                 {"its SVG", saved[2]}};
    for (const Where& w : where) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(w.text.find("47.25"), std::string::npos);
        EXPECT_EQ(w.text.find("47,25"), std::string::npos);
        // 4.725 would be the value in exponent form, 4.725e+01. A point of the run may hold these
        // digits by chance, so the point lines are left out of this search only; 47.25 is too
        // large to be one of them.
        EXPECT_EQ(meta_lines(w.text).find("4.725"), std::string::npos);
    }
}

// An experiment of a task loads in that task only.
TEST_F(Task, ATasksExperimentLoadsOnlyInTheTask) {
    const fs::path dir = fs::path(testing::TempDir()) / "task_load";
    // Cleared once, before the first run: the three runs share this archive, and the experiment
    // saved by the first is what the other two try to load.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string task =
        "--task '" + std::string(PHASELAB_TESTS_DIR) + "/task_data/hidden.task'";
    std::ofstream(dir / "save") << "Esc Up Enter F2 Enter Esc Esc y";
    ASSERT_EQ(run_headless(dir, task + " --archive archive --script save"), 0);
    // No Esc at the start, unlike the two scripts run with the task, where it closes the task's
    // text.
    std::ofstream(dir / "load") << "Up Enter Enter snap refused.txt";
    ASSERT_EQ(run_headless(dir, "--equation 5 --archive archive --script load"), 0);
    EXPECT_NE(
        read_file(dir / "refused.txt").find(utf8(u8"загрузить его можно только в этом задании")),
        std::string::npos);
    std::ofstream(dir / "again") << "Esc Up Enter Enter snap loaded.txt";
    ASSERT_EQ(run_headless(dir, task + " --archive archive --script again"), 0);
    const std::string loaded = read_file(dir / "loaded.txt");
    EXPECT_EQ(loaded.find(utf8(u8"загрузить его")), std::string::npos) << loaded;
}

} // namespace
