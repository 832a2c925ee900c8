// Stored-image files; see get_file.h.
#include "get_file.h"

#include <cstdio>

#include "platform/graphics.h"
#include "toolkit/pictures.h"

std::vector<uint8_t> grab_picture(int w, int h) {
    if (w < 1 || h < 1) return {};
    unsigned nb = picture_buffer_size(w, h);
    if (nb == 0) return {}; // too big to be loaded
    // getimage fills 4 + 4 * h * ((w + 7) / 8) bytes; the rest stays zero.
    std::vector<uint8_t> bytes(nb, 0);
    setviewport(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 1);
    getimage(0, 0, w - 1, h - 1, bytes.data());
    return bytes;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}
