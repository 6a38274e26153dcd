#include "console/backends/terminal/private/TerminalDisplay.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <span>
#include <stdexcept>
#include <utility>

#include "console/backends/terminal/cells/CursorMotion.h"
#include "console/backends/terminal/cells/TerminalText.h"
#include "console/backends/terminal/keys/KeyDecoder.h"
#include "console/backends/terminal/picture/TerminalAnswers.h"
#include "console/backends/terminal/private/EnlargeRequest.h"
#include "console/backends/terminal/private/KnownTerminals.h"
#include "console/backends/terminal/private/TerminalSignals.h"

namespace monozero {

namespace {

// The curses colour of each of the eight PC colour numbers.
constexpr std::array<short, 8> CURSES_COLOUR = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                COLOR_YELLOW, COLOR_WHITE};
constexpr std::uint8_t BRIGHT = 8;

// The library moves this far along a row by itself, rewriting the cells between or with a short
// move; beyond it, it sends the full address.
constexpr int NEAR_ALONG_ROW = 8;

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

// Switches off every mouse-reporting mode (X10 clicks, button and any motion, and the UTF-8,
// SGR and urxvt encodings), which an earlier program may have left on: the game has no use for
// reports, and a terminal that does not know a mode ignores the request.
constexpr std::string_view MOUSE_REPORTS_OFF =
    "\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1005l\x1b[?1006l\x1b[?1015l";

// One read takes this much of a paste at a time.
constexpr std::size_t INPUT_BLOCK = 65536;

// A frame of text that changes no more rows than this over a picture shown does not clear the
// terminal, which would make the picture go again whole; a scroll or a new screen changes more.
constexpr int ROWS_NOT_WORTH_A_CLEAR = 16;

int rowsChanged(std::span<const CellDiff::Change> changes) {
    int rows = 0;
    int last = 0;
    for (const CellDiff::Change& change : changes) {
        rows += change.row != last ? 1 : 0;
        last = change.row;
    }
    return rows;
}

// DECSCUSR shapes, blinking like a PC's cursor.
constexpr int BLINKING_BLOCK = 1;
constexpr int BLINKING_UNDERLINE = 3;

}  // namespace

TerminalDisplay::TerminalDisplay(std::FILE* in, std::FILE* out,
                                 TerminalOutput::AwaitWritable awaitWritable)
    : output_(fileno(out), std::move(awaitWritable)),
      inputFd_(fileno(in)),
      outputFd_(fileno(out)),
      detection_(askedRendering(std::getenv("MONOZERO_RENDERING")), std::getenv("TERM"),
                 std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr) {
    std::setlocale(LC_ALL, "");
    unicode_ = localeIsUtf8();
    rendering_ =
        chooseCellRendering(std::getenv("MONOZERO_RENDERING"), std::getenv("TERM"), unicode_);
    session_ = newterm(nullptr, output_.libraryStream(), in);
    if (session_ == nullptr) {
        throw std::runtime_error("the terminal cannot be driven");
    }
    set_term(session_);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    // The terminal's modes are set: from here on the library's output, its start-up string
    // (which it still holds) included, is gathered into frames.
    output_.startGathering();
    keypad(stdscr, TRUE);
    wtimeout(stdscr, 0);
    scrollok(stdscr, FALSE);
    // The input is read here, not by the library; and a frame is drawn whole even while keys
    // are coming in: it leaves in one write anyway.
    typeahead(-1);
    if (has_colors() && start_color() == OK) {
        // The terminal's own colours for the default ones: an echo is the character alone, and
        // the terminal erases by itself, with or without background-colour erase.
        hasColours_ = use_default_colors() == OK;
        brightColours_ = COLORS >= 16;
        if (hasColours_ && init_pair(nextPair_, -1, -1) == OK) {
            picturePair_ = nextPair_++;
        }
    }

    cursorShapeFormat_ = capability("Ss");
    cursorShapeReset_ = capability("Se");
    motion_ = CursorMotion{.address = capability("cup"),
                           .column = capability("hpa"),
                           .right = capability("cuf"),
                           .rightByOne = capability("cuf1")};
    clearScreen_ = capability("clear");
    bell_ = capability("bel");
    composeCrashReset();

    if (!capability("kmous").empty()) {
        output_.append(MOUSE_REPORTS_OFF);
    }

    setCursorShape(CursorShape::Hidden);
    resized();
}

