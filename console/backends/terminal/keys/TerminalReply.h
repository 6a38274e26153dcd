#pragma once

#include <cstdint>
#include <string>

namespace monozero {

// One answer of the terminal to a query, as it arrived among the keys: a control sequence with
// its parameters and final character (Device Attributes, XTSMGRAPHICS, window reports), or a
// string (device control, operating system command, application program command) with its body
// between the introducer and the string terminator.
struct TerminalReply {
    enum class Kind : std::uint8_t { ControlSequence, DeviceControl, OperatingSystem, Application };

    Kind kind = Kind::ControlSequence;
    std::string text;   // parameters of a control sequence, or a string's body
    char final = '\0';  // of a control sequence only
};

}  // namespace monozero
