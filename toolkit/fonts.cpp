// Bitmap fonts and text output: see fonts.h.
#include "toolkit/fonts.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/errors.h"
#include "platform/graphics.h"

// ---- Module state -------------------------------------------------------------------

// A complete font of 256 glyphs of 14 rows with its two header bytes. The buffer
// holds all of it (the longest font the program uses), so every glyph of such a
// file is usable; a longer file is read only up to the buffer's end.
constexpr int FONT_BUFFER = 2 + 256 * 14;
constexpr int MAX_ROWS = 14; // glyph 255 of a taller font would lie past the buffer
constexpr int MAX_WIDTH = 8; // one byte per plane and row in a cell

unsigned char* p_mem_font[2] = {nullptr, nullptr};
int X_Font[2] = {0, 0};
int Y_Font[2] = {0, 0};

unsigned char* p_font = nullptr;
int x_font = 0;
int y_font = 0;
int y05_font = 0;
int cp = 0;

namespace {

// Colour planes of the 16 colours: intensity, red, green, blue.
const unsigned Ic[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
const unsigned Rc[16] = {0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
const unsigned Gc[16] = {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1};
const unsigned Bc[16] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};

// One character cell in the saved-image layout: two 16-bit words W - 1 and H - 1,
// then four plane bytes per row.
uint16_t sim[60];

bool slot_loaded(int slot) {
    return p_mem_font[slot] != nullptr && p_mem_font[slot][-2] != 0;
}

void set_cell_header() {
    auto* b = reinterpret_cast<unsigned char*>(sim);
    b[0] = uint8_t(x_font - 1);
    b[1] = uint8_t((x_font - 1) >> 8);
    b[2] = uint8_t(y_font - 1);
    b[3] = uint8_t((y_font - 1) >> 8);
}

// Draws one cell of code `code` at column xmin, cells ending two rows above y.
// Colours are taken by their four low bits, as the planes hold them.
void put_cell(int xmin, int y, unsigned char code, unsigned cf, int colour) {
    if (p_font == nullptr) return;
    unsigned fg = unsigned(colour) & 15;
    cf &= 15;
    auto* b = reinterpret_cast<unsigned char*>(sim) + 4;
    const unsigned char* glyph = p_font + code * y_font;
    for (int r = 0; r < y_font; ++r) {
        unsigned char g = glyph[r];
        unsigned char ng = uint8_t(~g);
        b[4 * r + 0] = uint8_t((Ic[cf] ? ng : 0) | (Ic[fg] ? g : 0));
        b[4 * r + 1] = uint8_t((Rc[cf] ? ng : 0) | (Rc[fg] ? g : 0));
        b[4 * r + 2] = uint8_t((Gc[cf] ? ng : 0) | (Gc[fg] ? g : 0));
        b[4 * r + 3] = uint8_t((Bc[cf] ? ng : 0) | (Bc[fg] ? g : 0));
    }
    putimage(xmin, y - y_font - 1, sim, COPY_PUT);
}

void release_slot(int slot) {
    if (p_mem_font[slot] == nullptr) return;
    if (p_font == p_mem_font[slot]) p_font = nullptr;
    std::free(p_mem_font[slot] - 2);
    p_mem_font[slot] = nullptr;
}

} // namespace

// ---- Public functions ---------------------------------------------------------------

int LoadFont(const char* name, int font_number) {
    if (font_number != 0 && font_number != 1) return err_font_slot;
    FILE* f = std::fopen(name, "rb");
    if (f == nullptr) return err_font_open;
    long length = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) length = std::ftell(f);
    if (length < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return err_font_length;
    }
    unsigned char* buf = p_mem_font[font_number] ? p_mem_font[font_number] - 2 : nullptr;
    if (buf == nullptr) {
        buf = static_cast<unsigned char*>(std::malloc(FONT_BUFFER));
        if (buf == nullptr) {
            std::fclose(f);
            return err_font_memory;
        }
        p_mem_font[font_number] = buf + 2;
    }
    // Glyphs a short file does not hold stay blank.
    std::memset(buf, 0, FONT_BUFFER);
    size_t want = size_t(length < FONT_BUFFER ? length : FONT_BUFFER);
    bool read_ok = std::fread(buf, 1, want, f) == want;
    std::fclose(f);
    if (!read_ok) {
        release_slot(font_number);
        return err_font_read;
    }
    // A header that no cell can show (or whose glyphs lie past the buffer) is damage.
    if (want < 2 || buf[0] == 0 || buf[0] > MAX_ROWS || buf[1] == 0 || buf[1] > MAX_WIDTH) {
        release_slot(font_number);
        return err_font_header;
    }
    Y_Font[font_number] = buf[0];
    X_Font[font_number] = buf[1];
    return 0;
}

int UseFont(int font_number, int c) {
    if (font_number != 0 && font_number != 1) return err_font_slot;
    if (!slot_loaded(font_number)) return err_font_not_loaded;
    p_font = p_mem_font[font_number];
    x_font = X_Font[font_number];
    y_font = Y_Font[font_number];
    y05_font = y_font / 2;
    cp = c;
    return 0;
}

void OutTextxy(int x, int y, const char* ts, int xx) {
    if (ts == nullptr || p_font == nullptr) return;
    unsigned cf = getpixel(x + 4, y - y05_font);
    set_cell_header();
    int xmin = x;
    for (const unsigned char* s = reinterpret_cast<const unsigned char*>(ts); *s; ++s) {
        put_cell(xmin, y, *s, cf, cp);
        xmin += x_font + xx;
    }
    note_drawn_text(ts, std::strlen(ts));
}

int OutForxy(int x, int y, const char* ts) {
    if (ts == nullptr) return 0;
    unsigned cf = getpixel(x + 4, y - y05_font);
    // Characters before the first control sequence are drawn in the caller's
    // current font and colour without extra spacing.
    int spacing = 0;
    set_cell_header();
    int xmin = x;
    // The text ends at "@"; a NUL also ends it, so a text that lost its end
    // mark is never read past its terminator.
    const unsigned char* s = reinterpret_cast<const unsigned char*>(ts);
    std::string drawn;
    struct noted { // the characters drawn, however the text ends
        std::string& t;
        ~noted() { note_drawn_text(t.data(), t.size()); }
    } note{drawn};
    while (*s != '\0' && *s != '@') {
        if (*s == '#') {
            int field[4];
            for (int i = 0; i < 4; ++i) {
                if (s[1 + i] == '\0') return 0;
                field[i] = s[1 + i] - 48;
            }
            int r = UseFont(field[0], field[2] * 10 + field[3]);
            if (r != 0) return r;
            spacing = field[1];
            set_cell_header();
            s += 5;
            continue;
        }
        put_cell(xmin, y, *s, cf, cp);
        drawn += char(*s);
        xmin += x_font + spacing;
        ++s;
    }
    return 0;
}

int CheckForxy(const char* ts) {
    if (ts == nullptr) return 0;
    for (const char* s = ts; *s != '\0' && *s != '@'; ++s) {
        if (*s != '#') continue;
        for (int i = 1; i <= 4; ++i)
            if (s[i] == '\0') return 0;
        const int slot = s[1] - 48;
        if (slot != 0 && slot != 1) return err_font_slot;
        if (!slot_loaded(slot)) return err_font_not_loaded;
        s += 4;
    }
    return 0;
}

void NullFont() {
    for (int slot = 0; slot < 2; ++slot)
        if (slot_loaded(slot)) release_slot(slot);
}
