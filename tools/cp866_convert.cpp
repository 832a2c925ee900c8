// cp866_convert SOURCE OUTPUT: writes the UTF-8 text file SOURCE in the program's code
// page 866 (platform/charset.h) to OUTPUT. On a character without a byte it names file, line,
// column and character, leaves no OUTPUT behind and exits with status 1.
#include "platform/charset.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: cp866_convert SOURCE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cp866_convert: cannot open " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string bytes;
    Cp866Error err;
    if (!cp866_encode(text.str(), bytes, &err)) {
        std::cerr << argv[1] << ":" << err.line << ":" << err.column << ": error: line " << err.line
                  << ", column " << err.column << ": " << err.what << "\n";
        std::remove(argv[2]);
        return 1;
    }
    std::string tmp = std::string(argv[2]) + ".tmp";
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out || std::rename(tmp.c_str(), argv[2]) != 0) {
        std::cerr << "cp866_convert: cannot write " << argv[2] << "\n";
        std::remove(tmp.c_str());
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
