// The workspace and toolkit entry points the interactive integrators call
// (plot windows, trajectory plotting, help strip), declared as their modules
// define them.
#pragma once

int get_che();
void window_23_24();
void window_22_25_30();
void display_digit(int num, int x, int y, float inval);
void display_char_extrem(int num, int x, int y, float inval1, float inval2);
void display_ver_extrem(int num, int x, int y, float inval1, float inval2);
extern int fl_max;
void display_faza_window(int num, float xgr1, float ygr1);
void display_XT_window(int num, float xgr1, float tgr1);
void display_YT_window(int num, float tgr1, float ygr1);
void OutStHelp(int n);
