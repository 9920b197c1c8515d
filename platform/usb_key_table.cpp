#include "platform/usb_key_table.h"

namespace morva {

namespace {

enum class Kind {
    Letter,    // character code by Shift and Caps Lock; Ctrl gives the control code
    Printable, // character code by Shift
    Fixed,     // the same character code with and without Shift (Enter, Esc, ...)
    Gray,      // cursor and editing keys: character 0
    Keypad,    // a digit (or '.') with NumLock on and no Shift, else character 0
    Function,  // character 0; Shift gives the shifted scan code
};

struct KeyRow {
    int usage; // USB HID usage, keyboard page
    std::uint8_t scan;
    std::uint8_t plain;
    std::uint8_t shifted; // the Shift character, or the Shift scan code of a function key
    Kind kind;
};

// Set-1 make codes of the PC/AT keyboard by position. The gray keys of the
// enhanced keyboard share the codes of their keypad twins.
constexpr KeyRow kKeys[] = {
    {0x29 /* escape */, 0x01, 0x1B, 0x1B, Kind::Fixed},
    {0x1E /* 1 */, 0x02, '1', '!', Kind::Printable},
    {0x1F /* 2 */, 0x03, '2', '@', Kind::Printable},
    {0x20 /* 3 */, 0x04, '3', '#', Kind::Printable},
    {0x21 /* 4 */, 0x05, '4', '$', Kind::Printable},
    {0x22 /* 5 */, 0x06, '5', '%', Kind::Printable},
    {0x23 /* 6 */, 0x07, '6', '^', Kind::Printable},
    {0x24 /* 7 */, 0x08, '7', '&', Kind::Printable},
    {0x25 /* 8 */, 0x09, '8', '*', Kind::Printable},
    {0x26 /* 9 */, 0x0A, '9', '(', Kind::Printable},
    {0x27 /* 0 */, 0x0B, '0', ')', Kind::Printable},
    {0x2D /* minus */, 0x0C, '-', '_', Kind::Printable},
    {0x2E /* equals */, 0x0D, '=', '+', Kind::Printable},
    {0x2A /* backspace */, 0x0E, 0x08, 0x08, Kind::Fixed},
    {0x2B /* tab */, 0x0F, 0x09, 0x00, Kind::Printable},
    {0x14 /* q */, 0x10, 'q', 'Q', Kind::Letter},
    {0x1A /* w */, 0x11, 'w', 'W', Kind::Letter},
    {0x08 /* e */, 0x12, 'e', 'E', Kind::Letter},
    {0x15 /* r */, 0x13, 'r', 'R', Kind::Letter},
    {0x17 /* t */, 0x14, 't', 'T', Kind::Letter},
    {0x1C /* y */, 0x15, 'y', 'Y', Kind::Letter},
    {0x18 /* u */, 0x16, 'u', 'U', Kind::Letter},
    {0x0C /* i */, 0x17, 'i', 'I', Kind::Letter},
    {0x12 /* o */, 0x18, 'o', 'O', Kind::Letter},
    {0x13 /* p */, 0x19, 'p', 'P', Kind::Letter},
    {0x2F /* leftbracket */, 0x1A, '[', '{', Kind::Printable},
    {0x30 /* rightbracket */, 0x1B, ']', '}', Kind::Printable},
    {0x28 /* return */, 0x1C, 0x0D, 0x0D, Kind::Fixed},
    {0x04 /* a */, 0x1E, 'a', 'A', Kind::Letter},
    {0x16 /* s */, 0x1F, 's', 'S', Kind::Letter},
    {0x07 /* d */, 0x20, 'd', 'D', Kind::Letter},
    {0x09 /* f */, 0x21, 'f', 'F', Kind::Letter},
    {0x0A /* g */, 0x22, 'g', 'G', Kind::Letter},
    {0x0B /* h */, 0x23, 'h', 'H', Kind::Letter},
    {0x0D /* j */, 0x24, 'j', 'J', Kind::Letter},
    {0x0E /* k */, 0x25, 'k', 'K', Kind::Letter},
    {0x0F /* l */, 0x26, 'l', 'L', Kind::Letter},
    {0x33 /* semicolon */, 0x27, ';', ':', Kind::Printable},
    {0x34 /* apostrophe */, 0x28, '\'', '"', Kind::Printable},
    {0x35 /* grave */, 0x29, '`', '~', Kind::Printable},
    {0x31 /* backslash */, 0x2B, '\\', '|', Kind::Printable},
    {0x32 /* nonushash */, 0x2B, '\\', '|', Kind::Printable}, // the ISO key by Enter
    {0x1D /* z */, 0x2C, 'z', 'Z', Kind::Letter},
    {0x1B /* x */, 0x2D, 'x', 'X', Kind::Letter},
    {0x06 /* c */, 0x2E, 'c', 'C', Kind::Letter},
    {0x19 /* v */, 0x2F, 'v', 'V', Kind::Letter},
    {0x05 /* b */, 0x30, 'b', 'B', Kind::Letter},
    {0x11 /* n */, 0x31, 'n', 'N', Kind::Letter},
    {0x10 /* m */, 0x32, 'm', 'M', Kind::Letter},
    {0x36 /* comma */, 0x33, ',', '<', Kind::Printable},
    {0x37 /* period */, 0x34, '.', '>', Kind::Printable},
    {0x38 /* slash */, 0x35, '/', '?', Kind::Printable},
    {0x55 /* kp multiply */, 0x37, '*', '*', Kind::Fixed},
    {0x2C /* space */, 0x39, ' ', ' ', Kind::Fixed},
    {0x3A /* f1 */, 0x3B, 0, 0x54, Kind::Function},
    {0x3B /* f2 */, 0x3C, 0, 0x55, Kind::Function},
    {0x3C /* f3 */, 0x3D, 0, 0x56, Kind::Function},
    {0x3D /* f4 */, 0x3E, 0, 0x57, Kind::Function},
    {0x3E /* f5 */, 0x3F, 0, 0x58, Kind::Function},
    {0x3F /* f6 */, 0x40, 0, 0x59, Kind::Function},
    {0x40 /* f7 */, 0x41, 0, 0x5A, Kind::Function},
    {0x41 /* f8 */, 0x42, 0, 0x5B, Kind::Function},
    {0x42 /* f9 */, 0x43, 0, 0x5C, Kind::Function},
    {0x43 /* f10 */, 0x44, 0, 0x5D, Kind::Function},
    {0x44 /* f11 */, 0x85, 0, 0x87, Kind::Function},
    {0x45 /* f12 */, 0x86, 0, 0x88, Kind::Function},
    {0x5F /* kp 7 */, 0x47, '7', 0, Kind::Keypad},
    {0x60 /* kp 8 */, 0x48, '8', 0, Kind::Keypad},
    {0x61 /* kp 9 */, 0x49, '9', 0, Kind::Keypad},
    {0x56 /* kp minus */, 0x4A, '-', '-', Kind::Fixed},
    {0x5C /* kp 4 */, 0x4B, '4', 0, Kind::Keypad},
    {0x5D /* kp 5 */, 0x4C, '5', 0, Kind::Keypad},
    {0x5E /* kp 6 */, 0x4D, '6', 0, Kind::Keypad},
    {0x57 /* kp plus */, 0x4E, '+', '+', Kind::Fixed},
    {0x59 /* kp 1 */, 0x4F, '1', 0, Kind::Keypad},
    {0x5A /* kp 2 */, 0x50, '2', 0, Kind::Keypad},
    {0x5B /* kp 3 */, 0x51, '3', 0, Kind::Keypad},
    {0x62 /* kp 0 */, 0x52, '0', 0, Kind::Keypad},
    {0x63 /* kp period */, 0x53, '.', 0, Kind::Keypad},
    {0x58 /* kp enter */, 0x1C, 0x0D, 0x0D, Kind::Fixed},
    {0x54 /* kp divide */, 0x35, '/', '/', Kind::Fixed},
    {0x64 /* nonusbackslash */, 0x56, '\\', '|', Kind::Printable}, // the ISO key by Z
    {0x4A /* home */, 0x47, 0, 0, Kind::Gray},
    {0x52 /* up */, 0x48, 0, 0, Kind::Gray},
    {0x4B /* pageup */, 0x49, 0, 0, Kind::Gray},
    {0x50 /* left */, 0x4B, 0, 0, Kind::Gray},
    {0x4F /* right */, 0x4D, 0, 0, Kind::Gray},
    {0x4D /* end */, 0x4F, 0, 0, Kind::Gray},
    {0x51 /* down */, 0x50, 0, 0, Kind::Gray},
    {0x4E /* pagedown */, 0x51, 0, 0, Kind::Gray},
    {0x49 /* insert */, 0x52, 0, 0, Kind::Gray},
    {0x4C /* delete */, 0x53, 0, 0, Kind::Gray},
};

const KeyRow* FindRow(int usage) {
    for (const KeyRow& row : kKeys) {
        if (row.usage == usage) return &row;
    }
    return nullptr;
}

std::uint8_t CharacterFor(const KeyRow& row, KeyModifiers modifiers) {
    const bool shift = modifiers.shift;
    switch (row.kind) {
    case Kind::Letter: {
        if (modifiers.ctrl) return static_cast<std::uint8_t>(row.plain - 'a' + 1);
        return shift != modifiers.capsLock ? row.shifted : row.plain;
    }
    case Kind::Printable: return shift ? row.shifted : row.plain;
    case Kind::Fixed: return row.plain;
    case Kind::Keypad: return (modifiers.numLock && !shift) ? row.plain : 0;
    case Kind::Gray:
    case Kind::Function: return 0;
    }
    return 0;
}

} // namespace

std::optional<Keystroke> KeystrokeForUsbKey(int usage, KeyModifiers modifiers) {
    const KeyRow* row = FindRow(usage);
    if (!row) return std::nullopt;
    if (row->kind == Kind::Function) {
        return Keystroke{modifiers.shift ? row->shifted : row->scan, 0};
    }
    // With Alt held BIOS gives the scan code alone; Ctrl keeps only the letters'
    // control codes.
    if (modifiers.alt) return Keystroke{row->scan, 0};
    if (modifiers.ctrl && row->kind != Kind::Letter) return Keystroke{row->scan, 0};
    return Keystroke{row->scan, CharacterFor(*row, modifiers)};
}

} // namespace morva
