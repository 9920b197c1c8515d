// What the window-surface path costs for one whole 640x480 frame after conversion:
// every row widened and every window row drawn, at the default window on a
// 1920x1080 desktop (the picture 1280x960: sharp by 2, nothing smooth), in full screen there
// (1393x1045: sharp by 2, then smoothly) and in an 800x600 window (775x581).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/picture_scaler.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Text on a plain background, as an article shows: most neighbours alike.
std::vector<std::uint32_t> ArticlePicture() {
    std::vector<std::uint32_t> pixels(kWidth * kHeight, 0xFF00406Au);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if ((y % 16) < 12 && ((x * 7 + y * 3) % 11) < 3)
                pixels[static_cast<std::size_t>(y * kWidth + x)] = 0xFFFFFFFFu;
    return pixels;
}

void BM_ScaleFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    morva::PictureScaler scaler;
    scaler.Resize(kWidth, kHeight, width, height, width / kWidth > 0 ? width / kWidth : 1,
                  height / kHeight > 0 ? height / kHeight : 1);
    const auto picture = ArticlePicture();
    std::vector<std::uint32_t> window(static_cast<std::size_t>(width) * height);
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y)
            scaler.SetRow(y, picture.data() + static_cast<std::size_t>(y) * kWidth);
        for (int y = 0; y < height; ++y)
            scaler.DrawRow(y, window.data() + static_cast<std::size_t>(y) * width);
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScaleFrame)
    ->Args({1280, 960})
    ->Args({1393, 1045})
    ->Args({775, 581})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
