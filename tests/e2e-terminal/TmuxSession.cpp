/*
 * Runs a program in a detached tmux session and drives it from outside: each request starts one
 * tmux client process, and what that client prints is the answer. The constructor holds the
 * program back behind a marker file until size and recording are set, so the order of its steps
 * matters. Typed input goes in through the sending methods, and waiting is done by capturing the
 * pane again and again until a condition holds. The watched variant wraps the program in a shell
 * script that leaves its process id and terminal modes as files in the session's folder, where
 * they are read back.
 */
#include "TmuxSession.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace monozero::test {

namespace {

// Runs a program with its arguments, no shell between, and returns what it wrote.
std::string runProgram(const std::vector<std::string>& arguments) {
    int output[2];
    if (pipe(output) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        // tmux's complaints (a server already gone) are no part of any result.
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDERR_FILENO);
        close(output[0]);
        close(output[1]);
        // execv wants a null-terminated array of pointers to mutable characters; the strings stay
        // owned by `arguments`. It does no PATH search, so the first argument must be a path.
        std::vector<char*> argv;
        for (const auto& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Leaves without running the parent's exit handlers or flushing its copied stdio buffers a
        // second time.
        _exit(127);
    }
    // The read below sees the end only when every write end is closed, this process's own
    // included.
    close(output[1]);
    std::string text;
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t got = read(output[0], buffer.data(), buffer.size());
        if (got <= 0) {
            break;
        }
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(output[0]);
    int status = 0;
    // Reaped only after the pipe is drained: a child with more output than the pipe holds would
    // otherwise block forever. The status is dropped, so a failed command shows only in its text.
    waitpid(child, &status, 0);
    return text;
}

std::string uniqueName() {
    // The process id separates parallel test processes, the counter the sessions within one.
    static std::atomic<int> sessions{0};
    return "monozero-e2e-" + std::to_string(getpid()) + "-" + std::to_string(sessions++);
}

std::string hexOf(unsigned char byte) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    // High digit first: 0x1b gives "1b". The unsigned parameter keeps bytes from 0x80 up from
    // becoming negative indexes.
    return std::string{DIGITS[byte >> 4U], DIGITS[byte & 0xFU]};
}

}  // namespace

std::string shellQuoted(std::string_view word) {
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'') {
            // A quote can't stand inside single quotes, so the word is closed, an escaped quote
            // added and the word reopened: it's becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted.push_back(c);
        }
    }
    return quoted + "'";
}

TmuxSession::TmuxSession(const std::string& command, const Options& options)
    : socket_(uniqueName()),
      folder_(std::filesystem::temp_directory_path() / socket_),
      recording_(folder_ / "output") {
    std::filesystem::create_directories(folder_);
    const auto go = folder_ / "go";
    // The program waits until the recording runs, so that not a byte of its output is missed.
    const std::string waitThenRun =
        "while [ ! -e " + shellQuoted(go.string()) + " ]; do sleep 0.02; done; " +
        "export TERM=" + shellQuoted(options.term) + " LANG=" + shellQuoted(options.locale) +
        " LC_ALL=" + shellQuoted(options.locale) + " " + options.environment + "; " + command;
    // Starts the server too, so it comes before every other tmux command.
    tmux({"new-session", "-d", "-c", folder_.string(), "-x", std::to_string(options.columns), "-y",
          std::to_string(options.rows), "sh", "-c", waitThenRun});
    // The status line would take one row from the program.
    tmux({"set-option", "-g", "status", "off"});
    tmux({"resize-window", "-x", std::to_string(options.columns), "-y",
          std::to_string(options.rows)});
    tmux({"pipe-pane", "-O", "cat > " + shellQuoted(recording_.string())});
    // Releases the waiting shell, hence last.
    std::ofstream{go};
}

