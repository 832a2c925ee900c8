// Key=text files of the data set ("layout.dat", "analysis.dat"): one text a line as
// key=text, lines starting with "#" and empty lines skipped, CR LF taken as LF.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

enum class text_table_read { ok, cannot_open, damaged };

// Reads path into out; a path that is not a regular file cannot be opened. Damaged: a line without
// "=", a key known() refuses or given twice, a text longer than max_text bytes or holding a NUL, a
// key of required missing. out is changed only when the whole file is good.
text_table_read read_text_table(const char* path,
                                const std::function<bool(const std::string&)>& known,
                                const std::vector<const char*>& required, size_t max_text,
                                std::map<std::string, std::string>* out);
