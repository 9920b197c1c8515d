#pragma once
// The window's keys as the PC keyboard has them, through the shared table of
// platform/usb_key_table.h: scan code by position, US-layout character code.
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
