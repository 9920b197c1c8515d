#include "platform/sdl/picture_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace morva {
namespace {

struct Size {
    int pictureWidth, pictureHeight, shownWidth, shownHeight, prescaleX, prescaleY;
};

// The sizes the window meets: whole multiples, full screen on 1920x1080 (both
// modes), an 800x600 window, and a window smaller than the picture.
const Size kSizes[] = {
    {640, 480, 1280, 960, 2, 2}, {640, 480, 1393, 1045, 2, 2}, {320, 200, 1393, 1045, 4, 5},
    {640, 480, 775, 581, 1, 1},  {320, 200, 775, 581, 2, 2},   {640, 480, 320, 240, 1, 1},
    {320, 200, 1280, 960, 4, 4},
};

// A picture with detail in every channel: fine stripes, a ramp and noise.
std::uint32_t PixelAt(int x, int y, int seed) {
    const auto r = static_cast<std::uint32_t>((x * 37 + y * 11 + seed) % 256);
    const auto g = static_cast<std::uint32_t>(((x + y) % 3 == 0) ? 255 : 0);
    const auto b = static_cast<std::uint32_t>((x * y + seed * 7) % 251);
    return 0xFF000000u | r << 16 | g << 8 | b;
}

std::vector<std::uint32_t> Picture(const Size& size, int seed) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.pictureWidth) *
                                      size.pictureHeight);
    for (int y = 0; y < size.pictureHeight; ++y)
        for (int x = 0; x < size.pictureWidth; ++x)
            pixels[static_cast<std::size_t>(y * size.pictureWidth + x)] = PixelAt(x, y, seed);
    return pixels;
}

// Written apart from the scaler: the sharp enlargement built pixel by pixel, then
// sampled in floating point between pixel centres with the edges held.
double Expected(const std::vector<std::uint32_t>& picture, const Size& size, int x, int y,
                int shift) {
    const int sharpW = size.pictureWidth * size.prescaleX;
    const int sharpH = size.pictureHeight * size.prescaleY;
    auto sharp = [&](int sx, int sy) {
        sx = std::clamp(sx, 0, sharpW - 1);
        sy = std::clamp(sy, 0, sharpH - 1);
        const std::uint32_t p = picture[static_cast<std::size_t>(
            (sy / size.prescaleY) * size.pictureWidth + sx / size.prescaleX)];
        return static_cast<double>((p >> shift) & 0xFF);
    };
    const double u = std::clamp((x + 0.5) * sharpW / size.shownWidth - 0.5, 0.0, sharpW - 1.0);
    const double v = std::clamp((y + 0.5) * sharpH / size.shownHeight - 0.5, 0.0, sharpH - 1.0);
    const int u0 = static_cast<int>(u), v0 = static_cast<int>(v);
    const double fu = u - u0, fv = v - v0;
    const double top = sharp(u0, v0) * (1 - fu) + sharp(u0 + 1, v0) * fu;
    const double bottom = sharp(u0, v0 + 1) * (1 - fu) + sharp(u0 + 1, v0 + 1) * fu;
    return top * (1 - fv) + bottom * fv;
}

std::vector<std::uint32_t> DrawAll(const PictureScaler& scaler) {
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(scaler.ShownWidth()) *
                                     scaler.ShownHeight());
    for (int y = 0; y < scaler.ShownHeight(); ++y)
        scaler.DrawRow(y, shown.data() + static_cast<std::size_t>(y) * scaler.ShownWidth());
    return shown;
}

void SetAll(PictureScaler& scaler, const std::vector<std::uint32_t>& picture, const Size& size) {
    for (int y = 0; y < size.pictureHeight; ++y)
        scaler.SetRow(y, picture.data() + static_cast<std::size_t>(y) * size.pictureWidth);
}

