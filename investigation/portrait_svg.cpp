// The phase portrait in SVG: see portrait_svg.h.
#include "investigation/portrait_svg.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "base/float_text.h"

namespace {

// Text handed to the sink in pieces of about 64 KiB (a portrait at the caps is some
// 30 MB, never held whole).
class out {
  public:
    // Only a reference to the sink is kept, so the sink must outlive this object.
    explicit out(const svg_sink& sink) : sink_(sink) {}
    out& operator+=(std::string_view s) {
        buf_ += s;
        // Tested after the append, so a piece can exceed 65536 bytes by nearly the length of the
        // last string, and it may end in the middle of an element.
        if (buf_.size() >= 65536) flush();
        return *this;
    }
    out& operator+=(char c) {
        buf_ += c;
        return *this;
    }
    void flush() {
        // The sink gets a view of buf_, which is cleared straight afterwards: a sink that needs
        // the text later must copy it. No destructor calls this, so the writer has to flush the
        // last piece itself.
        if (!buf_.empty()) sink_(buf_);
        buf_.clear();
    }

  private:
    const svg_sink& sink_;
    std::string buf_;
};

// The plot area in the picture's units, and the room around it.
constexpr double plot_x = 80, plot_y = 20, plot_w = 640, plot_h = 480;
constexpr double picture_w = plot_x + plot_w + 30;
constexpr double line_h = 18; // a caption or legend line

std::string num(double v) {
    char b[32];
    // Nine significant digits are enough to tell any two floats apart, so the range labels and the
    // transform lose nothing of a float's precision.
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}

std::string px(double v) { // a length in the picture's units
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
        // negative there, fail the test and be dropped. Newlines are dropped too, so a caption
        // entry stays on one line.
        default:
            // Control characters have no place in XML 1.0 text.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
        }
    }
    return out;
}

struct mapping {
    double sx, sy, tx, ty;
    double x(double v) const { return sx * v + tx; }
    double y(double v) const { return sy * v + ty; }
};

// Picture rows grow downwards, hence the negative sy. For y from 0 to 1, sy is -480 and ty is 500,
// so y = 1 lands on row 20, the top of the plot, and y = 0 on row 500, the bottom. Both ranges
// must have a width other than zero, since they are divisors.
mapping map_of(const portrait& p) {
    mapping m;
    m.sx = plot_w / (double(p.maxX) - p.minX);
    m.sy = -plot_h / (double(p.maxY) - p.minY);
    m.tx = plot_x - p.minX * m.sx;
    m.ty = plot_y - p.maxY * m.sy;
    return m;
}

// One run: polylines in phase coordinates under the mapping's transform.
void add_run(out& s, const portrait& p, const portrait_run& r, const char* cls, int index) {
    const std::string colour = paper_colour(r.colour);
    s += "<g class=\"" + std::string(cls) + "\" data-run=\"" + std::to_string(index) +
         "\" stroke=\"" + colour + "\">\n";
    const double half_x = (double(p.maxX) - p.minX) / 2, half_y = (double(p.maxY) - p.minY) / 2;
    bool open = false;
    double lx = 0, ly = 0;
    for (const logged_point& pt : r.run->points) {
        // A jump ends the polyline, and the same point then opens the next one, so no point is
        // lost. With x from -4 to 4, half_x is 4: a step from 3.9 to -3.9 splits the line, a step
        // of 3 does not.
        if (open && (std::fabs(pt.x - lx) >= half_x || std::fabs(pt.y - ly) >= half_y)) {
            s += "\"/>\n";
            open = false;
        }
        if (!open) {
            s += "<polyline points=\"";
            open = true;
        } else {
            s += ' ';
        }
        // Room for two numbers and the comma. The text is taken by its length, e - b, so no
        // terminator is relied on.
        char b[2 * float_text_max + 1];
        char* e = float_nine(b, pt.x);
        *e++ = ',';
        e = float_nine(e, pt.y);
        s += std::string_view(b, std::size_t(e - b));
        lx = pt.x, ly = pt.y;
    }
    if (open) s += "\"/>\n";
    s += "</g>\n";
}

void add_cross(out& s, const mapping& m, const portrait_run& r) {
    // Once points have been dropped, the first one held is no longer the run's start, so no cross
    // is drawn there.
    if (!r.cross || r.run->dropped != 0 || r.run->points.empty()) return;
    const logged_point& p0 = r.run->points.front();
    const double x = m.x(p0.x), y = m.y(p0.y);
    s += "<path class=\"start\" d=\"M" + px(x - 5) + " " + px(y) + "h10M" + px(x) + " " +
         px(y - 5) + "v10\" stroke=\"" + paper_colour(r.colour) + "\"/>\n";
}

