// fontc: checks the font source file and writes the C++ source of the built-in font.
//   fontc FONT.txt OUT.cpp [--sheet SHEET.png]
// On any fault it says where (file:line:column) and what, and writes nothing.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/common/atomic_file.h"
#include "tools/fontc/font_file.h"
#include "tools/fontc/font_source.h"
#include "tools/fontc/glyph_sheet.h"

namespace {

int Usage() {
    std::cerr << "usage: fontc FONT.txt OUT.cpp [--sheet SHEET.png]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string input, output, sheet;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (input.empty()) {
            input = arg;
        } else if (output.empty()) {
            output = arg;
        } else {
            return Usage();
        }
    }
    if (input.empty() || output.empty()) return Usage();

    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << input << ": cannot open\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = morva::fontc::ParseFontFile(text.str(), input);
    if (!parsed.font) {
        std::cerr << parsed.error << "\n";
        return 1;
    }
    if (!sheet.empty()) {
        std::string problem = morva::fontc::WriteGlyphSheet(*parsed.font, sheet);
        if (!problem.empty()) {
            std::cerr << "fontc: " << problem << "\n";
            return 1;
        }
    }
    std::string failure;
    if (!morva::tools::WriteFileAtomically(output, morva::fontc::FontSource(*parsed.font, input),
                                           failure)) {
        std::cerr << "fontc: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
