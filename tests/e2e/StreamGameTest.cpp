// The built program, run as a child process in stream mode: standard input is a file or a pipe,
// standard output and standard error are pipes read here.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "support/ClosingNoticeLayout.h"
#include "support/SnapshotText.h"

extern char** environ;

namespace monozero {
namespace {

using Clock = std::chrono::steady_clock;
using Snapshot = std::vector<std::u32string>;
using test::snapshotAll;
using test::snapshotCells;
using test::snapshotRow;

constexpr auto RUN_LIMIT = std::chrono::seconds(30);
constexpr std::string_view SNAPSHOT_END = "\n\f\n";

// A file descriptor closed when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) {
            close(fd_);
            fd_ = -1;
        }
    }

  private:
    int fd_;
};

struct PipeEnds {
    Descriptor reading;
    Descriptor writing;
};

PipeEnds makePipe() {
    std::array<int, 2> ends{-1, -1};
    EXPECT_EQ(pipe2(ends.data(), O_CLOEXEC), 0);
    return {Descriptor(ends[0]), Descriptor(ends[1])};
}

// Bytes as a file with no name, to serve as a redirected standard input.
Descriptor inputFile(std::string_view bytes) {
    Descriptor file(memfd_create("keys", MFD_CLOEXEC));
    EXPECT_GE(file.get(), 0);
    EXPECT_EQ(write(file.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    EXPECT_EQ(lseek(file.get(), 0, SEEK_SET), 0);
    return file;
}

Descriptor keysFile(const std::string& name) {
    const std::string path = std::string(MONOZERO_KEYS_DIR) + "/" + name;
    Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_GE(file.get(), 0) << path;
    return file;
}

// One run of the program, from its start to its exit.
class ProgramRun {
  public:
    // Starts the program with `input` as its standard input and the signals of `blocked`
    // blocked, as a parent may leave them, after the shell command `first` when one is given,
    // with the command line `options`.
    explicit ProgramRun(const Descriptor& input, const std::vector<int>& blocked = {},
                        const std::string& first = {}, std::vector<std::string> options = {}) {
        PipeEnds out = makePipe();
        PipeEnds err = makePipe();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input.get(), STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out.writing.get(), STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err.writing.get(), STDERR_FILENO);
        // The child starts with the default signal dispositions, whatever this process set.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGINT);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        sigset_t mask;
        sigemptyset(&mask);
        for (const int signal : blocked) {
            sigaddset(&mask, signal);
        }
        posix_spawnattr_setsigmask(&attributes, &mask);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

        std::string program = MONOZERO_PROGRAM;
        std::string shell = "/bin/sh";
        std::string option = "-c";
        std::string script = first + "; exec \"$0\" \"$@\"";
        std::vector<char*> arguments{program.data()};
        if (!first.empty()) {
            arguments = {shell.data(), option.data(), script.data(), program.data()};
        }
        for (std::string& each : options) {
            arguments.push_back(each.data());
        }
        arguments.push_back(nullptr);
        started_ = Clock::now();
        const int spawned =
            posix_spawn(&pid_, arguments[0], &actions, &attributes, arguments.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0) << MONOZERO_PROGRAM;
        if (spawned != 0) {
            pid_ = -1;
        }
        output_ = std::move(out.reading);
        errors_ = std::move(err.reading);
    }

    ~ProgramRun() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            finish();
        }
    }

    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Reads the output until it holds `count` snapshots, the output ends, or time runs out.
    void readSnapshots(std::size_t count) {
        while (snapshotCount() < count && readSome()) {
        }
    }

    // Reads everything to the end and waits for the exit.
    void finish() {
        while (readSome()) {
        }
        if (pid_ <= 0) {
            return;
        }
        int status = 0;
        rusage usage{};
        EXPECT_EQ(wait4(pid_, &status, 0, &usage), pid_);
        ended_ = Clock::now();
        pid_ = -1;
        exited_ = WIFEXITED(status);
        exitStatus_ = exited_ ? WEXITSTATUS(status) : -1;
        signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        maxResidentKilobytes_ = usage.ru_maxrss;
    }

    const std::string& output() const { return outputText_; }
    const std::string& errors() const { return errorText_; }
    bool exitedWithZero() const { return exited_ && exitStatus_ == 0; }
    std::string howItEnded() const {
        return exited_ ? "exit status " + std::to_string(exitStatus_)
                       : "signal " + std::to_string(signal_);
    }
    long maxResidentKilobytes() const { return maxResidentKilobytes_; }
    void sendSignal(int number) const {
        if (pid_ > 0) {
            kill(pid_, number);
        }
    }
    // Bytes written by the program and not read yet.
    int unreadOutput() const {
        int count = 0;
        return ioctl(output_.get(), FIONREAD, &count) == 0 ? count : -1;
    }
    // Waits for the exit without reading the output; false when `limit` passed first.
    bool exitsWithin(std::chrono::milliseconds limit) {
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                exited_ = WIFEXITED(status);
                exitStatus_ = exited_ ? WEXITSTATUS(status) : -1;
                signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds{5});
        }
        return false;
    }
    std::chrono::microseconds firstSnapshotAfter() const { return firstSnapshotAfter_; }
    // From the start to the end of the output.
    Clock::duration lifetime() const { return ended_ - started_; }
    bool timedOut() const { return timedOut_; }

    test::SnapshotStream snapshots() const { return test::readSnapshots(outputText_); }

  private:
    std::size_t snapshotCount() const {
        std::size_t count = 0;
        for (std::size_t at = outputText_.find(SNAPSHOT_END); at != std::string::npos;
             at = outputText_.find(SNAPSHOT_END, at + 1)) {
            ++count;
        }
        return count;
    }

    // Waits for either pipe and reads what came; false once both have ended or time ran out.
    bool readSome() {
        std::array<pollfd, 2> ready{{{output_.get(), POLLIN, 0}, {errors_.get(), POLLIN, 0}}};
        if (ready[0].fd < 0 && ready[1].fd < 0) {
            return false;
        }
        const auto left = RUN_LIMIT - (Clock::now() - started_);
        const auto leftMs = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        const int readyCount =
            leftMs <= 0 ? 0 : poll(ready.data(), ready.size(), static_cast<int>(leftMs));
        if (readyCount < 0) {
            return errno == EINTR;
        }
        if (readyCount == 0) {
            timedOut_ = true;
            kill(pid_, SIGKILL);
            output_.reset();
            errors_.reset();
            return false;
        }
        drain(ready[0], output_, outputText_);
        drain(ready[1], errors_, errorText_);
        if (firstSnapshotAfter_.count() < 0 &&
            outputText_.find(SNAPSHOT_END) != std::string::npos) {
            firstSnapshotAfter_ =
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started_);
        }
        return true;
    }

    static void drain(const pollfd& ready, Descriptor& end, std::string& text) {
        if (ready.fd < 0 || ready.revents == 0) {
            return;
        }
        std::array<char, 65536> buffer{};
        const ssize_t count = read(end.get(), buffer.data(), buffer.size());
        if (count > 0) {
            text.append(buffer.data(), static_cast<std::size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            end.reset();
        }
    }

    pid_t pid_ = -1;
    Descriptor output_;
    Descriptor errors_;
    std::string outputText_;
    std::string errorText_;
    Clock::time_point started_;
    Clock::time_point ended_;
    std::chrono::microseconds firstSnapshotAfter_{-1};
    bool exited_ = false;
    int exitStatus_ = -1;
    int signal_ = 0;
    long maxResidentKilobytes_ = 0;
    bool timedOut_ = false;
};

