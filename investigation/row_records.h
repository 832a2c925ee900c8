// Per code-table row overrides of the equation records ("row_eq.dat", optional):
// the plotting region and time span of a built model and the bounds and values of
// its parameters, applied to the working record when the investigation is entered
// from model building, and the catalogue entry that describes the model when its
// equation's entry says less or more. Error code 1000 x line + 62 for a damaged file.
#pragma once

struct row_record {
    bool has_region;
    float minX, maxX, minY, maxY, TT;
    bool has_param[7];
    float minimum_param[7], maximum_param[7], current_param[7];
    int text; // catalogue entry of the model (MODEL_TEXT_FIRST..EQU_ENTRIES), 0 none
};

extern row_record row_records[33]; // by code-table row - 1
extern int NumKodRow;              // code-table row of the model built last, 0 none

// Reads the overrides; needs the code table (SKT) and the equation records
// (origins). 0, also when the file does not exist; 1000 x line + 62 when a line is
// damaged, the table then left empty (nothing of the file is applied).
int read_row_records(const char* path);
int row_conditions(); // the same for "row_eq.dat"

// Puts row (1..33) over origin, with the units recomputed; rows without data
// and numbers outside 1..33 change nothing.
void apply_row_record(int row);

// The catalogue entry describing the model built last: its row's own text where it
// has one and the row leads to NumPrEq, else the entry of equation NumPrEq.
int model_text_entry();
