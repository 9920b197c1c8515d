// Placeholder until the menu is built: reads keys until X.
#include "menu/menu_loop.h"

namespace morva {

void RunMenu(Pc& pc, ScreenState&, MenuState&, const std::function<void()>&) {
    while (pc.ReadKey().scan != 0x2D) {
    }
}

} // namespace morva
