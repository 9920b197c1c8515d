// Fading the plane-3 text in and out: DAC entries 4..15 step one unit per frame
// from a fixed source table toward the target.
#include "screen/palette_fades.h"

#include <algorithm>
#include <span>

#include "screen/menu_palettes.h"

namespace morva {
namespace {

std::span<const std::uint8_t, kTextFadeBytes> FadedPart(const MenuPalette& palette) {
    return std::span<const std::uint8_t>(palette).last<kTextFadeBytes>();
}

// Moves every component one unit toward the target; true while any moved.
bool StepToward(std::span<std::uint8_t> work, std::span<const std::uint8_t> target) {
    bool changed = false;
    for (std::size_t i = 0; i < work.size(); ++i) {
        if (work[i] == target[i]) continue;
        work[i] = static_cast<std::uint8_t>(work[i] < target[i] ? work[i] + 1 : work[i] - 1);
        changed = true;
    }
    return changed;
}

} // namespace

void FadeTextEntries(Pc& pc, ScreenState& screen,
                     std::span<const std::uint8_t, kTextFadeBytes> source,
                     std::span<const std::uint8_t, kTextFadeBytes> target) {
    std::copy(source.begin(), source.end(), screen.fadeWorkPalette.begin());
    do {
        pc.WaitRetrace();
        pc.WriteDac(kFirstTextFadeEntry, screen.fadeWorkPalette);
    } while (StepToward(screen.fadeWorkPalette, target));
}

void FadeTextIn(Pc& pc, ScreenState& screen) {
    FadeTextEntries(pc, screen, FadedPart(kTextHiddenPalette), FadedPart(kTextShownPalette));
}

void FadeTextOut(Pc& pc, ScreenState& screen) {
    FadeTextEntries(pc, screen, FadedPart(kTextShownPalette), FadedPart(kTextHiddenPalette));
}

} // namespace morva
