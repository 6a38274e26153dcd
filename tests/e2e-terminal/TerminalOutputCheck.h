#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace monozero::test {

// Reads what a program sent to a terminal the way the terminal does and finds the first thing
// that is neither text nor terminal control of the usual kinds: a control byte other than
// BEL, BS, HT, LF and CR, an escape sequence that is not a complete CSI, OSC, character-set
// choice or one of ESC 7 8 = > M D E, a byte that is not valid UTF-8, or a C1 control.
// nullopt when there is none; otherwise where it is and what it is.
std::optional<std::string> firstRawControl(std::string_view output);

// The number of escape sequences in `output` whose text contains `needle`.
std::size_t countSequencesContaining(std::string_view output, std::string_view needle);

}  // namespace monozero::test
