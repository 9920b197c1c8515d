// The window's keys: SDL's modifier state as the keyboard table takes it (the
// table itself is checked with the platform's tests).
#include <gtest/gtest.h>

#include "platform/sdl/sdl_key_table.h"

namespace morva {
namespace {

TEST(SdlKeys, ModifiersAndLocksOfEitherSideAreTheTablesModifiers) {
    struct Case {
        Uint16 sdl;
        KeyModifiers expected;
    };
    const Case cases[] = {
        {KMOD_NONE, {}},
        {KMOD_LSHIFT, {true, false, false, false, false}},
        {KMOD_RSHIFT, {true, false, false, false, false}},
        {KMOD_RCTRL, {false, true, false, false, false}},
        {KMOD_LALT, {false, false, true, false, false}},
        {KMOD_CAPS, {false, false, false, true, false}},
        {KMOD_NUM | KMOD_LSHIFT, {true, false, false, false, true}},
        {KMOD_LGUI | KMOD_MODE, {}},
    };
    for (const Case& c : cases) {
        const KeyModifiers got = ModifiersForSdl(c.sdl);
        EXPECT_EQ(got.shift, c.expected.shift) << c.sdl;
        EXPECT_EQ(got.ctrl, c.expected.ctrl) << c.sdl;
        EXPECT_EQ(got.alt, c.expected.alt) << c.sdl;
        EXPECT_EQ(got.capsLock, c.expected.capsLock) << c.sdl;
        EXPECT_EQ(got.numLock, c.expected.numLock) << c.sdl;
    }
}

} // namespace
} // namespace morva