// Runs the program to its end and checks what every run must show: a clean exit with status
// 0, nothing on standard error, and an output made of sound snapshots only.
std::vector<Snapshot> playToTheEnd(const Descriptor& input) {
    ProgramRun run(input);
    run.finish();
    EXPECT_FALSE(run.timedOut());
    EXPECT_TRUE(run.exitedWithZero()) << run.howItEnded();
    EXPECT_EQ(run.errors(), "");
    const test::SnapshotStream stream = run.snapshots();
    EXPECT_EQ(stream.fault, "");
    return stream.snapshots;
}

bool contains(const Snapshot& snapshot, std::string_view text) {
    return snapshotAll(snapshot).find(text) != std::string::npos;
}

void expectClosingScreen(const Snapshot& snapshot) {
    test::expectClosingNoticeLayout(
        25, [&](int row) { return snapshot.at(static_cast<std::size_t>(row - 1)); });
}

TEST(StreamProgram, PlaysAWholeGameFromAKeysFile) {
    const auto snapshots = playToTheEnd(keysFile("stream_game.keys"));
    // 3 setup answers, 2 rounds of 2 x 6 bets and a replay answer, one refused answer, the end.
    ASSERT_EQ(snapshots.size(), 31U);

    const Snapshot& count = snapshots[0];
    EXPECT_EQ(snapshotCells(count, 20, 10, 28), "NUMBER OF PLAYERS (max. 4)? ");
    EXPECT_EQ(snapshotCells(count, 21, 10, 22), "0 to end game and exit");
    EXPECT_EQ(snapshotCells(count, 1, 30, 8), "MONOZERO");

    for (const std::size_t purchase : {1U, 2U}) {
        const Snapshot& chips = snapshots[purchase];
        EXPECT_EQ(snapshotCells(chips, 22, 10, 10), "PLAYER  " + std::to_string(purchase) + " ");
        EXPECT_EQ(snapshotCells(chips, 23, 10, 28), "HOW MANY CHIPS (max. 1000)? ");
        EXPECT_EQ(snapshotCells(chips, 20, 38, 1), "2") << "the player count stays shown";
    }

    const Snapshot& firstBet = snapshots[3];
    EXPECT_EQ(snapshotCells(firstBet, 20, 10, 23), "PLACE YOUR BETS, PLEASE");
    EXPECT_EQ(snapshotCells(firstBet, 21, 1, 10), "PLAYER  1 ");
    EXPECT_EQ(snapshotCells(firstBet, 22, 1, 9), "NUMBER ? ");
    EXPECT_FALSE(contains(firstBet, "MONOZERO")) << "the table replaced the opening screen";

    // The refused 12abc is asked again, and that second asking has its own snapshot.
    const Snapshot& again = snapshots[4];
    EXPECT_TRUE(contains(again, "12abc"));
    EXPECT_TRUE(contains(again, "Redo from start"));
    EXPECT_TRUE(contains(again, "NUMBER ? "));

    EXPECT_EQ(snapshotCells(snapshots[6], 22, 20, 18), "(O)dd OR (E)ven ? ");
    EXPECT_EQ(snapshotCells(snapshots[8], 22, 43, 32), "(F)irst, (S)econd, or (T)hird ? ");
    EXPECT_EQ(snapshotCells(snapshots[10], 21, 1, 10), "PLAYER  2 ");

    for (const std::size_t replay : {16U, 29U}) {
        const Snapshot& results = snapshots[replay];
        EXPECT_EQ(snapshotCells(results, 19, 1, 20), "PLAYER    CHIPS LEFT");
        EXPECT_EQ(snapshotCells(results, 19, 41, 20), "THE WINNING BETS ARE");
        EXPECT_EQ(snapshotCells(results, 20, 1, 4), "# 1 ");
        EXPECT_EQ(snapshotCells(results, 21, 1, 4), "# 2 ");
        EXPECT_EQ(snapshotCells(results, 21, 35, 1), "#");
        EXPECT_EQ(snapshotCells(results, 23, 35, 34), "DO YOU WANT TO PLAY AGAIN (Y/N) ? ");
    }
    // The second round starts on a fresh table: the first round's panels are gone.
    EXPECT_EQ(snapshotCells(snapshots[17], 19, 1, 20).find("PLAYER    CHIPS LEFT"),
              std::string::npos);

    expectClosingScreen(snapshots.back());
}

