#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace monozero {

// Everything sent to the terminal passes here, so that a frame leaves in one write. The curses
// library writes to its stream as it goes (once per cursor move); once startGathering() is called,
// those writes land in memory instead, and send() hands them to the terminal together with the
// bytes appended here, in the order they were made.
//
// A terminal that does not take its output (a stalled connection) must not hold the program:
// send() writes without blocking, through a description of the terminal opened for this alone
// (so that the shell's stays as it is), and while the terminal takes nothing it waits through
// `awaitWritable`, which sleeps until the terminal takes output again or something else needs
// the program.
class TerminalOutput {
  public:
    // Waits until `fd` takes output; false when the program should stop writing instead.
    using AwaitWritable = std::function<bool(int fd)>;

    // Opens the library's stream on a copy of `terminalFd`; until startGathering() it reaches the
    // terminal itself. Throws std::runtime_error when no descriptor or stream can be made.
    TerminalOutput(int terminalFd, AwaitWritable awaitWritable);
    ~TerminalOutput();

    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;

    // The stream to start the curses library on; it stays valid as long as this lives.
    std::FILE* libraryStream() const { return libraryStream_; }

    // From now on the library's writes are kept for send(). Call it once the library has set
    // the terminal's modes through its stream, which needs the terminal itself.
    void startGathering();

    // Appends bytes of this program's own after whatever the library has written so far.
    void append(std::string_view bytes);

    // Where what is kept so far ends with `end`, puts `replacement` in its place (a shorter way
    // to the same effect); otherwise leaves it as it is.
    void replaceEnd(std::string_view end, std::string_view replacement);

    // Sends everything kept, in one write as far as the terminal takes it. A terminal that is
    // gone takes nothing, and what it did not take is dropped; so is what is left when
    // `awaitWritable` gives up.
    void send();

    // The descriptor that send() writes to: it never blocks.
    int writeFd() const { return writeFd_; }

    // How many bytes the terminal has taken so far, all sends together.
    std::uint64_t bytesSent() const { return bytesSent_; }

  private:
    void takeLibraryOutput();

    int writeFd_;
    bool ownWriteFd_ = false;
    AwaitWritable awaitWritable_;
    std::FILE* libraryStream_ = nullptr;
    bool gathering_ = false;
    std::string pending_;
    std::uint64_t bytesSent_ = 0;
};

}  // namespace monozero
