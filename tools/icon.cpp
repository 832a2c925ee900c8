// phaselab_icon: the program's icon from one of its stored pictures.
//   phaselab_icon PICTURE LEFT TOP RIGHT BOTTOM PREFIX SIZE...
// The rectangle of the picture is scaled into a SIZE x SIZE square (kept in
// aspect, centred, the rest transparent) and written as PREFIX-SIZE.png.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/png.h"

namespace {

// Puts a stored picture on a headless screen with putimage and reads its pixels back from the
// framebuffer, so the graphics layer does the unpacking. main checks the file and the rectangle
// first, since putimage gets only a bare pointer, then calls scaled for each size and writes the
// result. scaled relies on the picture still standing at the screen's top-left corner.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

// The rectangle (x0, y0) w x h of the screen, 4 x 4 samples averaged per pixel.
std::vector<uint8_t> scaled(int x0, int y0, int w, int h, int size) {
    // The longer side fills the square and the shorter one is centred: 40 x 20 into 32 gives f =
    // 0.8, ox = 0 and oy = 8, so rows 0-7 and 24-31 stay transparent.
    const double f = double(size) / std::max(w, h);
    const double ox = (size - w * f) / 2, oy = (size - h * f) / 2;
    const uint8_t* fb = framebuffer();
    std::vector<uint8_t> out(size_t(size) * size_t(size) * 4);
    constexpr int N = 4;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Rgba sum;
            for (int j = 0; j < N; ++j)
                for (int i = 0; i < N; ++i) {
                    double sx = (x + (i + 0.5) / N - ox) / f, sy = (y + (j + 0.5) / N - oy) / f;
                    // Tested before int() is applied, which rounds toward zero and would turn -0.5
                    // into column 0.
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    uint32_t c = palette_rgb(fb[(y0 + int(sy)) * SCREEN_WIDTH + x0 + int(sx)]);
                    sum.r += c >> 16 & 0xFF;
                    sum.g += c >> 8 & 0xFF;
                    sum.b += c & 0xFF;
                    sum.a += 1;
                }
            uint8_t* p = &out[(size_t(y) * size_t(size) + size_t(x)) * 4];
            // Colours are averaged over the samples that hit the rectangle, so its edges do not
            // darken; the missed ones only lower alpha, 8 hits of 16 giving 128.
            if (sum.a > 0) {
                p[0] = uint8_t(sum.r / sum.a + 0.5);
                p[1] = uint8_t(sum.g / sum.a + 0.5);
                p[2] = uint8_t(sum.b / sum.a + 0.5);
                p[3] = uint8_t(255 * sum.a / (N * N) + 0.5);
            }
        }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 8) {
        std::fprintf(stderr, "usage: phaselab_icon PICTURE LEFT TOP RIGHT BOTTOM PREFIX SIZE...\n");
        return 2;
    }
    FILE* f = std::fopen(argv[1], "rb");
    std::vector<uint8_t> bytes;
    if (f) {
        int c;
        while ((c = std::fgetc(f)) != EOF)
            bytes.push_back(uint8_t(c));
        std::fclose(f);
    }
    int l = std::atoi(argv[2]), t = std::atoi(argv[3]), r = std::atoi(argv[4]),
        b = std::atoi(argv[5]);
    if (bytes.size() < 4) {
        std::fprintf(stderr, "phaselab_icon: %s is no stored picture\n", argv[1]);
        return 1;
    }
    // The header holds width - 1 and height - 1, low byte first: 167, 0, 117, 0 means 168 x 118.
    int pw = (bytes[0] | bytes[1] << 8) + 1, ph = (bytes[2] | bytes[3] << 8) + 1;
    // A row takes 4 * ((pw + 7) / 8) bytes, so 168 x 118 needs 4 + 4 * 118 * 21 = 9916. A longer
    // file passes, because stored pictures may end in padding.
    if (bytes.size() < 4 + 4 * size_t(ph) * size_t((pw + 7) / 8) || pw > SCREEN_WIDTH ||
        ph > SCREEN_HEIGHT || l < 0 || t < 0 || r < l || b < t || r >= pw || b >= ph) {
        std::fprintf(stderr, "phaselab_icon: %s: picture or rectangle does not fit\n", argv[1]);
        return 1;
    }
    PlatformOptions options;
    options.headless = true;
    std::string error;
    if (!platform_init(options, &error)) {
        std::fprintf(stderr, "phaselab_icon: %s\n", error.c_str());
        return 1;
    }
    int driver = 0, mode = 1;
    initgraph(&driver, &mode, "");
    (void)graphresult();
    putimage(0, 0, bytes.data(), COPY_PUT);
    int rc = 0;
    for (int i = 7; i < argc && rc == 0; ++i) {
        int size = std::atoi(argv[i]);
        std::string path = std::string(argv[6]) + "-" + argv[i] + ".png";
        // atoi gives 0 for text that is no number; the range test refuses it before scaled runs.
        if (size < 1 || size > 1024 ||
            !write_png_rgb(path.c_str(), scaled(l, t, r - l + 1, b - t + 1, size).data(), size,
                           size, true)) {
            std::fprintf(stderr, "phaselab_icon: cannot write %s\n", path.c_str());
            rc = 1;
        }
    }
    closegraph();
    platform_shutdown();
    return rc;
}
