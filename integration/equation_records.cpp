// Equation records: see equation_records.h.
#include "integration/equation_records.h"

#include "base/errors.h"

#include <cstdio>

// Loads the table of equation records and keeps the working record. read_origins fills origins
// from a text file; init_current_conditions then copies one entry into origin and calls set_units.
// The units are derived values: after a change to origin's ranges or TT they stay stale until
// set_units runs again. default_start computes its own pixel sizes from origin and does not depend
// on them.
equation origins[15];
equation origin;
float delta_x, delta_y, delta_t;

namespace {
// 5 range and time values plus 7 parameters of 4 items each.
constexpr int items_per_record = 33;

// One formatted item; a failed conversion leaves the holding variable as it was.
template <class T> bool read_item(FILE* f, const char* format, T* hold, int* good) {
    if (std::fscanf(f, format, hold) != 1) return false;
    ++*good;
    return true;
}
} // namespace

int read_origins(const char* path, int number_equation) {
    FILE* f = std::fopen(path, "r");
    if (!f) return err_records_open;
    float fl = 0;
    int in = 0;
    int good = 0;
    for (int i = 0; i < number_equation; ++i) {
        equation& e = origins[i];
        float* head[5] = {&e.minX, &e.maxX, &e.minY, &e.maxY, &e.TT};
        for (float* field : head) {
            // After a failed read, fl still holds the last float converted (0 at first), and the
            // field receives that; only the count in good reveals the failure.
            read_item(f, "%f", &fl, &good);
            *field = fl;
        }
        e.nameX[0] = 'z';
        e.nameX[1] = 0;
        e.nameY[0] = char(200);
        e.nameY[1] = 0;
        for (int k = 0; k < 7; ++k) {
            read_item(f, "%d", &in, &good);
            e.sign_param[k] = in;
            read_item(f, "%f", &fl, &good);
            e.minimum_param[k] = fl;
            read_item(f, "%f", &fl, &good);
            e.maximum_param[k] = fl;
            read_item(f, "%f", &fl, &good);
            e.current_param[k] = fl;
        }
    }
    std::fclose(f);
    // Indices 13 and 14 are equations 14 and 15; the terminators set above remain.
    for (int i = 13; i < number_equation; ++i) {
        origins[i].nameX[0] = 'x';
        origins[i].nameY[0] = 'y';
    }
    // A short or damaged file would leave equations with made-up ranges.
    return good < number_equation * items_per_record ? err_records_short : 0;
}

int origin_conditions(int number_equation) {
    return read_origins("data_eq.dat", number_equation);
}

void init_current_conditions(int number_equation) {
    const equation& s = origins[number_equation];
    origin.currentX = 0;
    origin.currentY = 0;
    origin.minX = s.minX;
    origin.maxX = s.maxX;
    origin.minY = s.minY;
    origin.maxY = s.maxY;
    origin.TT = s.TT;
    // Only the character is copied; origin is a zero-initialised global, so its terminator is
    // already there.
    origin.nameX[0] = s.nameX[0];
    origin.nameY[0] = s.nameY[0];
    for (int k = 0; k < 7; ++k) {
        origin.sign_param[k] = s.sign_param[k];
        origin.minimum_param[k] = s.minimum_param[k];
        origin.maximum_param[k] = s.maximum_param[k];
        origin.current_param[k] = s.current_param[k];
    }
    set_units();
}

void set_units() {
    delta_t = origin.TT / 100;
    delta_x = (origin.maxX - origin.minX) / 265;
    delta_y = (origin.maxY - origin.minY) / 200;
}

void default_start(float* x0, float* y0, int* steps_x, int* steps_y) {
    constexpr int max_steps = 32767;
    float x = 0, y = 0;
    int nx = 0, ny = 0, n = 0;
    const float sx = (origin.maxX - origin.minX) / 265;
    // With minX = 0 and maxX = 265 the step is 1 and x stops at 133, the first sum above 132.5.
    // The cap also ends a sum too large for sx to change.
    do {
        x += sx;
        ++nx;
    } while (sx > 0 && ++n < max_steps && x <= origin.maxX / 2);
    const float sy = (origin.maxY - origin.minY) / 200;
    n = 0;
    do {
        y += sy;
        ++ny;
    } while (sy > 0 && ++n < max_steps && y < origin.maxY / 2);
    *x0 = x;
    *y0 = y;
    if (steps_x) *steps_x = nx;
    if (steps_y) *steps_y = ny;
}