TEST(PictureScaler, EnlargesSharpByTheWholeNumberThenSmoothlyByTheFraction) {
    for (const auto& kernels : PictureScaler::KernelsThisProcessorRuns())
        for (const Size& size : kSizes) {
            SCOPED_TRACE(testing::Message()
                         << kernels.name << ": " << size.pictureWidth << "x" << size.pictureHeight
                         << " shown " << size.shownWidth << "x" << size.shownHeight);
            PictureScaler scaler(kernels);
            scaler.Resize(size.pictureWidth, size.pictureHeight, size.shownWidth, size.shownHeight,
                          size.prescaleX, size.prescaleY);
            const auto picture = Picture(size, 1);
            SetAll(scaler, picture, size);
            const auto shown = DrawAll(scaler);
            int worst = 0;
            for (int y = 0; y < size.shownHeight; ++y)
                for (int x = 0; x < size.shownWidth; ++x)
                    for (int shift : {0, 8, 16, 24}) {
                        const std::uint32_t p =
                            shown[static_cast<std::size_t>(y * size.shownWidth + x)];
                        const double want = Expected(picture, size, x, y, shift);
                        worst = std::max(worst, static_cast<int>(std::lround(
                                                    std::abs(((p >> shift) & 0xFF) - want))));
                    }
            EXPECT_LE(worst, 1);
        }
}

TEST(PictureScaler, WholeMultiplesRepeatEveryPixelExactly) {
    for (const auto& kernels : PictureScaler::KernelsThisProcessorRuns())
        for (const Size& size : {Size{640, 480, 1280, 960, 2, 2}, Size{320, 200, 1280, 1000, 4, 5},
                                 Size{640, 480, 640, 480, 1, 1}, Size{640, 480, 1920, 1440, 3, 3},
                                 Size{13, 7, 39, 21, 3, 3}}) {
            SCOPED_TRACE(kernels.name);
            PictureScaler scaler(kernels);
            scaler.Resize(size.pictureWidth, size.pictureHeight, size.shownWidth, size.shownHeight,
                          size.prescaleX, size.prescaleY);
            const auto picture = Picture(size, 2);
            SetAll(scaler, picture, size);
            const auto shown = DrawAll(scaler);
            for (int y = 0; y < size.shownHeight; ++y)
                for (int x = 0; x < size.shownWidth; ++x)
                    ASSERT_EQ(shown[static_cast<std::size_t>(y * size.shownWidth + x)],
                              picture[static_cast<std::size_t>(
                                  (y / size.prescaleY) * size.pictureWidth + x / size.prescaleX)])
                        << size.shownWidth << "x" << size.shownHeight << " at " << x << "," << y;
        }
}

TEST(PictureScaler, RedrawingTheShownRowsOfAChangedRowGivesTheWholeNewPicture) {
    for (const Size& size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.pictureWidth << "x" << size.pictureHeight
                                        << " shown " << size.shownWidth << "x" << size.shownHeight);
        PictureScaler scaler;
        scaler.Resize(size.pictureWidth, size.pictureHeight, size.shownWidth, size.shownHeight,
                      size.prescaleX, size.prescaleY);
        auto picture = Picture(size, 3);
        SetAll(scaler, picture, size);
        auto shown = DrawAll(scaler);
        const auto changed = Picture(size, 4);
        // Single rows at the edges and inside, then a run.
        const int last = size.pictureHeight - 1;
        for (const auto& [first, count] :
             std::vector<std::pair<int, int>>{{0, 1}, {last, 1}, {7, 1}, {last / 2, 9}}) {
            for (int row = first; row < first + count; ++row) {
                std::copy_n(changed.begin() + row * size.pictureWidth, size.pictureWidth,
                            picture.begin() + row * size.pictureWidth);
                scaler.SetRow(row,
                              picture.data() + static_cast<std::size_t>(row) * size.pictureWidth);
            }
            const ShownRows rows = scaler.ShownRowsOf(first, count);
            EXPECT_LT(rows.begin, rows.end);
            for (int y = rows.begin; y < rows.end; ++y)
                scaler.DrawRow(y, shown.data() + static_cast<std::size_t>(y) * size.shownWidth);
            PictureScaler fresh;
            fresh.Resize(size.pictureWidth, size.pictureHeight, size.shownWidth, size.shownHeight,
                         size.prescaleX, size.prescaleY);
            SetAll(fresh, picture, size);
            ASSERT_EQ(shown, DrawAll(fresh)) << "after rows " << first << " + " << count;
        }
    }
}

