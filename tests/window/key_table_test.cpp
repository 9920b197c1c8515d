#include <gtest/gtest.h>

#include <ostream>

#include <SDL_keyboard.h>

#include <cctype>
#include <set>
#include <string>

#include "platform/key_codes.h"
#include "platform/sdl/sdl_key_table.h"

namespace morva {
namespace {

struct KeyCase {
    const char* what;
    SDL_Scancode code;
    Uint16 modifiers;
    std::uint8_t scan;
    std::uint8_t character;
};

// Names the case in test listings and failures.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.what;
}

class SdlKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeys, GiveThePcKeystroke) {
    const KeyCase& c = GetParam();
    const auto key = KeystrokeForSdlKey(c.code, c.modifiers);
    ASSERT_TRUE(key.has_value()) << c.what;
    EXPECT_EQ(key->scan, c.scan) << c.what;
    EXPECT_EQ(key->character, c.character) << c.what;
}

// The keys the program reads, and the ways Shift, the locks, Ctrl and Alt change them.
INSTANTIATE_TEST_SUITE_P(
    ProgramKeys, SdlKeys,
    ::testing::Values(
        KeyCase{"Up", SDL_SCANCODE_UP, KMOD_NONE, 0x48, 0},
        KeyCase{"Down", SDL_SCANCODE_DOWN, KMOD_NONE, 0x50, 0},
        KeyCase{"Left", SDL_SCANCODE_LEFT, KMOD_NONE, 0x4B, 0},
        KeyCase{"Right", SDL_SCANCODE_RIGHT, KMOD_NONE, 0x4D, 0},
        KeyCase{"PgUp", SDL_SCANCODE_PAGEUP, KMOD_NONE, 0x49, 0},
        KeyCase{"PgDn", SDL_SCANCODE_PAGEDOWN, KMOD_NONE, 0x51, 0},
        KeyCase{"Home", SDL_SCANCODE_HOME, KMOD_NONE, 0x47, 0},
        KeyCase{"End", SDL_SCANCODE_END, KMOD_NONE, 0x4F, 0},
        KeyCase{"gray Down with NumLock stays gray", SDL_SCANCODE_DOWN, KMOD_NUM, 0x50, 0},
        KeyCase{"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, 0x1C, 0x0D},
        KeyCase{"keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_NONE, 0x1C, 0x0D},
        KeyCase{"Esc", SDL_SCANCODE_ESCAPE, KMOD_NONE, 0x01, 0x1B},
        KeyCase{"x", SDL_SCANCODE_X, KMOD_NONE, 0x2D, 'x'},
        KeyCase{"Shift+x", SDL_SCANCODE_X, KMOD_LSHIFT, 0x2D, 'X'},
        KeyCase{"Caps Lock x", SDL_SCANCODE_X, KMOD_CAPS, 0x2D, 'X'},
        KeyCase{"Caps Lock Shift+x", SDL_SCANCODE_X, KMOD_CAPS | KMOD_RSHIFT, 0x2D, 'x'},
        KeyCase{"y", SDL_SCANCODE_Y, KMOD_NONE, 0x15, 'y'},
        KeyCase{"n", SDL_SCANCODE_N, KMOD_NONE, 0x31, 'n'},
        KeyCase{"Shift+n", SDL_SCANCODE_N, KMOD_SHIFT, 0x31, 'N'},
        KeyCase{"key left of 1", SDL_SCANCODE_GRAVE, KMOD_NONE, 0x29, '`'},
        KeyCase{"Shift, key left of 1", SDL_SCANCODE_GRAVE, KMOD_SHIFT, 0x29, '~'},
        KeyCase{"Caps Lock leaves digits", SDL_SCANCODE_1, KMOD_CAPS, 0x02, '1'},
        KeyCase{"Shift+1", SDL_SCANCODE_1, KMOD_SHIFT, 0x02, '!'},
        KeyCase{"keypad 8, NumLock on", SDL_SCANCODE_KP_8, KMOD_NUM, 0x48, '8'},
        KeyCase{"keypad 8, NumLock off", SDL_SCANCODE_KP_8, KMOD_NONE, 0x48, 0},
        KeyCase{"keypad 2, NumLock on", SDL_SCANCODE_KP_2, KMOD_NUM, 0x50, '2'},
        KeyCase{"keypad 9, NumLock on", SDL_SCANCODE_KP_9, KMOD_NUM, 0x49, '9'},
        KeyCase{"keypad 3, NumLock off", SDL_SCANCODE_KP_3, KMOD_NONE, 0x51, 0},
        KeyCase{"keypad 7, NumLock on", SDL_SCANCODE_KP_7, KMOD_NUM, 0x47, '7'},
        KeyCase{"keypad 1, NumLock off", SDL_SCANCODE_KP_1, KMOD_NONE, 0x4F, 0},
        KeyCase{"Shift+keypad 8 is the cursor key", SDL_SCANCODE_KP_8, KMOD_NUM | KMOD_SHIFT, 0x48,
                0},
        KeyCase{"F1", SDL_SCANCODE_F1, KMOD_NONE, 0x3B, 0},
        KeyCase{"Shift+F1", SDL_SCANCODE_F1, KMOD_SHIFT, 0x54, 0},
        KeyCase{"Shift+Tab", SDL_SCANCODE_TAB, KMOD_SHIFT, 0x0F, 0},
        KeyCase{"Ctrl+a", SDL_SCANCODE_A, KMOD_LCTRL, 0x1E, 0x01},
        KeyCase{"Alt+x", SDL_SCANCODE_X, KMOD_LALT, 0x2D, 0},
        KeyCase{"Ctrl+Down", SDL_SCANCODE_DOWN, KMOD_RCTRL, 0x50, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& p) {
        std::string name = p.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name + "_" + std::to_string(p.index);
    });

TEST(SdlKeys, KeysThatTypeNothingByThemselvesGiveNothing) {
    for (SDL_Scancode code : {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_LCTRL,
                              SDL_SCANCODE_RALT, SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_NUMLOCKCLEAR,
                              SDL_SCANCODE_LGUI, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_MUTE}) {
        EXPECT_FALSE(KeystrokeForSdlKey(code, KMOD_NONE).has_value()) << SDL_GetScancodeName(code);
    }
}

// Every printable character the window can type comes with the scan code that the
// shared US layout (the terminal and the script use it) gives that character.
TEST(SdlKeys, AgreeWithTheSharedLayoutOnEveryPrintableCharacter) {
    std::set<int> typed;
    for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
        const auto code = static_cast<SDL_Scancode>(i);
        const bool keypad = code >= SDL_SCANCODE_KP_DIVIDE && code <= SDL_SCANCODE_KP_PERIOD;
        if (keypad || code == SDL_SCANCODE_NONUSBACKSLASH) continue; // twins of other keys
        for (Uint16 modifiers : {Uint16{KMOD_NONE}, Uint16{KMOD_LSHIFT}}) {
            const auto key = KeystrokeForSdlKey(code, modifiers);
            if (!key || key->character <= 0x20 || key->character >= 0x7F) continue;
            const auto shared = KeystrokeForCharacter(static_cast<char>(key->character));
            ASSERT_TRUE(shared.has_value()) << SDL_GetScancodeName(code);
            EXPECT_EQ(key->scan, shared->scan) << SDL_GetScancodeName(code) << " types '"
                                               << static_cast<char>(key->character) << "'";
            typed.insert(key->character);
        }
    }
    EXPECT_EQ(typed.size(), 94u) << "every printable ASCII character can be typed";
}

} // namespace
} // namespace morva