void add_marker(out& s, const mapping& m, const portrait_marks::point& q) {
    const double x = m.x(q.x), y = m.y(q.y);
    // px would print a value that is not finite as a word such as inf or nan, which is no SVG
    // coordinate.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    const std::string c = paper_colour(q.colour);
    // The tag is left open here: each case adds its own fill or stroke and closes it. The shapes
    // are drawn about 0, 0 and moved into place, so their size does not depend on the region.
    const std::string at =
        "<g class=\"equilibrium\" transform=\"translate(" + px(x) + " " + px(y) + ")\" ";
    switch (q.mark) {
    case mark_saddle:
        s +=
            at + "stroke=\"" + c + "\" stroke-width=\"2\"><path d=\"M-5 -5L5 5M-5 5L5 -5\"/></g>\n";
        break;
    case mark_node:
        s += at + "fill=\"" + c + "\"><rect x=\"-4\" y=\"-4\" width=\"8\" height=\"8\"/></g>\n";
        break;
    case mark_focus:
        s += at + "fill=\"" + c + "\"><path d=\"M0 -5L5 0L0 5L-5 0Z\"/></g>\n";
        break;
    case mark_centre:
        s += at + "fill=\"none\" stroke=\"" + c + "\" stroke-width=\"2\"><circle r=\"4.5\"/></g>\n";
        break;
    default:
        s += at + "fill=\"none\" stroke=\"" + c +
             "\" stroke-width=\"1.5\"><rect x=\"-4\" y=\"-4\" width=\"8\" height=\"8\"/></g>\n";
        break;
    }
}

} // namespace

std::string paper_colour(int palette) {
    // The screen's light colours on blue become dark ones on paper.
    static const char* const paper[16] = {
        "#000000", "#1f3f9f", "#007000", "#007f7f", "#a00000", "#900090", "#8b4513", "#555555",
        "#777777", "#2040d0", "#00a000", "#008b8b", "#d00000", "#c000c0", "#b08000", "#000000"};
    // The mask keeps the index within the 16 entries whatever number comes in: 17 gives entry 1.
    return paper[palette & 15];
}

std::string portrait_svg(const portrait& p) {
    std::string whole;
    write_portrait_svg(p, [&whole](std::string_view piece) { whole += piece; });
    return whole;
}

