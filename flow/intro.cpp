// Placeholder until the intro screen is built: the mode, one frame, a black screen.
#include "flow/intro.h"

namespace morva {

void ShowIntro(Pc& pc, IntroState&, std::span<std::uint8_t>) {
    pc.SetVideoMode(kModeLinear320);
    pc.WaitRetrace();
}

void FadeOutIntro(Pc& pc, IntroState&) { pc.WaitRetrace(); }

} // namespace morva
