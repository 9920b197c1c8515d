// fontc: checks the font source file and writes the C++ source of the built-in font.
//   fontc FONT.txt OUT.cpp [--sheet SHEET.png]
// On any fault it says where (file:line:column) and what, and writes nothing.
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files/file_access.h"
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
    // Neither output may land on the font source, nor the sheet on the source code.
    const std::filesystem::path inputs[] = {input, output};
    for (const auto& refused :
         {morva::OutputOntoInput(output, std::span(inputs, 1)),
          sheet.empty() ? std::nullopt : morva::OutputOntoInput(sheet, inputs)}) {
        if (refused) {
            std::cerr << "fontc: " << *refused << "\n";
            return 1;
        }
    }

    // 116 glyphs of 16 rows as text take some 30 KB; a megabyte is far more.
    constexpr std::size_t kMostFontBytes = 1024 * 1024;
    std::string problem;
    const auto text = morva::ReadWholeFile(input, kMostFontBytes, problem);
    if (!text) {
        std::cerr << input << ": " << problem << "\n";
        return 1;
    }
    auto parsed = morva::fontc::ParseFontFile(*text, input);
    if (!parsed.font) {
        std::cerr << parsed.error << "\n";
        return 1;
    }
    // The source and the sheet are written together or not at all.
    const std::string source = morva::fontc::FontSource(*parsed.font, input);
    std::vector<morva::OutputFile> outputs{{output, morva::WriteBytes(source)}};
    if (!sheet.empty()) outputs.push_back({sheet, morva::fontc::GlyphSheetFiller(*parsed.font)});
    if (!morva::WriteFilesSafely(outputs, problem)) {
        std::cerr << "fontc: " << problem << "\n";
        return 1;
    }
    return 0;
}