void TerminalDisplay::composeCrashReset() {
    crashReset_ = capability("sgr0") + capability("cnorm") + cursorShapeReset_ +
                  capability("rmkx") + capability("rmcup");
}

bool TerminalDisplay::takeCrashResetChange() {
    return std::exchange(crashResetChanged_, false);
}

void TerminalDisplay::learnFromAnswers() {
    const TerminalAnswers& answers = detection_.answers();
    if (cursorShapeFormat_.empty() && understandsCursorShapes(answers.version)) {
        // Its description does not say how, but the terminal chooses shapes all the same.
        cursorShapeFormat_ = DECSCUSR_FORMAT;
        cursorShapeReset_ = DECSCUSR_OWN_SHAPE;
        composeCrashReset();
        crashResetChanged_ = true;
        shape_ = CursorShape::Unknown;  // chosen the new way with the next frame
    }
    choosePicture();
    fontHintDue_ = !picture_.active() && wantsFontHint(answers, rendering_);
    if (shape_ == CursorShape::Unknown && framesShown_ && !tooSmall_) {
        drawFrame();  // the cursor waiting at a prompt takes its shape now
    }
}

std::string_view TerminalDisplay::fontHint() const {
    return fontHintDue_ ? FONT_HINT : std::string_view{};
}

void TerminalDisplay::askAboutPictures() {
    // Picture cells must be told apart from blanks, which takes a colour pair of their own.
    if (picturePair_ != 0) {
        const auto now = PictureDetection::Clock::now();
        appendDetectionQueries(detection_.ask(now), now);
    }
}

void TerminalDisplay::appendDetectionQueries(std::string_view queries,
                                             PictureDetection::Clock::time_point now) {
    if (!queries.empty()) {
        output_.append(queries);
        backlog_.asked(TerminalBacklog::Asker::Detection, 0, now);
    }
}

bool TerminalDisplay::behind() const {
    return picture_.active() && backlog_.behind(TerminalBacklog::Clock::now());
}

bool TerminalDisplay::awaitingAnswers() const {
    return detection_.startingUp(PictureDetection::Clock::now());
}

bool TerminalDisplay::answersOutstanding() const {
    const auto now = PictureDetection::Clock::now();
    return detection_.answersOutstanding(now) || now < framesAnswerDue();
}

PictureDetection::Clock::time_point TerminalDisplay::framesAnswerDue() const {
    // A frame's question is answered as late as the detection's may be.
    const auto asked = backlog_.lastAskedAt();
    return asked ? *asked + PictureDetection::ANSWER_LIFETIME
                 : PictureDetection::Clock::time_point{};
}

PictureDetection::Clock::time_point TerminalDisplay::lastAnswerDue() const {
    return std::max(detection_.lastAnswerDue(), framesAnswerDue());
}

void TerminalDisplay::stopAskingAboutPictures() {
    detection_.stopAsking();
    answersDropped_ = true;
}

void TerminalDisplay::choosePicture() {
    const PictureSetup setup = picturePair_ != 0 ? detection_.setup(geometry_) : PictureSetup{};
    if (setup == picture_.setup()) {
        return;
    }
    picture_.setUp(setup);
    // Inserting and deleting characters would move the text over a sixel image, which does
    // not move with it.
    idcok(stdscr, setup.protocol != PictureProtocol::Sixel);
    // The text screen looks the same either way; the graphics screen is drawn anew.
    if (wanted_.mode() == Screen::Mode::Graphics || picture_.shown()) {
        clearok(curscr, TRUE);
        shown_.forget();
        if (framesShown_ && !tooSmall_) {
            drawFrame();
        }
    }
}

TerminalDisplay::~TerminalDisplay() {
    close();
}

void TerminalDisplay::show(const Screen& screen, const CursorView& cursor) {
    wanted_ = screen;
    wantedCursor_ = cursor;
    framesShown_ = true;
    if (!tooSmall_) {
        drawFrame();
    }
}

