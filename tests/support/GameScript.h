#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

#include "console/Console.h"
#include "console/ProgramRun.h"
#include "console/backends/scripted/ScriptedPlatform.h"
#include "game/RunGame.h"

namespace monozero::test {

// A run of the game, or of a few of its stages, with the answers typed in advance. When the
// answers run out the next prompt meets the end of the input, so the screen at that prompt is
// the last one presented.
class GameScript {
  public:
    GameScript& answers(std::initializer_list<std::string_view> lines) {
        for (const std::string_view line : lines) {
            platform.queueLine(line);
        }
        return *this;
    }
    GameScript& answers(std::span<const std::string_view> lines) {
        for (const std::string_view line : lines) {
            platform.queueLine(line);
        }
        return *this;
    }
    GameScript& at(TimeOfDay time) {
        platform.setTime(time);
        return *this;
    }

    ProgramStop play() { return runConsoleProgram(platform, runGame); }
    ProgramStop run(const std::function<void(Console&)>& program) {
        return runConsoleProgram(platform, program);
    }

    // The screen while the last prompt waited for its answer.
    const Screen& atLastPrompt() const { return platform.lastPresented(); }
    // The screen as the program began to end, before the start-up mode came back.
    const Screen& atEnd() const { return *platform.endingScreen(); }

    ScriptedPlatform platform;
};

inline constexpr int INPUT_PAST_END = 62;

}  // namespace monozero::test
