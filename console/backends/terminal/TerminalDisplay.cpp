#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include "console/backends/terminal/TerminalDisplay.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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

// The curses colour of each of the eight PC colour numbers.
constexpr std::array<short, 8> CURSES_COLOUR = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                COLOR_YELLOW, COLOR_WHITE};
constexpr std::uint8_t BRIGHT = 8;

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
    : output_(fileno(out)), inputFd_(fileno(in)), outputFd_(fileno(out)) {
    std::setlocale(LC_ALL, "");
    unicode_ = localeIsUtf8();
    set_escdelay(ESC_DELAY_MS);
    session_ = newterm(nullptr, output_.libraryStream(), in);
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
    // A frame is drawn whole even while keys are coming in: it leaves in one write anyway.
    typeahead(-1);
    if (has_colors() && start_color() == OK) {
        // The terminal's own colours for the default ones: an echo is the character alone, and
        // the terminal erases by itself, with or without background-colour erase.
        hasColours_ = use_default_colors() == OK;
        brightColours_ = COLORS >= 16;
    }
    // The modes are set: from here on the library's output is gathered into frames.
    output_.gathering();

    cursorShapeFormat_ = capability("Ss");
    cursorShapeReset_ = capability("Se");
    clearScreen_ = capability("clear");
    bell_ = capability("bel");
    crashReset_ = capability("sgr0") + capability("cnorm") + cursorShapeReset_ +
                  capability("rmkx") + capability("rmcup");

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
    static constexpr char REQUEST[] = "Please enlarge the terminal to 80x25, or press q to quit";
    mvwaddnstr(stdscr, 0, 0, REQUEST, std::max(getmaxx(stdscr), 0));
    wnoutrefresh(stdscr);
    doupdate();
    output_.send();
}

short TerminalDisplay::pairOf(std::uint8_t colours) {
    if (!hasColours_ || colours == Screen::DEFAULT_ATTRIBUTE) {
        return 0;
    }
    short& pair = pairs_[colours & 0x7F];
    if (pair == 0 && nextPair_ < COLOR_PAIRS) {
        const int foreground = colours & 15;
        const int background = (colours >> 4) & 7;
        short shown = CURSES_COLOUR[static_cast<std::size_t>(foreground & 7)];
        if (brightColours_ && (foreground & BRIGHT) != 0) {
            shown = static_cast<short>(shown + BRIGHT);
        }
        if (init_pair(nextPair_, shown, CURSES_COLOUR[static_cast<std::size_t>(background)]) ==
            OK) {
            pair = nextPair_++;
        }
    }
    return pair;
}

void TerminalDisplay::drawFrame() {
    for (const auto& change : shown_.update(wanted_)) {
        const wchar_t text[2] = {static_cast<wchar_t>(change.character), L'\0'};
        const bool bold = !brightColours_ && (change.colours & BRIGHT) != 0;
        cchar_t cell{};
        setcchar(&cell, text, bold ? A_BOLD : A_NORMAL, pairOf(change.colours), nullptr);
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
    output_.send();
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
        output_.append(chosen);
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
    tcflush(inputFd_, TCIFLUSH);
}

void TerminalDisplay::bell() {
    if (bell_.empty()) {
        beep();
    } else {
        output_.append(bell_);
    }
    output_.send();
}

void TerminalDisplay::close() {
    if (session_ == nullptr) {
        return;
    }
    if (shapeChanged_) {
        output_.append(cursorShapeReset_);
    }
    curs_set(1);
    keypad(stdscr, FALSE);
    endwin();
    output_.send();
    delscreen(session_);
    session_ = nullptr;
}

void TerminalDisplay::leaveText(std::string_view text) {
    output_.append(clearScreen_);
    output_.append(text);
    output_.send();
}

}  // namespace monozero