void TerminalDisplay::resized() {
    winsize size{};
    if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        resizeterm(size.ws_row, size.ws_col);
        geometry_ = TerminalGeometry{size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
    }
    // The font may have changed with the size.
    askAboutPictures();
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    tooSmall_ = rows < NEEDED_ROWS || columns < NEEDED_COLUMNS;
    shownRows_ = std::min(rows, Screen::ROWS);
    // After a resize the terminal may have rewrapped or cleared anything: draw it all again.
    werase(stdscr);
    clearok(curscr, TRUE);
    shown_.forget();
    picture_.fitTerminalRows(shownRows_);
    if (tooSmall_) {
        drawEnlargeRequest();
    } else if (framesShown_) {
        drawFrame();
    }
}

void TerminalDisplay::suspend() {
    if (session_ == nullptr || suspended_) {
        return;
    }
    suspended_ = true;
    if (shapeChanged_) {
        output_.append(cursorShapeReset_);
    }
    // Chosen again on the way back: the shell may have set any shape meanwhile.
    shape_ = CursorShape::Unknown;
    // Answers still on their way reach the shell, not the program.
    backlog_.forget();
    endwin();
    output_.send();
}

void TerminalDisplay::resume() {
    if (session_ == nullptr) {
        return;
    }
    if (suspended_) {
        suspended_ = false;
        reset_prog_mode();
        // Giving the terminal back switched keypad mode off, and the library switches it on again
        // only when it reads keys itself, which it does not here.
        keypad(stdscr, TRUE);
    }
    shape_ = CursorShape::Unknown;
    resized();
}

void TerminalDisplay::drawEnlargeRequest() {
    setCursorShape(CursorShape::Hidden);
    leaveok(stdscr, TRUE);
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    int row = 0;
    for (const std::string& line : enlargeRequestLines(columns, rows)) {
        mvwaddnstr(stdscr, row++, 0, line.c_str(), static_cast<int>(line.size()));
    }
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
    const bool graphics = wanted_.mode() == Screen::Mode::Graphics;
    TerminalFrame frame = terminalFrameOf(wanted_, rendering_, graphics ? picture_.rows() : 0);
    // A terminal of 24 rows shows the game's rows; the screen's last row, the key legend, is
    // not there to be drawn.
    std::fill(frame.begin() + shownRows_ * Screen::COLUMNS, frame.end(), TerminalCell{});
    auto changes = shown_.update(frame);
    std::erase_if(changes,
                  [this](const CellDiff::Change& change) { return change.row > shownRows_; });
    // Where more cells change than the new frame has non-blank ones (a new screen over a full
    // one), clearing the terminal and drawing what is left is shorter than overwriting. While a
    // picture is shown, clearing makes it go again whole: not for some rows of text.
    const auto drawn = std::count_if(frame.begin(), frame.end(), [](const TerminalCell& cell) {
        return cell.character != U' ' || cell.colours != Screen::DEFAULT_ATTRIBUTE;
    });
    if (std::cmp_greater(changes.size(), drawn) &&
        !(graphics && picture_.shown() && rowsChanged(changes) <= ROWS_NOT_WORTH_A_CLEAR)) {
        clearok(curscr, TRUE);
    }
    if (graphics && picture_.wantsFreshScreen()) {
        clearok(curscr, TRUE);
    }
    if (!graphics && picture_.shown()) {
        // Clearing takes a sixel image away; a kitty image needs its own removal.
        output_.append(picture_.removal());
        clearok(curscr, TRUE);
    }
    if (is_cleared(curscr)) {
        output_.append(picture_.imagesAway(geometry_.rows));
    }
    // Once the terminal is to be cleared, the library draws the whole screen at the next update.
    const bool movesShortened = !is_cleared(curscr);
    const CellDiff::Change* previous = nullptr;
    for (const auto& change : changes) {
        if (movesShortened && previous != nullptr) {
            moveAlongRow(*previous, change);
        }
        previous = &change;
        const wchar_t text[2] = {static_cast<wchar_t>(change.character), L'\0'};
        const bool bold = !brightColours_ && (change.colours & BRIGHT) != 0;
        cchar_t cell{};
        const short pair = change.picture ? picturePair_ : pairOf(change.colours);
        setcchar(&cell, text, bold ? A_BOLD : A_NORMAL, pair, nullptr);
        // The bottom right cell reports an error as the cursor cannot move past it, but it is
        // written all the same.
        mvwadd_wch(stdscr, change.row - 1, change.column - 1, &cell);
    }
    if (wantedCursor_.visible) {
        leaveok(stdscr, FALSE);
        const int row = std::clamp(wantedCursor_.row, 1, shownRows_);
        const int column = std::clamp(wantedCursor_.column, 1, Screen::COLUMNS);
        wmove(stdscr, row - 1, column - 1);
        setCursorShape(wantedCursor_.insert ? CursorShape::Block : CursorShape::Underline);
    } else {
        leaveok(stdscr, TRUE);
        setCursorShape(CursorShape::Hidden);
    }
    wnoutrefresh(stdscr);
    if (is_cleared(curscr)) {
        picture_.forget();  // the clear takes the picture away
    }
    doupdate();
    std::string picture;
    if (graphics) {
        // At a large cell size the picture takes a while to make; an ending signal does not wait.
        const EndAtOnceWhileBusy busy;
        picture = picture_.update(wanted_, frame, changes);
    }
    output_.append(picture);
    // A frame of pictures asks to be told when it has been drawn.
    const bool asks = !picture.empty() && backlog_.mayAsk();
    if (asks) {
        output_.append(ATTRIBUTES_QUESTION);
    }
    output_.send();
    if (asks) {
        backlog_.asked(TerminalBacklog::Asker::Frame, output_.bytesSent(),
                       TerminalBacklog::Clock::now());
    } else {
        backlog_.sent(output_.bytesSent());
    }
}

