#pragma once

#include <benchmark/benchmark.h>

#include <string_view>

#include "TerminalKinds.h"

namespace monozero::bench {

// The prompts a benchmark waits for on its way through a game.
inline constexpr std::string_view COUNT_PROMPT = "NUMBER OF PLAYERS (max. 4)?";
inline constexpr std::string_view CHIPS_PROMPT = "HOW MANY CHIPS (max. 1000)?";
inline constexpr std::string_view NUMBER_PROMPT = "NUMBER ?";
inline constexpr std::string_view REPLAY_PROMPT = "PLAY AGAIN (Y/N) ?";

// Registers runs of `benchmark` on each terminal of TERMINAL_KINDS, by its number, timed by
// hand: BENCHMARK(name)->Apply(onEveryTerminalKind).
inline void onEveryTerminalKind(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("terminal")
        ->DenseRange(0, static_cast<int>(TERMINAL_KINDS.size()) - 1)
        ->UseManualTime();
}

}  // namespace monozero::bench
