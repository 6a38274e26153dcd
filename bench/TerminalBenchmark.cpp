// Figures of the real program on a terminal (a pseudo-terminal read byte for byte): the CPU it
// uses while it waits for a key, the bytes it sends for the echo of one key and for a whole
// table, how soon its first prompt shows and how much memory it takes. Each iteration is a
// real run or a real key; the times reported are measured, not the benchmark loop's own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

#include "GamePrompts.h"
#include "TerminalKinds.h"
#include "TerminalPtyProgram.h"

namespace monozero::bench {
namespace {

using namespace std::chrono_literals;
using Clock = TerminalPtyProgram::Clock;

// Where a key is typed: the player-count prompt on the text screen, or the first bet prompt
// under the table.
enum Place : int { TEXT_SCREEN = 0, TABLE = 1 };

double seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

void expect(bool condition, const char* what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

struct Program : TerminalPtyProgram {
    explicit Program(const TerminalKind& kind = TERMINAL_KINDS[0])
        : TerminalPtyProgram(MONOZERO_PROGRAM, std::string(kind.term), {}, kind.environment) {
        answerQueriesWith(std::string(kind.answers));
    }

    // Answers at a prompt and waits until `next` has shown and the screen is still.
    std::size_t answer(std::string_view keys, std::string_view next) {
        const std::size_t from = output().size();
        send(keys);
        expect(readUntil(next, from), "the next prompt did not come");
        readUntilQuiet();
        return output().size() - from;
    }

    void reachTheCountPrompt() {
        expect(readUntil(COUNT_PROMPT), "the first prompt did not come");
        readUntilQuiet();
    }

    // At the player-count prompt, or with one player holding 100 chips at the first bet
    // prompt.
    void reach(Place place) {
        reachTheCountPrompt();
        if (place == TABLE) {
            answer("1\r", CHIPS_PROMPT);
            answer("100\r", NUMBER_PROMPT);
        }
    }
};

// From the start of the process to its first prompt on the screen, on each terminal of
// TERMINAL_KINDS; the largest resident set of a run that ends at that prompt with no players.
void startToTheFirstPrompt(benchmark::State& state) {
    const TerminalKind& kind = TERMINAL_KINDS.at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(std::string(kind.name));
    long largestKilobytes = 0;
    for (auto _ : state) {
        Program program(kind);
        expect(program.readUntil(COUNT_PROMPT), "the first prompt did not come");
        state.SetIterationTime(seconds(Clock::now() - program.started()));
        program.send("0\r");
        largestKilobytes = std::max(largestKilobytes, program.finish());
    }
    state.counters["max_rss_KiB"] = static_cast<double>(largestKilobytes);
}
BENCHMARK(startToTheFirstPrompt)
    ->Apply(onEveryTerminalKind)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// From the start of the process to the first bet prompt under the table, the setup typed at
// once when the first prompt shows: the graphics screen waits for the terminal's answers about
// pictures, so this is where a terminal that answers nothing costs the wait.
void startToTheFirstTable(benchmark::State& state) {
    const TerminalKind& kind = TERMINAL_KINDS.at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(std::string(kind.name));
    for (auto _ : state) {
        Program program(kind);
        program.reachTheCountPrompt();
        program.send("1\r100\r");
        expect(program.readUntil(NUMBER_PROMPT), "the table did not come");
        state.SetIterationTime(seconds(Clock::now() - program.started()));
        // The program is stopped as this goes.
    }
}
BENCHMARK(startToTheFirstTable)
    ->Apply(onEveryTerminalKind)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The CPU time used in ten seconds of waiting for a key, and anything sent meanwhile.
void cpuWhileAwaitingAKey(benchmark::State& state) {
    constexpr auto WAIT = 10s;
    for (auto _ : state) {
        Program program;
        program.reach(static_cast<Place>(state.range(0)));
        const auto before = program.cpuTime();
        const std::size_t sent = program.readUntilTime(Clock::now() + WAIT);
        const auto used = program.cpuTime() - before;
        state.SetIterationTime(seconds(WAIT));
        state.counters["cpu_us_per_10s"] = std::chrono::duration<double, std::micro>(used).count();
        state.counters["bytes_sent"] = static_cast<double>(sent);
        // What it took to get there, to show that the clock read is the program's own.
        state.counters["cpu_us_before"] = std::chrono::duration<double, std::micro>(before).count();
    }
}
BENCHMARK(cpuWhileAwaitingAKey)
    ->ArgName("table")
    ->Arg(TEXT_SCREEN)
    ->Arg(TABLE)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The bytes sent for the echo of one typed digit (each taken back with Backspace, untimed and
// uncounted), and the time until its echo starts to arrive.
void echoOfOneTypedKey(benchmark::State& state) {
    Program program;
    program.reach(static_cast<Place>(state.range(0)));
    std::size_t total = 0;
    std::size_t largest = 0;
    for (auto _ : state) {
        const std::size_t from = program.output().size();
        const auto typed = Clock::now();
        program.send("5");
        expect(program.readUntil("5", from), "the key was not echoed");
        state.SetIterationTime(seconds(Clock::now() - typed));
        program.readUntilQuiet(50ms);
        const std::size_t bytes = program.output().size() - from;
        total += bytes;
        largest = std::max(largest, bytes);
        program.send("\x7f");
        program.readUntilQuiet(50ms);
    }
    state.counters["bytes_per_key"] =
        static_cast<double>(total) / static_cast<double>(state.iterations());
    state.counters["max_bytes_per_key"] = static_cast<double>(largest);
}
BENCHMARK(echoOfOneTypedKey)
    ->ArgName("table")
    ->Arg(TEXT_SCREEN)
    ->Arg(TABLE)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// The frame that replaces the setup screen by the whole table with the first bet prompt, and
// the time from the Enter of the purchase until the prompt has arrived; then the round is
// played to the end, for the largest resident set of a whole game.
void wholeTableFrame(benchmark::State& state) {
    std::size_t largestFrame = 0;
    long largestKilobytes = 0;
    for (auto _ : state) {
        Program program;
        program.reachTheCountPrompt();
        program.answer("1\r", CHIPS_PROMPT);
        // The purchase's echo first, so that the Enter's frame is the table alone.
        program.send("100");
        program.readUntilQuiet();
        const std::size_t from = program.output().size();
        const auto entered = Clock::now();
        program.send("\r");
        expect(program.readUntil(NUMBER_PROMPT, from), "the table did not come");
        state.SetIterationTime(seconds(Clock::now() - entered));
        program.readUntilQuiet();
        largestFrame = std::max(largestFrame, program.output().size() - from);
        program.answer("17\r50\rE\r10\rT\r20\r", REPLAY_PROMPT);
        program.send("N\r");
        largestKilobytes = std::max(largestKilobytes, program.finish());
    }
    state.counters["table_frame_bytes"] = static_cast<double>(largestFrame);
    state.counters["max_rss_KiB"] = static_cast<double>(largestKilobytes);
}
BENCHMARK(wholeTableFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace monozero::bench

BENCHMARK_MAIN();
