#include "platform/sdl/sdl_key_table.h"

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
    SDL_Scancode code;
    std::uint8_t scan;
    std::uint8_t plain;
    std::uint8_t shifted; // the Shift character, or the Shift scan code of a function key
    Kind kind;
};

// Set-1 make codes of the PC/AT keyboard by position. The gray keys of the
// enhanced keyboard share the codes of their keypad twins.
constexpr KeyRow kKeys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, 0x1B, 0x1B, Kind::Fixed},
    {SDL_SCANCODE_1, 0x02, '1', '!', Kind::Printable},
    {SDL_SCANCODE_2, 0x03, '2', '@', Kind::Printable},
    {SDL_SCANCODE_3, 0x04, '3', '#', Kind::Printable},
    {SDL_SCANCODE_4, 0x05, '4', '$', Kind::Printable},
    {SDL_SCANCODE_5, 0x06, '5', '%', Kind::Printable},
    {SDL_SCANCODE_6, 0x07, '6', '^', Kind::Printable},
    {SDL_SCANCODE_7, 0x08, '7', '&', Kind::Printable},
    {SDL_SCANCODE_8, 0x09, '8', '*', Kind::Printable},
    {SDL_SCANCODE_9, 0x0A, '9', '(', Kind::Printable},
    {SDL_SCANCODE_0, 0x0B, '0', ')', Kind::Printable},
    {SDL_SCANCODE_MINUS, 0x0C, '-', '_', Kind::Printable},
    {SDL_SCANCODE_EQUALS, 0x0D, '=', '+', Kind::Printable},
    {SDL_SCANCODE_BACKSPACE, 0x0E, 0x08, 0x08, Kind::Fixed},
    {SDL_SCANCODE_TAB, 0x0F, 0x09, 0x00, Kind::Printable},
    {SDL_SCANCODE_Q, 0x10, 'q', 'Q', Kind::Letter},
    {SDL_SCANCODE_W, 0x11, 'w', 'W', Kind::Letter},
    {SDL_SCANCODE_E, 0x12, 'e', 'E', Kind::Letter},
    {SDL_SCANCODE_R, 0x13, 'r', 'R', Kind::Letter},
    {SDL_SCANCODE_T, 0x14, 't', 'T', Kind::Letter},
    {SDL_SCANCODE_Y, 0x15, 'y', 'Y', Kind::Letter},
    {SDL_SCANCODE_U, 0x16, 'u', 'U', Kind::Letter},
    {SDL_SCANCODE_I, 0x17, 'i', 'I', Kind::Letter},
    {SDL_SCANCODE_O, 0x18, 'o', 'O', Kind::Letter},
    {SDL_SCANCODE_P, 0x19, 'p', 'P', Kind::Letter},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, '[', '{', Kind::Printable},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, ']', '}', Kind::Printable},
    {SDL_SCANCODE_RETURN, 0x1C, 0x0D, 0x0D, Kind::Fixed},
    {SDL_SCANCODE_A, 0x1E, 'a', 'A', Kind::Letter},
    {SDL_SCANCODE_S, 0x1F, 's', 'S', Kind::Letter},
    {SDL_SCANCODE_D, 0x20, 'd', 'D', Kind::Letter},
    {SDL_SCANCODE_F, 0x21, 'f', 'F', Kind::Letter},
    {SDL_SCANCODE_G, 0x22, 'g', 'G', Kind::Letter},
    {SDL_SCANCODE_H, 0x23, 'h', 'H', Kind::Letter},
    {SDL_SCANCODE_J, 0x24, 'j', 'J', Kind::Letter},
    {SDL_SCANCODE_K, 0x25, 'k', 'K', Kind::Letter},
    {SDL_SCANCODE_L, 0x26, 'l', 'L', Kind::Letter},
    {SDL_SCANCODE_SEMICOLON, 0x27, ';', ':', Kind::Printable},
    {SDL_SCANCODE_APOSTROPHE, 0x28, '\'', '"', Kind::Printable},
    {SDL_SCANCODE_GRAVE, 0x29, '`', '~', Kind::Printable},
    {SDL_SCANCODE_BACKSLASH, 0x2B, '\\', '|', Kind::Printable},
    {SDL_SCANCODE_NONUSHASH, 0x2B, '\\', '|', Kind::Printable}, // the ISO key by Enter
    {SDL_SCANCODE_Z, 0x2C, 'z', 'Z', Kind::Letter},
    {SDL_SCANCODE_X, 0x2D, 'x', 'X', Kind::Letter},
    {SDL_SCANCODE_C, 0x2E, 'c', 'C', Kind::Letter},
    {SDL_SCANCODE_V, 0x2F, 'v', 'V', Kind::Letter},
    {SDL_SCANCODE_B, 0x30, 'b', 'B', Kind::Letter},
    {SDL_SCANCODE_N, 0x31, 'n', 'N', Kind::Letter},
    {SDL_SCANCODE_M, 0x32, 'm', 'M', Kind::Letter},
    {SDL_SCANCODE_COMMA, 0x33, ',', '<', Kind::Printable},
    {SDL_SCANCODE_PERIOD, 0x34, '.', '>', Kind::Printable},
    {SDL_SCANCODE_SLASH, 0x35, '/', '?', Kind::Printable},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, '*', '*', Kind::Fixed},
    {SDL_SCANCODE_SPACE, 0x39, ' ', ' ', Kind::Fixed},
    {SDL_SCANCODE_F1, 0x3B, 0, 0x54, Kind::Function},
    {SDL_SCANCODE_F2, 0x3C, 0, 0x55, Kind::Function},
    {SDL_SCANCODE_F3, 0x3D, 0, 0x56, Kind::Function},
    {SDL_SCANCODE_F4, 0x3E, 0, 0x57, Kind::Function},
    {SDL_SCANCODE_F5, 0x3F, 0, 0x58, Kind::Function},
    {SDL_SCANCODE_F6, 0x40, 0, 0x59, Kind::Function},
    {SDL_SCANCODE_F7, 0x41, 0, 0x5A, Kind::Function},
    {SDL_SCANCODE_F8, 0x42, 0, 0x5B, Kind::Function},
    {SDL_SCANCODE_F9, 0x43, 0, 0x5C, Kind::Function},
    {SDL_SCANCODE_F10, 0x44, 0, 0x5D, Kind::Function},
    {SDL_SCANCODE_F11, 0x85, 0, 0x87, Kind::Function},
    {SDL_SCANCODE_F12, 0x86, 0, 0x88, Kind::Function},
    {SDL_SCANCODE_KP_7, 0x47, '7', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_8, 0x48, '8', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_9, 0x49, '9', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_MINUS, 0x4A, '-', '-', Kind::Fixed},
    {SDL_SCANCODE_KP_4, 0x4B, '4', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_5, 0x4C, '5', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_6, 0x4D, '6', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_PLUS, 0x4E, '+', '+', Kind::Fixed},
    {SDL_SCANCODE_KP_1, 0x4F, '1', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_2, 0x50, '2', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_3, 0x51, '3', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_0, 0x52, '0', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_PERIOD, 0x53, '.', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_ENTER, 0x1C, 0x0D, 0x0D, Kind::Fixed},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, '/', '/', Kind::Fixed},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, '\\', '|', Kind::Printable}, // the ISO key by Z
    {SDL_SCANCODE_HOME, 0x47, 0, 0, Kind::Gray},
    {SDL_SCANCODE_UP, 0x48, 0, 0, Kind::Gray},
    {SDL_SCANCODE_PAGEUP, 0x49, 0, 0, Kind::Gray},
    {SDL_SCANCODE_LEFT, 0x4B, 0, 0, Kind::Gray},
    {SDL_SCANCODE_RIGHT, 0x4D, 0, 0, Kind::Gray},
    {SDL_SCANCODE_END, 0x4F, 0, 0, Kind::Gray},
    {SDL_SCANCODE_DOWN, 0x50, 0, 0, Kind::Gray},
    {SDL_SCANCODE_PAGEDOWN, 0x51, 0, 0, Kind::Gray},
    {SDL_SCANCODE_INSERT, 0x52, 0, 0, Kind::Gray},
    {SDL_SCANCODE_DELETE, 0x53, 0, 0, Kind::Gray},
};

