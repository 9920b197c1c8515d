// introc: checks the intro picture and the title strip and writes the C++ source
// that holds them.
//   introc PICTURE.png STRIP.png OUT.cpp
// On any fault it says which file, pixel and entry, writes nothing and exits with 1.
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/files/file_access.h"
#include "tools/introc/indexed_png.h"
#include "tools/introc/intro_checks.h"
#include "tools/introc/intro_source.h"

int main(int argc, char** argv) {
    using namespace morva::introc;
    if (argc != 4) {
        std::cerr << "usage: introc PICTURE.png STRIP.png OUT.cpp\n";
        return 2;
    }
    const std::string pictureFile = argv[1], stripFile = argv[2], output = argv[3];
    const std::filesystem::path inputs[] = {pictureFile, stripFile};
    if (const auto refused = morva::OutputOntoInput(output, inputs)) {
        std::cerr << "introc: " << *refused << "\n";
        return 1;
    }
    const ReadResult picture = ReadIndexedPng(pictureFile);
    if (!picture.ok) {
        std::cerr << picture.error << "\n";
        return 1;
    }
    const ReadResult strip = ReadIndexedPng(stripFile);
    if (!strip.ok) {
        std::cerr << strip.error << "\n";
        return 1;
    }
    for (const std::string& problem :
         {CheckPicture(picture.image, pictureFile), CheckStrip(strip.image, stripFile)}) {
        if (!problem.empty()) {
            std::cerr << problem << "\n";
            return 1;
        }
    }
    std::string failure;
    if (!morva::WriteFileSafely(
            output, IntroSource(picture.image, strip.image, pictureFile, stripFile), failure)) {
        std::cerr << "introc: " << failure << "\n";
        return 1;
    }
    return 0;
}
