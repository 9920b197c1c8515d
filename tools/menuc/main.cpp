// menuc: checks the table-of-contents source and writes it as C++ data. See format.md.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/menuc/menu_page_compiler.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: menuc MENU_PAGE.txt OUTPUT.cpp\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    morva::menuc::Problem problem;
    const auto page = morva::menuc::CompileMenuPage(text.str(), problem);
    if (!page) {
        std::fprintf(stderr, "%s\nmenuc: nothing written\n", problem.Text(argv[1]).c_str());
        return 1;
    }
    const std::string source =
        morva::menuc::MenuPageSource(*page, "assets/menu_page/menu_page.txt");
    std::ofstream out(argv[2], std::ios::binary);
    out << source;
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
