// Error reporters: Error (console, before graphics or without them) and Errorg
// (a short line on the graphics screen), and the error codes, named here once;
// docs/error-codes.md lists every code with what it means (a test holds the two
// together). 0 is success.
#pragma once
#include <string>

// Every error code: X(name, value). Composed codes add a number of their own (a
// menu, a window, an equation, a line) to one of these.
#define PHASELAB_ERROR_CODES(X)                                                                    \
    X(err_menu_choice, 1)          /* the main menu returned a choice outside 1 to 5 */            \
    X(err_no_action, 2)            /* a key or action for which the frame has none */              \
    X(err_help_strip, 3)           /* a help strip or frame-title slot outside its table */        \
    X(err_bgi_way, 4)              /* "bgi_way.dat" cannot be opened */                            \
    X(err_picture_memory, 7)       /* no memory for a picture */                                   \
    X(err_item_element, 13)        /* the chosen model element menu item belongs to no element */  \
    X(err_menu_open, 20)           /* "menu.dat" cannot be opened */                               \
    X(err_menu_title_memory, 21)   /* no memory for a menu title (composed: 1000 x menu + 21) */   \
    X(err_menu_item_memory, 22)    /* no memory for a menu item text (1000 x menu + 22) */         \
    X(err_menu_pictures_open, 24)  /* "menu_g.dat" cannot be opened */                             \
    X(err_menu_number, 26)         /* menu number outside 1 to 37 */                               \
    X(err_item_picture_memory, 27) /* no memory for an item picture */                             \
    X(err_title_no_active, 29)     /* a frame title taken from a menu without an active item */    \
    X(err_font_open, 30)           /* a font file cannot be opened */                              \
    X(err_font_length, 31)         /* the font file's length cannot be had */                      \
    X(err_font_memory, 32)         /* no memory for the font buffer */                             \
    X(err_font_read, 33)           /* reading the font file fails */                               \
    X(err_font_slot, 34)           /* font slot other than 0 or 1 */                               \
    X(err_font_not_loaded, 35)     /* the font slot is not loaded */                               \
    X(err_font_header, 36)         /* a font header no cell can show */                            \
    X(err_menu_items, 37)          /* a menu with more than 11 items (1000 x menu + 37) */         \
    X(err_menu_damaged, 38)        /* a damaged menu block (1000 x menu + 38) */                   \
    X(err_menu_picture_record, 39) /* a picture item without its record (1000 x menu + 39) */      \
    X(err_element_texts_open, 40)  /* "el_mod.dat" or "mod_el.dat" cannot be opened */             \
    X(err_element_number, 41)      /* element number outside 1..9 */                               \
    X(err_element_type, 42)        /* type number outside the element's types */                   \
    X(err_element_modes, 43)       /* number of modes outside 1..3 */                              \
    X(err_element_types, 44)       /* number of types outside 1..4 */                              \
    X(err_equation_open, 45)       /* "equation.dat" cannot be opened */                           \
    X(err_model_header, 46)        /* a model header number out of range */                        \
    X(err_equation_end, 47)        /* "equation.dat" does not end with "@" */                      \
    X(err_equ_priv_open, 48)       /* "equ_priv.dat" cannot be opened */                           \
    X(err_entry_header, 49)        /* entry number or line count out of range */                   \
    X(err_equ_priv_end, 50)        /* "equ_priv.dat" does not end with "@" */                      \
    X(err_example, 51)             /* physical example outside 1..6 */                             \
    X(err_element_texts_end, 52)   /* an element file does not end with "@" */                     \
    X(err_entry_negative, 53)      /* negative entry number to draw */                             \
    X(err_code_table_open, 54)     /* "kodtabl.dat" cannot be opened */                            \
    X(err_element_pool, 55)        /* more than 41 text lines in one element file */               \
    X(err_equation_pool, 56)       /* too many text lines in the two catalogue files */            \
    X(err_code_table_short, 57)    /* "kodtabl.dat" holds fewer than 33 rows */                    \
    X(err_code_table_row, 58)      /* a row of "kodtabl.dat" out of range */                       \
    X(err_model_elements, 59)      /* a model's element data out of range */                       \
    X(err_records_open, 60)        /* "data_eq.dat" cannot be opened */                            \
    X(err_records_short, 61)       /* "data_eq.dat" holds fewer than 495 readable items */         \
    X(err_row_records, 62)         /* a damaged line of "row_eq.dat" (1000 x line + 62) */         \
    X(err_archive_texts, 65)       /* "archive.dat" cannot be opened or is damaged */              \
    X(err_field_texts, 66)         /* "fields.dat" cannot be opened or is damaged */               \
    X(err_task_texts, 67)          /* "task.dat" cannot be opened or is damaged */                 \
    X(err_window_number, 70)   /* window number outside 0 to 45 (start-up: code x 100 + window) */ \
    X(err_window_start, 71)    /* a window's start outside the screen */                           \
    X(err_window_end, 72)      /* a window's end outside the screen */                             \
    X(err_c_not_positive, 80)  /* equations 1, 3, 5, 13: c <= 0 (frame: code x 100 + equation) */  \
    X(err_c_zero, 83)          /* equation 15: c is 0 */                                           \
    X(err_equation_number, 85) /* reduced equation number outside 1 to 15 */                       \
    X(err_no_reduced_equation, 100)   /* a complete model without an equation in the code table */ \
    X(err_investigated_equation, 102) /* an investigation of an equation out of range */           \
    X(err_screen_buffer, 103)         /* no memory for the screen-save buffer */                   \
    X(err_background_memory, 110)     /* no memory for the element frame's picture background */   \
    X(err_analysis_open, 120)         /* "analysis.dat" cannot be opened */                        \
    X(err_analysis_damaged, 121)      /* "analysis.dat" is damaged */                              \
    X(err_layout_open, 122)           /* "layout.dat" cannot be opened */                          \
    X(err_layout_damaged, 123)        /* "layout.dat" is damaged */                                \
    X(err_view_texts, 130)            /* "view.dat" cannot be opened or is damaged */              \
    X(err_frame_texts, 140)           /* "investigation.dat" cannot be opened or is damaged */

enum error_code : int {
#define PHASELAB_ERROR_CODE(name, value) name = value,
    PHASELAB_ERROR_CODES(PHASELAB_ERROR_CODE)
#undef PHASELAB_ERROR_CODE
};

// The codes in increasing order (tests).
inline constexpr int error_code_values[] = {
#define PHASELAB_ERROR_CODE(name, value) value,
    PHASELAB_ERROR_CODES(PHASELAB_ERROR_CODE)
#undef PHASELAB_ERROR_CODE
};

// Prints "Error number: %d\n" on the console, then the detail line when there
// is one, and waits for one key.
void Error(int i, const std::string& detail = "");
// What a start-up failure with this code means, in one plain sentence in the current
// language (UTF-8); file is the data file being read when the code was raised (empty
// for none).
std::string startup_failure_text(int code, const std::string& file);
// Clears (290, 150)-(450, 170), writes "Error: %d" at (300, 160) in the built-in
// font and the current colour, and waits for two key codes.
void Errorg(int i);
