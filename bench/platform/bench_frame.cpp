// What presenting a frame costs before the window sees it: the adapter's planes or
// linear bytes through the palette and DAC into pixels. A plain copy of a 640x480
// frame of 32-bit pixels, measured in the same run, is the yardstick: the planar
// conversion to 32-bit pixels is meant to stay within 2.5 times of it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/runtime/frame_image.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

morva::VgaAdapter FilledAdapter(std::uint8_t mode) {
    morva::VgaAdapter adapter;
    adapter.SetVideoMode(mode);
    for (int p = 0; p < 4; ++p) {
        auto plane = adapter.MutablePlane(p);
        for (std::size_t i = 0; i < plane.size(); ++i) {
            plane[i] = static_cast<std::uint8_t>(i * 37 + p * 91);
        }
    }
    return adapter;
}

void BM_Copy640x480Frame32(benchmark::State& state) {
    const std::vector<std::uint32_t> from(kWidth * kHeight, 0xFF123456u);
    std::vector<std::uint32_t> to(kWidth * kHeight);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * sizeof to[0]);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Copy640x480Frame32)->Unit(benchmark::kMicrosecond);

// The window's work per changed frame: palette tables, then every row.
void BM_ConvertPlanarFrame32(benchmark::State& state) {
    const morva::VgaAdapter adapter = FilledAdapter(morva::kModePlanar640);
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    for (auto _ : state) {
        const morva::RowConverter converter(adapter, morva::PixelLayout{});
        converter.ConvertRows(0, kHeight, pixels.data(), kWidth * 4);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ConvertPlanarFrame32)->Unit(benchmark::kMicrosecond);

// The same without byte shuffles, as on processors that have none.
void BM_ConvertPlanarFrame32Portable(benchmark::State& state) {
    const morva::VgaAdapter adapter = FilledAdapter(morva::kModePlanar640);
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    for (auto _ : state) {
        const morva::RowConverter converter(adapter, morva::PixelLayout{},
                                            morva::ConvertPlanarRowPortable);
        converter.ConvertRows(0, kHeight, pixels.data(), kWidth * 4);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ConvertPlanarFrame32Portable)->Unit(benchmark::kMicrosecond);

void BM_ConvertLinearFrame32(benchmark::State& state) {
    const morva::VgaAdapter adapter = FilledAdapter(morva::kModeLinear320);
    std::vector<std::uint32_t> pixels(320 * 200);
    for (auto _ : state) {
        const morva::RowConverter converter(adapter, morva::PixelLayout{});
        converter.ConvertRows(0, 200, pixels.data(), 320 * 4);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ConvertLinearFrame32)->Unit(benchmark::kMicrosecond);

// Screenshots: the same pixels as 8-bit RGB.
void BM_RenderPlanarFrame(benchmark::State& state) {
    const morva::VgaAdapter adapter = FilledAdapter(morva::kModePlanar640);
    morva::FrameImage image;
    for (auto _ : state) {
        morva::RenderFrame(adapter, image);
        benchmark::DoNotOptimize(image.rgb.data());
    }
}
BENCHMARK(BM_RenderPlanarFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderLinearFrame(benchmark::State& state) {
    const morva::VgaAdapter adapter = FilledAdapter(morva::kModeLinear320);
    morva::FrameImage image;
    for (auto _ : state) {
        morva::RenderFrame(adapter, image);
        benchmark::DoNotOptimize(image.rgb.data());
    }
}
BENCHMARK(BM_RenderLinearFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
