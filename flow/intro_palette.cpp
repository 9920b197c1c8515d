// The intro palette and the title gradient.
#include "flow/intro_assets.h"

namespace morva {

namespace {

// The seven shades of every title letter, brightest first.
constexpr std::uint8_t kTitleShadeColours[kTitleShades][3] = {
    {0, 63, 63}, {0, 57, 57}, {0, 50, 49}, {0, 43, 43}, {0, 38, 37}, {0, 32, 31}, {0, 26, 25}};

// Entries 0..21: the colours the picture is drawn in.
constexpr std::uint8_t kPictureColours[22][3] = {
    {0, 0, 0}, // 0: black
    {63, 63, 63}, {57, 57, 57}, {50, 50, 50}, {43, 43, 43}, {38, 38, 38},
    {32, 32, 32}, {26, 26, 26}, {20, 20, 20}, {14, 14, 14}, // 1..9: greys
    {63, 28, 28},                                           // 10: pink
    {63, 0, 0},   {50, 0, 0},   {38, 0, 0},                 // 11..13: reds
    {0, 63, 0},   {0, 55, 0},   {0, 50, 0},   {0, 43, 0},   // 14..17: greens
    {0, 38, 63},  {0, 34, 58},  {0, 28, 54},  {0, 22, 50}}; // 18..21: blues

constexpr int kFirstSpareEntry = 78;

constexpr std::array<std::uint8_t, 768> MakeIntroPalette() {
    std::array<std::uint8_t, 768> palette{};
    for (int e = 0; e < 22; ++e)
        for (int c = 0; c < 3; ++c)
            palette[3 * e + c] = kPictureColours[e][c];
    // Entries 22..77 stay black: the sweep brings the title's colours in.
    // Entries 78..255 no intro pixel uses; they hold a dim violet-to-amber ramp.
    for (int e = kFirstSpareEntry; e < 256; ++e) {
        const int t = e - kFirstSpareEntry; // 0..177
        palette[3 * e + 0] = static_cast<std::uint8_t>(16 + t * 40 / 177);
        palette[3 * e + 1] = static_cast<std::uint8_t>(8 + t * 24 / 177);
        palette[3 * e + 2] = static_cast<std::uint8_t>(40 - t * 32 / 177);
    }
    return palette;
}

constexpr std::array<std::uint8_t, kTitleGradientBytes> MakeTitleGradient() {
    std::array<std::uint8_t, kTitleGradientBytes> gradient{};
    for (int n = 0; n < kTitleLetters; ++n)
        for (int m = 0; m < kTitleShades; ++m)
            for (int c = 0; c < 3; ++c)
                gradient[3 * (kTitleShades * n + m) + c] = kTitleShadeColours[m][c];
    return gradient;
}

} // namespace

constinit const std::array<std::uint8_t, 768> kIntroPalette = MakeIntroPalette();
constinit const std::array<std::uint8_t, kTitleGradientBytes> kTitleGradient = MakeTitleGradient();

} // namespace morva
