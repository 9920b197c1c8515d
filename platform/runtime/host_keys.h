#pragma once
// The keys that belong to the window or the page and never reach the program:
// Alt+Enter toggles full screen, Ctrl+F5 saves a shot of the display. One table for
// both hosts; the page's script learns it from the table the build makes.
#include <optional>

#include "platform/pc/key_codes.h"

namespace morva {

enum class HostKey { ToggleFullscreen, SaveShot };

struct HostKeyRow {
    int usage; // USB HID usage, keyboard page
    bool alt;  // with Alt held (either side)
    bool ctrl; // with Ctrl held (either side)
    HostKey key;
};

inline constexpr HostKeyRow kHostKeys[] = {
    {0x28, true, false, HostKey::ToggleFullscreen}, // Enter
    {0x58, true, false, HostKey::ToggleFullscreen}, // the keypad's Enter
    {0x3E, false, true, HostKey::SaveShot},         // F5
};

// The host's key that this key going down with these modifiers is, if any. Other
// modifiers held as well do not matter.
std::optional<HostKey> HostKeyFor(int usage, KeyModifiers modifiers);

} // namespace morva
