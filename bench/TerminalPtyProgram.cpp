/*
 * Runs a program in a child process on a pseudo-terminal and plays the terminal's part for it. The
 * public reading methods all go through readSome, which appends the program's bytes to output_,
 * either at once or through the queue of a simulated link. answerQueries scans that output for
 * queries and queues the replies, and advanceLink delivers whatever has come due in both
 * directions. No thread runs behind this, so output arrives and queries are answered only while a
 * reading method is at work.
 */
#include "TerminalPtyProgram.h"

#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace monozero::bench {

namespace {

// How long finish waits for the program to end before killing it.
constexpr std::chrono::seconds END_LIMIT{10};

}  // namespace

TerminalPtyProgram::TerminalPtyProgram(const std::string& program, const std::string& term,
                                       const std::string& tracer,
                                       const std::vector<std::string>& environment) {
    if (!tracer.empty()) {
        // The process id keeps parallel benchmark processes apart, the counter the traced programs
        // within one process.
        static int traces = 0;
        trace_ = std::filesystem::temp_directory_path() /
                 ("monozero-bench-" + std::to_string(getpid()) + "-" + std::to_string(traces++));
    }
    // The size goes to forkpty, so the terminal already has it when the program first asks.
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    // Taken before the fork, so times measured from started() include creating the process.
    started_ = Clock::now();
    pid_ = forkpty(&terminal_, nullptr, nullptr, &size);
    if (pid_ < 0) {
        throw std::runtime_error("forkpty failed");
    }
    if (pid_ == 0) {
        setenv("TERM", term.c_str(), 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        // Set after the defaults above, so an entry may override TERM or the locale. The split is
        // at the first '=': "MONOZERO_RENDERING=braille" gives the name before it and "braille"
        // after it, and a value may hold further '=' signs.
        for (const std::string& variable : environment) {
            const std::size_t equals = variable.find('=');
            setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
        }
        if (!trace_.empty()) {
            // -y names each descriptor's file: only the writes to the terminal are counted.
            execl(tracer.c_str(), tracer.c_str(), "-qq", "-f", "-y", "-e", "trace=write", "-e",
                  "signal=none", "-o", trace_.c_str(), program.c_str(),
                  static_cast<char*>(nullptr));
        } else {
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        }
        // Reached only when execl failed. _exit ends the child without running the exit handlers
        // or flushing the stdio buffers it copied from the parent.
        _exit(127);
    }
}

TerminalPtyProgram::~TerminalPtyProgram() {
    // finish sets pid_ to -1 once it has reaped the program, so a number the system may have
    // reused is not killed here.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (terminal_ >= 0) {
        close(terminal_);
    }
    if (!trace_.empty()) {
        // The overload with an error code does not throw for a file system error, which would end
        // the process from a destructor.
        std::error_code ignored;
        std::filesystem::remove(trace_, ignored);
    }
}

long TerminalPtyProgram::terminalWrites() const {
    if (trace_.empty()) {
        return -1;
    }
    // strace writes each call's line as it returns.
    std::ifstream trace(trace_);
    long count = 0;
    for (std::string line; std::getline(trace, line);) {
        // A counted line holds, for example, write(1</dev/pts/3>, and the eight characters after
        // the '<' are compared. Writes to files or pipes do not match.
        const std::size_t call = line.find("write(");
        const std::size_t file = line.find('<', call);
        if (call != std::string::npos && file != std::string::npos &&
            line.compare(file + 1, 8, "/dev/pts") == 0) {
            ++count;
        }
    }
    return count;
}

// Loops because write may take only part of the keys; a call interrupted by a signal is tried
// again.
void TerminalPtyProgram::send(std::string_view keys) const {
    while (!keys.empty()) {
        const ssize_t written = write(terminal_, keys.data(), keys.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            throw std::runtime_error("the program's terminal took no keys");
        }
        keys.remove_prefix(static_cast<std::size_t>(written));
    }
}

bool TerminalPtyProgram::readSome(std::chrono::milliseconds timeout) {
    const auto limit = Clock::now() + timeout;
    for (;;) {
        const std::size_t before = output_.size();
        // Bytes read earlier may have come due on the link since, and they count as output without
        // a new read.
        const auto next = advanceLink(Clock::now());
        if (output_.size() > before) {
            return true;
        }
        const auto until = next ? std::min(*next, limit) : limit;
        // Rounded up, so that 0.4 ms left waits 1 ms instead of spinning on polls of 0. The clamp
        // below matters because a negative timeout would make poll wait without end.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        pollfd ready{terminal_, POLLIN, 0};
        const int count = poll(&ready, 1, static_cast<int>(std::max(wait.count(), 0L)));
        if (count < 0) {
            return false;
        }
        if (count == 0) {
            if (Clock::now() >= limit) {
                return false;
            }
            continue;  // the link has something to hand on
        }
        std::array<char, 65536> buffer{};
        const ssize_t got = read(terminal_, buffer.data(), buffer.size());
        if (got <= 0) {
            ended_ = got == 0 || errno != EINTR;  // EIO once the program and its terminal are gone
            return false;
        }
        const auto now = Clock::now();
        std::string_view bytes(buffer.data(), static_cast<std::size_t>(got));
        // With no link set, the bytes count as arrived now, and answers to queries in them leave
        // before this returns.
        if (bytesPerSecond_ <= 0 && roundTrip_.count() == 0) {
            output_.append(bytes);
            arrivals_.push_back({now, output_.size()});
            answerQueries(now);
            advanceLink(now);
            return true;
        }
        // In pieces, so that a long write arrives bit by bit as over a real link.
        constexpr std::size_t PIECE = 256;
        for (std::size_t at = 0; at < bytes.size(); at += PIECE) {
            const std::string_view piece = bytes.substr(at, PIECE);
            const auto carried =
                bytesPerSecond_ > 0
                    ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                          static_cast<double>(piece.size()) / bytesPerSecond_))
                    : Clock::duration::zero();
            // A piece starts once the one before it is through, or after half the round trip if
            // the link is idle. At 25600 bytes a second and a 40 ms round trip, two pieces of 256
            // bytes read together arrive after 30 and 40 ms.
            linkFree_ = std::max(linkFree_, now + roundTrip_ / 2) + carried;
            onTheLink_.push_back({std::string(piece), linkFree_});
        }
    }
}

