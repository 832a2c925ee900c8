// Keyed texts of a data file: one "key=text" a line, lines starting with "#" and
// empty lines skipped, every expected key exactly once, no text over 100 bytes.
#pragma once

#include <initializer_list>
#include <map>
#include <string>

enum class texts_read { ok, cannot_open, damaged };

// Reads path into *out (left as it was unless ok). Damaged: a line without "=",
// a NUL byte, an unknown or repeated key, a text over 100 bytes, an expected key
// missing, a file over 64 KiB.
texts_read read_keyed_texts(const char* path, std::initializer_list<const char*> keys,
                            std::map<std::string, std::string>* out);
