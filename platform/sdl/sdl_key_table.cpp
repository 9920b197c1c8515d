#include "platform/sdl/sdl_key_table.h"

#include <SDL_scancode.h>

namespace morva {

// SDL's scan codes are the USB HID usages of the keyboard page.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_ESCAPE == 0x29 && SDL_SCANCODE_F1 == 0x3A &&
              SDL_SCANCODE_UP == 0x52 && SDL_SCANCODE_KP_0 == 0x62 &&
              SDL_SCANCODE_NONUSBACKSLASH == 0x64);

KeyModifiers ModifiersForSdl(Uint16 modifiers) {
    KeyModifiers state;
    state.shift = (modifiers & KMOD_SHIFT) != 0;
    state.ctrl = (modifiers & KMOD_CTRL) != 0;
    state.alt = (modifiers & KMOD_ALT) != 0;
    state.capsLock = (modifiers & KMOD_CAPS) != 0;
    state.numLock = (modifiers & KMOD_NUM) != 0;
    return state;
}

} // namespace morva
