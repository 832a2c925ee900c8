// Menus: see menus.h.
#include "toolkit/menus.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "base/errors.h"
#include "platform/graphics.h"
#include "toolkit/fonts.h"
#include "toolkit/pictures.h"

St_menu stn_menu[37];
St_menu* still = &stn_menu[0];
int men_Vib_Mod[6];
int men_Tip_El[9];
int men_Mod_El[9][4];

namespace {

constexpr int MAX_TEXT = 1024; // longest title or item buffer a block may ask for

// The fields are 16-bit numbers: a value outside that range is damage (it would
// also overflow the offsets added to it).
bool read_ints(FILE* f, std::initializer_list<int*> out) {
    for (int* p : out) {
        long v;
        if (std::fscanf(f, "%ld", &v) != 1 || v < INT16_MIN || v > INT16_MAX) return false;
        *p = int(v);
    }
    return true;
}

void skip_blanks(FILE* f) {
    int c;
    while ((c = std::fgetc(f)) != EOF && std::isspace(c)) {
    }
    if (c != EOF) std::ungetc(c, f);
}

// Reads a title or item text of buffer size len from its first non-blank character:
// at most len - 1 characters, stopping after a line end. What follows a text of its
// full length is read as the next number (or block marker): a text that runs on is
// caught there.
int read_text(FILE* f, int len, char** out, int no_memory) {
    if (len < 2 || len > MAX_TEXT) return err_menu_damaged;
    skip_blanks(f);
    char* buf = static_cast<char*>(std::malloc(size_t(len)));
    if (buf == nullptr) return no_memory;
    buf[0] = '\0'; // a text the file does not give stays empty
    *out = buf;
    if (std::fgets(buf, len, f) == nullptr) return err_menu_damaged;
    return 0;
}

// Reads picture item k of the current menu: the record at the picture file's
// current position, whose size its own header gives (records are of equal size, so
// the r-th record starts at r x nb). A later menu with picture items thus reads the
// records that follow those of the earlier ones.
int read_picture(FILE* f2, int record, char** out) {
    unsigned char head[4];
    long at = std::ftell(f2);
    if (at < 0 || std::fread(head, 1, 4, f2) != 4) return err_menu_picture_record;
    unsigned nb = picture_buffer_size(head[0] + 256u * head[1] + 1, head[2] + 256u * head[3] + 1);
    if (nb == 0) return err_menu_picture_record;
    if (at != long(record) * long(nb)) return err_menu_picture_record;
    char* buf = static_cast<char*>(std::malloc(nb));
    if (buf == nullptr) return err_item_picture_memory;
    *out = buf;
    std::rewind(f2);
    if (std::fseek(f2, long(record) * long(nb), SEEK_SET) != 0) return err_menu_picture_record;
    if (std::fread(buf, 1, nb, f2) != nb) return err_menu_picture_record;
    return 0;
}

// Reads one block into the current menu. *records counts the picture records
// taken so far.
int menu_load(FILE* f1, FILE* f2, int* records) {
    St_menu& m = *still;
    m.num_item = 0; // the items count only once they are all read
    if (!read_ints(f1, {&m.dx0, &m.dy0, &m.name_cf, &m.name_c, &m.name_lenth}))
        return err_menu_damaged;
    if (int r = read_text(f1, m.name_lenth, &m.name, err_menu_title_memory)) return r;
    int x, y, x1, y1;
    if (!read_ints(f1, {&m.name_font, &m.name_dx, &m.item_font, &m.item_dx, &x, &y}))
        return err_menu_damaged;
    m.x_name = x + m.dx0;
    m.y_name = y + m.dy0 + 1;
    if (!read_ints(f1, {&x, &y, &x1, &y1})) return err_menu_damaged;
    m.xmin_name = x + m.dx0;
    m.ymin_name = y + m.dy0 + 1;
    m.xmax_name = x1 + m.dx0;
    m.ymax_name = y1 + m.dy0 + 1;
    if (!read_ints(f1, {&m.frame0, &m.me_cf, &m.me_c, &x, &y, &x1, &y1})) return err_menu_damaged;
    m.xmin0 = x + m.dx0;
    m.ymin0 = y + m.dy0 + 1;
    m.xmax0 = x1 + m.dx0;
    m.ymax0 = y1 + m.dy0 + 1;
    int num_item;
    if (!read_ints(f1, {&m.num_frame, &m.pm_cf, &m.pm_c, &num_item, &m.kr, &m.type_item, &m.x_lenth,
                        &m.y_lenth, &m.dx_item, &m.dy_item, &m.num_mark, &m.dx_mark, &m.dy_mark,
                        &m.num_active, &m.act_cr, &m.mark_active, &m.iact_c, &m.dx_act, &m.dy_act}))
        return err_menu_damaged;
    if (num_item > 11) return err_menu_items;
    if (num_item < 0) return err_menu_damaged;
    if (m.num_mark < 0 || m.num_mark > num_item || m.num_active < 0 || m.num_active > num_item) {
        m.num_mark = m.num_active = 0;
        return err_menu_damaged;
    }
    for (int k = 0; k < num_item; ++k) {
        int len;
        if (!read_ints(f1, {&x, &y, &len})) return err_menu_damaged;
        m.x_frame[k] = x + m.dx0;
        m.y_frame[k] = y + m.dy0 + 1;
        m.item_lenth[k] = len;
        int r = m.type_item == 0 ? read_text(f1, len, &m.item[k], err_menu_item_memory)
                                 : read_picture(f2, (*records)++, &m.item[k]);
        if (r != 0) return r;
    }
    m.num_item = num_item;
    return 0;
}

// The first character of the file is the first marker; later markers are the
// first non-blank character after a block.
int read_marker(FILE* f, bool first) {
    if (!first) skip_blanks(f);
    return std::fgetc(f);
}

int load_all(FILE* f1, FILE* f2) {
    for (St_menu& m : stn_menu) {
        m.name = nullptr;
        for (char*& it : m.item)
            it = nullptr;
    }
    int records = 0;
    int marker = read_marker(f1, true);
    for (int n = 1; marker != '@'; ++n) {
        if (marker == EOF) return 1000 * n + err_menu_damaged; // the end mark is missing
        if (UseMenu(n) != 0) return err_menu_number;
        int r = menu_load(f1, f2, &records);
        // A block that failed part-way leaves no item, mark or active item that
        // a later use could take for real.
        if (r != 0) still->num_item = still->num_mark = still->num_active = 0;
        if (r == 21 || r == 22 || r == err_menu_items || r == err_menu_damaged ||
            r == err_menu_picture_record)
            return 1000 * n + r;
        if (r != 0) return r;
        marker = read_marker(f1, false);
        // Anything but a block or end mark here is the rest of a text that ran on.
        if (marker != '*' && marker != '@' && marker != EOF) return 1000 * n + err_menu_damaged;
    }
    return 0;
}

void mark_frame(const St_menu& m, int k, int colour) {
    int x = m.x_frame[k - 1], y = m.y_frame[k - 1];
    setcolor(colour);
    setlinestyle(LINE_SOLID, 0, LINE_THICK);
    rectangle(x - m.dx_mark, y - m.dy_mark, x + m.x_lenth + m.dx_mark, y + m.y_lenth + m.dy_mark);
    setlinestyle(LINE_SOLID, 0, LINE_THIN);
}

void active_bar(const St_menu& m, int k, int colour) {
    int x = m.x_frame[k - 1], y = m.y_frame[k - 1];
    setfillstyle(FILL_SOLID, colour);
    bar(x - m.dx_act - 2, y + m.dy_act, x - 2, y + m.y_lenth - m.dy_act);
}

} // namespace

