// pagetables: writes the page's tables of keys, event kinds and host keys as a
// JavaScript module, made from the program's own tables.
#include <cstdio>
#include <string>

#include "platform/files/file_access.h"

#include "tools/pagetables/page_tables.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: pagetables OUTPUT.js\n", stderr);
        return 2;
    }
    std::string error;
    if (!morva::WriteFileSafely(argv[1], morva::tools::PageTablesScript(), error)) {
        std::fprintf(stderr, "pagetables: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
