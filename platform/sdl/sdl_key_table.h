#pragma once
// The window's keys as the PC keyboard has them: the scan code from the key's
// position (whatever the user's layout), the character code of the US layout as BIOS
// service 00h gives it without a keyboard driver.
#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <optional>

#include "platform/pc.h"

namespace morva {

// The keystroke for a key going down with the given modifier and lock state;
// nothing for keys that type nothing by themselves (Shift, Ctrl, Alt, the locks)
// and for keys a PC keyboard does not have.
std::optional<Keystroke> KeystrokeForSdlKey(SDL_Scancode code, Uint16 modifiers);

} // namespace morva
