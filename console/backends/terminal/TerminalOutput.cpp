#include "console/backends/terminal/private/TerminalOutput.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

#include "console/platform/NonBlockingTerminal.h"

namespace monozero {

TerminalOutput::TerminalOutput(int terminalFd, AwaitWritable awaitWritable)
    : writeFd_(openNonBlockingTerminal(terminalFd)), awaitWritable_(std::move(awaitWritable)) {
    // Without a description of its own, the shared one, which may block.
    ownWriteFd_ = writeFd_ >= 0;
    if (!ownWriteFd_) {
        writeFd_ = terminalFd;
    }
    const int libraryFd = fcntl(terminalFd, F_DUPFD_CLOEXEC, 0);
    if (libraryFd < 0) {
        throw std::runtime_error("the terminal's output cannot be opened");
    }
    libraryStream_ = fdopen(libraryFd, "w");
    if (libraryStream_ == nullptr) {
        close(libraryFd);
        throw std::runtime_error("the terminal's output cannot be opened");
    }
    // Unbuffered, so that nothing the library writes waits in the stream behind later bytes.
    std::setvbuf(libraryStream_, nullptr, _IONBF, 0);
}

TerminalOutput::~TerminalOutput() {
    std::fclose(libraryStream_);
    if (ownWriteFd_) {
        close(writeFd_);
    }
}

void TerminalOutput::startGathering() {
    if (gathering_) {
        return;
    }
    // The library writes to its stream's descriptor; pointing that descriptor at a file in
    // memory keeps the library's writes for send() without the library knowing.
    const int memory = memfd_create("monozero-frame", MFD_CLOEXEC);
    if (memory < 0) {
        return;  // the library goes on writing straight to the terminal
    }
    gathering_ = dup2(memory, fileno(libraryStream_)) >= 0;
    close(memory);
}

void TerminalOutput::takeLibraryOutput() {
    if (!gathering_) {
        return;
    }
    const int kept = fileno(libraryStream_);
    const off_t size = lseek(kept, 0, SEEK_CUR);
    if (size <= 0) {
        return;
    }
    const std::size_t start = pending_.size();
    pending_.resize(start + static_cast<std::size_t>(size));
    const ssize_t read = pread(kept, pending_.data() + start, static_cast<std::size_t>(size), 0);
    pending_.resize(start + static_cast<std::size_t>(read > 0 ? read : 0));
    if (ftruncate(kept, 0) == 0) {
        lseek(kept, 0, SEEK_SET);
    }
}

void TerminalOutput::append(std::string_view bytes) {
    takeLibraryOutput();
    pending_.append(bytes);
}

void TerminalOutput::replaceEnd(std::string_view end, std::string_view replacement) {
    takeLibraryOutput();
    if (std::string_view(pending_).ends_with(end)) {
        pending_.replace(pending_.size() - end.size(), end.size(), replacement);
    }
}

void TerminalOutput::send() {
    takeLibraryOutput();
    std::string_view left = pending_;
    while (!left.empty()) {
        const ssize_t written = write(writeFd_, left.data(), left.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (awaitWritable_ && awaitWritable_(writeFd_)) {
                continue;
            }
            break;  // given up: the program has to go on, or to end
        }
        if (written <= 0) {
            break;  // the terminal is gone; nothing more can be shown
        }
        left.remove_prefix(static_cast<std::size_t>(written));
        bytesSent_ += static_cast<std::uint64_t>(written);
    }
    pending_.clear();
}

}  // namespace monozero
