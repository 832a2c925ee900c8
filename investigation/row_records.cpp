// Row overrides: see row_records.h.
//
// Format: one entry a line, blanks between the words, "#" starts a comment.
//   row N                      starts the entries of code-table row N (1..33, once)
//   region minX maxX minY maxY TT
//   P min max value            parameter P (a..g) of the row's equation
//   text N                     catalogue entry N (a model's text) describes the row
#include "investigation/row_records.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "base/errors.h"
#include "base/globals.h"
#include "catalogue/equation_catalogue.h"
#include "catalogue/models.h"
#include "integration/equation_records.h"

row_record row_records[33];
int NumKodRow = 0;

namespace {

bool finite_all(std::initializer_list<float> v) {
    for (float f : v)
        if (!std::isfinite(f)) return false;
    return true;
}

// Reads one number as float; false for a word that is not wholly a number.
bool read_number(std::istringstream& in, float* out) {
    std::string w;
    if (!(in >> w)) return false;
    char* end = nullptr;
    const float v = std::strtof(w.c_str(), &end);
    if (end == w.c_str() || *end) return false;
    *out = v;
    return true;
}

bool at_end(std::istringstream& in) {
    std::string w;
    return !(in >> w);
}

// One line into table; false when it is damaged. row: the row being filled, 0 none yet.
bool parse_line(const std::string& text, row_record* table, bool* seen, int* row) {
    std::istringstream in(text.substr(0, text.find('#')));
    std::string word;
    if (!(in >> word)) return true; // blank or comment
    if (word == "row") {
        float n;
        if (!read_number(in, &n) || !at_end(in) || n != std::floor(n) || n < 1 || n > 33)
            return false;
        *row = int(n);
        if (seen[*row - 1]) return false;
        seen[*row - 1] = true;
        return true;
    }
    if (*row == 0) return false;
    row_record& r = table[*row - 1];
    if (word == "region") {
        float v[5];
        for (float& f : v)
            if (!read_number(in, &f)) return false;
        if (!at_end(in) || r.has_region || !finite_all({v[0], v[1], v[2], v[3], v[4]}))
            return false;
        if (!(v[0] < v[1] && v[2] < v[3] && v[4] > 0)) return false;
        r.has_region = true;
        r.minX = v[0];
        r.maxX = v[1];
        r.minY = v[2];
        r.maxY = v[3];
        r.TT = v[4];
        return true;
    }
    if (word == "text") {
        float n;
        if (!read_number(in, &n) || !at_end(in) || n != std::floor(n) || n < MODEL_TEXT_FIRST ||
            n > EQU_ENTRIES || r.text != 0)
            return false;
        r.text = int(n);
        return true;
    }
    if (word.size() != 1 || word[0] < 'a' || word[0] > 'g') return false;
    const int k = word[0] - 'a';
    // Only a parameter the row's equation has.
    if (origins[SKT[*row - 1].n_equ - 1].sign_param[k] == 0 || r.has_param[k]) return false;
    float lo, hi, value;
    if (!read_number(in, &lo) || !read_number(in, &hi) || !read_number(in, &value) || !at_end(in) ||
        !finite_all({lo, hi, value}) || !(lo <= value && value <= hi))
        return false;
    r.has_param[k] = true;
    r.minimum_param[k] = lo;
    r.maximum_param[k] = hi;
    r.current_param[k] = value;
    return true;
}
} // namespace

int read_row_records(const char* path) {
    for (row_record& r : row_records)
        r = row_record{};
    FILE* f = std::fopen(path, "r");
    if (!f) return 0;
    static row_record table[33];
    for (row_record& r : table)
        r = row_record{};
    bool seen[33] = {};
    int row = 0, line = 0, code = 0;
    std::string text;
    for (int ch;;) {
        ch = std::fgetc(f);
        if (ch != EOF && ch != '\n') {
            if (ch != '\r') text += char(ch);
            // A line that never ends is damage, not a reason to fill the memory.
            if (text.size() > 1000) {
                code = (line + 1) * 1000 + err_row_records;
                break;
            }
            continue;
        }
        if (ch == EOF && text.empty()) break;
        // Beyond this many lines the composed code would leave the int range.
        if (++line > 100000) {
            code = 100000 * 1000 + err_row_records;
            break;
        }
        if (!parse_line(text, table, seen, &row)) {
            code = line * 1000 + err_row_records;
            break;
        }
        text.clear();
        if (ch == EOF) break;
    }
    std::fclose(f);
    if (code) return code;
    std::memcpy(row_records, table, sizeof table);
    return 0;
}

int row_conditions() {
    return read_row_records("row_eq.dat");
}

int model_text_entry() {
    if (NumKodRow < 1 || NumKodRow > 33 || SKT[NumKodRow - 1].n_equ != NumPrEq) return NumPrEq;
    const int text = row_records[NumKodRow - 1].text;
    // A catalogue without that entry leaves the equation's own.
    return text != 0 && PrEq[text - 1].colStY > 0 ? text : NumPrEq;
}

void apply_row_record(int row) {
    if (row < 1 || row > 33) return;
    const row_record& r = row_records[row - 1];
    if (r.has_region) {
        origin.minX = r.minX;
        origin.maxX = r.maxX;
        origin.minY = r.minY;
        origin.maxY = r.maxY;
        origin.TT = r.TT;
        set_units();
    }
    for (int k = 0; k < 7; ++k) {
        if (!r.has_param[k]) continue;
        origin.minimum_param[k] = r.minimum_param[k];
        origin.maximum_param[k] = r.maximum_param[k];
        origin.current_param[k] = r.current_param[k];
    }
}
