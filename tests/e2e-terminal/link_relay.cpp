// Runs a program on a pseudo-terminal of its own and relays between it and this terminal, the
// program's output at a bounded rate behind a deep buffer, as over ssh on a slow link: the
// program's writes never wait, and what it sends reaches the terminal at the link's pace.
// Keys and the terminal's answers go to the program at once.
//
//   link_relay BYTES_PER_SECOND PROGRAM [ARGUMENT...]
//
// The program's terminal has this terminal's size. Exits with the program's status once all its
// output has been handed on.

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

// The link hands on this much at a time.
constexpr std::size_t PIECE = 256;

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

int relay(double bytesPerSecond, char** program) {
    winsize size{};
    ioctl(STDIN_FILENO, TIOCGWINSZ, &size);
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
    if (child < 0) {
        std::perror("link_relay: forkpty");
        return 2;
    }
    if (child == 0) {
        execvp(program[0], program);
        _exit(127);
    }
    termios saved{};
    const bool raw = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (raw) {
        termios modes = saved;
        cfmakeraw(&modes);
        tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    }

    std::string queued;  // read from the program, not yet handed on
    Clock::time_point linkFree = Clock::now();
    bool programOpen = true;
    while (programOpen || !queued.empty()) {
        int timeout = -1;
        if (!queued.empty()) {
            timeout = static_cast<int>(std::max<long>(
                0, std::chrono::ceil<std::chrono::milliseconds>(linkFree - Clock::now()).count()));
        }
        std::array<pollfd, 2> ready{{{STDIN_FILENO, POLLIN, 0}, {terminal, POLLIN, 0}}};
        const int count = poll(ready.data(), programOpen ? 2 : 1, timeout);
        if (count < 0 && errno != EINTR) {
            break;
        }
        std::array<char, 65536> buffer{};
        if (ready[0].revents & POLLIN) {
            const ssize_t got = read(STDIN_FILENO, buffer.data(), buffer.size());
            if (got > 0) {
                writeAll(terminal, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
            }
        }
        if (programOpen && (ready[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t got = read(terminal, buffer.data(), buffer.size());
            if (got > 0) {
                queued.append(buffer.data(), static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                programOpen = false;  // EIO once the program has ended
            }
        }
        const auto now = Clock::now();
        if (!queued.empty() && now >= linkFree) {
            const std::size_t piece = std::min(PIECE, queued.size());
            if (!writeAll(STDOUT_FILENO, std::string_view(queued).substr(0, piece))) {
                break;
            }
            queued.erase(0, piece);
            linkFree = std::max(linkFree, now) +
                       std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                           static_cast<double>(piece) / bytesPerSecond));
        }
    }
    if (raw) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    double rate = 0;
    if (argc < 3) {
        std::fputs("usage: link_relay BYTES_PER_SECOND PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const std::string_view text = argv[1];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rate);
    if (error != std::errc{} || end != text.data() + text.size() || rate <= 0) {
        std::fputs("link_relay: the rate must be a positive number of bytes a second\n", stderr);
        return 2;
    }
    return relay(rate, argv + 2);
}