// The README's example with --transcript: what the game says, a line each, and no snapshot.
TEST(StreamProgram, TheTranscriptOfAWholeGameTellsItLineByLine) {
    ProgramRun run(inputFile("1\r100\r17\r10\r\r\r\r\rN\r"), {}, {}, {"--transcript"});
    run.finish();
    EXPECT_TRUE(run.exitedWithZero()) << run.howItEnded();
    EXPECT_EQ(run.errors(), "");
    std::vector<std::string> lines;
    const std::string& output = run.output();
    ASSERT_TRUE(output.ends_with("\n"));
    for (std::size_t at = 0; at < output.size();) {
        const std::size_t end = output.find('\n', at);
        lines.push_back(output.substr(at, end - at));
        at = end + 1;
    }
    for (const std::string& line : lines) {
        EXPECT_FALSE(
            std::any_of(line.begin(), line.end(), [](char c) { return c >= 0 && c < 0x20; }))
            << "a control byte in: " << line;
    }

    // From the setup to the replay answer: prompts with their answers, the table, the marker on
    // 17, the spin, the winning number and the results, which depend on the clock.
    std::vector<std::string> round;
    for (const char* line : {"0 to end game and exit",
                             "NUMBER OF PLAYERS \\(max\\. 4\\)\\? 1",
                             "PLAYER  1",
                             "HOW MANY CHIPS \\(max\\. 1000\\)\\? 100",
                             "",
                             "",
                             "The table: the wheel, the numbers 0 to 36, EVEN and ODD, 1st THIRD, "
                             "2nd THIRD and 3rd THIRD",
                             "PLACE YOUR BETS, PLEASE",
                             "PLAYER  1",
                             "NUMBER \\? 17",
                             "AMOUNT \\? 10",
                             "\\(O\\)dd OR \\(E\\)ven \\?",
                             "AMOUNT \\?",
                             "\\(F\\)irst, \\(S\\)econd, or \\(T\\)hird \\?",
                             "AMOUNT \\?",
                             "Player 1 bets on 17",
                             "The wheel spins",
                             "The winning number is ([0-9]|[12][0-9]|3[0-6])",
                             "PLAYER    CHIPS LEFT",
                             "# 1            (90|450)",
                             "THE WINNING BETS ARE",
                             "# ([0-9]|[12][0-9]|3[0-6])"}) {
        round.emplace_back(line);
    }
    // Zero wins neither side: its EVEN is covered by NONE twice.
    const bool zero = std::find(lines.begin(), lines.end(), "# 0") != lines.end();
    for (const char* line : zero ? std::vector<const char*>{"EVEN", "NONE", "NONE"}
                                 : std::vector<const char*>{"(EVEN|ODD)", "(1st|2nd|3rd) THIRD"}) {
        round.emplace_back(line);
    }
    round.emplace_back("DO YOU WANT TO PLAY AGAIN \\(Y/N\\) \\? N");
    const auto setup = std::find(lines.begin(), lines.end(), round.front());
    ASSERT_GE(lines.end() - setup, static_cast<std::ptrdiff_t>(round.size() + 23));
    for (std::size_t i = 0; i < round.size(); ++i) {
        EXPECT_TRUE(std::regex_match(setup[static_cast<std::ptrdiff_t>(i)], std::regex(round[i])))
            << "line " << i << ": \"" << setup[static_cast<std::ptrdiff_t>(i)] << "\" is not /"
            << round[i] << "/";
    }
    // The opening screen before, the closing notice after, as the screen shows them.
    EXPECT_EQ(lines[1], std::string(29, ' ') + "MONOZERO");
    EXPECT_EQ(setup[-1], "as the wheel stops.");
    const auto closing = setup + static_cast<std::ptrdiff_t>(round.size());
    ASSERT_EQ(lines.end() - closing, 23);
    test::expectClosingNoticeLayout(23, [&](int row) { return closing[row - 1]; });
}

