// menuc: checks the table-of-contents source and writes it as C++ data. See format.md.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/files/file_access.h"

#include "tools/menuc/menu_page_compiler.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: menuc MENU_PAGE.txt OUTPUT.cpp\n", stderr);
        return 2;
    }
    const std::filesystem::path inputs[] = {argv[1]};
    if (const auto refused = morva::OutputOntoInput(argv[2], inputs)) {
        std::fprintf(stderr, "menuc: %s\n", refused->c_str());
        return 1;
    }
    // The page is a screenful of text; a megabyte is far more than any could be.
    constexpr std::size_t kMostPageBytes = 1024 * 1024;
    std::string error;
    const auto text = morva::ReadWholeFile(argv[1], kMostPageBytes, error);
    if (!text) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    morva::menuc::Problem problem;
    const auto page = morva::menuc::CompileMenuPage(*text, problem);
    if (!page) {
        std::fprintf(stderr, "%s\nmenuc: nothing written\n", problem.Text(argv[1]).c_str());
        return 1;
    }
    const std::string source =
        morva::menuc::MenuPageSource(*page, "assets/menu_page/menu_page.txt");
    if (!morva::WriteFileSafely(argv[2], source, error)) {
        std::fprintf(stderr, "menuc: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
