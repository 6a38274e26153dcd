#include <benchmark/benchmark.h>

#include <memory>

#include "console/Console.h"
#include "console/backends/scripted/ScriptedPlatform.h"
#include "game/state/GameState.h"
#include "table/TableLayout.h"
#include "table/WheelSpin.h"

namespace monozero {
namespace {

// The whole table on a blank graphics screen, as every round draws it. The clearing of the
// screen is part of each iteration, as it is of every later round.
void drawTableOnABlankScreen(benchmark::State& state) {
    ScriptedPlatform platform;
    Console console{platform};
    const GameState game;
    console.enterGraphicsMode();
    for (auto _ : state) {
        console.clearScreen();
        drawTable(console, game);
        benchmark::DoNotOptimize(console.screen().bitmap().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(drawTableOnABlankScreen)->Unit(benchmark::kMicrosecond);

// One whole spin, every pass presented; the scripted platform keeps a copy of each frame.
void spinTheWheelOnce(benchmark::State& state) {
    ScriptedPlatform platform;
    Console console{platform};
    const GameState game;
    drawTable(console, game);
    for (auto _ : state) {
        spinWheel(console, game);
        benchmark::DoNotOptimize(console.screen().bitmap().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(spinTheWheelOnce)->Unit(benchmark::kMicrosecond);

// The first table and the first spin of a run, before the console has met any of their
// figures, so every circle and arc is walked. Setting up a fresh console is left out of the time.
void drawTheFirstTableOfARun(benchmark::State& state) {
    const GameState game;
    for (auto _ : state) {
        state.PauseTiming();
        ScriptedPlatform platform;
        auto console = std::make_unique<Console>(platform);
        console->enterGraphicsMode();
        state.ResumeTiming();
        drawTable(*console, game);
        benchmark::DoNotOptimize(console->screen().bitmap().data());
        benchmark::ClobberMemory();
        state.PauseTiming();
        console.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(drawTheFirstTableOfARun)->Unit(benchmark::kMicrosecond);

void spinTheWheelTheFirstTime(benchmark::State& state) {
    const GameState game;
    for (auto _ : state) {
        state.PauseTiming();
        ScriptedPlatform platform;
        auto console = std::make_unique<Console>(platform);
        drawTable(*console, game);
        state.ResumeTiming();
        spinWheel(*console, game);
        benchmark::DoNotOptimize(console->screen().bitmap().data());
        benchmark::ClobberMemory();
        state.PauseTiming();
        console.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(spinTheWheelTheFirstTime)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace monozero

BENCHMARK_MAIN();
