#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace monozero::test {

// One program running in a pane of a private tmux server (its own socket, no configuration),
// with a fixed size, driven by tmux's own key names and read back as the pane shows it. The
// server is killed with the session.
class TmuxSession {
  public:
    struct Options {
        int columns = 80;
        int rows = 25;
        std::string term = "screen";     // the pane's TERM
        std::string locale = "C.UTF-8";  // the program's LANG and LC_ALL
        std::string environment = "";    // more assignments for the program ("A=1 B=2")
    };

    // Runs `command` (a shell command line, started in folder()) in the pane once the
    // recording and the size are set.
    TmuxSession(const std::string& command, const Options& options);
    ~TmuxSession();

    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Keys by tmux's names ("C-Left", "Home", "Enter"), each one send-keys call.
    void sendKeys(const std::vector<std::string>& keys) const;
    // Text typed as it stands.
    void sendText(std::string_view text) const;
    // Raw bytes, whatever they are.
    void sendBytes(std::string_view bytes) const;
    // Pastes `text` into the pane as a terminal's paste does: all of it at once, as input.
    void paste(std::string_view text) const;
    void resize(int columns, int rows) const;
    // Closes the pane as a closed terminal window does: the program's terminal is gone.
    void closePane() const;

    // The pane's rows as text, trailing blanks removed.
    std::vector<std::string> rows() const;
    std::string screenText() const;
    // A tmux format evaluated for the pane ("#{alternate_on}").
    std::string paneFormat(std::string_view format) const;

    // Polls the pane every 20 ms until `done` holds or `limit` passes; false on timeout.
    bool waitUntil(const std::function<bool(const std::string& screen)>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds{10}) const;
    bool waitForText(std::string_view text,
                     std::chrono::milliseconds limit = std::chrono::seconds{10}) const;

    // Everything the program sent to the terminal so far.
    std::string recordedOutput() const;
    // The folder that holds this session's files; removed with it.
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::string tmux(const std::vector<std::string>& arguments) const;

    std::string socket_;
    std::filesystem::path folder_;
    std::filesystem::path recording_;
};

// A program run in a pane by a shell that keeps the terminal's modes from before and after it,
// prints "EXIT <status>" when it ends and keeps the pane open for inspection.
//
// Without job control the program shares the shell's process group, which has no parent in the
// pane's session: the kernel discards a stop there. With job control it runs in a group of its
// own, as an interactive shell runs it, so that a stop really stops it; each time it stops the
// shell shows "STOPPED <n>" and brings it back with fg at the next line typed.
class WatchedProgram {
  public:
    enum class Jobs : std::uint8_t { Uncontrolled, Controlled };

    WatchedProgram(const std::string& program, const TmuxSession::Options& options,
                   Jobs jobs = Jobs::Uncontrolled);

    TmuxSession& session() { return session_; }
    // The program's process id, once it has started.
    int pid() const;
    // The modes as `stty -g` gives them; empty until the program has ended.
    std::string modesBefore() const;
    std::string modesAfter() const;
    // Waits for the exit line and for the modes after it; false on timeout.
    bool waitForEnd(std::string_view exitLine = "EXIT 0") const;

  private:
    TmuxSession session_;
};

// The shell-quoted form of a word.
std::string shellQuoted(std::string_view word);

}  // namespace monozero::test
