// Platform start and control: choice of backend (window or headless), key
// scripts and snapshots; the way out is quitting() (platform/keyboard.h).
// Backends live behind platform/backend.h so that others can be added without
// touching code outside platform/.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PlatformOptions {
    bool headless = false;
    int scale = 2;      // window: integer scale factor
    std::string script; // key script file, "-" for standard input, empty for none
};

// Parses the script (if any) and prepares the backend. The window itself opens
// with initgraph. On a bad script returns false with a message naming the token
// and its position.
bool platform_init(const PlatformOptions& options, std::string* error);
void platform_shutdown();

// Writes the current screen as a 640 x 350 PNG; false on failure.
bool platform_snap(const char* path);
// The same PNG as bytes (for a caller that creates its file itself); false on failure.
bool platform_snap_png(std::vector<uint8_t>* out);
// Writes every text drawn since the last text snapshot (or the start), one a line in
// UTF-8 (take_drawn_text of platform/graphics.h); false on failure.
bool platform_snap_text(const char* path);

// A directory kept beyond the file system: the browser build keeps the archive's
// in the browser's storage, shared by the pages of one site, one file at a time;
// elsewhere the directory is its own storage and these do nothing. Files are named
// by their full paths.
// Before dir is read: its files made what storage holds now (those another page
// added come in, those it removed go).
void platform_storage_refresh(const std::string& dir);
// New files of a directory put into storage, all or none, replacing nothing: 0,
// EEXIST when one of the names is taken there, else an errno (ENOSPC: full).
int platform_storage_add(const std::vector<std::string>& paths);
// A file removed from its directory removed from storage: 0 or an errno.
int platform_storage_remove(const std::string& path);

// Key scripts: parse text into the pending input (used by platform_init and tests).
bool platform_load_script_text(const std::string& text, std::string* error);

// Headless input for tests: queue a key word, or n polls that find no key.
void platform_queue_key(uint16_t key_word);
void platform_queue_polls(int n);
void platform_clear_input();
bool platform_headless();
