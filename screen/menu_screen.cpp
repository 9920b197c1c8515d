// Setting up the 640x480 menu screen once, after the intro: the picture is drawn
// while every DAC entry is black and shown by one palette load.
#include "screen/menu_screen.h"

#include <span>

#include "screen/menu_palettes.h"
#include "screen/menu_pictures.h"
#include "screen/text_window.h"

namespace morva {
namespace {

constexpr std::size_t kStripCount = 8;
constexpr std::size_t kStripPlaneBytes = 60 * kRowBytes;  // 4800: 60 pixel rows
constexpr std::size_t kHeaderPlaneBytes = 35 * kRowBytes; // 2800: pixel rows 0..34
constexpr std::uint8_t kBorderEntry = 4;                  // black in both palettes

} // namespace

void SetMenuMode(Pc& pc) {
    pc.SetVideoMode(kModePlanar640);
}

void BlankMenuPalette(Pc& pc) {
    pc.SetDacBlock(0, kBlackPalette);
    pc.SetPaletteRegisters(kAttributeTable);
}

void DrawMenuBackground(Pc& pc) {
    const std::span<const std::uint8_t> background(kMenuBackground);
    for (std::size_t s = 0; s < kStripCount; ++s) {
        const auto offset = static_cast<std::uint16_t>(kStripPlaneBytes * s);
        const auto strip = background.subspan(2 * kStripPlaneBytes * s, 2 * kStripPlaneBytes);
        pc.SetMapMask(PlaneMask(0));
        pc.WriteVideoBlock(offset, strip.first(kStripPlaneBytes));
        pc.SetMapMask(PlaneMask(1));
        pc.WriteVideoBlock(offset, strip.last(kStripPlaneBytes));
    }
    const std::span<const std::uint8_t> header(kHeaderArt);
    pc.SetMapMask(PlaneMask(2));
    pc.WriteVideoBlock(0, header.first(kHeaderPlaneBytes));
    pc.SetMapMask(PlaneMask(3));
    pc.WriteVideoBlock(0, header.last(kHeaderPlaneBytes));
    // The text-plane state that text drawing and line scrolling rely on.
    pc.SetMapMask(kTextPlaneMask);
    pc.SetReadMap(kTextPlane);
}

void ShowMenuPalette(Pc& pc) {
    pc.SetDacBlock(0, kTextHiddenPalette);
    pc.SetOverscan(kBorderEntry);
}

} // namespace morva
