// The screen layout tables: every framed window and investigation window of the
// window table (toolkit/windows.h) and every help strip (toolkit/help.h), defined
// by start-up in this order.
#pragma once
#include "toolkit/windows.h"

// The ten framed text windows (results not checked).
void define_framed_windows();
// Investigation windows 0 to 30 in increasing number; arr_err[i] gets window i's result.
void define_investigation_windows(int arr_err[investigation_window_count]);
// Help strips 0 to 20 (7, 14 and 15 are not defined; the equation panel defines 22, the
// archive 25 to 28).
void define_help_strips();
