#pragma once
// A keyboard's keys as the PC keyboard has them: the scan code from the key's
// position (whatever the user's layout), the character code of the US layout as BIOS
// service 00h gives it without a keyboard driver. Keys are named by their USB HID
// usage (keyboard page), which both SDL's scan codes and the browser's key codes
// stand for, so every host with a real keyboard shares this one table.
#include <optional>

#include "platform/pc.h"

namespace morva {

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool capsLock = false;
    bool numLock = false;
};

// The keystroke for a key going down with the given modifier and lock state;
// nothing for keys that type nothing by themselves (Shift, Ctrl, Alt, the locks)
// and for keys a PC keyboard does not have.
std::optional<Keystroke> KeystrokeForUsbKey(int usage, KeyModifiers modifiers);

} // namespace morva
