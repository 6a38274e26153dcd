#include <array>
#include <chrono>
#include <cstdio>
#include <string>

#include "console/ProgramRun.h"
#include "console/private/Account.h"

namespace monozero {

namespace {

constexpr int INPUT_PAST_END = 62;
// An answer is at most 255 characters. Input that no one types (a file, a pipe) and that gives
// one request sixteen times as many keys without an answer never will answer: /dev/zero, or the
// same refused line repeated for ever. It ends as the input's end does, instead of spinning.
constexpr int MAX_KEYS_WITHOUT_ANSWER = 4096;
// Stands for the counted empty loop before the final key wait, so that a key still bouncing
// from the break is not taken as the answer.
constexpr std::chrono::milliseconds FINAL_PROMPT_PAUSE{300};
constexpr std::string_view MODULE_NAME_FIELD = "MONOZR1 ";

bool hasPrintedMessage(int number) {
    constexpr std::array<int, 19> single = {2,  3,  4,  5,  6,  7,  9,  10, 11, 13,
                                            14, 16, 19, 20, 24, 25, 27, 39, 40};
    for (const int n : single) {
        if (n == number) {
            return true;
        }
    }
    return (number >= 50 && number <= 59) || (number >= 61 && number <= 64) ||
           (number >= 67 && number <= 76);
}

std::string errorMessage(int number) {
    if (!hasPrintedMessage(number)) {
        return "Unprintable error";
    }
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "Error %02d occurred", number);
    return text.data();
}

std::string addressText(StopAddress where) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%04X:%04X", unsigned{where.segment},
                  unsigned{where.offset});
    return text.data();
}

}  // namespace

void Console::endProgram() {
    stop(StopKind::Normal);
}

void Console::stop(StopKind how) {
    if (!ending_) {
        ending_ = ProgramStop{how, 0};
    }
    throw *ending_;
}

void Console::breakProgram(std::string_view typed) {
    if (ending_) {
        stop(ending_->how);
    }
    ending_ = ProgramStop{StopKind::Break, 0};
    cursorView_.visible = false;
    platform_.discardWaitingKeys();
    constexpr std::string_view BREAK = "*Break*";
    account_->messageBegins();
    writer_.teletypeText(BREAK);
    account_->messageWritten(AccountEntry::Kind::Break, shownText(std::string(typed) += BREAK));
    finalPrompt();
    stop(StopKind::Break);
}

void Console::runTimeError(int number, StopAddress where) {
    // An error met while the program is already ending (the final key wait, say) must not
    // start a second report.
    if (ending_) {
        stop(ending_->how);
    }
    ending_ = ProgramStop{StopKind::Error, number};
    // The report is printing, not typing: an editing cursor left by a prompt goes away.
    cursorView_.visible = false;
    const std::string report = errorMessage(number) + " in " + "module " +
                               std::string(MODULE_NAME_FIELD) + " at address " + addressText(where);
    account_->messageBegins();
    writer_.teletypeLineEnd();
    writer_.teletypeText(report);
    writer_.teletypeLineEnd();
    account_->messageWritten(AccountEntry::Kind::Report, report);
    finalPrompt();
    stop(StopKind::Error);
}

void Console::finalPrompt() {
    // Nobody is there to read a prompt or press a key when the console is redirected.
    if (!platform_.isConsole()) {
        return;
    }
    constexpr std::string_view HIT_ANY_KEY = "Hit any key to return to system";
    account_->messageBegins();
    writer_.teletypeLineEnd();
    writer_.teletypeText(HIT_ANY_KEY);
    account_->messageWritten(AccountEntry::Kind::Report, HIT_ANY_KEY);
    showFrame(FINAL_PROMPT_PAUSE);
    platform_.discardWaitingKeys();
    // Any answer ends the wait, the end of the input or a closed display included.
    (void)readKey();
    account_->messageBegins();  // the rest is the ending, which says nothing more
    writer_.teletypeLineEnd();
}

Key Console::awaitKey() {
    const KeyEvent event = readKey();
    switch (event.kind) {
        case KeyEvent::Kind::Pressed:
            if (++keysWithoutAnswer_ > MAX_KEYS_WITHOUT_ANSWER && !platform_.isConsole()) {
                runTimeError(INPUT_PAST_END, stop_at::INPUT_PAST_END);
            }
            return event.key;
        case KeyEvent::Kind::InputEnded:
            runTimeError(INPUT_PAST_END, stop_at::INPUT_PAST_END);
        case KeyEvent::Kind::Closed:
            break;
    }
    stop(StopKind::Closed);
}

ProgramStop ConsoleRun::finish(Console& console, const ProgramStop& stop) {
    Platform& platform = console.platform_;
    Screen& screen = console.screen_;
    console.account_->programEnding();
    platform.programEnding(screen, stop.how);
    if (screen.mode() != console.startMode_) {
        screen.enterText();
    }
    platform.programEnded(screen, stop.how);
    return ProgramStop{stop.how, stop.errorNumber};
}

ProgramStop runConsoleProgram(Platform& platform, const std::function<void(Console&)>& program) {
    Console console(platform);
    ProgramStop stop;
    try {
        program(console);
        // Running off the end of the program is a normal end.
        console.endProgram();
    } catch (const ProgramStop& stopped) {
        stop = stopped;
    }
    return ConsoleRun::finish(console, stop);
}

}  // namespace monozero