TmuxSession::~TmuxSession() {
    tmux({"kill-server"});
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string TmuxSession::tmux(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command{TMUX_PROGRAM, "-L", socket_, "-f", "/dev/null"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runProgram(command);
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) const {
    for (const auto& key : keys) {
        tmux({"send-keys", key});
    }
}

void TmuxSession::sendText(std::string_view text) const {
    // With -l a word such as "Enter" is typed as letters, not looked up as a key.
    tmux({"send-keys", "-l", std::string(text)});
}

void TmuxSession::sendBytes(std::string_view bytes) const {
    std::vector<std::string> arguments{"send-keys", "-H"};
    for (const char byte : bytes) {
        arguments.push_back(hexOf(static_cast<unsigned char>(byte)));
    }
    tmux(arguments);
}

void TmuxSession::paste(std::string_view text) const {
    const auto file = folder_ / "paste";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // tmux loads it.
    std::ofstream(file, std::ios::binary) << text;
    tmux({"load-buffer", file.string()});
    tmux({"paste-buffer", "-d"});
}

void TmuxSession::closePane() const {
    tmux({"kill-pane"});
}

void TmuxSession::resize(int columns, int rows) const {
    tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::vector<std::string> TmuxSession::rows() const {
    std::istringstream lines(tmux({"capture-pane", "-p"}));
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) {
        // For a blank row the search gives npos, and npos + 1 wraps to 0, which erases the whole
        // line.
        line.erase(line.find_last_not_of(' ') + 1);
        rows.push_back(line);
    }
    return rows;
}

std::string TmuxSession::screenText() const {
    std::string text;
    for (const auto& row : rows()) {
        text += row + "\n";
    }
    return text;
}

std::string TmuxSession::paneFormat(std::string_view format) const {
    std::string value = tmux({"display-message", "-p", std::string(format)});
    while (!value.empty() && value.back() == '\n') {
        value.pop_back();
    }
    return value;
}

bool TmuxSession::waitUntil(const std::function<bool(const std::string&)>& done,
                            std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Checked before the deadline, so the condition is tried at least once, even with a limit
        // of zero.
        if (done(screenText())) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{20});
    }
}

bool TmuxSession::waitForText(std::string_view text, std::chrono::milliseconds limit) const {
    return waitUntil(
        [text](const std::string& screen) { return screen.find(text) != std::string::npos; },
        limit);
}

namespace {

// A missing file gives an empty line, which callers take as "not written yet".
std::string firstLineOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

namespace {

// The shell's command line for WatchedProgram.
std::string watchingCommand(const std::string& program, WatchedProgram::Jobs jobs) {
    // The inner shell writes its own id and then exec puts the program in its place under the same
    // id, so signals sent to it reach the program itself. The program's path arrives as $0.
    const std::string run = "sh -c 'echo $$ > program-pid; exec \"$0\"' " + shellQuoted(program);
    if (jobs == WatchedProgram::Jobs::Uncontrolled) {
        return "stty -g > modes-before; " + run +
               "; echo \"EXIT $?\"; stty -g > modes-after; exec sleep 600";
    }
    // A job that stops ends the shell's wait with 128 + SIGTSTP.
    return "set -m; stty -g > modes-before; " + run +
           "; status=$?; stops=0; while [ $status = 148 ]; do stops=$((stops + 1)); "
           "echo \"STOPPED $stops\"; read line; fg > /dev/null; status=$?; done; "
           "echo \"EXIT $status\"; stty -g > modes-after; exec sleep 600";
}

}  // namespace

WatchedProgram::WatchedProgram(const std::string& program, const TmuxSession::Options& options,
                               Jobs jobs)
    : session_(watchingCommand(program, jobs), options) {}

int WatchedProgram::pid() const {
    const std::string text = firstLineOf(session_.folder() / "program-pid");
    return text.empty() ? 0 : std::stoi(text);
}

std::string WatchedProgram::modesBefore() const {
    return firstLineOf(session_.folder() / "modes-before");
}

std::string WatchedProgram::modesAfter() const {
    return firstLineOf(session_.folder() / "modes-after");
}

// The exit line appears before the modes are saved, so the text alone doesn't prove that
// modesAfter() has a value. Each of the two waits has its own time limit.
bool WatchedProgram::waitForEnd(std::string_view exitLine) const {
    return session_.waitForText(exitLine) &&
           session_.waitUntil([this](const std::string&) { return !modesAfter().empty(); });
}

std::string TmuxSession::recordedOutput() const {
    std::ifstream in(recording_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace monozero::test
