// Test helper: the delivered resources the investigation frame draws with, loaded
// as start-up loads them, and a small equation record to investigate.
#pragma once

// Fonts, menus, equation texts, the investigation windows, the help strips and
// the texts of the time windows' second view from the built data set; a failure fails the calling
// test.
void load_investigation_resources();
void release_investigation_resources();

// Equation 5's table record: a damped oscillator, a on 0..5 at 0.3 and c on
// 0.1..5 at 1, region -4..4 by -4..4, time span 40; NumPrEq is 5.
void use_damped_oscillator_record();
