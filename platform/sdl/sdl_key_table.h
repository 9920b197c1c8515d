#pragma once
// The window's keys: SDL's scan codes are the USB usages the keyboard table
// (platform/pc/key_codes.h) is written in; only the modifier state needs translating.
#include <SDL_keycode.h>

#include "platform/pc/key_codes.h"

namespace morva {

// SDL's modifier and lock state as the keyboard table takes it.
KeyModifiers ModifiersForSdl(Uint16 modifiers);

} // namespace morva
