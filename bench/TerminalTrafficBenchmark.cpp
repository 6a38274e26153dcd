// What a round costs a terminal, under the terminals of TERMINAL_KINDS (characters, a sixel
// and a kitty picture): the bytes and the write() calls of the opening screen, the echo of a key
// on the text screen and on the table, the first table, the spin and the whole round (the
// program run under strace to count the calls), and how long the spin shows (a run without
// strace, its output timed as it arrives). Each iteration is one real game.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "GamePrompts.h"
#include "TerminalKinds.h"
#include "TerminalPtyProgram.h"

namespace monozero::bench {
namespace {

using namespace std::chrono_literals;
using Clock = TerminalPtyProgram::Clock;

// The bets of the round up to the last amount, whose Enter starts the spin, after the first
// key.
constexpr std::string_view FIRST_BET_KEY = "1";
constexpr std::string_view BETS_BEFORE_THE_SPIN = "7\r50\rE\r10\rT\r20";

// Output pieces closer than this belong to one frame.
constexpr auto FRAME_GAP = 20ms;
// The pause before the wheel turns and the 20 holds of the flashes each end with a frame.
constexpr std::size_t SPIN_FRAMES = 22;

void expect(bool condition, const char* what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

struct Traffic {
    std::size_t bytes = 0;
    long writes = 0;
};

struct Game : TerminalPtyProgram {
    Game(const TerminalKind& kind, const std::string& tracer)
        : TerminalPtyProgram(MONOZERO_PROGRAM, std::string(kind.term), tracer, kind.environment) {
        answerQueriesWith(std::string(kind.answers));
    }

    Traffic now() const { return {output().size(), terminalWrites()}; }

    // Types `keys` as a player does: each one once the screen is still after the one before.
    void typeOneByOne(std::string_view keys) {
        for (const char key : keys) {
            TerminalPtyProgram::send(std::string_view(&key, 1));
            readUntilQuiet(30ms);
        }
    }

    // Sends `keys` and waits until `next` has come and the screen is still; what it cost.
    Traffic send(std::string_view keys, std::string_view next) {
        const Traffic before = now();
        TerminalPtyProgram::send(keys);
        expect(readUntil(next, before.bytes), "the next prompt did not come");
        readUntilQuiet();
        const Traffic after = now();
        return {after.bytes - before.bytes, after.writes - before.writes};
    }
};

// The figures of one game: the round runs from the first key at the first bet prompt to the
// replay prompt; the purchase's digits are echoed before its Enter, so that the Enter's frame is
// the table alone.
struct Round {
    Traffic opening;
    Traffic echo;
    Traffic table;
    Traffic tableEcho;
    Traffic spin;
    Traffic whole;
};

Round playARound(Game& game) {
    Round round;
    expect(game.readUntil(COUNT_PROMPT), "the first prompt did not come");
    game.readUntilQuiet();
    round.opening = game.now();
    round.echo = game.send("1", "1");
    game.send("\r", CHIPS_PROMPT);
    game.send("100", "100");
    round.table = game.send("\r", NUMBER_PROMPT);
    const Traffic start = game.now();
    round.tableEcho = game.send(FIRST_BET_KEY, FIRST_BET_KEY);
    game.typeOneByOne(BETS_BEFORE_THE_SPIN);
    round.spin = game.send("\r", REPLAY_PROMPT);
    const Traffic end = game.now();
    round.whole = {end.bytes - start.bytes, end.writes - start.writes};
    return round;
}

void report(benchmark::State& state, const char* name, const Traffic& traffic) {
    state.counters[std::string(name) + "_bytes"] = static_cast<double>(traffic.bytes);
    state.counters[std::string(name) + "_writes"] = static_cast<double>(traffic.writes);
}

void bytesAndWritesOfARound(benchmark::State& state) {
    const TerminalKind& kind = TERMINAL_KINDS.at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(std::string(kind.name));
    for (auto _ : state) {
        Game game(kind, STRACE_PROGRAM);
        const auto started = Clock::now();
        const Round round = playARound(game);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
        report(state, "opening", round.opening);
        report(state, "echo", round.echo);
        report(state, "table", round.table);
        report(state, "table_echo", round.tableEcho);
        report(state, "spin", round.spin);
        report(state, "round", round.whole);
        game.TerminalPtyProgram::send("N\r");
        game.finish();
    }
}
BENCHMARK(bytesAndWritesOfARound)
    ->Apply(onEveryTerminalKind)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The links the spin is measured over: a rate (0: as fast as the pseudo-terminal goes) and a
// delay there and back, behind a deep buffer as sshd and TCP are.
struct Link {
    const char* name;
    double bytesPerSecond;
    std::chrono::milliseconds roundTrip;
};
constexpr std::array<Link, 4> LINKS = {{
    {"unthrottled", 0, 0ms},
    {"256kbit/s", 256000 / 8, 0ms},
    {"64kbit/s", 64000 / 8, 0ms},
    {"150ms-round-trip", 0, 150ms},
}};

// From the first frame of the spin (the table held before the wheel turns) to the frame after
// the last flash, the one with the replay prompt: the pause and the twenty holds, as the
// terminal receives them. A terminal behind is sent the newest picture and not every one, so
// the frames counted (pieces of output apart by more than FRAME_GAP) may be fewer than
// SPIN_FRAMES over a slow link.
void visibleSpinLength(benchmark::State& state) {
    const TerminalKind& kind = TERMINAL_KINDS.at(static_cast<std::size_t>(state.range(0)));
    const Link& link = LINKS.at(static_cast<std::size_t>(state.range(1)));
    state.SetLabel(std::string(kind.name) + " " + link.name);
    double longest = 0;
    double shortest = 1e9;
    for (auto _ : state) {
        Game game(kind, {});
        game.setLink(link.bytesPerSecond, link.roundTrip);
        expect(game.readUntil(COUNT_PROMPT), "the first prompt did not come");
        game.send("1\r", CHIPS_PROMPT);
        game.send("100\r", NUMBER_PROMPT);
        game.send(std::string(FIRST_BET_KEY) + std::string(BETS_BEFORE_THE_SPIN), "20");
        const std::size_t before = game.output().size();
        game.send("\r", REPLAY_PROMPT);
        const std::size_t prompt = game.output().find(REPLAY_PROMPT, before);

        std::vector<Clock::time_point> frames;
        Clock::time_point last{};
        Clock::time_point promptArrived{};
        for (const auto& arrival : game.arrivals()) {
            if (arrival.outputSize <= before) {
                continue;
            }
            if (frames.empty() || arrival.at - last > FRAME_GAP) {
                frames.push_back(arrival.at);
            }
            last = arrival.at;
            if (arrival.outputSize >= prompt + REPLAY_PROMPT.size()) {
                promptArrived = arrival.at;
                break;
            }
        }
        expect(!frames.empty() && promptArrived >= frames.front(), "the spin did not show");
        const double seconds =
            std::chrono::duration<double>(promptArrived - frames.front()).count();
        state.SetIterationTime(seconds);
        longest = std::max(longest, seconds);
        shortest = std::min(shortest, seconds);
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["frames_skipped"] =
            static_cast<double>(SPIN_FRAMES - std::min(frames.size(), SPIN_FRAMES));
        game.TerminalPtyProgram::send("N\r");
        game.finish();
    }
    state.counters["shortest_s"] = shortest;
    state.counters["longest_s"] = longest;
}
BENCHMARK(visibleSpinLength)
    ->ArgNames({"terminal", "link"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(TERMINAL_KINDS.size()) - 1, 1),
                   benchmark::CreateDenseRange(0, static_cast<int>(LINKS.size()) - 1, 1)})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace monozero::bench

BENCHMARK_MAIN();
