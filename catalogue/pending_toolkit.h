// Toolkit entry points the catalogue draws with (fonts, framed windows), declared
// here until the toolkit headers are in place; weak stand-ins in
// placeholders_catalogue.cpp.
#pragma once

extern int y_font;
int UseFont(int font_number, int c);
int OutForxy(int x, int y, const char* ts);

extern int WindXmin, WindYmin, WindXlen, WindYlen, WindCtz;
int UseWind(int n);
void out_wind();
