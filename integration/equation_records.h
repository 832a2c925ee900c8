// The fifteen reduced-equation records read from "data_eq.dat" (origins), the
// working copy the investigation edits and the integrators read (origin), and
// its pixel and time units. Error codes: 60 file missing, 61 file short.
#pragma once

struct equation {
    float minX, maxX, currentX; // abscissa range and initial abscissa
    float minY, maxY, currentY; // ordinate range and initial ordinate
    float TT;                   // time span of one sweep of the time windows
    char nameX[2], nameY[2];    // names of the phase variables (one character)
    int sign_param[7];          // 0: the equation has no such parameter
    float minimum_param[7];
    float maximum_param[7];
    float current_param[7];
    int sign_axises; // unused, stays 0
};
using equations = equation;

extern equation origins[15]; // element i belongs to reduced equation i + 1
extern equation origin;      // working record of the equation under investigation
extern float delta_x;        // abscissa units per phase-window pixel: (maxX - minX) / 265
extern float delta_y;        // ordinate units per phase-window pixel: (maxY - minY) / 200
extern float delta_t;        // time unit of the step control: TT / 100

// Reads number_equation records of "data_eq.dat" into origins and sets the names.
// Returns 0, 60 when the file cannot be opened, 61 when it holds fewer readable
// items than the records need (33 each); the records are filled as far as read.
int origin_conditions(int number_equation);
// The same from a named file.
int read_origins(const char* path, int number_equation);
// Copies origins[number_equation] (zero-based) into origin with the initial point
// (0, 0) and computes delta_x, delta_y, delta_t.
void init_current_conditions(int number_equation);
// delta_x, delta_y, delta_t from origin's region and time span.
void set_units();
// The default start point of origin's region: steps of one pixel from 0 until the
// sum passes half of the upper end of each range (a range without positive extent
// makes one step, and no range more than 32767). *steps_x, *steps_y: the pixels
// stepped, when asked for.
void default_start(float* x0, float* y0, int* steps_x = nullptr, int* steps_y = nullptr);
