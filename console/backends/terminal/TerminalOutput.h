#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace monozero {

// Everything sent to the terminal passes here, so that a frame leaves in one write. The curses
// library writes to its stream as it goes (once per cursor move); once gathering() starts,
// those writes land in memory instead, and send() hands them to the terminal together with the
// bytes appended here, in the order they were made.
class TerminalOutput {
  public:
    // Opens the library's stream on a copy of `terminalFd`; until gathering() it reaches the
    // terminal itself. Throws std::runtime_error when no descriptor or stream can be made.
    explicit TerminalOutput(int terminalFd);
    ~TerminalOutput();

    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;

    // The stream to start the curses library on; it stays valid as long as this lives.
    std::FILE* libraryStream() const { return libraryStream_; }

    // From now on the library's writes are kept for send(). Call it once the library has set
    // the terminal's modes through its stream, which needs the terminal itself.
    void gathering();

    // Appends bytes of this program's own after whatever the library has written so far.
    void append(std::string_view bytes);

    // Sends everything kept, in one write as far as the terminal takes it. A terminal that is
    // gone takes nothing, and what it did not take is dropped.
    void send();

  private:
    void takeLibraryOutput();

    int terminalFd_;
    std::FILE* libraryStream_ = nullptr;
    bool gathering_ = false;
    std::string pending_;
};

}  // namespace monozero
