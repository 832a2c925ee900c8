// Golden images: see golden.h.
#include "support/golden.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/png.h"

void expect_golden(const std::string& dir, const std::string& name, const std::vector<uint8_t>& px,
                   int w, int h) {
    const std::string ref_path = dir + "/" + name + ".png";
    const std::string actual_path = dir + "/" + name + "-ACTUAL.png";
    indexed_image ref;
    // An unreadable reference is treated like a missing one. The new file takes the reference's
    // own name, so the next run compares against it and can pass.
    if (!read_png_indexed(ref_path.c_str(), &ref)) {
        const bool written = write_png_indexed(ref_path.c_str(), px.data(), w, h, 8);
        ADD_FAILURE() << "no reference " << ref_path
                      << (written ? "; written now: look at it before committing"
                                  : "; cannot write it");
        return;
    }
    // The sizes are compared too, since pictures of different shape can hold equal pixel
    // sequences.
    if (ref.width != w || ref.height != h || ref.pixels != px) {
        write_png_indexed(actual_path.c_str(), px.data(), w, h, 8);
        ADD_FAILURE() << name << " differs from its reference; see " << actual_path;
        return;
    }
    // A match clears away the picture left by an earlier mismatch.
    std::remove(actual_path.c_str());
}