const KeyRow* FindRow(SDL_Scancode code) {
    for (const KeyRow& row : kKeys) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

std::uint8_t CharacterFor(const KeyRow& row, bool shift, Uint16 modifiers) {
    switch (row.kind) {
    case Kind::Letter: {
        if (modifiers & KMOD_CTRL) return static_cast<std::uint8_t>(row.plain - 'a' + 1);
        const bool caps = (modifiers & KMOD_CAPS) != 0;
        return shift != caps ? row.shifted : row.plain;
    }
    case Kind::Printable: return shift ? row.shifted : row.plain;
    case Kind::Fixed: return row.plain;
    case Kind::Keypad: return ((modifiers & KMOD_NUM) != 0 && !shift) ? row.plain : 0;
    case Kind::Gray:
    case Kind::Function: return 0;
    }
    return 0;
}

} // namespace

std::optional<Keystroke> KeystrokeForSdlKey(SDL_Scancode code, Uint16 modifiers) {
    const KeyRow* row = FindRow(code);
    if (!row) return std::nullopt;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    if (row->kind == Kind::Function) return Keystroke{shift ? row->shifted : row->scan, 0};
    // With Alt held BIOS gives the scan code alone; Ctrl keeps only the letters'
    // control codes.
    if (modifiers & KMOD_ALT) return Keystroke{row->scan, 0};
    if ((modifiers & KMOD_CTRL) && row->kind != Kind::Letter) return Keystroke{row->scan, 0};
    return Keystroke{row->scan, CharacterFor(*row, shift, modifiers)};
}

} // namespace morva
