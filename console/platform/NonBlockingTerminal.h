#pragma once

namespace monozero {

// A description of the terminal that `fd` refers to, opened anew for writing in non-blocking
// mode, so that a stalled terminal cannot hold a write while the description the shell shares
// keeps its own mode. -1 when `fd` is no terminal or it cannot be opened; the caller closes it.
int openNonBlockingTerminal(int fd);

}  // namespace monozero
