// One frame of a scrolling article through the window-surface path, every row
// changed: the planar rows converted, widened and drawn into the window's own
// memory, and the window told which rows changed (SDL's dummy driver, so no display
// server's share is in it; bench/window.sh measures that). At the picture's own
// size (1x: 656x496), the whole multiples 2x and 3x, and full screen at 1920x1080
// (sharp by 2, then smoothly to 1393x1045), with a plain copy of the 1x frame's
// pixels as the yardstick.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pc/vga_adapter.h"
#include "platform/sdl/surface_view.h"

namespace {

// Text on a plain background, as an article shows: most neighbours alike.
morva::VgaAdapter ArticleAdapter() {
    morva::VgaAdapter adapter;
    adapter.SetVideoMode(morva::kModePlanar640);
    for (int p = 0; p < 4; ++p) {
        auto plane = adapter.MutablePlane(p);
        for (std::size_t i = 0; i < plane.size(); ++i) {
            const std::size_t row = i / 80;
            plane[i] = (row % 16) < 12 && (i * 7 + row * 3 + static_cast<std::size_t>(p)) % 5 < 2
                           ? static_cast<std::uint8_t>(0x3C)
                           : static_cast<std::uint8_t>(p == 0 ? 0xFF : 0);
        }
    }
    return adapter;
}

// Touches one byte of every row, as a scroll step changes them all.
void ChangeEveryRow(morva::VgaAdapter& adapter, std::uint8_t value) {
    adapter.SetMapMask(0x01);
    for (int row = 0; row < 480; ++row)
        adapter.Write(static_cast<std::uint16_t>(row * 80 + 79), value);
}

void BM_SurfaceFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    morva::SurfaceView::PreferPlainSurface();
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, width, height, 0);
    {
        morva::SurfaceView view(window);
        morva::VgaAdapter adapter = ArticleAdapter();
        std::string error;
        view.Show(adapter, 0, true, error);
        std::uint8_t value = 0;
        for (auto _ : state) {
            const std::uint64_t shown = adapter.Generation();
            ChangeEveryRow(adapter, ++value);
            if (!view.Show(adapter, shown, false, error)) state.SkipWithError(error.c_str());
        }
        state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(BM_SurfaceFrame)
    ->ArgNames({"w", "h"})
    ->Args({656, 496})
    ->Args({1312, 992})
    ->Args({1968, 1488})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

void BM_Copy656x496Frame32(benchmark::State& state) {
    const std::vector<std::uint32_t> from(656 * 496, 0xFF123456u);
    std::vector<std::uint32_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * sizeof to[0]);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Copy656x496Frame32)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
