// Texts of the investigation frame's help line: see frame_texts.h.
#include "investigation/frame_texts.h"

#include <cstdio>
#include <string>

#include "base/errors.h"
#include "toolkit/help.h"
#include "toolkit/texts.h"

namespace {

struct Texts {
    std::string at_rest, range_too_narrow, range_too_wide, span_too_short, span_too_long;
} texts;

// The text strip 15 shows: the reason of the last refusal (texts hold at most 100 bytes).
char refusal[128];

} // namespace

int LoadFrameTexts(const char* path) {
    Texts t;
    if (!read_named_texts(path, {{"at_rest", &t.at_rest},
                                 {"range_too_narrow", &t.range_too_narrow},
                                 {"range_too_wide", &t.range_too_wide},
                                 {"span_too_short", &t.span_too_short},
                                 {"span_too_long", &t.span_too_long}}))
        return err_frame_texts;
    texts = t;
    // Display lines: the dialogue and the run read their keys themselves.
    LoadStHelp(strip_at_rest, texts.at_rest.c_str(), -1, -1, -1, 0, 14, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    LoadStHelp(strip_region_refused, refusal, -1, -1, -1, 0, 14, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    return 0;
}

void show_region_refusal(region_refusal why) {
    const std::string* text = why == region_refusal::range_too_narrow ? &texts.range_too_narrow
                              : why == region_refusal::range_too_wide ? &texts.range_too_wide
                              : why == region_refusal::span_too_short ? &texts.span_too_short
                              : why == region_refusal::span_too_long  ? &texts.span_too_long
                                                                      : nullptr;
    if (!text) return;
    std::snprintf(refusal, sizeof refusal, "%s", text->c_str());
    OutStHelp(strip_region_refused);
}
