#pragma once

#include <cstdint>

#include "console/keys/Key.h"

namespace monozero {

// What a key means to the line editor. Several keys share one command: each named editing key
// has a Ctrl+letter twin that arrives as a control code.
enum class EditCommand : std::uint8_t {
    Type,          // the key's code goes into the line
    Accept,        // Enter
    Break,         // Ctrl+C, Ctrl+Break
    DeleteBefore,  // Backspace
    DeleteUnder,   // Del
    EraseLine,     // Esc
    DeleteToEnd,   // Ctrl+End
    Left,
    Right,
    Home,
    End,
    WordLeft,
    WordRight,
    ToggleInsert,  // Ins
    Tab,
    ToggleLegend,  // Ctrl+T
    InsertOff,     // Ctrl+J, Ctrl+Enter
    Bell,          // a key the editor refuses audibly
    Ignore,        // any other key
};

// The command of one key. Total: every key maps to exactly one command.
EditCommand editCommandFor(Key key);

// True for the commands that switch insert off before they act.
bool switchesInsertOff(EditCommand command);

}  // namespace monozero
