#pragma once
// Reads an indexed (palette) PNG of 8 bits per pixel.
#include <string>

#include "tools/picturec/menu_picture.h"

namespace morva::picturec {

using ReadResult = tools::IndexedPng; // error empty when ok

// The shared reader, refusing every other bit depth and colour type after the header.
ReadResult ReadIndexedPng(const std::string& path);

} // namespace morva::picturec