int Load_Menu(const char* FileMenu, const char* FileGraf) {
    FILE* f1 = std::fopen(FileMenu, "r");
    if (f1 == nullptr) return err_menu_open;
    FILE* f2 = std::fopen(FileGraf, "rb");
    if (f2 == nullptr) {
        std::fclose(f1);
        return err_menu_pictures_open;
    }
    int r = load_all(f1, f2);
    std::fclose(f1);
    std::fclose(f2);
    return r;
}

int UseMenu(int num) {
    if (num < 1 || num > 37) return err_menu_number;
    still = &stn_menu[num - 1];
    return 0;
}

int menu_out() {
    const St_menu& m = *still;
    setfillstyle(FILL_SOLID, m.name_cf);
    setcolor(m.name_c);
    setlinestyle(LINE_SOLID, 0, LINE_THIN);
    bar(m.xmin_name, m.ymin_name, m.xmax_name, m.ymax_name);
    rectangle(m.xmin_name, m.ymin_name, m.xmax_name, m.ymax_name);
    if (int r = UseFont(m.name_font, m.name_c)) return r;
    OutTextxy(m.x_name, m.y_name + y_font, m.name, m.name_dx);
    if (m.frame0 == 1) {
        setfillstyle(FILL_SOLID, m.me_cf);
        setcolor(m.me_c);
        bar(m.xmin0, m.ymin0, m.xmax0, m.ymax0);
        rectangle(m.xmin0, m.ymin0, m.xmax0, m.ymax0);
    }
    for (int k = 1; k <= m.num_item; ++k) {
        int x = m.x_frame[k - 1], y = m.y_frame[k - 1];
        if (m.frame0 == 0 || k <= m.num_frame) {
            setfillstyle(FILL_SOLID, m.pm_cf);
            setcolor(m.pm_c);
            bar(x - m.dx_mark - 2, y - m.dy_mark - 2, x + m.x_lenth + m.dx_mark + 2,
                y + m.y_lenth + m.dy_mark + 2);
            if (m.kr != 0) rectangle(x, y, x + m.x_lenth, y + m.y_lenth);
        }
        int tx = x + m.dx_item, ty = y + m.dy_item;
        if (m.type_item == 0) {
            if (int r = UseFont(m.item_font, m.pm_c)) return r;
            OutTextxy(tx, ty + y_font, m.item[k - 1], m.item_dx);
        } else if (m.item[k - 1] != nullptr) {
            putimage(tx, ty, m.item[k - 1], COPY_PUT);
        }
        if (k == m.num_mark) mark_frame(m, k, m.act_cr);
        if (k == m.num_active && m.mark_active == 1) active_bar(m, k, m.iact_c);
    }
    return 0;
}

