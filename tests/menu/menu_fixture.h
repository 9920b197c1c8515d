#pragma once
// A menu on the emulated screen: the real page converted as start-up does, the
// adapter in text-plane state, and ways to compare the screen with a fresh drawing.
#include <array>
#include <vector>

#include "menu/menu_state.h"
#include "screen/screen_state.h"
#include "tests/support/test_machine.h"

namespace morva::testing {

using Planes = std::array<std::vector<std::uint8_t>, 4>;

struct MenuMachine {
    TestMachine m;
    ScreenState screen;
    MenuState menu;

    // The page converted and a background pattern in planes 0 and 1; nothing drawn.
    explicit MenuMachine(MenuCursor cursor = {});
    // Header and the 22 rows of the cursor's page; then with the cursor, as the
    // menu draws them.
    void DrawPage();
    void DrawFresh();
    Planes Snapshot() const;
};

// The screen a fresh drawing of this cursor state gives.
Planes FreshScreen(MenuCursor cursor);

} // namespace morva::testing
