/*
 * Runs the program in a child process on a pseudo-terminal and keeps its output for searching.
 * Both reading calls go through one step that waits for output, appends it and notes its arrival
 * time. Output is taken in only during those calls, while waiting for the exit reads nothing.
 */
#include "PtyGame.h"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace monozero::test {

PtyGame::PtyGame(const Settings& settings, PixelSize pixels) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    size.ws_xpixel = static_cast<unsigned short>(pixels.width);
    size.ws_ypixel = static_cast<unsigned short>(pixels.height);
    pid_ = forkpty(&terminal_, nullptr, nullptr, &size);
    if (pid_ == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        // Applied after the defaults, so a setting can replace them: {"TERM", "xterm-kitty"} wins
        // over xterm-256color.
        for (const auto& [name, value] : settings) {
            if (value != nullptr) {
                setenv(name, value, 1);
            } else {
                unsetenv(name);
            }
        }
        execl(MONOZERO_PROGRAM, MONOZERO_PROGRAM, static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
}

PtyGame::~PtyGame() {
    closeTerminal();
    // Once status_ is set the child has been reaped, and its pid may belong to another process.
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool PtyGame::type(std::string_view keys) const {
    return write(terminal_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
}

bool PtyGame::readUntil(std::string_view text, std::size_t from, Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    // Searching the collected output again finds text split between two reads.
    while (output_.find(text, from) == std::string::npos) {
        if (!readSome(deadline)) {
            return false;
        }
    }
    return true;
}

void PtyGame::readFor(Clock::duration span) {
    const auto deadline = Clock::now() + span;
    while (readSome(deadline)) {
    }
}

bool PtyGame::readSome(Clock::time_point deadline) {
    // Rounded up, so 0.4 ms left still polls for 1 ms; a zero limit reads nothing and searches
    // only earlier output.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd ready{terminal_, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
        return false;
    }
    std::array<char, 65536> buffer{};
    const ssize_t count = read(terminal_, buffer.data(), buffer.size());
    if (count <= 0) {
        return false;
    }
    output_.append(buffer.data(), static_cast<std::size_t>(count));
    arrivals_.push_back(Clock::now());
    return true;
}

void PtyGame::closeTerminal() {
    if (terminal_ >= 0) {
        close(terminal_);
        terminal_ = -1;
    }
}

std::optional<int> PtyGame::waitForExit(Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    while (!status_ && Clock::now() < deadline) {
        int status = 0;
        // WNOHANG returns 0 while the child runs, which keeps the deadline in force.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = status;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return status_;
}

}  // namespace monozero::test
