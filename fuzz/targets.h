// The fuzz targets: each writes one input to the file(s) a loader reads by name
// in a private working directory (fuzz_support.h), resets the loader's tables,
// loads, then uses what was stored (draws it, looks things up). Each returns the
// loader's result code. Shared by the fuzzers and the regression test of kept
// inputs.
#pragma once
#include <cstddef>
#include <cstdint>

int fuzz_font(const uint8_t* data, size_t size);               // font file
int fuzz_menu(const uint8_t* data, size_t size);               // "menu.dat" + "menu_g.dat"
int fuzz_element_texts(const uint8_t* data, size_t size);      // "el_mod.dat" / "mod_el.dat"
int fuzz_equation_catalogue(const uint8_t* data, size_t size); // "equation.dat" + "equ_priv.dat"
int fuzz_code_table(const uint8_t* data, size_t size);         // "kodtabl.dat"
int fuzz_equation_records(const uint8_t* data, size_t size);   // "data_eq.dat"
int fuzz_row_records(const uint8_t* data, size_t size);        // "row_eq.dat"
int fuzz_settings(const uint8_t* data, size_t size);           // "calc.dat"
int fuzz_bgi_way(const uint8_t* data, size_t size);            // "bgi_way.dat"
int fuzz_pictures(const uint8_t* data, size_t size);           // two ".get" pictures
int fuzz_key_script(const uint8_t* data, size_t size);         // key script text (1 when refused)
int fuzz_archive(const uint8_t* data, size_t size);        // a saved experiment (1 when damaged)
int fuzz_analysis_texts(const uint8_t* data, size_t size); // "analysis.dat"
int fuzz_layout_texts(const uint8_t* data, size_t size);   // "layout.dat"
int fuzz_task(const uint8_t* data, size_t size);           // a task file's text (1 when refused)
int fuzz_link(const uint8_t* data, size_t size);           // a link's query (1 when refused)
