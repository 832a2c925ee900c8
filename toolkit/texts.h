// Files of named texts: one text a line, a key word, one blank, the text to the
// end of the line; lines starting with "#" and empty lines are skipped.
#pragma once

#include <cstddef>
#include <map>
#include <string>

// Reads the text of every key of slots from file name into its string. False,
// writing nothing, when the file cannot be opened or holds a NUL byte, a key is
// unknown, given twice or missing, or a text is longer than max_len bytes.
bool read_named_texts(const char* name, const std::map<std::string, std::string*>& slots,
                      size_t max_len = 100);
