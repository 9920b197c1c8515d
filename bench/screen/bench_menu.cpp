// What the menu's drawing costs on the emulated PC: one text line, the whole page as
// the menu draws it on entry, the cursor, a step that scrolls one line, a five-line
// jump, and a whole fade (retraces cost nothing here).
#include <benchmark/benchmark.h>

#include <span>

#include "bench/support/bench_machine.h"
#include "menu/menu_navigation.h"
#include "menu/menu_page.h"
#include "menu/menu_scroll.h"
#include "screen/cursor_sprite.h"
#include "screen/glyph_lines.h"
#include "screen/palette_fades.h"

namespace morva {
namespace {

struct Machine : bench::BenchMachine {
    Machine() {
        LoadMenuBlock(menu);
        ConvertToGlyphs(menu.block);
    }
    ScreenState screen;
    MenuState menu;
};

void OneWindowLine(benchmark::State& state) {
    Machine m;
    for (auto _ : state) {
        DrawMenuRow(m.pc, m.screen, m.menu, 5, 3);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(OneWindowLine);

void WholeMenuPage(benchmark::State& state) {
    Machine m;
    const std::span<const std::uint8_t> block(m.menu.block);
    for (auto _ : state) {
        DrawHeaderLine(m.pc, m.screen, block.subspan(kMenuRows * kLineGlyphs));
        for (int i = 0; i < 22; ++i)
            DrawMenuRow(m.pc, m.screen, m.menu, i, i);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(WholeMenuPage);

void CursorDrawAndErase(benchmark::State& state) {
    Machine m;
    for (auto _ : state) {
        DrawCursor(m.pc, m.screen, CursorCell(m.menu.cursor));
        EraseCursor(m.pc, m.screen, CursorCell(m.menu.cursor));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CursorDrawAndErase);

// Down from row 19 on line 19 (a one-line scroll), then Up back (scrolling down).
void StepThatScrolls(benchmark::State& state) {
    Machine m;
    m.menu.cursor = {19, kLeftColumn, 0};
    for (auto _ : state) {
        MoveMenuCursor(m.pc, m.screen, m.menu, MenuDirection::Down);
        m.menu.cursor = {19, kLeftColumn, 0};
        benchmark::ClobberMemory();
    }
}
BENCHMARK(StepThatScrolls);

// Down from row 21 on line 19: a jump that shifts the page five lines.
void JumpThatShiftsFiveLines(benchmark::State& state) {
    Machine m;
    for (auto _ : state) {
        m.menu.cursor = {19, kLeftColumn, 2};
        MoveMenuCursor(m.pc, m.screen, m.menu, MenuDirection::Down);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(JumpThatShiftsFiveLines);

void WholeFade(benchmark::State& state) {
    Machine m;
    for (auto _ : state) {
        FadeTextIn(m.pc, m.screen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(WholeFade);

} // namespace
} // namespace morva

BENCHMARK_MAIN();
