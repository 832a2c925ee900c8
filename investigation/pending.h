// Entry points of neighbouring modules that this module calls, declared here
// until their own headers are in the tree (then this file goes away).
#pragma once

// toolkit: window table and writers
struct window_frame {
    int startx, endx, starty, endy;
    void* p;
    const char* header;
    int cf, cr1, cr2, ctz, dx, dy, border, active, oper_put;
    int middlex, middley, cursorx, cursory;
};
extern window_frame frame[46];
int make_window(int num, const char* header, int startx, int starty, int endx, int endy, int border,
                int cf, int cr1, int cr2, int ctz, int dx, int dy);
int UseFont(int font_number, int c);
void OutTextxy(int x, int y, const char* ts, int xx);
int UseMenu(int num);
int menu_out();
int NumMarkGo(int step);
int NumActiveGo(int num);
void OutStHelp(int n);
void NulStHelp();
int key_up();

// equation records
struct equation {
    float minX, maxX, currentX, minY, maxY, currentY, TT;
    char nameX[2], nameY[2];
    int sign_param[7];
    float minimum_param[7], maximum_param[7], current_param[7];
    int sign_axises;
};
extern equation origins[15];
extern equation origin;
extern float delta_x, delta_y, delta_t;
void init_current_conditions(int number_equation);

// integration
int integrate(int number_equation);
