#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "console/keys/Key.h"
#include "console/screen/Screen.h"

namespace monozero {

// What the console layer needs from the outside world, and all it may use of it. Each back end
// (scripted for tests, stream, terminal, window, the page) implements it; nothing above the
// console layer knows which one runs.

// The editing cursor shown while a line is typed; hidden otherwise.
struct CursorView {
    bool visible = false;
    int row = 1;
    int column = 1;
    bool insert = false;  // insert on: the lower half of the cell; off: an underline / whole cell
};

struct TimeOfDay {
    int hour = 0;        // 0 to 23
    int minute = 0;      // 0 to 59
    int second = 0;      // 0 to 59
    int hundredths = 0;  // 0 to 99
};

// The result of waiting for a key.
struct KeyEvent {
    enum class Kind : std::uint8_t {
        Pressed,     // `key` holds the key
        InputEnded,  // no more keys will ever come (end of a script or of piped input)
        Closed,      // the user closed the display (hang-up, window closed): end quietly
    };
    Kind kind = Kind::Pressed;
    Key key{};

    static KeyEvent pressed(Key k) { return KeyEvent{Kind::Pressed, k}; }
};

// One entry of the plain-text account of what the program says, for displays that offer it to
// readers: a log for a screen reader, a transcript. The text is UTF-8, each code shown as a
// character display shows it in the text mode (code page 437), so it holds no control
// character; trailing blanks are dropped. Nothing drawn as a figure is in it.
struct AccountEntry {
    enum class Kind : std::uint8_t {
        Line,       // a printed line, complete: the row's text from where the printing began
                    // on it to where it ended (empty when only blanks or nothing was printed)
        Prompt,     // a prompt, now waiting: its row's text through the "?"
        Answer,     // the line typed at the last prompt, entered with Enter
        Refusal,    // "Redo from start": the answer is asked for again
        Break,      // the text typed at the last prompt, then "*Break*", on the prompt's row
        Report,     // a line of an error report, or the final prompt "Hit any key ..."
        NewScreen,  // the screen was blanked (cleared, or its mode changed); text is empty
    };
    Kind kind = Kind::Line;
    std::string_view text;
};

// The kind's name in lower case: what displays outside C++ (the page's script) go by, so that
// the kinds are listed once, here.
constexpr std::string_view accountKindName(AccountEntry::Kind kind) {
    switch (kind) {
        case AccountEntry::Kind::Line:
            return "line";
        case AccountEntry::Kind::Prompt:
            return "prompt";
        case AccountEntry::Kind::Answer:
            return "answer";
        case AccountEntry::Kind::Refusal:
            return "refusal";
        case AccountEntry::Kind::Break:
            return "break";
        case AccountEntry::Kind::Report:
            return "report";
        case AccountEntry::Kind::NewScreen:
            return "newscreen";
    }
    return "";
}

// How the program ended, handed to the back end when the run is over.
enum class StopKind : std::uint8_t { Normal, Break, Error, Closed };

class Platform {
  public:
    virtual ~Platform() = default;

    // Brings the screen to the user. Called whenever the picture must be seen: before every
    // wait for a key and after every pass of an animation. `cursor` is the editing cursor.
    virtual void present(const Screen& screen, const CursorView& cursor) = 0;

    // Called once per input request, after the prompt and its "? " have been printed and just
    // before the first key of the answer is read (again after every "Redo from start").
    virtual void answerAwaited(const Screen& screen) { (void)screen; }

    // Adds an entry to the account of what the program says, in the order the program says it:
    // a Prompt before its wait, its Answer or Break after it. A back end that offers no
    // account ignores it. `entry.text` lives for the call only.
    virtual void narrate(const AccountEntry& entry) { (void)entry; }

    // Blocks until a key is pressed (sleeping, never spinning), or the input ends.
    virtual KeyEvent readKey() = 0;

    // True when a key is waiting, without blocking.
    virtual bool keyWaiting() = 0;

    // Throws away every key that is waiting.
    virtual void discardWaitingKeys() = 0;

    // A short sound; a display without sound may do nothing.
    virtual void bell() = 0;

    // The local time of day.
    virtual TimeOfDay timeOfDay() = 0;

    // True when both the keyboard input and the screen output are the console (not redirected).
    virtual bool isConsole() = 0;

    // Stands in for a counted busy loop: an interactive display sleeps for about this long,
    // scripts and tests do not wait at all.
    virtual void pause(std::chrono::milliseconds duration) = 0;

    // The program is ending; `screen` is the last picture before the start-up mode is restored.
    virtual void programEnding(const Screen& screen, StopKind how) {
        (void)screen;
        (void)how;
    }

    // The program has ended and the start-up display mode is back on `screen`; the back end
    // restores whatever it changed. Called exactly once, last.
    virtual void programEnded(const Screen& screen, StopKind how) {
        (void)screen;
        (void)how;
    }
};

}  // namespace monozero
