// Entry points of other modules that start-up and the frame loop call, declared
// here until their own headers are in place (weak stand-ins in
// placeholders_platform.cpp). Each line goes when its module's header lands.
#pragma once

// toolkit/fonts.h
int LoadFont(const char* name, int font_number);
void NullFont();
// toolkit/menus.h
int Load_Menu(const char* FileMenu, const char* FileGraf);
void UseNumberMenu();
int UseMenu(int num);
void NullMenu();
// toolkit/help.h
void NulStHelp();
void OutStHelp(int n);
int key_up();
// toolkit/pictures.h
extern unsigned char* Gr0;
void StartGraf();
int LoadGraf(unsigned char* Gr, const char* NameFileGr, int ntk);
void NullGraf();
// shell/layout.h
void define_framed_windows();
void define_investigation_windows(int arr_err[31]);
void define_help_strips();
// investigation/equation_records.h
int origin_conditions(int number_equation);
// screens
void Titl();
int Kadr0();
int Kadr1();
int Kadr2();
int Kadr3();
int Kadr4();
// investigation/frame.h
int Kadr5();
int investigate_equation_directly(int n);