std::optional<TerminalPtyProgram::Clock::time_point> TerminalPtyProgram::advanceLink(
    Clock::time_point now) {
    // Output goes first, because a piece delivered here may hold a query whose answer is already
    // due in the second loop.
    while (!onTheLink_.empty() && onTheLink_.front().arrives <= now) {
        output_ += onTheLink_.front().bytes;
        arrivals_.push_back({onTheLink_.front().arrives, output_.size()});
        // Counted from the arrival time, not from now, so a late call does not lengthen the
        // simulated delay.
        answerQueries(onTheLink_.front().arrives + roundTrip_ / 2);
        onTheLink_.pop_front();
    }
    while (!answersOnTheWay_.empty() && answersOnTheWay_.front().due <= now) {
        send(answersOnTheWay_.front().bytes);
        answersOnTheWay_.pop_front();
    }
    std::optional<Clock::time_point> next;
    if (!onTheLink_.empty()) {
        next = onTheLink_.front().arrives;
    }
    if (!answersOnTheWay_.empty() && (!next || answersOnTheWay_.front().due < *next)) {
        next = answersOnTheWay_.front().due;
    }
    return next;
}

void TerminalPtyProgram::answerQueries(Clock::time_point at) {
    if (answers_.empty()) {
        return;
    }
    constexpr std::string_view ATTRIBUTES_QUERY = "\x1b[c";
    // A question of its own (after a frame) gets the attributes alone; a round of the picture
    // detection, which starts with XTVERSION, all the answers.
    constexpr std::string_view VERSION_QUERY = "\x1b[>q";
    // The attributes are the last reply in answers_, from its final "\x1b[?" to the end:
    // "\x1b[?62;c" for the kitty entry of TERMINAL_KINDS.
    const std::size_t last = answers_.rfind("\x1b[?");
    const std::string attributes = last != std::string::npos ? answers_.substr(last) : answers_;
    for (std::size_t query = output_.find(ATTRIBUTES_QUERY, answeredUpTo_);
         query != std::string::npos; query = output_.find(ATTRIBUTES_QUERY, answeredUpTo_)) {
        // If no version query is found, find gives npos, the largest value, and the comparison is
        // false.
        const bool round = output_.find(VERSION_QUERY, answeredUpTo_) < query;
        // Moving past each query answers it once. A query cut in two by a read stays ahead of this
        // mark and is found when its rest arrives.
        answeredUpTo_ = query + ATTRIBUTES_QUERY.size();
        answersOnTheWay_.push_back({round ? answers_ : attributes, at});
    }
}

bool TerminalPtyProgram::readUntil(std::string_view text, std::size_t from,
                                   std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        // Searched again from `from` each time, so text split between reads is found. Callers note
        // the output size before sending keys, to pass over earlier copies of a prompt.
        if (output_.find(text, from) != std::string::npos) {
            return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !readSome(left)) {
            return output_.find(text, from) != std::string::npos;
        }
    }
}

std::size_t TerminalPtyProgram::readUntilQuiet(std::chrono::milliseconds quiet) {
    const std::size_t before = output_.size();
    // Each arrival starts the quiet period anew, so the total wait can be far longer than `quiet`.
    while (readSome(quiet)) {
    }
    return output_.size() - before;
}

std::size_t TerminalPtyProgram::readUntilTime(Clock::time_point deadline) {
    const std::size_t before = output_.size();
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return output_.size() - before;
        }
        // The result is ignored on purpose: silence does not end the wait, only the deadline does.
        readSome(left);
    }
}

// Reads the child's clock from outside, so it must come before finish, which gives up pid_.
std::chrono::nanoseconds TerminalPtyProgram::cpuTime() const {
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(pid_, &clock) != 0 || clock_gettime(clock, &used) != 0) {
        throw std::runtime_error("the program's CPU clock cannot be read");
    }
    return std::chrono::seconds{used.tv_sec} + std::chrono::nanoseconds{used.tv_nsec};
}

// The caller must first have sent the keys that end the program. Reading on meanwhile keeps it
// from blocking on a full terminal, in steps of 100 ms so that the deadline is checked.
long TerminalPtyProgram::finish() {
    const auto deadline = Clock::now() + END_LIMIT;
    while (!ended_ && Clock::now() < deadline) {
        readSome(std::chrono::milliseconds{100});
    }
    if (!ended_) {
        kill(pid_, SIGKILL);
    }
    int status = 0;
    rusage usage{};
    // wait4 also gives the resource usage of this one child. A program killed above did not exit
    // normally, so it ends in the exception; an exit with any status is accepted.
    const pid_t reaped = wait4(pid_, &status, 0, &usage);
    pid_ = -1;
    if (reaped < 0 || !WIFEXITED(status)) {
        throw std::runtime_error("the program did not end by itself");
    }
    return usage.ru_maxrss;
}

}  // namespace monozero::bench