void TerminalDisplay::moveAlongRow(const CellDiff::Change& previous, const CellDiff::Change& next) {
    const int from = previous.column + 1;  // the cursor is after the cell just drawn
    if (next.row != previous.row || next.column - from <= NEAR_ALONG_ROW) {
        return;
    }
    // Around a cell in colours, the update ending here would reset them and the next set them
    // again.
    if (previous.colours != Screen::DEFAULT_ATTRIBUTE ||
        next.colours != Screen::DEFAULT_ATTRIBUTE) {
        return;
    }
    const auto move = shorterMoveAlongRow(motion_, next.row, from, next.column);
    if (!move) {
        return;
    }
    // The library sends what is drawn so far and ends with its move to `next`, which is then
    // exchanged for the shorter one: the library knows where the cursor is, and the terminal
    // gets fewer bytes.
    leaveok(stdscr, FALSE);
    wmove(stdscr, next.row - 1, next.column - 1);
    wnoutrefresh(stdscr);
    doupdate();
    output_.replaceEnd(move->address, move->shortest);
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
    std::array<std::uint8_t, INPUT_BLOCK> bytes;  // read() fills what it reports
    const ssize_t count = read(inputFd_, bytes.data(), bytes.size());
    if (count <= 0) {
        return 0;
    }
    const bool answersExpected = answersOutstanding();
    decoder.expectReplies(answersExpected);
    for (const std::uint8_t byte : std::span(bytes.data(), static_cast<std::size_t>(count))) {
        if (answersExpected && KeyDecoder::isEightBitControl(byte) && !utf8_.midCharacter()) {
            decoder.character(byte);  // no UTF-8 character starts so: a control in 8-bit form
        } else if (!unicode_) {
            decoder.character(byte);  // a single-byte locale: the byte is the character
        } else if (const auto character = utf8_.feed(byte)) {
            decoder.character(*character);
        }
    }
    bool roundEnded = false;
    while (const auto reply = decoder.takeReply()) {
        const auto now = PictureDetection::Clock::now();
        if (isAttributesAnswer(*reply) && backlog_.answered(now) == TerminalBacklog::Asker::Frame) {
            continue;  // a frame has been drawn; the detection asked nothing
        }
        auto progress = detection_.take(*reply, now);
        roundEnded = roundEnded || progress.roundEnded;
        if (!progress.queries.empty()) {
            appendDetectionQueries(progress.queries, now);
            output_.send();
        }
    }
    if (roundEnded && session_ != nullptr && !suspended_ && !answersDropped_) {
        learnFromAnswers();
    }
    return static_cast<int>(count);
}

void TerminalDisplay::discardInput() {
    tcflush(inputFd_, TCIFLUSH);
    utf8_.reset();
}

void TerminalDisplay::bell() {
    if (bell_.empty()) {
        beep();
    } else {
        output_.append(bell_);
    }
}

void TerminalDisplay::sendPending() {
    output_.send();
}

void TerminalDisplay::close() {
    if (session_ == nullptr) {
        return;
    }
    if (shapeChanged_) {
        output_.append(cursorShapeReset_);
    }
    output_.append(picture_.removal());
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
