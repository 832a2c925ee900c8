// Weak stand-ins for the platform layer until the real one lands; removed then.
#include <cstdarg>
#include <cstdio>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

// Lets a program link and run with no screen or keyboard: a weak definition gives way to an
// ordinary one of the same function, so each can be replaced on its own. Drawing calls do nothing,
// platform_init reports success and platform_snap reports failure. Reads of a key throw
// ProgramQuit, and console_printf alone does real output, to standard output.
#define WEAK __attribute__((weak))
WEAK void initgraph(int*, int*, const char*) {}
WEAK int graphresult() { return 0; }
WEAK const char* grapherrormsg(int) { return ""; }
WEAK void setgraphmode(int) {}
WEAK void closegraph() {}
// The largest coordinates of a 640 x 350 screen, each one less than the size.
WEAK int getmaxx() { return 639; }
WEAK int getmaxy() { return 349; }
WEAK void cleardevice() {}
WEAK void setfillstyle(int, int) {}
WEAK void bar(int, int, int, int) {}
WEAK void setlinestyle(int, unsigned, int) {}
WEAK void setcolor(int) {}
WEAK int getcolor() { return 0; }
WEAK void rectangle(int, int, int, int) {}
WEAK void line(int, int, int, int) {}
WEAK void putpixel(int, int, int) {}
WEAK unsigned getpixel(int, int) { return 0; }
WEAK unsigned imagesize(int, int, int, int) { return 0; }
WEAK void getimage(int, int, int, int, void*) {}
WEAK void putimage(int, int, const void*, int) {}
WEAK void settextjustify(int, int) {}
WEAK void settextstyle(int, int, int) {}
WEAK void outtextxy(int, int, const char*) {}
WEAK void setviewport(int, int, int, int, int) {}
WEAK void clearviewport() {}
WEAK const uint8_t* framebuffer() { return nullptr; }
WEAK uint32_t palette_rgb(int) { return 0; }
WEAK void graphics_reset() {}
// No key can arrive here, so a reader that waits is ended by the exception instead of being handed
// an invented key.
WEAK int getch() { throw ProgramQuit{}; }
WEAK int kbhit() { return 0; }
// Throws whatever the argument, so even a check for a key leaves this way, while kbhit just
// reports none.
WEAK int bioskey(int) { throw ProgramQuit{}; }
WEAK void delay(unsigned) {}
WEAK void console_printf(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::vprintf(format, ap);
    va_end(ap);
}
WEAK char32_t cp866_to_unicode(unsigned char c) { return c; }
WEAK bool platform_init(const PlatformOptions&, std::string*) { return true; }
WEAK void platform_shutdown() {}
WEAK bool platform_snap(const char*) { return false; }
WEAK bool platform_load_script_text(const std::string&, std::string*) { return true; }
WEAK void platform_queue_key(uint16_t) {}
WEAK void platform_queue_polls(int) {}
WEAK void platform_clear_input() {}
WEAK bool platform_headless() { return true; }