// A scroll moves rows, a page jump replaces them all, a blank page repeats one row:
// whatever the scaler keeps from before, the picture must be what a scaler that
// saw only this frame draws.
TEST(PictureScaler, RowsThatMoveOrRepeatAreShownAsIfDrawnAfresh) {
    const Size size{64, 48, 139, 105, 2, 2};
    PictureScaler scaler;
    scaler.Resize(64, 48, 139, 105, 2, 2);
    std::vector<std::uint32_t> text = Picture({64, 480, 0, 0, 1, 1}, 5); // a long article
    auto frameAt = [&](int top) {
        return std::vector<std::uint32_t>(text.begin() + top * 64, text.begin() + (top + 48) * 64);
    };
    const std::vector<std::uint32_t> blank(64 * 48, 0xFF000000u);
    std::vector<std::vector<std::uint32_t>> frames;
    for (int top : {0, 1, 2, 5, 4, 3, 100, 101, 300, 299, 432})
        frames.push_back(frameAt(top));
    frames.push_back(blank);
    frames.push_back(frameAt(7));
    for (int again = 0; again < 40; ++again) // more new rows than the spare slots
        frames.push_back(frameAt(again * 9 % 400));
    for (std::size_t f = 0; f < frames.size(); ++f) {
        SetAll(scaler, frames[f], size);
        PictureScaler fresh;
        fresh.Resize(64, 48, 139, 105, 2, 2);
        SetAll(fresh, frames[f], size);
        ASSERT_EQ(DrawAll(scaler), DrawAll(fresh)) << "frame " << f;
    }
}

// A widened row is each shown pixel mixed from its two picture pixels with one
// rounding: within half a step (and the weights' 65536ths) of the exact value,
// for noise in every channel, widths that are no multiple of eight and the
// last columns of the picture.
TEST(PictureScaler, WidenedRowsRoundEachMixOnce) {
    const Size kRows[] = {
        {640, 1, 1393, 1, 2, 1}, {656, 1, 1393, 1, 2, 1}, {640, 1, 775, 1, 1, 1},
        {320, 1, 1393, 1, 4, 1}, {13, 1, 29, 1, 2, 1},    {8, 1, 9, 1, 1, 1},
        {9, 1, 8, 1, 1, 1},      {640, 1, 320, 1, 1, 1},  {5, 1, 7, 1, 1, 1},
    };
    for (const auto& kernels : PictureScaler::KernelsThisProcessorRuns())
        for (const Size& size : kRows) {
            SCOPED_TRACE(testing::Message() << kernels.name << ": " << size.pictureWidth
                                            << " widened to " << size.shownWidth);
            PictureScaler scaler(kernels);
            scaler.Resize(size.pictureWidth, 1, size.shownWidth, 1, size.prescaleX, 1);
            std::vector<std::uint32_t> row(static_cast<std::size_t>(size.pictureWidth));
            std::uint32_t noise = 12345;
            for (std::uint32_t& pixel : row)
                pixel = noise = noise * 1664525u + 1013904223u;
            std::vector<std::uint32_t> widened(static_cast<std::size_t>(size.shownWidth));
            scaler.WidenRow(row.data(), widened.data());
            double worst = 0;
            for (int x = 0; x < size.shownWidth; ++x)
                for (int shift : {0, 8, 16, 24}) {
                    const double got = (widened[static_cast<std::size_t>(x)] >> shift) & 0xFF;
                    worst = std::max(worst, std::abs(got - Expected(row, size, x, 0, shift)));
                }
            EXPECT_LT(worst, 0.51);
        }
}

