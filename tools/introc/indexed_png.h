#pragma once
// Reading the intro's indexed PNGs: the shared reader, each refusal naming the file.
#include <string>

#include "tools/common/indexed_png.h"

namespace morva::introc {

using tools::IndexedImage;
using ReadResult = tools::IndexedPng;

// Any bit depth of the indexed colour type is accepted; every other colour type is
// refused. The error reads "FILE: what is wrong".
ReadResult ReadIndexedPng(const std::string& path);

} // namespace morva::introc