TEST(StreamProgram, NoPlayersGoesStraightToTheClosingScreen) {
    const auto snapshots = playToTheEnd(inputFile("0\r\n"));
    ASSERT_EQ(snapshots.size(), 2U);
    expectClosingScreen(snapshots.back());
}

TEST(StreamProgram, TheEndOfTheInputStopsWithError62AndNoFinalPrompt) {
    const auto snapshots = playToTheEnd(inputFile("1\r100\r7\r"));
    ASSERT_EQ(snapshots.size(), 5U);  // count, chips, NUMBER, AMOUNT, the end
    const std::string last = snapshotAll(snapshots.back());
    const std::regex report(
        "Error 62 occurred in module MONOZR1  at address [0-9A-F]{4}:[0-9A-F]{4}");
    EXPECT_TRUE(std::regex_search(last, report)) << last;
    EXPECT_EQ(last.find("Hit any key"), std::string::npos);
}

TEST(StreamProgram, CtrlCBreaksAtThePromptWithoutAFinalPrompt) {
    const auto snapshots =
        playToTheEnd(inputFile("2\r12\x03"
                               "5\r"));
    ASSERT_EQ(snapshots.size(), 3U);  // count, the first purchase, the end
    EXPECT_EQ(snapshotCells(snapshots.back(), 23, 10, 37), "HOW MANY CHIPS (max. 1000)? 12*Break*");
    EXPECT_FALSE(contains(snapshots.back(), "Hit any key"));
}

