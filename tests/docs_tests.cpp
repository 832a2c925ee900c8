// The documentation's links lead somewhere: every link of README.md and docs/*.md to a
// file, an image or a section names one that exists, and every page of docs/ is reached
// from the README.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads in binary, so the bytes arrive unconverted. A file that can't be opened gives an empty
// string instead of an error.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of a page, those of fenced code blocks empty; with blank_code, inline
// code spans blanked too.
std::vector<std::string> prose_lines(const std::string& text, bool blank_code) {
    // One entry is pushed for each input line, whether it is blanked or not, so index n here is
    // line n + 1 of the page; check_links reports positions on that basis.
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    bool fenced = false;
    while (std::getline(in, line)) {
        if (line.rfind("```", 0) == 0) {
            fenced = !fenced;
            lines.push_back("");
            continue;
        }
        if (fenced) line.clear();
        // Each span is overwritten by as many spaces, backticks included, so the search can
        // restart from the front and find the next one: in "a `b` c" open is 2, close is 4 and
        // three characters go.
        for (size_t open = line.find('`'); blank_code && open != std::string::npos;
             open = line.find('`')) {
            size_t close = line.find('`', open + 1);
            // A backtick with no partner stays in the line; without this exit the loop would find
            // it again forever.
            if (close == std::string::npos) break;
            line.replace(open, close - open + 1, close - open + 1, ' ');
        }
        lines.push_back(line);
    }
    return lines;
}

// The anchor a heading gets: lower case, punctuation dropped, blanks to hyphens;
// a repeated heading gets -1, -2, ...
std::set<std::string> anchors_of(const std::string& text) {
    std::set<std::string> anchors;
    std::map<std::string, int> seen;
    // Code spans are kept here, since their text is part of a heading's anchor.
    for (const std::string& line : prose_lines(text, false)) {
        size_t level = line.find_first_not_of('#');
        // Skips lines that don't start with #, are empty or all #, or have no space after the
        // marks. The npos test must come before line[level] is read.
        if (level == 0 || level == std::string::npos || line[level] != ' ') continue;
        std::string slug;
        // Unsigned, so that the bytes of UTF-8 letters compare as 0x80 and above and are kept as
        // they are. "## Part 2: Use" gives "part-2-use".
        for (unsigned char c : line.substr(level + 1)) {
            if (c >= 'A' && c <= 'Z')
                slug += char(c - 'A' + 'a');
            else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                     c >= 0x80)
                slug += char(c);
            else if (c == ' ')
                slug += '-';
        }
        // The count before the increment is the suffix: two headings "Use" give "use" and "use-1".
        int n = seen[slug]++;
        anchors.insert(n == 0 ? slug : slug + "-" + std::to_string(n));
    }
    return anchors;
}

// Filled by one pass of check_links: the problems in page and line order, the reached pages as
// paths relative to root, the form pages_of uses, so that unreached can look them up.
struct Checked {
    std::vector<std::string> problems; // "page:line: target: what is wrong"
    std::set<fs::path> reached;        // pages linked from another page
};

// Checks every link of the pages (paths relative to root).
Checked check_links(const fs::path& root, const std::vector<fs::path>& pages) {
    Checked result;
    // Captures what stands between "](" and ")", which takes in images as well as links.
    const std::regex link(R"(\]\(([^)\s]+)\))");
    for (const fs::path& page : pages) {
        const fs::path file = root / page;
        const std::vector<std::string> lines = prose_lines(read_file(file), true);
        for (size_t n = 0; n < lines.size(); ++n) {
            for (std::sregex_iterator m(lines[n].begin(), lines[n].end(), link), end; m != end;
                 ++m) {
                const std::string target = (*m)[1];
                // Web and mail addresses are passed over; only targets within the tree are
                // checked.
                if (target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0)
                    continue;
                const size_t hash = target.find('#');
                const std::string path = target.substr(0, hash);
                const std::string anchor = hash == std::string::npos ? "" : target.substr(hash + 1);
                // A bare "#section" refers to the page itself. Other paths start from the linking
                // page's directory, so ../README.md in docs/page.md comes out as README.md under
                // root.
                const fs::path dest =
                    path.empty() ? file : (file.parent_path() / path).lexically_normal();
                const std::string at =
                    page.generic_string() + ":" + std::to_string(n + 1) + ": " + target + ": ";
                if (!fs::is_regular_file(dest)) {
                    result.problems.push_back(at + "no such file");
                    continue;
                }
                // A page's link to itself doesn't count, or an orphan could hide behind its own
                // table of contents. The insertion precedes the section check, so a wrong anchor
                // still marks its page as reached.
                if (dest != file) result.reached.insert(fs::relative(dest, root));
                if (!anchor.empty() && !anchors_of(read_file(dest)).count(anchor))
                    result.problems.push_back(at + "no such section");
            }
        }
    }
    return result;
}

// README.md and docs/*.md of root, README first.
std::vector<fs::path> pages_of(const fs::path& root) {
    std::vector<fs::path> pages;
    for (const auto& e : fs::directory_iterator(root / "docs"))
        if (e.path().extension() == ".md") pages.push_back(fs::relative(e.path(), root));
    // Directory order is unspecified; sorting makes the order of reported problems repeatable.
    // README.md goes in afterwards to stay first.
    std::sort(pages.begin(), pages.end());
    pages.insert(pages.begin(), "README.md");
    return pages;
}

// Pages of docs/ that no other page links to.
std::vector<std::string> unreached(const std::vector<fs::path>& pages, const Checked& c) {
    std::vector<std::string> out;
    // README.md is the entry point and needs no link to it.
    for (const fs::path& p : pages)
        if (p != "README.md" && !c.reached.count(p)) out.push_back(p.generic_string());
    return out;
}

TEST(Documentation, EveryLinkLeadsToAFileOrSectionAndEveryPageIsReached) {
    const fs::path root = fs::path(PHASELAB_TESTS_DIR).parent_path();
    const std::vector<fs::path> pages = pages_of(root);
    // Without pages in docs/ the orphan check below would pass with nothing to look at.
    ASSERT_GT(pages.size(), 1u);
    const Checked c = check_links(root, pages);
    EXPECT_EQ(c.problems, std::vector<std::string>{});
    EXPECT_EQ(unreached(pages, c), std::vector<std::string>{});
}

TEST(Documentation, BrokenFileAndSectionLinksAndOrphanPagesAreFound) {
    const fs::path root = fs::path(PHASELAB_TESTS_DIR) / "docs_data";
    const std::vector<fs::path> pages = pages_of(root);
    const Checked c = check_links(root, pages);
    // The comparison is exact, order and line numbers included, so moving the links in the sample
    // README.md means changing these strings.
    EXPECT_EQ(c.problems, (std::vector<std::string>{
                              "README.md:5: docs/missing.md: no such file",
                              "README.md:5: docs/page.md#no-such-section: no such section",
                          }));
    EXPECT_EQ(unreached(pages, c), std::vector<std::string>{"docs/orphan.md"});
}

} // namespace
