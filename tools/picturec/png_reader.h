#pragma once
// Reads an indexed (palette) PNG of 8 bits per pixel.
#include <string>

#include "tools/picturec/menu_picture.h"

namespace morva::picturec {

struct ReadResult {
    IndexedImage image;
    std::string error; // what is wrong, when not empty
};

ReadResult ReadIndexedPng(const std::string& path);

} // namespace morva::picturec
