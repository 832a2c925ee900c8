// The SVG of a phase portrait: a document an XML parser reads, every stored point of
// every run in its polylines exactly as stored (a run split where the pendulum's angle
// jumps across its strip), start crosses, overlays with their legend, the panel's
// marks, the axes' ranges and names and the caption; text escaped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "investigation/portrait_svg.h"

namespace {

// An absent attribute reads as the empty string, the same as an empty one, so callers compare
// without a null check. xmlGetProp hands over a copy, which is freed here once s holds the text.
std::string attr(xmlNode* n, const char* name) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

// The type is tested first because blanks between elements are nodes too, and libxml2 gives text
// nodes a name of their own.
bool named(xmlNode* n, const char* name) {
    return n->type == XML_ELEMENT_NODE &&
           std::string(reinterpret_cast<const char*>(n->name)) == name;
}

// Every element below n (depth first).
void walk(xmlNode* n, std::vector<xmlNode*>* out) {
    // Starts at n itself and goes on through its siblings, so the root is collected as well. The
    // null children of an empty element end the recursion.
    for (xmlNode* c = n; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        out->push_back(c);
        walk(c->children, out);
    }
}

// Owns the libxml2 tree. The nodes in all point into it and last no longer than this object.
struct parsed {
    xmlDoc* doc = nullptr;
    std::vector<xmlNode*> all;
    explicit parsed(const std::string& svg) {
        // Without the recover option, text that is not well formed gives a null doc and leaves all
        // empty. The tests therefore assert doc before they look at anything else.
        doc = xmlReadMemory(svg.data(), int(svg.size()), "portrait.svg", "UTF-8",
                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (doc) walk(xmlDocGetRootElement(doc), &all);
    }
    ~parsed() { xmlFreeDoc(doc); }
    // The points of the groups of a class, by their data-run.
    std::vector<std::vector<logged_point>> points(const char* cls) const {
        // One entry for each matching group, in document order, even for a group without
        // polylines. The polylines of a group are joined, so a split run compares with the stored
        // one point by point.
        std::vector<std::vector<logged_point>> runs;
        for (xmlNode* g : all) {
            if (!named(g, "g") || attr(g, "class") != cls) continue;
            runs.emplace_back();
            for (xmlNode* p = g->children; p; p = p->next) {
                if (!named(p, "polyline")) continue;
                const std::string pts = attr(p, "points");
                const char* s = pts.c_str();
                char* end = nullptr;
                for (;;) {
                    // For "1,2 3,4" the first call stops at the comma, the second reads 2 from the
                    // character after it, and s then stands on the blank, which strtof skips. When
                    // no number is left, end stays at s and the loop ends.
                    const float x = std::strtof(s, &end);
                    if (end == s) break;
                    const float y = std::strtof(end + 1, &end); // after the comma
                    // The time is set to 0 because the points attribute carries just x and y.
                    runs.back().push_back(logged_point{0, x, y});
                    s = end;
                }
            }
        }
        return runs;
    }
    std::string text_of(const char* cls) const {
        std::string t;
        for (xmlNode* n : all)
            if (attr(n, "class") == cls) {
                // The content includes the text of nested elements, with entities already turned
                // back into characters. It is a copy to be freed, and the newline added after it
                // keeps neighbouring texts from running together.
                xmlChar* c = xmlNodeGetContent(n);
                t += reinterpret_cast<const char*>(c);
                t += "\n";
                xmlFree(c);
            }
        return t;
    }
    // Compares the whole class attribute, so an element carrying a second class beside cls would
    // not count.
    int count(const char* element, const char* cls) const {
        int n = 0;
        for (xmlNode* e : all)
            if (named(e, element) && attr(e, "class") == cls) ++n;
        return n;
    }
};

logged_run run_of(std::vector<std::pair<float, float>> pts) {
    logged_run r;
    r.eq = 9;
    // t grows before it is stored, so the points get the times 0.1, 0.2 and so on.
    float t = 0;
    for (auto [x, y] : pts)
        r.points.push_back(logged_point{t += 0.1f, x, y});
    return r;
}

TEST(PortraitSvg, HoldsEveryStoredPointOfEveryRunExactly) {
    // A pendulum strip -pi..pi: the second run passes its edge (split there), the third
    // is a single point, and the values need all nine digits.
    const logged_run spiral = run_of({{0.1f, 0.2f}, {0.123456789f, -1.98765432f}, {1e-7f, 3}});
    const logged_run over_edge = run_of({{3.0f, 1}, {3.1f, 1}, {-3.1f, 1}, {-3.0f, 1}});
    const logged_run single = run_of({{-1.5f, -2.5f}});
    const logged_run other = run_of({{0.5f, 0.5f}, {0.6f, 0.4f}});
    portrait p;
    p.minX = -3.14159274f, p.maxX = 3.14159274f, p.minY = -3, p.maxY = 3;
    p.name_x = "z";
    p.name_y = "\xC5\xBC"; // ż in UTF-8
    // The portrait is given the addresses of the runs, so they must outlive the call of
    // portrait_svg.
    p.runs = {{&spiral, 15}, {&over_edge, 14}, {&single, 10}};
    p.overlays = {{&other, 12, false}};
    // The < and & here and the quotes in the caption would break or change the document if they
    // were written unescaped.
    p.legend = {{"22.12.26 10:40 a < b & c", 12}};
    p.marks.points = {{0, 0, mark_centre, 11}, {3.14159274, 0, mark_saddle, 12}};
    p.marks.segments = {{-1, 0, -0.9, 0.1, 3}};
    p.marks.zones = {{-0.5, 0.5, 0, 10, true, false}};
    p.caption = {"\xD0\xA3\xD1\x80\xD0\xB0\xD0\xB2\xD0\xBD\xD0\xB5\xD0\xBD\xD0\xB8\xD0\xB5 9",
                 "comment <b>\"x\"</b> & more"};
    const std::string svg = portrait_svg(p);
    parsed doc(svg);
    ASSERT_NE(doc.doc, nullptr) << svg;

    const auto runs = doc.points("run");
    ASSERT_EQ(runs.size(), 3u);
    const logged_run* want[] = {&spiral, &over_edge, &single};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(runs[i].size(), want[i]->points.size());
        for (size_t k = 0; k < runs[i].size(); ++k) {
            // Exact equality is meant: nine significant digits bring any float back unchanged,
            // while 0.123456789f written with six would read back as another value.
            EXPECT_EQ(runs[i][k].x, want[i]->points[k].x);
            EXPECT_EQ(runs[i][k].y, want[i]->points[k].y);
        }
    }
    // data-run counts from 1, so "2" is over_edge. Its angle jumps from 3.1 to -3.1, nearly the
    // full width of the strip, and a single polyline would draw a line right across the picture.
    int polylines_of_second = 0;
    for (xmlNode* g : doc.all)
        if (named(g, "g") && attr(g, "data-run") == "2" && attr(g, "class") == "run")
            for (xmlNode* c = g->children; c; c = c->next)
                polylines_of_second += named(c, "polyline");
    EXPECT_EQ(polylines_of_second, 2) << "split where the angle passes the strip's edge";
    EXPECT_EQ(doc.points("overlay").size(), 1u);
    // The overlay adds no cross to the three, and the run of a single point still has its own.
    EXPECT_EQ(doc.count("path", "start"), 3) << "a start cross for each run";
    EXPECT_EQ(doc.count("g", "equilibrium"), 2);
    EXPECT_EQ(doc.count("line", "rest-zone"), 1);

    const std::string ranges = doc.text_of("ranges");
    for (const char* s : {"-3.14159274", "3.14159274", "-3", "z", "\xC5\xBC"})
        EXPECT_NE(ranges.find(s), std::string::npos) << s;
    // The parser has undone the escapes, so the texts must come back here as they were put in.
    EXPECT_NE(doc.text_of("legend").find("a < b & c"), std::string::npos);
    EXPECT_NE(doc.text_of("caption").find("comment <b>\"x\"</b> & more"), std::string::npos);
}

// With no runs, marks or texts the result must still parse and hold its frame.
TEST(PortraitSvg, AnEmptyPortraitIsAPicture) {
    portrait p;
    parsed doc(portrait_svg(p));
    ASSERT_NE(doc.doc, nullptr);
    EXPECT_TRUE(doc.points("run").empty());
    EXPECT_EQ(doc.count("rect", "frame"), 1);
}

} // namespace
