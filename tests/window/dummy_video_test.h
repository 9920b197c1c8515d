#pragma once
// A test suite that runs SDL's video on its dummy driver: windows, renderers and
// events without a display, started once for the suite.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

namespace morva {

class DummyVideoTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }
};

} // namespace morva
