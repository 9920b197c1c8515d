// What presenting a frame costs before the window sees it: the adapter's planes or
// linear bytes through the palette and DAC into RGB pixels.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/frame_image.h"

namespace {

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
