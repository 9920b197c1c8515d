#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <chrono>
#include <set>
#include <string>

#include "platform/pc/key_codes.h"
#include "platform/pc/keyboard_buffer.h"
#include "platform/runtime/typematic.h"

namespace morva {
namespace {

// The sixteenth push returns false and must leave the stored keys alone: scans 0 to 14 come back
// in order and 99 never appears.
TEST(KeyboardBuffer, HoldsFifteenKeysAndDropsFurtherOnes) {
    KeyboardBuffer buffer;
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(buffer.Push({static_cast<std::uint8_t>(i), 0}));
    EXPECT_FALSE(buffer.Push({99, 0}));
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(buffer.Pop()->scan, i);
    EXPECT_FALSE(buffer.Pop().has_value());
    // A refusal is not lasting; reading the buffer empty makes it accept keys again.
    EXPECT_TRUE(buffer.Push({7, 0})) << "room again once read";
}

struct NamedCase {
    // Both the name looked up and, cleaned of punctuation, the name of the test.
    const char* name;
    std::uint8_t scan;
    std::uint8_t character;
};

// Names the case in test listings and failures.
void PrintTo(const NamedCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyNames : public ::testing::TestWithParam<NamedCase> {};

TEST_P(KeyNames, GiveBiosScanAndCharacterCodes) {
    const NamedCase& c = GetParam();
    const auto key = KeystrokeForName(c.name);
    // ASSERT ends the test here, before the empty optional would be dereferenced below.
    ASSERT_TRUE(key.has_value()) << c.name;
    EXPECT_EQ(key->scan, c.scan) << c.name;
    EXPECT_EQ(key->character, c.character) << c.name;
}

// Keys that type no character have character 0, so the scan code alone tells them apart. A keypad
// digit shares its scan code with a cursor key: KP8 is 0x48 with '8', Up is 0x48 with 0, and
// Shift+KP8 turns back into the latter. A name such as 0x2d gives a bare scan code with character
// 0.
INSTANTIATE_TEST_SUITE_P(
    ProgramKeys, KeyNames,
    ::testing::Values(
        NamedCase{"Up", 0x48, 0}, NamedCase{"Down", 0x50, 0}, NamedCase{"Left", 0x4B, 0},
        NamedCase{"Right", 0x4D, 0}, NamedCase{"Enter", 0x1C, 0x0D}, NamedCase{"Esc", 0x01, 0x1B},
        NamedCase{"Shift+Esc", 0x01, 0x1B}, NamedCase{"Grave", 0x29, '`'},
        NamedCase{"PgUp", 0x49, 0}, NamedCase{"PgDn", 0x51, 0}, NamedCase{"Home", 0x47, 0},
        NamedCase{"End", 0x4F, 0}, NamedCase{"x", 0x2D, 'x'}, NamedCase{"Shift+x", 0x2D, 'X'},
        NamedCase{"y", 0x15, 'y'}, NamedCase{"Shift+y", 0x15, 'Y'}, NamedCase{"n", 0x31, 'n'},
        NamedCase{"Shift+n", 0x31, 'N'}, NamedCase{"KP8", 0x48, '8'}, NamedCase{"KP2", 0x50, '2'},
        NamedCase{"KP9", 0x49, '9'}, NamedCase{"KP3", 0x51, '3'}, NamedCase{"KP7", 0x47, '7'},
        NamedCase{"KP1", 0x4F, '1'}, NamedCase{"1", 0x02, '1'}, NamedCase{"Shift+1", 0x02, '!'},
        NamedCase{"F1", 0x3B, 0}, NamedCase{"Shift+F1", 0x54, 0}, NamedCase{"Shift+Tab", 0x0F, 0},
        NamedCase{"KP0", 0x52, '0'}, NamedCase{"Shift+KP8", 0x48, 0}, NamedCase{"Delete", 0x53, 0},
        NamedCase{"0x2d", 0x2D, 0}),
    [](const ::testing::TestParamInfo<NamedCase>& p) {
        std::string name = p.param.name;
        // GoogleTest allows only letters, digits and underscores in these names, so Shift+x is
        // listed as Shift_x. No index is added, so names in the list must still differ after this.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// A prefix without a key, a keypad prefix without a digit and a hex code without two valid digits
// are all refused. So is the capital A, since a shifted letter is written as Shift+x. The
// instantiation prefix ProgramKeys/ keeps the parameterised suite of the same name apart from this
// one.
TEST(KeyNames, UnknownNamesAreRefused) {
    for (const char* name : {"", "Shift+", "Foo", "KP", "0x1", "0xZZ", "ab", "-", "A"}) {
        EXPECT_FALSE(KeystrokeForName(name).has_value()) << name;
    }
}

TEST(KeyCharacters, TypeAsOnAUsKeyboard) {
    EXPECT_EQ(KeystrokeForCharacter('Y'), (Keystroke{0x15, 'Y'}));
    EXPECT_EQ(KeystrokeForCharacter('~'), (Keystroke{0x29, '~'}));
    EXPECT_EQ(KeystrokeForCharacter(' '), (Keystroke{0x39, ' '}));
    // A newline becomes the Enter key, whose character is carriage return, 0x0D, not 0x0A.
    EXPECT_EQ(KeystrokeForCharacter('\n'), (Keystroke{0x1C, 0x0D}));
    EXPECT_EQ(KeystrokeForCharacter('*'), (Keystroke{0x09, '*'})) << "Shift+8, not the keypad's";
    EXPECT_EQ(KeystrokeForCharacter('\t'), (Keystroke{0x0F, 0x09}));
    // DEL, 0x7F, is taken as Backspace and so yields character 0x08.
    EXPECT_EQ(KeystrokeForCharacter(0x7F), (Keystroke{0x0E, 0x08}));
    EXPECT_FALSE(KeystrokeForCharacter('\x01').has_value());
    EXPECT_FALSE(KeystrokeForCharacter('\x80').has_value());
}

// One USB key press and the PC keystroke it must give. The two numberings are unrelated: Up is
// usage 0x52 but scan code 0x48.
struct UsbCase {
    const char* what;
    int usage;
    KeyModifiers modifiers;
    std::uint8_t scan;
    std::uint8_t character;
};

// GoogleTest finds this through the argument's namespace and prints the description instead of the
// raw bytes.
void PrintTo(const UsbCase& c, std::ostream* os) {
    *os << c.what;
}

// The flags are passed on by position and all are bool, so a changed order would still compile but
// give the wrong modifiers.
KeyModifiers Modifiers(bool shift, bool ctrl, bool alt, bool capsLock, bool numLock) {
    return KeyModifiers{shift, ctrl, alt, capsLock, numLock};
}

const KeyModifiers kShift = Modifiers(true, false, false, false, false);
const KeyModifiers kCtrl = Modifiers(false, true, false, false, false);
const KeyModifiers kAlt = Modifiers(false, false, true, false, false);
const KeyModifiers kCaps = Modifiers(false, false, false, true, false);
const KeyModifiers kCapsShift = Modifiers(true, false, false, true, false);
const KeyModifiers kNum = Modifiers(false, false, false, false, true);
const KeyModifiers kNumShift = Modifiers(true, false, false, false, true);

class UsbKeys : public ::testing::TestWithParam<UsbCase> {};

TEST_P(UsbKeys, GiveThePcKeystroke) {
    const UsbCase& c = GetParam();
    const auto key = KeystrokeForUsbKey(c.usage, c.modifiers);
    ASSERT_TRUE(key.has_value()) << c.what;
    EXPECT_EQ(key->scan, c.scan) << c.what;
    EXPECT_EQ(key->character, c.character) << c.what;
}

// The keys the program reads, and the ways Shift, the locks, Ctrl and Alt change them.
INSTANTIATE_TEST_SUITE_P(
    ProgramKeys, UsbKeys,
    ::testing::Values(
        UsbCase{"Up", 0x52 /* up */, {}, 0x48, 0}, UsbCase{"Down", 0x51 /* down */, {}, 0x50, 0},
        UsbCase{"Left", 0x50 /* left */, {}, 0x4B, 0},
        UsbCase{"Right", 0x4F /* right */, {}, 0x4D, 0},
        UsbCase{"PgUp", 0x4B /* pageup */, {}, 0x49, 0},
        UsbCase{"PgDn", 0x4E /* pagedown */, {}, 0x51, 0},
        UsbCase{"Home", 0x4A /* home */, {}, 0x47, 0}, UsbCase{"End", 0x4D /* end */, {}, 0x4F, 0},
        UsbCase{"gray Down with NumLock stays gray", 0x51 /* down */, kNum, 0x50, 0},
        UsbCase{"Enter", 0x28 /* return */, {}, 0x1C, 0x0D},
        UsbCase{"keypad Enter", 0x58 /* kp_enter */, {}, 0x1C, 0x0D},
        UsbCase{"Esc", 0x29 /* escape */, {}, 0x01, 0x1B},
        UsbCase{"x", 0x1B /* x */, {}, 0x2D, 'x'},
        UsbCase{"Shift+x", 0x1B /* x */, kShift, 0x2D, 'X'},
        UsbCase{"Caps Lock x", 0x1B /* x */, kCaps, 0x2D, 'X'},
        UsbCase{"Caps Lock Shift+x", 0x1B /* x */, kCapsShift, 0x2D, 'x'},
        UsbCase{"y", 0x1C /* y */, {}, 0x15, 'y'}, UsbCase{"n", 0x11 /* n */, {}, 0x31, 'n'},
        UsbCase{"Shift+n", 0x11 /* n */, kShift, 0x31, 'N'},
        UsbCase{"key left of 1", 0x35 /* grave */, {}, 0x29, '`'},
        UsbCase{"Shift, key left of 1", 0x35 /* grave */, kShift, 0x29, '~'},
        UsbCase{"Caps Lock leaves digits", 0x1E /* 1 */, kCaps, 0x02, '1'},
        UsbCase{"Shift+1", 0x1E /* 1 */, kShift, 0x02, '!'},
        UsbCase{"keypad 8, NumLock on", 0x60 /* kp_8 */, kNum, 0x48, '8'},
        UsbCase{"keypad 8, NumLock off", 0x60 /* kp_8 */, {}, 0x48, 0},
        UsbCase{"keypad 2, NumLock on", 0x5A /* kp_2 */, kNum, 0x50, '2'},
        UsbCase{"keypad 9, NumLock on", 0x61 /* kp_9 */, kNum, 0x49, '9'},
        UsbCase{"keypad 3, NumLock off", 0x5B /* kp_3 */, {}, 0x51, 0},
        UsbCase{"keypad 7, NumLock on", 0x5F /* kp_7 */, kNum, 0x47, '7'},
        UsbCase{"keypad 1, NumLock off", 0x59 /* kp_1 */, {}, 0x4F, 0},
        UsbCase{"Shift+keypad 8 is the cursor key", 0x60 /* kp_8 */, kNumShift, 0x48, 0},
        UsbCase{"F1", 0x3A /* f1 */, {}, 0x3B, 0},
        UsbCase{"Shift+F1", 0x3A /* f1 */, kShift, 0x54, 0},
        UsbCase{"Shift+Tab", 0x2B /* tab */, kShift, 0x0F, 0},
        UsbCase{"Ctrl+a", 0x04 /* a */, kCtrl, 0x1E, 0x01},
        UsbCase{"Alt+x", 0x1B /* x */, kAlt, 0x2D, 0},
        UsbCase{"Ctrl+Down", 0x51 /* down */, kCtrl, 0x50, 0}),
    [](const ::testing::TestParamInfo<UsbCase>& p) {
        std::string name = p.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        // The index keeps names unique even if two descriptions become equal once their
        // punctuation is replaced; "keypad Enter" is listed as keypad_Enter_10.
        return name + "_" + std::to_string(p.index);
    });

TEST(UsbKeys, KeysThatTypeNothingByThemselvesGiveNothing) {
    // Shift, Ctrl, Alt, the locks, the logo key, no key, a media key.
    for (const int usage : {0xE1, 0xE5, 0xE0, 0xE6, 0x39, 0x53, 0xE3, 0x00, 0x7F}) {
        // The answer must be empty, not a keystroke of zeros, so that a caller can tell that there
        // is nothing to store.
        EXPECT_FALSE(KeystrokeForUsbKey(usage, {}).has_value()) << usage;
    }
}

// The table agrees with itself: each key the script names gives what the key types,
// and every printable character a key types comes back, typed as a character, with
// that key's scan code (the keypad's and the ISO keys' twins aside).
TEST(KeyTable, NamesCharactersAndUsagesAgree) {
    std::set<int> typed;
    for (const KeyRow& row : kKeyTable) {
        if (!row.name.empty()) {
            // NumLock is on because a keypad name means the digit: KP8 is '8', which usage 0x60
            // gives only with that lock.
            EXPECT_EQ(KeystrokeForName(row.name), KeystrokeForUsbKey(row.usage, kNum)) << row.name;
        }
        if (row.kind != KeyKind::Letter && row.kind != KeyKind::Printable) continue;
        // Each key is tried plain and shifted, as it can type two characters, such as 1 and !.
        for (const KeyModifiers modifiers : {KeyModifiers{}, kShift}) {
            const auto key = KeystrokeForUsbKey(row.usage, modifiers);
            // Leaves 0x21 to 0x7E; space, control characters and DEL are not compared or counted.
            if (!key || key->character <= 0x20 || key->character >= 0x7F) continue;
            const auto shared = KeystrokeForCharacter(static_cast<char>(key->character));
            ASSERT_TRUE(shared.has_value()) << row.usage;
            // A character lookup can return only one key, so the ISO keys may get their twin's
            // scan code back. They skip this check but still count as typed.
            if (row.usage != 0x32 && row.usage != 0x64) {
                EXPECT_EQ(key->scan, shared->scan)
                    << "'" << static_cast<char>(key->character) << "'";
            }
            typed.insert(key->character);
        }
    }
    // 0x7E - 0x21 + 1 = 94; the set counts a character once however many keys type it.
    EXPECT_EQ(typed.size(), 94u) << "every printable ASCII character can be typed";
}

TEST(Typematic, RepeatsAfter250msAt18Point5PerSecond) {
    using namespace std::chrono;
    Typematic typematic;
    // Delay code 0 stands for 250 ms and rate code 5 for 18.5 repeats a second.
    typematic.SetCodes(0, 5);
    EXPECT_EQ(duration_cast<milliseconds>(typematic.Delay()).count(), 250);
    EXPECT_NEAR(duration<double>(typematic.Interval()).count(), 1.0 / 18.5, 1e-6);

    const auto t0 = Typematic::Clock::time_point{} + seconds(100);
    const Keystroke down{0x50, 0};
    // The number 81 identifies the held key, and the release below must give the same one.
    typematic.Press(down, 81, t0);
    EXPECT_FALSE(typematic.TakeDue(t0 + milliseconds(249)).has_value());
    // A repeat is due at the exact instant, not after it, and taking it uses it up: the same time
    // asked again gives nothing.
    EXPECT_EQ(typematic.TakeDue(t0 + milliseconds(250)), down);
    EXPECT_FALSE(typematic.TakeDue(t0 + milliseconds(250)).has_value());

    // Over one second after the first repeat, 18 more repeats fall due (18.5/s).
    int repeats = 0;
    // Each call hands out at most one repeat, so a backlog is drained by asking again with the
    // same time. At about 54.05 ms apart the 18th falls 973 ms after the first repeat and the 19th
    // at 1027 ms, past the second.
    while (typematic.TakeDue(t0 + milliseconds(1250)))
        ++repeats;
    EXPECT_EQ(repeats, 18);

    typematic.Release(81);
    EXPECT_FALSE(typematic.NextDue().has_value());
}

TEST(Typematic, ReleasingAnotherKeyKeepsTheHeldOneRepeating) {
    Typematic typematic;
    const auto t0 = Typematic::Clock::time_point{};
    typematic.Press({0x48, 0}, 1, t0);
    // Key 1 is the one held, so letting go of key 2 must not stop it; ReleaseAll needs no number
    // and stops it.
    typematic.Release(2);
    EXPECT_TRUE(typematic.NextDue().has_value());
    typematic.ReleaseAll();
    EXPECT_FALSE(typematic.NextDue().has_value());
}

} // namespace
} // namespace morva
