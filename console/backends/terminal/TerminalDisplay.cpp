#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include "console/backends/terminal/TerminalDisplay.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstring>
#include <stdexcept>

#include "console/backends/terminal/KeyDecoder.h"
#include "console/backends/terminal/TerminalText.h"

namespace monozero {

namespace {

// Short enough that a lone Esc feels immediate, long enough for a sequence from a remote
// terminal to arrive whole.
constexpr int ESC_DELAY_MS = 25;
constexpr short GRID_COLOURS = 1;

// A string capability of the terminal description, or empty when it has none.
std::string capability(const char* name) {
    // The library's prototype predates const.
    const char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
        return {};
    }
    return withoutPadding(value);
}

bool localeIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// DECSCUSR shapes, blinking like a PC's cursor.
constexpr int BLINKING_BLOCK = 1;
constexpr int BLINKING_UNDERLINE = 3;

}  // namespace

TerminalDisplay::TerminalDisplay(std::FILE* in, std::FILE* out)
    : inputFd_(fileno(in)), outputFd_(fileno(out)) {
    std::setlocale(LC_ALL, "");
    unicode_ = localeIsUtf8();
    set_escdelay(ESC_DELAY_MS);
    session_ = newterm(nullptr, out, in);
    if (session_ == nullptr) {
        throw std::runtime_error("the terminal cannot be driven");
    }
    set_term(session_);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    wtimeout(stdscr, 0);
    scrollok(stdscr, FALSE);
    if (has_colors() && start_color() == OK &&
        init_pair(GRID_COLOURS, COLOR_WHITE, COLOR_BLACK) == OK) {
        hasColours_ = true;
        wbkgdset(stdscr, static_cast<chtype>(COLOR_PAIR(GRID_COLOURS)) | ' ');
    }

    cursorShapeFormat_ = capability("Ss");
    cursorShapeReset_ = capability("Se");
    clearScreen_ = capability("clear");
    bell_ = capability("bel");
    crashReset_ = capability("sgr0") + capability("cnorm") + cursorShapeReset_ +
                  capability("rmkx") + capability("rmcup");

    wanted_.fill(U' ');
    setCursorShape(CursorShape::Hidden);
    resized();
}

TerminalDisplay::~TerminalDisplay() {
    close();
}

void TerminalDisplay::show(const TerminalFrame& frame, const CursorView& cursor) {
    wanted_ = frame;
    wantedCursor_ = cursor;
    if (!tooSmall_) {
        drawFrame();
    }
}

void TerminalDisplay::resized() {
    winsize size{};
    if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        resizeterm(size.ws_row, size.ws_col);
    }
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    tooSmall_ = rows < Screen::ROWS || columns < Screen::COLUMNS;
    // After a resize the terminal may have rewrapped or cleared anything: draw it all again.
    werase(stdscr);
    clearok(curscr, TRUE);
    shown_.forget();
    if (tooSmall_) {
        drawEnlargeRequest();
    } else {
        drawFrame();
    }
}

void TerminalDisplay::drawEnlargeRequest() {
    setCursorShape(CursorShape::Hidden);
    leaveok(stdscr, TRUE);
    static constexpr char REQUEST[] = "Please enlarge the terminal to 80x25";
    mvwaddnstr(stdscr, 0, 0, REQUEST, std::max(getmaxx(stdscr), 0));
    wnoutrefresh(stdscr);
    doupdate();
}

void TerminalDisplay::drawFrame() {
    const short pair = hasColours_ ? GRID_COLOURS : 0;
    for (const auto& change : shown_.update(wanted_)) {
        const wchar_t text[2] = {static_cast<wchar_t>(change.character), L'\0'};
        cchar_t cell{};
        setcchar(&cell, text, A_NORMAL, pair, nullptr);
        // The bottom right cell reports an error as the cursor cannot move past it, but it is
        // written all the same.
        mvwadd_wch(stdscr, change.row - 1, change.column - 1, &cell);
    }
    if (wantedCursor_.visible) {
        leaveok(stdscr, FALSE);
        const int row = std::clamp(wantedCursor_.row, 1, Screen::ROWS);
        const int column = std::clamp(wantedCursor_.column, 1, Screen::COLUMNS);
        wmove(stdscr, row - 1, column - 1);
        setCursorShape(wantedCursor_.insert ? CursorShape::Block : CursorShape::Underline);
    } else {
        leaveok(stdscr, TRUE);
        setCursorShape(CursorShape::Hidden);
    }
    wnoutrefresh(stdscr);
    doupdate();
}

void TerminalDisplay::setCursorShape(CursorShape shape) {
    if (shape == shape_) {
        return;
    }
    shape_ = shape;
    if (shape == CursorShape::Hidden) {
        curs_set(0);
        return;
    }
    if (cursorShapeFormat_.empty()) {
        // Without a way to choose the shape, the terminal's own cursor, emphasised for insert.
        curs_set(shape == CursorShape::Block ? 2 : 1);
        return;
    }
    curs_set(1);
    const int style = shape == CursorShape::Block ? BLINKING_BLOCK : BLINKING_UNDERLINE;
    // The library's prototype predates const.
    if (const char* chosen = tparm(const_cast<char*>(cursorShapeFormat_.c_str()), style)) {
        // Straight to the terminal: the library would leave it in the standard output's buffer,
        // behind everything the library itself sends.
        writeOut(chosen);
        shapeChanged_ = true;
    }
}

int TerminalDisplay::readInput(KeyDecoder& decoder) {
    int reports = 0;
    for (;;) {
        wint_t received = 0;
        const int kind = wget_wch(stdscr, &received);
        if (kind == ERR) {
            return reports;
        }
        ++reports;
        if (kind == KEY_CODE_YES) {
            if (received == KEY_RESIZE) {
                continue;  // the resize signal is handled where it is caught
            }
            const char* name = keyname(static_cast<int>(received));
            decoder.namedKey(name != nullptr ? name : "");
        } else {
            decoder.character(static_cast<char32_t>(received));
        }
    }
}

void TerminalDisplay::discardInput() {
    flushinp();
}

void TerminalDisplay::bell() {
    if (bell_.empty()) {
        beep();
        std::fflush(stdout);
    } else {
        writeOut(bell_);
    }
}

void TerminalDisplay::close() {
    if (session_ == nullptr) {
        return;
    }
    if (shapeChanged_) {
        writeOut(cursorShapeReset_);
    }
    curs_set(1);
    keypad(stdscr, FALSE);
    endwin();
    delscreen(session_);
    session_ = nullptr;
}

void TerminalDisplay::writeOut(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t written = write(outputFd_, bytes.data(), bytes.size());
        if (written <= 0) {
            return;  // the terminal is gone; nothing more can be shown
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void TerminalDisplay::leaveText(std::string_view text) const {
    writeOut(clearScreen_);
    writeOut(text);
}

}  // namespace monozero
