#pragma once
// The one object that holds the program's whole state while it runs; the routines
// of every screen share its parts.
#include <optional>

#include "articles/reader_state.h"
#include "flow/intro.h"
#include "menu/menu_state.h"
#include "platform/pc/pc.h"
#include "screen/screen_state.h"

namespace morva {

struct Magazine {
    explicit Magazine(Pc& machine) : pc(machine) {}

    Pc& pc;
    bool musicEnabled = true;
    bool musicPlaying = false;
    std::optional<MemoryBlock> articleLinesBlock;
    std::optional<MemoryBlock> rawArticleBlock;
    std::optional<MemoryBlock> introBlock;
    std::optional<FileHandle> dataFile;

    IntroState intro;
    ScreenState screen;
    MenuState menu;
    ReaderState reader;
};

// The program from its entry to its end; it leaves only through ExitProgram.
[[noreturn]] void RunMagazine(Magazine& magazine);

} // namespace morva