void write_portrait_svg(const portrait& p, const svg_sink& sink) {
    const mapping m = map_of(p);
    const double caption_y = plot_y + plot_h + 50;
    // Must agree with the loops at the end, which advance line_h for each legend and caption line.
    // Three lines in all give 550 + 54 + 10 = 614.
    const double height = caption_y + line_h * double(p.legend.size() + p.caption.size()) + 10;
    out s(sink);
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + px(picture_w) +
         "\" height=\"" + px(height) + "\" viewBox=\"0 0 " + px(picture_w) + " " + px(height) +
         "\" font-family=\"DejaVu Sans, Arial, sans-serif\" font-size=\"13\">\n";
    s += "<title>" + escaped(p.caption.empty() ? std::string("phaselab") : p.caption.front()) +
         "</title>\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    // The trajectories' transform stretches x and y by different, often large factors. Without
    // non-scaling-stroke their 1.5 wide lines would be stretched with them.
    s += "<defs><style>polyline{vector-effect:non-scaling-stroke}</style><clipPath "
         "id=\"plot\"><rect x=\"" +
         px(plot_x) + "\" y=\"" + px(plot_y) + "\" width=\"" + px(plot_w) + "\" height=\"" +
         px(plot_h) + "\"/></clipPath></defs>\n";

    // Axes: the lines x = 0 and y = 0 where the region holds them, the frame, the ranges.
    s += "<g class=\"axes\" stroke=\"#999999\" stroke-width=\"1\">\n";
    // An axis is left out when 0 lies outside the range; at a bound it is still drawn, along the
    // frame's edge.
    if (p.minX <= 0 && 0 <= p.maxX)
        s += "<line x1=\"" + px(m.x(0)) + "\" y1=\"" + px(plot_y) + "\" x2=\"" + px(m.x(0)) +
             "\" y2=\"" + px(plot_y + plot_h) + "\"/>\n";
    if (p.minY <= 0 && 0 <= p.maxY)
        s += "<line x1=\"" + px(plot_x) + "\" y1=\"" + px(m.y(0)) + "\" x2=\"" +
             px(plot_x + plot_w) + "\" y2=\"" + px(m.y(0)) + "\"/>\n";
    s += "</g>\n";
    s += "<rect class=\"frame\" x=\"" + px(plot_x) + "\" y=\"" + px(plot_y) + "\" width=\"" +
         px(plot_w) + "\" height=\"" + px(plot_h) + "\" fill=\"none\" stroke=\"#000000\"/>\n";
    const double below = plot_y + plot_h + 18;
    s += "<g class=\"ranges\" fill=\"#000000\">\n";
    s += "<text x=\"" + px(plot_x) + "\" y=\"" + px(below) + "\">" + num(p.minX) + "</text>\n";
    s += "<text x=\"" + px(plot_x + plot_w) + "\" y=\"" + px(below) + "\" text-anchor=\"end\">" +
         num(p.maxX) + "</text>\n";
    s += "<text x=\"" + px(plot_x + plot_w / 2) + "\" y=\"" + px(below) +
         "\" text-anchor=\"middle\" font-style=\"italic\" font-size=\"16\">" + escaped(p.name_x) +
         "</text>\n";
    s += "<text x=\"" + px(plot_x - 6) + "\" y=\"" + px(plot_y + plot_h) +
         "\" text-anchor=\"end\">" + num(p.minY) + "</text>\n";
    s += "<text x=\"" + px(plot_x - 6) + "\" y=\"" + px(plot_y + 12) + "\" text-anchor=\"end\">" +
         num(p.maxY) + "</text>\n";
    s += "<text x=\"" + px(plot_x - 6) + "\" y=\"" + px(plot_y + plot_h / 2) +
         "\" text-anchor=\"end\" font-style=\"italic\" font-size=\"16\">" + escaped(p.name_y) +
         "</text>\n";
    s += "</g>\n";

    // Stored points may lie outside the region; they are written all the same, and the clip hides
    // what passes the frame.
    s += "<g clip-path=\"url(#plot)\">\n";
    // The equation panel's marks, under the trajectories.
    if (!p.marks.segments.empty() || !p.marks.zones.empty()) {
        s += "<g class=\"marks\" stroke-width=\"1\" stroke-linecap=\"round\">\n";
        for (const portrait_marks::segment& g : p.marks.segments)
            s += "<line x1=\"" + px(m.x(g.x0)) + "\" y1=\"" + px(m.y(g.y0)) + "\" x2=\"" +
                 px(m.x(g.x1)) + "\" y2=\"" + px(m.y(g.y1)) + "\" stroke=\"" +
                 paper_colour(g.colour) + "\"/>\n";
        for (const portrait_marks::zone& z : p.marks.zones) {
            const std::string c = paper_colour(z.colour);
            s += "<line class=\"rest-zone\" x1=\"" + px(m.x(z.x1)) + "\" y1=\"" + px(m.y(z.y)) +
                 "\" x2=\"" + px(m.x(z.x2)) + "\" y2=\"" + px(m.y(z.y)) + "\" stroke=\"" + c +
                 "\" stroke-width=\"4\"/>\n";
            // Pass 0 is the end at x1, pass 1 the end at x2. The ticks reach 6 picture units up
            // and down, added after the mapping so that they keep their length in any region.
            for (int end = 0; end < 2; ++end)
                if (end ? z.tick2 : z.tick1)
                    s += "<line x1=\"" + px(m.x(end ? z.x2 : z.x1)) + "\" y1=\"" +
                         px(m.y(z.y) - 6) + "\" x2=\"" + px(m.x(end ? z.x2 : z.x1)) + "\" y2=\"" +
                         px(m.y(z.y) + 6) + "\" stroke=\"" + c + "\" stroke-width=\"2\"/>\n";
        }
        s += "</g>\n";
    }
    // Trajectories: stored points under a transform from phase coordinates.
    s += "<g fill=\"none\" stroke-width=\"1.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\" "
         "transform=\"matrix(" +
         num(m.sx) + " 0 0 " + num(m.sy) + " " + num(m.tx) + " " + num(m.ty) + ")\">\n";
    // Overlays come first so that the portrait's own runs are painted over them. data-run counts
    // from 1 separately in each of the two classes.
    for (std::size_t i = 0; i < p.overlays.size(); ++i)
        add_run(s, p, p.overlays[i], "overlay", int(i + 1));
    for (std::size_t i = 0; i < p.runs.size(); ++i)
        add_run(s, p, p.runs[i], "run", int(i + 1));
    s += "</g>\n";
    s += "<g fill=\"none\" stroke-width=\"1.5\">\n";
    // Crosses and markers stand outside the transformed group, as m has already turned their
    // positions into picture units; inside it they would be mapped twice. Overlays get no cross,
    // whatever their cross flag says.
    for (const portrait_run& r : p.runs)
        add_cross(s, m, r);
    s += "</g>\n";
    for (const portrait_marks::point& q : p.marks.points)
        add_marker(s, m, q);
    s += "</g>\n";

    // The legend of the overlays, then the caption.
    double y = caption_y;
    // The y of the legend carries on into the caption: with two overlays the legend lines stand at
    // 550 and 568, and the caption starts at 586.
    for (const auto& [text, colour] : p.legend) {
        s += "<g class=\"legend\"><rect x=\"" + px(plot_x) + "\" y=\"" + px(y - 10) +
             "\" width=\"16\" height=\"4\" fill=\"" + paper_colour(colour) + "\"/><text x=\"" +
             px(plot_x + 22) + "\" y=\"" + px(y) + "\">" + escaped(text) + "</text></g>\n";
        y += line_h;
    }
    for (const std::string& line : p.caption) {
        s += "<text class=\"caption\" x=\"" + px(plot_x) + "\" y=\"" + px(y) + "\">" +
             escaped(line) + "</text>\n";
        y += line_h;
    }
    s += "</svg>\n";
    // Hands over the remainder, which is the whole document when the picture is smaller than one
    // piece.
    s.flush();
}
