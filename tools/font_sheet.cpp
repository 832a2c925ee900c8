// font_sheet FONT.fnt OUTPUT.png [SCALE]: every glyph of a program font on a 16 x 16
// grid (row = high nibble, column = low nibble), for looking at a generated font.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "platform/png.h"

// Paints the 256 glyphs of a font file, enlarged, into one RGB picture in memory and writes it as
// PNG. The font is checked for its full length before any glyph is read, so the drawing loops can
// index it directly. Ink, cell ground and the border round each cell get different colours, which
// makes blank glyphs and cell edges visible.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: font_sheet FONT.fnt OUTPUT.png [SCALE]\n";
        return 2;
    }
    int scale = argc > 3 ? std::atoi(argv[3]) : 4;
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<unsigned char> f((std::istreambuf_iterator<char>(in)), {});
    // The size test stands first because f[0] is read next; a file that did not open is empty and
    // ends here too. Height 14 needs 2 + 256 * 14 = 3586 bytes.
    if (f.size() < 2 || f[0] == 0 || f.size() < 2 + 256u * f[0]) {
        std::cerr << "font_sheet: " << argv[1] << " is not a complete font\n";
        return 1;
    }
    // The 2 extra pixels are a border of one on each side, drawn by the loops from -1.
    int h = f[0], cell_w = 8 + 2, cell_h = h + 2;
    int w = 16 * cell_w * scale, ht = 16 * cell_h * scale;
    std::vector<unsigned char> img(size_t(w) * ht * 3, 0);
    for (int c = 0; c < 256; ++c)
        for (int y = -1; y <= h; ++y)
            for (int x = -1; x <= 8; ++x) {
                bool in_cell = y >= 0 && y < h && x >= 0 && x < 8;
                // in_cell comes first, keeping the index and the shift in range for border pixels.
                bool ink = in_cell && (f[2 + c * h + y] >> (7 - x) & 1);
                unsigned char r = ink       ? 255
                                  : in_cell ? 40
                                            : 0,
                              g = ink       ? 255
                                  : in_cell ? 40
                                            : 90,
                              b = ink       ? 255
                                  : in_cell ? 60
                                            : 0;
                // Code 0x41 at scale 4: column 1, so its x = 0 lands at (10 + 0 + 1) * 4 = 44.
                int px = ((c % 16) * cell_w + x + 1) * scale,
                    py = ((c / 16) * cell_h + y + 1) * scale;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) {
                        size_t o = (size_t(py + dy) * w + px + dx) * 3;
                        img[o] = r, img[o + 1] = g, img[o + 2] = b;
                    }
            }
    if (!write_png_rgb(argv[2], img.data(), w, ht, false)) {
        std::cerr << "font_sheet: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
