#include <benchmark/benchmark.h>

#include <memory>

#include "console/Console.h"
#include "console/backends/scripted/ScriptedPlatform.h"
#include "state/GameState.h"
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
        drawTable(console);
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
    drawTable(console);
    for (auto _ : state) {
        spinWheel(console);
        benchmark::DoNotOptimize(console.screen().bitmap().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(spinTheWheelOnce)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace monozero

BENCHMARK_MAIN();
