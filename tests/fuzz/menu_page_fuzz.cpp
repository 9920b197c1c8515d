// menuc's menu page parser over arbitrary text; a page it takes is written as C++.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/menuc/menu_page_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    morva::menuc::Problem problem;
    const auto page = morva::menuc::CompileMenuPage(
        std::string_view(reinterpret_cast<const char*>(data), size), problem);
    if (page)
        (void)morva::menuc::MenuPageSource(*page, "fuzz.txt");
    else
        (void)problem.Text("fuzz.txt");
    return 0;
}
