// Test helper: the delivered resources the investigation frame draws with, loaded
// as start-up loads them, a small equation record to investigate, and the frame run
// over queued keys.
#pragma once

#include <cstdint>
#include <initializer_list>

// Fonts, menus, equation texts, the investigation windows, the help strips, the
// frame's help-line texts and the texts of the time windows' second view from the
// built data set; a failure fails the calling test.
void load_investigation_resources();
void release_investigation_resources();

// Equation 5's table record: a damped oscillator, a on 0..5 at 0.3 and c on
// 0.1..5 at 1, region -4..4 by -4..4, time span 40; NumPrEq is 5.
void use_damped_oscillator_record();

// Runs the investigation frame from action mark over the key words; every key must
// be used (the next read ends the program). Kadr5's result.
int run_investigation_frame(int mark, std::initializer_list<uint16_t> keys);
