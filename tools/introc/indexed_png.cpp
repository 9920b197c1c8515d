#include "tools/introc/indexed_png.h"

namespace morva::introc {

ReadResult ReadIndexedPng(const std::string& path) {
    ReadResult result = tools::ReadIndexedPng(path);
    if (!result.ok) result.error = path + ": " + result.error;
    return result;
}

} // namespace morva::introc
