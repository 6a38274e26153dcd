/*
 * Looks up the device name behind a descriptor and opens it again by that name.
 */
#include "console/platform/NonBlockingTerminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>

namespace monozero {

int openNonBlockingTerminal(int fd) {
    std::array<char, 256> name{};
    if (ttyname_r(fd, name.data(), name.size()) != 0) {
        return -1;
    }
    // O_NOCTTY keeps the terminal from becoming the controlling one.
    return open(name.data(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace monozero