// A terminal in its ordinary mode turns Ctrl+C into SIGINT; the program takes it as the key.
TEST(StreamProgram, AnInterruptSignalBreaksAtThePromptAndExitsWithZero) {
    PipeEnds keys = makePipe();
    ProgramRun run(keys.reading);
    keys.reading.reset();
    ASSERT_EQ(write(keys.writing.get(), "2\r12", 4), 4);
    run.readSnapshots(2);
    ASSERT_FALSE(run.timedOut());
    run.sendSignal(SIGINT);
    run.finish();
    EXPECT_TRUE(run.exitedWithZero()) << run.howItEnded();
    const auto stream = run.snapshots();
    EXPECT_EQ(stream.fault, "");
    ASSERT_EQ(stream.snapshots.size(), 3U);  // count, the first purchase, the end
    EXPECT_EQ(snapshotCells(stream.snapshots.back(), 23, 10, 37),
              "HOW MANY CHIPS (max. 1000)? 12*Break*");
    EXPECT_FALSE(contains(stream.snapshots.back(), "Hit any key"));
}

// The signals a shell or a terminal sends end the program with status 0 and its last snapshot:
// SIGINT as the Ctrl+C key, the others quietly, as a closed display does.
TEST(StreamProgram, EachEndingSignalAtAPromptEndsWithStatusZeroAndALastSnapshot) {
    struct Case {
        int signal;
        std::string_view keys;
        const char* lastPurchaseRow;
    };
    const Case cases[] = {
        {SIGINT, "2\r12", "HOW MANY CHIPS (max. 1000)? 12*Break*"},
        {SIGTERM, "2\r", "HOW MANY CHIPS (max. 1000)?          "},
        {SIGHUP, "2\r", "HOW MANY CHIPS (max. 1000)?          "},
        {SIGQUIT, "2\r", "HOW MANY CHIPS (max. 1000)?          "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(strsignal(c.signal));
        PipeEnds keys = makePipe();
        ProgramRun run(keys.reading);
        keys.reading.reset();
        ASSERT_EQ(write(keys.writing.get(), c.keys.data(), c.keys.size()),
                  static_cast<ssize_t>(c.keys.size()));
        run.readSnapshots(2);
        ASSERT_FALSE(run.timedOut());
        run.sendSignal(c.signal);
        run.finish();
        EXPECT_TRUE(run.exitedWithZero()) << run.howItEnded();
        EXPECT_EQ(run.errors(), "");
        const auto stream = run.snapshots();
        EXPECT_EQ(stream.fault, "");
        ASSERT_EQ(stream.snapshots.size(), 3U);  // count, the first purchase, the end
        EXPECT_EQ(snapshotCells(stream.snapshots.back(), 23, 10, 37), c.lastPurchaseRow);
    }
}

// An interrupt that is pending while the input is readable is taken before the keys after it,
// also when the input ends right after them: the break, not the end-of-input report.
TEST(StreamProgram, AnInterruptPendingWhileTheInputIsReadableIsTakenBeforeItsEnd) {
    // Sent blocked, just before the program starts, it is pending when the first read finds
    // the whole file ready.
    ProgramRun run(inputFile("2\r12"), {SIGINT}, "kill -INT $$");
    run.finish();
    EXPECT_TRUE(run.exitedWithZero()) << run.howItEnded();
    const auto stream = run.snapshots();
    EXPECT_EQ(stream.fault, "");
    ASSERT_EQ(stream.snapshots.size(), 3U);
    EXPECT_EQ(snapshotCells(stream.snapshots.back(), 23, 10, 37),
              "HOW MANY CHIPS (max. 1000)? 12*Break*");
    EXPECT_FALSE(contains(stream.snapshots.back(), "Error 62"));
}

// Input that can never answer, without end: it stops as the end of the input does.
TEST(StreamProgram, EndlessInputThatNeverAnswersEndsWithError62WithinASecond) {
    Descriptor zeros(open("/dev/zero", O_RDONLY | O_CLOEXEC));
    ASSERT_GE(zeros.get(), 0);
    ProgramRun run(zeros);
    run.finish();
    EXPECT_TRUE(run.exitedWithZero()) << run.howItEnded();
    EXPECT_LT(run.lifetime(), std::chrono::seconds{1});
    const auto stream = run.snapshots();
    EXPECT_EQ(stream.fault, "");
    ASSERT_FALSE(stream.snapshots.empty());
    EXPECT_TRUE(contains(stream.snapshots.back(), "Error 62 occurred"));
}

// A reader that stops reading blocks the output; an ending signal still ends the program at
// once, with status 0.
TEST(StreamProgram, AnEndingSignalEndsTheProgramWhileItsOutputIsBlocked) {
    std::string refused;
    for (int i = 0; i < 200; ++i) {
        refused += "x\r";  // 200 refused answers, a snapshot each: far more than a pipe holds
    }
    for (const int signal : {SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        ProgramRun run(inputFile(refused));
        // Blocked once the pipe is full and stays so.
        int before = -1;
        for (int waited = 0; waited < 400; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds{5});
            const int now = run.unreadOutput();
            if (now > 60000 && now == before) {
                break;
            }
            before = now;
        }
        ASSERT_GT(run.unreadOutput(), 60000);
        run.sendSignal(signal);
        EXPECT_TRUE(run.exitsWithin(std::chrono::milliseconds{500}));
        EXPECT_TRUE(run.exitedWithZero()) << run.howItEnded();
    }
}

TEST(StreamProgram, TypedControlAndHighBytesNeverReachTheOutputRaw) {
    std::string keys;
    // Raw bytes: Esc first, so that what follows leaves a line that is not a number; then every
    // control byte but Ctrl+C and the line ends, Delete, and every byte from 128 up (each one
    // malformed UTF-8 on its own).
    keys += '\x1b';
    for (int byte = 0; byte < 32; ++byte) {
        if (byte != 3 && byte != 10 && byte != 13 && byte != 27) {
            keys += static_cast<char>(byte);
        }
    }
    for (int byte = 127; byte < 256; ++byte) {
        keys += static_cast<char>(byte);
    }
    keys += "\x14\r";  // a second Ctrl+T hides the key legend the first one showed
    // Code page characters as UTF-8: the upper half, then the symbols the editor types.
    std::u32string upperHalf;
    for (const char32_t each : U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤") {
        if (each != 0) {
            upperHalf.push_back(each);
        }
    }
    keys += test::utf8Of(upperHalf) + "\r";
    keys += test::utf8Of(U"☺♦☼►◄‼▬↨↑↓→⌂") + "\r";
    keys += "0\r";

    const auto snapshots = playToTheEnd(inputFile(keys));
    ASSERT_EQ(snapshots.size(), 5U);  // three refused answers, the 0, the end
    EXPECT_TRUE(contains(snapshots[2], "ÇüéâäàåçêëèïîìÄÅ"));
    EXPECT_TRUE(contains(snapshots[3], "☺♦☼►◄‼▬↨↑↓→⌂"));
    expectClosingScreen(snapshots.back());

    // The transcript repeats each answer as typed: the same bytes reach it as symbols only.
    ProgramRun transcript(inputFile(keys), {}, {}, {"--transcript"});
    transcript.finish();
    EXPECT_TRUE(transcript.exitedWithZero()) << transcript.howItEnded();
    const std::string& told = transcript.output();
    EXPECT_EQ(std::count_if(told.begin(), told.end(),
                            [](char c) { return (c >= 0 && c < 0x20 && c != '\n') || c == 0x7F; }),
              0);
    EXPECT_NE(told.find("ÇüéâäàåçêëèïîìÄÅ"), std::string::npos);
    EXPECT_NE(told.find("☺♦☼►◄‼▬↨↑↓→⌂"), std::string::npos);
    EXPECT_EQ(told.find("\f"), std::string::npos);
}

TEST(StreamProgram, AnswersAPipeAsItArrivesWithoutWaitingForItsEnd) {
    PipeEnds keys = makePipe();
    ProgramRun run(keys.reading);
    keys.reading.reset();
    run.readSnapshots(1);
    ASSERT_FALSE(run.timedOut());
    EXPECT_EQ(run.snapshots().snapshots.size(), 1U);

    ASSERT_EQ(write(keys.writing.get(), "0\n", 2), 2);
    run.readSnapshots(2);
    keys.writing.reset();
    run.finish();
    EXPECT_TRUE(run.exitedWithZero()) << run.howItEnded();
    const auto stream = run.snapshots();
    EXPECT_EQ(stream.fault, "");
    ASSERT_EQ(stream.snapshots.size(), 2U);
    expectClosingScreen(stream.snapshots.back());
}

TEST(StreamProgram, StartsQuicklyAndStaysSmall) {
    constexpr int RUNS = 5;
    std::chrono::microseconds fastestStart = std::chrono::hours(1);
    long largestKilobytes = 0;
    for (int i = 0; i < RUNS; ++i) {
        ProgramRun run(keysFile("stream_game.keys"));
        run.finish();
        ASSERT_TRUE(run.exitedWithZero()) << run.howItEnded();
        fastestStart = std::min(fastestStart, run.firstSnapshotAfter());
        largestKilobytes = std::max(largestKilobytes, run.maxResidentKilobytes());
    }
    RecordProperty("first_prompt_us", static_cast<int>(fastestStart.count()));
    RecordProperty("max_resident_kb", static_cast<int>(largestKilobytes));
    std::printf("start to first prompt: %.2f ms (fastest of %d), max resident: %ld KiB\n",
                static_cast<double>(fastestStart.count()) / 1000.0, RUNS, largestKilobytes);
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "sanitizer builds are slower and larger by design";
#else
    EXPECT_LT(fastestStart, std::chrono::milliseconds(50));
    EXPECT_LT(largestKilobytes, 16 * 1024);
#endif
}

}  // namespace
}  // namespace monozero
