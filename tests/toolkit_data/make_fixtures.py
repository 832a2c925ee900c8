#!/usr/bin/env python3
"""Writes the binary fixtures of the toolkit tests (run once; outputs are committed).

full8x14.fnt  complete 8 x 14 font, 256 glyphs (3586 bytes); glyph c row r = c ^ (37 r), the blank (32) empty
small8x8.fnt  8 x 8 font ending after glyph 'B' (66); glyph c row r = 5 c + 17 r
picture.get   20 x 10 picture, pixel (x, y) in colour (x + y) % 16, padded to its buffer size
menu_g.dat    three 16 x 8 picture records of equal size, record i all in colour i + 1
"""


def image(w, h, colour):
    """Saved-image bytes: words w-1, h-1, then per row I, R, G, B planes, padded to nb."""
    stride = (w + 7) // 8
    out = bytearray([(w - 1) & 255, (w - 1) >> 8, (h - 1) & 255, (h - 1) >> 8])
    for y in range(h):
        for bit in (3, 2, 1, 0):
            row = bytearray(stride)
            for x in range(w):
                if colour(x, y) >> bit & 1:
                    row[x // 8] |= 0x80 >> (x % 8)
            out += row
    nb = 2 * ((w // 16 + 1) * 4 * h + 2)
    return bytes(out + bytearray(nb - len(out)))


with open("full8x14.fnt", "wb") as f:
    f.write(bytes([14, 8]) + bytes(0 if c == 32 else (c ^ (37 * r)) & 255
                                     for c in range(256) for r in range(14)))
with open("small8x8.fnt", "wb") as f:
    f.write(bytes([8, 8]) + bytes((5 * c + 17 * r) & 255 for c in range(67) for r in range(8)))
with open("picture.get", "wb") as f:
    f.write(image(20, 10, lambda x, y: (x + y) % 16))
with open("menu_g.dat", "wb") as f:
    for i in range(3):
        f.write(image(16, 8, lambda x, y, i=i: i + 1))
