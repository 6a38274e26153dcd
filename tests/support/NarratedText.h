#pragma once

#include <ostream>

#include "console/backends/scripted/ScriptedPlatform.h"

namespace monozero {

// How a failing test shows an entry of the account: its kind's number and its text.
inline void PrintTo(const ScriptedPlatform::Narrated& entry, std::ostream* out) {
    *out << '{' << static_cast<int>(entry.kind) << ", \"" << entry.text << "\"}";
}

}  // namespace monozero
