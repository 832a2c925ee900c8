// PSF reader: see psf.h.
#include "psf.h"

#include "platform/charset.h"

#include <cstring>
#include <string_view>
#include <zlib.h>

namespace {

// gzread hands uncompressed data through unchanged, so plain and gzip files take the same path.
// Bytes are appended to out, and err must point to a string because failures write to it.
bool read_all(const std::string& path, std::vector<uint8_t>& out, std::string* err) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) {
        *err = "cannot open " + path;
        return false;
    }
    uint8_t buf[8192];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0)
        out.insert(out.end(), buf, buf + n);
    // gzread returns 0 at the end of the data and a negative value on error, so the last n tells
    // the two apart.
    bool ok = n == 0;
    gzclose(f);
    if (!ok) *err = "cannot read " + path;
    return ok;
}

// The top byte is widened to unsigned first, since shifting a value of 0x80 or more by 24 would
// not fit in an int.
uint32_t le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

} // namespace

int PsfFont::find(char32_t cp) const {
    auto it = unicode.find(cp);
    return it == unicode.end() ? -1 : it->second;
}

bool psf_load(const std::string& path, PsfFont& font, std::string* err) {
    std::vector<uint8_t> d;
    if (!read_all(path, d, err)) return false;
    // Clears glyphs and mappings left from an earlier load; a file that cannot be read leaves the
    // caller's font as it was.
    font = PsfFont{};
    size_t count = 0, pos = 0, charsize = 0;
    bool has_table = false, v2 = false;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        count = (d[2] & 1) ? 512 : 256;
        has_table = (d[2] & 6) != 0;
        charsize = d[3];
        font.width = 8;
        font.height = d[3];
        pos = 4;
    } else if (d.size() >= 32 && le32(d.data()) == 0x864ab572u) {
        v2 = true;
        pos = le32(&d[8]);
        has_table = le32(&d[12]) & 1;
        count = le32(&d[16]);
        charsize = le32(&d[20]);
        font.height = le32(&d[24]);
        font.width = le32(&d[28]);
    } else {
        *err = path + ": not a PSF font";
        return false;
    }
    // Rows are padded to whole bytes: a width of 12 gives (12 + 7) / 8 = 2.
    font.row_bytes = (font.width + 7) / 8;
    if (font.height <= 0 || font.width <= 0 || charsize < size_t(font.height * font.row_bytes) ||
        pos + count * charsize > d.size()) {
        *err = path + ": damaged PSF header";
        return false;
    }
    // Glyphs lie charsize bytes apart, but only height * row_bytes are kept, so extra bytes after
    // a bitmap are dropped.
    for (size_t g = 0; g < count; ++g)
        font.glyphs.emplace_back(d.begin() + pos + g * charsize,
                                 d.begin() + pos + g * charsize + font.height * font.row_bytes);
    pos += count * charsize;
    if (!has_table) return true;
    const uint8_t* p = d.data() + pos;
    const uint8_t* end = d.data() + d.size();
    // Table entries follow glyph order, so g names the owner of each. A table that ends early
    // leaves the remaining glyphs unmapped and still loads.
    for (size_t g = 0; g < count && p < end; ++g) {
        if (v2) {
            // UTF-8 code points, 0xFE starts a sequence (skipped), 0xFF ends the glyph.
            bool in_seq = false;
            while (p < end && *p != 0xFF) {
                if (*p == 0xFE) {
                    in_seq = true;
                    ++p;
                    continue;
                }
                char32_t cp;
                const size_t n = utf8_decode(
                    std::string_view(reinterpret_cast<const char*>(p), size_t(end - p)), 0, cp);
                // A zero length would leave p in place and the loop would never end.
                if (n == 0) {
                    *err = path + ": damaged Unicode table";
                    return false;
                }
                // emplace keeps the first glyph when a code point appears again.
                if (!in_seq) font.unicode.emplace(cp, int(g));
                p += n;
            }
            ++p;
        } else {
            bool in_seq = false;
            // Each entry takes two bytes, low byte first: 41 00 reads as 0x0041.
            while (p + 1 < end) {
                uint16_t u = p[0] | p[1] << 8;
                p += 2;
                if (u == 0xFFFF) break;
                if (u == 0xFFFE) {
                    in_seq = true;
                    continue;
                }
                if (!in_seq) font.unicode.emplace(char32_t(u), int(g));
            }
        }
    }
    return true;
}
