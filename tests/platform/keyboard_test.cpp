#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <chrono>
#include <string>

#include "platform/key_codes.h"
#include "platform/keyboard_buffer.h"
#include "platform/typematic.h"

namespace morva {
namespace {

TEST(KeyboardBuffer, HoldsFifteenKeysAndDropsFurtherOnes) {
    KeyboardBuffer buffer;
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(buffer.Push({static_cast<std::uint8_t>(i), 0}));
    EXPECT_FALSE(buffer.Push({99, 0}));
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(buffer.Pop()->scan, i);
    EXPECT_FALSE(buffer.Pop().has_value());
    EXPECT_TRUE(buffer.Push({7, 0})) << "room again once read";
}

struct NamedCase {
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
    ASSERT_TRUE(key.has_value()) << c.name;
    EXPECT_EQ(key->scan, c.scan) << c.name;
    EXPECT_EQ(key->character, c.character) << c.name;
}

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
        NamedCase{"F1", 0x3B, 0}, NamedCase{"0x2d", 0x2D, 0}),
    [](const ::testing::TestParamInfo<NamedCase>& p) {
        std::string name = p.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(KeyNames, UnknownNamesAreRefused) {
    for (const char* name : {"", "Shift+", "Foo", "KP", "0x1", "0xZZ", "ab"}) {
        EXPECT_FALSE(KeystrokeForName(name).has_value()) << name;
    }
}

TEST(KeyCharacters, TypeAsOnAUsKeyboard) {
    EXPECT_EQ(KeystrokeForCharacter('Y'), (Keystroke{0x15, 'Y'}));
    EXPECT_EQ(KeystrokeForCharacter('~'), (Keystroke{0x29, '~'}));
    EXPECT_EQ(KeystrokeForCharacter(' '), (Keystroke{0x39, ' '}));
    EXPECT_EQ(KeystrokeForCharacter('\n'), (Keystroke{0x1C, 0x0D}));
    EXPECT_FALSE(KeystrokeForCharacter('\x01').has_value());
}

TEST(Typematic, RepeatsAfter250msAt18Point5PerSecond) {
    using namespace std::chrono;
    Typematic typematic;
    typematic.SetCodes(0, 5);
    EXPECT_EQ(duration_cast<milliseconds>(typematic.Delay()).count(), 250);
    EXPECT_NEAR(duration<double>(typematic.Interval()).count(), 1.0 / 18.5, 1e-6);

    const auto t0 = Typematic::Clock::time_point{} + seconds(100);
    const Keystroke down{0x50, 0};
    typematic.Press(down, 81, t0);
    EXPECT_FALSE(typematic.TakeDue(t0 + milliseconds(249)).has_value());
    EXPECT_EQ(typematic.TakeDue(t0 + milliseconds(250)), down);
    EXPECT_FALSE(typematic.TakeDue(t0 + milliseconds(250)).has_value());

    // Over one second after the first repeat, 18 more repeats fall due (18.5/s).
    int repeats = 0;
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
    typematic.Release(2);
    EXPECT_TRUE(typematic.NextDue().has_value());
    typematic.ReleaseAll();
    EXPECT_FALSE(typematic.NextDue().has_value());
}

} // namespace
} // namespace morva