// Shown 24 for 16, every third shown pixel lies halfway between two picture pixels:
// both mixes, across and down, round it up from the exact mean, channel by channel.
TEST(PictureScaler, AShownPixelHalfwayBetweenTwoIsTheirMeanRoundedUp) {
    auto mean = [](std::uint32_t a, std::uint32_t b) {
        std::uint32_t out = 0;
        for (int shift : {0, 8, 16, 24})
            out |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + 1) / 2) << shift;
        return out;
    };
    for (const auto& kernels : PictureScaler::KernelsThisProcessorRuns()) {
        for (const bool across : {true, false}) {
            SCOPED_TRACE(testing::Message() << kernels.name << (across ? ": across" : ": down"));
            // Noise along one direction, repeated along the other.
            std::vector<std::uint32_t> picture(16 * 16);
            std::uint32_t noise = 99;
            std::vector<std::uint32_t> line(16);
            for (std::uint32_t& pixel : line)
                pixel = noise = noise * 1664525u + 1013904223u;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    picture[static_cast<std::size_t>(y * 16 + x)] =
                        line[static_cast<std::size_t>(across ? x : y)];
            const Size size{16, 16, 24, 24, 1, 1};
            PictureScaler scaler(kernels);
            scaler.Resize(16, 16, 24, 24, 1, 1);
            SetAll(scaler, picture, size);
            const auto shown = DrawAll(scaler);
            for (int m = 0; m < 8; ++m) {
                const std::size_t at = across ? static_cast<std::size_t>(5 * 24 + 3 * m + 1)
                                              : static_cast<std::size_t>((3 * m + 1) * 24 + 5);
                EXPECT_EQ(shown[at], mean(line[static_cast<std::size_t>(2 * m)],
                                          line[static_cast<std::size_t>(2 * m + 1)]))
                    << "between " << 2 * m << " and " << 2 * m + 1;
            }
        }
    }
}

// Every kernel set this processor runs draws what the portable one draws, bit for
// bit: odd widths, the picture's own width, whole multiples, fractions up and down.
TEST(PictureScaler, EveryKernelSetGivesThePortablePixels) {
    const auto sets = PictureScaler::KernelsThisProcessorRuns();
    ASSERT_STREQ(sets.front().name, "portable");
    const Size kCases[] = {
        {17, 3, 17, 3, 1, 1},        {640, 480, 640, 480, 1, 1}, {101, 5, 202, 10, 2, 2},
        {640, 480, 1280, 960, 2, 2}, {101, 5, 303, 15, 3, 3},    {640, 480, 1920, 1440, 3, 3},
        {37, 4, 259, 28, 7, 7},      {656, 9, 1393, 19, 2, 2},   {320, 200, 1393, 1045, 4, 5},
        {640, 480, 775, 581, 1, 1},  {13, 6, 29, 13, 2, 2},      {9, 3, 8, 2, 1, 1},
        {640, 480, 320, 240, 1, 1},
    };
    for (const Size& size : kCases) {
        const auto picture = Picture(size, 6);
        const auto row =
            std::vector<std::uint32_t>(picture.begin(), picture.begin() + size.pictureWidth);
        auto draw = [&](const PictureScaler::Kernels& kernels) {
            PictureScaler scaler(kernels);
            scaler.Resize(size.pictureWidth, size.pictureHeight, size.shownWidth, size.shownHeight,
                          size.prescaleX, size.prescaleY);
            std::vector<std::uint32_t> widened(static_cast<std::size_t>(size.shownWidth));
            scaler.WidenRow(row.data(), widened.data());
            SetAll(scaler, picture, size);
            return std::pair{widened, DrawAll(scaler)};
        };
        const auto portable = draw(sets.front());
        for (const auto& kernels : sets) {
            const auto drawn = draw(kernels);
            EXPECT_EQ(drawn.first, portable.first)
                << kernels.name << ": a row of " << size.pictureWidth << " widened to "
                << size.shownWidth;
            EXPECT_EQ(drawn.second, portable.second)
                << kernels.name << ": " << size.pictureWidth << "x" << size.pictureHeight
                << " shown " << size.shownWidth << "x" << size.shownHeight;
        }
    }
}

} // namespace
} // namespace morva
