// What one frame of the smooth scroller costs on the emulated PC: the whole-window
// copy out of the ring into plane 3, one line rendered into the ring, and a slide.
#include <benchmark/benchmark.h>

#include <numeric>

#include "articles/scroll_ring.h"
#include "bench/support/bench_machine.h"
#include "screen/glyph_lines.h"

namespace morva {
namespace {

struct Machine : bench::BenchMachine {
    Machine() { std::iota(reader.scrollRing.begin(), reader.scrollRing.end(), std::uint8_t{0}); }
    ReaderState reader;
};

void WholeWindowCopy(benchmark::State& state) {
    Machine m;
    const auto start = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        CopyRingView(m.pc, m.reader, start);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            std::int64_t(kWindowBytes));
}
// One piece (the view starts at the ring's start) and two (it crosses the ring's end).
BENCHMARK(WholeWindowCopy)->Arg(0)->Arg(8320);

void RenderOneRingLine(benchmark::State& state) {
    ScreenState screen;
    ReaderState reader;
    std::array<std::uint8_t, kLineGlyphs> line{};
    std::iota(line.begin(), line.end(), std::uint8_t{1});
    int slot = 0;
    for (auto _ : state) {
        RenderRingLine(screen, reader.scrollRing, slot, line);
        slot = (slot + 1) % 23;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RenderOneRingLine);

// Five frames: a whole line of smooth scrolling without the waits.
void SlideOneLine(benchmark::State& state) {
    Machine m;
    m.reader.ringTop = 5;
    for (auto _ : state) {
        SlideWindow(m.pc, m.reader, SlideDirection::Down);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SlideOneLine);

} // namespace
} // namespace morva

BENCHMARK_MAIN();
