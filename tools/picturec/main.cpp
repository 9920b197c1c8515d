// picturec: checks the menu screen's picture and writes the C++ source of its bit planes.
//   picturec PICTURE.png OUT.cpp
// On any fault it names the file and what is wrong (the pixel and its entry), and writes nothing.
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/files/file_access.h"
#include "tools/picturec/menu_picture.h"
#include "tools/picturec/png_reader.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: picturec PICTURE.png OUT.cpp\n";
        return 2;
    }
    const std::string input = argv[1];
    const std::string output = argv[2];
    const std::filesystem::path inputs[] = {input};
    if (const auto refused = morva::OutputOntoInput(output, inputs)) {
        std::cerr << "picturec: " << *refused << "\n";
        return 1;
    }
    auto read = morva::picturec::ReadIndexedPng(input);
    if (!read.error.empty()) {
        std::cerr << input << ": " << read.error << "\n";
        return 1;
    }
    std::string fault = morva::picturec::CheckMenuPicture(read.image);
    if (!fault.empty()) {
        std::cerr << input << ": " << fault << "\n";
        return 1;
    }
    std::string source =
        morva::picturec::PicturesSource(morva::picturec::SplitPlanes(read.image), input);
    std::string failure;
    if (!morva::WriteFileSafely(output, source, failure)) {
        std::cerr << "picturec: " << failure << "\n";
        return 1;
    }
    return 0;
}
