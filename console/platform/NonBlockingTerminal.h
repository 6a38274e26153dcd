#pragma once

#include <chrono>

namespace monozero {

// How long a writer waits before trying again when a terminal (or pipe) that reported room takes
// nothing: it has too little room for the write, and will not say when it has more.
inline constexpr std::chrono::milliseconds RETRY_WHEN_FULL{10};

// A description of the terminal that `fd` refers to, opened anew for writing in non-blocking
// mode, so that a stalled terminal cannot hold a write while the description the shell shares
// keeps its own mode. -1 when `fd` is no terminal or it cannot be opened; the caller closes it.
int openNonBlockingTerminal(int fd);

}  // namespace monozero
