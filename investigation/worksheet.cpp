// Pictures for a worksheet: see worksheet.h.
#include "investigation/worksheet.h"

#include <algorithm>
#include <cstdio>

#include "catalogue/equation_catalogue.h"
#include "investigation/analysis_panel.h"
#include "investigation/overlays.h"
#include "investigation/row_records.h"
#include "platform/charset.h"
#include "platform/graphics.h"
#include "platform/png.h"
#include "toolkit/fonts.h"

namespace {

// Turns an experiment into a wrapped caption, an enlarged screen picture with that caption beneath
// it, and the data of a phase portrait. The caption is built and wrapped first and then passed to
// the picture step, which repeats every framebuffer pixel and glyph pixel in square blocks. This
// shared scale is read when the picture is made, so it must be set before that. It enlarges glyphs
// and picture width alike, so the characters that fit on a line do not depend on it.
int scale = picture_scale_default;

constexpr int caption_font = 1;   // the 8 x 14 font
constexpr int caption_pitch = 16; // rows a caption line takes at scale 1
constexpr int caption_margin = 6; // rows above and below the caption at scale 1
constexpr int paper = 15, ink = 0;

std::string num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", double(v));
    return b;
}

// A catalogue line without its mark-up ("#NSCC" sequences, the closing "@").
std::string plain(const char* line) {
    std::string out;
    for (const char* s = line; *s && *s != '@'; ++s) {
        if (*s == '#') {
            // Skips up to four characters after the '#', stopping at the terminator so that a
            // truncated sequence is not overrun. In "#1234x" s moves to the '4' and the loop's own
            // ++s then reaches 'x'.
            int n = 0;
            while (n < 4 && s[1 + n])
                ++n;
            s += n;
            continue;
        }
        out += *s;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The catalogue entry that describes e's model (as the investigation chose it).
int entry_of(const experiment& e) {
    // Models count from 1, hence the checked range before indexing. A row whose text number is
    // outside the catalogue, or whose entry has no lines, falls back to the experiment's equation
    // number, which the caller must range-check.
    if (e.model >= 1 && e.model <= 33) {
        const int text = row_records[e.model - 1].text;
        if (text > 0 && text <= EQU_ENTRIES && PrEq[text - 1].colStY > 0) return text;
    }
    return e.equation;
}

// Words broken into lines of at most width characters (a longer word is cut).
std::vector<std::string> wrap(const std::vector<std::string>& parts, int width) {
    std::vector<std::string> lines;
    std::string cur;
    for (std::string p : parts) {
        if (p.empty()) continue;
        // The 2 is the "; " separator: parts of 3 and 5 characters just fit a width of 10. Empty
        // parts were skipped above, so they leave no stray separator.
        if (!cur.empty() && int(cur.size() + 2 + p.size()) <= width) {
            cur += "; " + p;
            continue;
        }
        if (!cur.empty()) lines.push_back(cur);
        while (int(p.size()) > width) {
            // The search includes index width, because a blank there still leaves exactly width
            // characters before it: "alpha beta" at 5 gives "alpha". Width must be at least 1, or
            // a cut of 0 would never shorten the part.
            std::size_t cut = p.rfind(' ', std::size_t(width));
            if (cut == std::string::npos || cut == 0) cut = std::size_t(width);
            lines.push_back(p.substr(0, cut));
            // The blank at the break is dropped, while a cut inside a word loses nothing.
            p = p.substr(cut + (p[cut] == ' ' ? 1 : 0));
        }
        // The remainder stays open as the current line, so the next part may still join it.
        cur = p;
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

} // namespace

void set_picture_scale(int s) {
    // Out-of-range requests are pulled to the nearest limit, so 0 becomes 1; a scale of 0 would
    // give an empty picture.
    scale = std::clamp(s, 1, picture_scale_max);
}

int picture_scale() {
    return scale;
}

std::vector<std::string> caption_lines(const experiment& e, const caption_words& words, int width) {
    std::vector<std::string> parts;
    // The model or equation with its text.
    std::string what = words.equation + " " + std::to_string(e.equation);
    // The example number indexes six names, so both numbers are checked; otherwise the caption
    // starts with the equation alone.
    if (e.model >= 1 && e.example >= 1 && e.example <= 6)
        what = words.example[e.example - 1] + ", " + words.model + " " + std::to_string(e.model) +
               ", " + what;
    const int entry = entry_of(e);
    if (entry >= 1 && entry <= EQU_ENTRIES) {
        const EquPriv& p = PrEq[entry - 1];
        for (int i = 0; i < p.colStY && i < 17; ++i) {
            if (!p.text[i]) continue;
            what += (i == 0 ? ": " : ", ") + plain(p.text[i]);
        }
    }
    parts.push_back(what);
    std::string params;
    // Letters follow the position, not the count of parameters shown: if b is unused, the third is
    // still c. A hidden one appears as "?" so that the caption does not give its value away.
    for (int k = 0; k < 7; ++k) {
        if (!e.sign_param[k]) continue;
        if (!params.empty()) params += ", ";
        params +=
            std::string(1, char('a' + k)) + " = " + (e.hidden[k] ? "?" : num(e.current_param[k]));
    }
    parts.push_back(params);
    parts.push_back(words.region + " " + std::string(1, e.name_x) + " " + num(e.minX) + " .. " +
                    num(e.maxX) + ", " + std::string(1, e.name_y) + " " + num(e.minY) + " .. " +
                    num(e.maxY) + ", t 0 .. " + num(e.TT));
    if (!e.task.empty()) parts.push_back(words.task + " " + e.task);
    parts.push_back(e.comment);
    // A saved stamp of another length than 19 characters, an empty one included, is left out of
    // the caption.
    if (e.saved.size() == 19) parts.push_back(stamp_text(e.saved, words.date));
    return wrap(parts, width);
}

bool captioned_png(const std::vector<std::string>& caption, std::vector<uint8_t>* out) {
    const int k = scale;
    const int w = SCREEN_WIDTH * k;
    // Two lines at scale 2 take (2 * 6 + 16 * 2) * 2 = 88 rows; with no caption the picture is
    // just the screen.
    const int band =
        caption.empty() ? 0 : (2 * caption_margin + caption_pitch * int(caption.size())) * k;
    const int h = SCREEN_HEIGHT * k + band;
    // Everything starts as paper, so the caption band needs only its ink drawn.
    std::vector<uint8_t> px(std::size_t(w) * std::size_t(h), paper);
    const uint8_t* fb = framebuffer();
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const uint8_t c = fb[y * SCREEN_WIDTH + x] & 15;
            for (int dy = 0; dy < k; ++dy)
                std::fill_n(px.begin() + std::ptrdiff_t((y * k + dy) * w + x * k), k, c);
        }
    // The caption in the program's 8 x 14 font, each glyph pixel k x k.
    const unsigned char* font = p_mem_font[caption_font];
    const int gw = X_Font[caption_font], gh = Y_Font[caption_font];
    // Without a loaded font the band stays blank, but the picture is still produced.
    if (font && gw > 0 && gh > 0) {
        for (std::size_t line = 0; line < caption.size(); ++line) {
            // The extra 1 centres a 14-row glyph in its 16-row pitch, with one spare row above and
            // one below.
            const int top =
                SCREEN_HEIGHT * k + (caption_margin + caption_pitch * int(line) + 1) * k;
            int left = 8 * k;
            // The unsigned type keeps codes from 128 up from becoming negative offsets into the
            // font, which holds gh bytes per glyph.
            for (unsigned char ch : caption[line]) {
                const unsigned char* g = font + ch * gh;
                for (int r = 0; r < gh; ++r)
                    for (int c = 0; c < gw; ++c) {
                        if (!(g[r] & (0x80 >> c))) continue;
                        for (int dy = 0; dy < k; ++dy) {
                            const int yy = top + r * k + dy, xx = left + c * k;
                            // A line too long for the picture is clipped here; without the check
                            // its pixels would spill into the next row or past the buffer.
                            if (yy < h && xx + k <= w)
                                std::fill_n(px.begin() + std::ptrdiff_t(yy * w + xx), k,
                                            uint8_t(ink));
                        }
                    }
                left += gw * k;
            }
        }
    }
    return encode_png_indexed(out, px.data(), w, h, 4);
}

portrait portrait_of(const experiment& e, bool with_screen) {
    portrait p;
    p.minX = e.minX, p.maxX = e.maxX, p.minY = e.minY, p.maxY = e.maxY;
    p.name_x = cp866_decode(std::string(1, e.name_x));
    p.name_y = cp866_decode(std::string(1, e.name_y));
    // The portrait keeps pointers to the runs, so e and its run list must stay alive and unchanged
    // while it is used. A negative colour is replaced by 15.
    for (const logged_run& r : e.runs)
        p.runs.push_back(portrait_run{&r, r.colour >= 0 ? r.colour : 15});
    if (with_screen) {
        for (const overlay& o : overlays()) {
            // Overlay runs are drawn in their overlay's colour rather than their own, which makes
            // them match the legend entry below.
            for (const logged_run& r : o.runs)
                p.overlays.push_back(portrait_run{&r, o.colour, false});
            p.legend.emplace_back(cp866_decode(overlay_legend(o)), o.colour);
        }
        p.marks = analysis_marks();
    }
    return p;
}