int NumMarkStart(int num) {
    still->num_mark = num >= 0 && num <= still->num_item ? num : 0;
    return still->num_mark;
}

int NumActiveStart(int num) {
    still->num_active = num >= 0 && num <= still->num_item ? num : 0;
    return still->num_active;
}

int NumMarkGo(int step) {
    St_menu& m = *still;
    if (step == 0) return m.num_mark;
    if (step == 2000) step = 0;
    if (m.num_mark != 0) {
        mark_frame(m, m.num_mark, m.num_frame != 0 ? m.pm_cf : m.me_cf);
        if (m.num_mark == m.num_active && m.mark_active == 1) active_bar(m, m.num_mark, m.iact_c);
    }
    if (step == 1000) {
        m.num_mark = m.num_active;
        return m.num_mark;
    }
    if (m.num_item <= 0) return m.num_mark = 0; // nothing to mark
    int mark = m.num_mark + step;
    if (mark <= 0)
        mark = m.num_item;
    else if (mark > m.num_item)
        mark = 1;
    m.num_mark = mark;
    mark_frame(m, mark, m.act_cr);
    return mark;
}

int NumActiveGo(int num) {
    St_menu& m = *still;
    if (m.num_active != 0 && m.mark_active == 1)
        active_bar(m, m.num_active, m.frame0 != 0 ? m.me_cf : m.pm_cf);
    if (num < 1 || num > m.num_item) return 0;
    m.num_active = num;
    if (m.mark_active == 1) active_bar(m, num, m.iact_c);
    return num;
}

void UseNumberMenu() {
    for (int i = 0; i < 6; ++i)
        men_Vib_Mod[i] = i + 6;
    for (int i = 0; i < 9; ++i)
        men_Tip_El[i] = men_Vib_Mod[5] + i + 1;
    int k = 21;
    for (int i = 0; i < 9; ++i) {
        int n = stn_menu[men_Tip_El[i] - 1].num_item;
        // An element has at most four types; further items have no mode menu slot.
        for (int j = 0; j < n && j < 4; ++j)
            men_Mod_El[i][j] = k + j;
        k += n;
    }
}

void NullMenu() {
    for (St_menu& m : stn_menu) {
        std::free(m.name);
        m.name = nullptr;
        for (char*& it : m.item) {
            std::free(it);
            it = nullptr;
        }
    }
}
