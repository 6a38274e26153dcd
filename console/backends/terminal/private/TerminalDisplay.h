#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "console/backends/terminal/cells/CellDiff.h"
#include "console/backends/terminal/cells/CursorMotion.h"
#include "console/backends/terminal/picture/PictureDetection.h"
#include "console/backends/terminal/picture/TerminalPicture.h"
#include "console/backends/terminal/private/TerminalBacklog.h"
#include "console/backends/terminal/private/TerminalOutput.h"
#include "console/platform/Platform.h"
#include "console/platform/Utf8.h"

struct screen;  // the curses library's SCREEN, known only to TerminalDisplay.cpp

namespace monozero {

class KeyDecoder;

// The terminal as the curses library drives it: the 80x25 grid at the top left (its last row,
// the key legend, only where the terminal has 25 rows), or a request, naming both sizes, to
// enlarge a terminal smaller than 80x24; the editing cursor; the bell; and the keys,
// handed undecoded to a KeyDecoder. It never waits: callers sleep on inputFd() themselves.
// Cells in the default colours are sent in the terminal's own default colours, so that its
// theme shows through; each frame leaves in one write.
//
// Where the terminal can show pictures (sixel or kitty graphics, found out by asking it as it
// starts and after each resize), the graphics screen's figures go out as an exact picture and
// its text as the terminal's text; elsewhere the figures are characters (braille and the
// others).
class TerminalDisplay {
  public:
    // Starts the curses library on the terminal `in`/`out`: raw keys, no echo, keypad mode,
    // the alternate screen where the terminal has one. Throws std::runtime_error when the
    // terminal cannot be driven (no description for it).
    // While the terminal takes no output, sending waits through `awaitWritable` (see
    // TerminalOutput).
    TerminalDisplay(std::FILE* in, std::FILE* out, TerminalOutput::AwaitWritable awaitWritable);
    // Ends the curses library if close() has not.
    ~TerminalDisplay();

    TerminalDisplay(const TerminalDisplay&) = delete;
    TerminalDisplay& operator=(const TerminalDisplay&) = delete;

    int inputFd() const { return inputFd_; }
    CellRendering rendering() const { return rendering_; }
    bool tooSmall() const { return tooSmall_; }

    // Shows `screen` with the cursor, sending only what changed, in one write; while the
    // terminal is too small it is kept and shown once the terminal is large enough.
    void show(const Screen& screen, const CursorView& cursor);

    // True while the terminal's first answers about pictures are awaited and their time is not
    // up; until answersDue() they come in through readInput().
    bool awaitingAnswers() const;
    PictureDetection::Clock::time_point answersDue() const { return detection_.deadline(); }
    // True while answers to questions asked may still come (the detection's, and those that ask
    // whether a frame of pictures has been drawn); they are taken until lastAnswerDue().
    bool answersOutstanding() const;
    PictureDetection::Clock::time_point lastAnswerDue() const;
    // The program is ending: nothing is asked any more, and answers that come are read and
    // dropped, so that none reaches the shell.
    void stopAskingAboutPictures();
    // Whether the terminal is too far behind the pictures sent to it for another frame of
    // pictures now (see TerminalBacklog); never without pictures.
    bool behind() const;
    // Takes the terminal's new size and draws everything shown so far again.
    void resized();
    // Gives the terminal back as the program found it, for a stop: its modes, the ordinary
    // screen, the cursor and its shape. resume() takes it again.
    void suspend();
    // After suspend(), or after the program was stopped and continued by anyone: the program's
    // modes and cursor shape again, the size read afresh and everything drawn again.
    void resume();

    // Reads, in one block, what the terminal has sent and hands it to `decoder`; call it when
    // the input is ready, so that it does not wait. The terminal's answers among it are taken
    // here (a picture that becomes possible is drawn at once). While answers are outstanding,
    // a byte 0x80 to 0x9F that cannot be part of a UTF-8 character (none is under way) is a
    // control in 8-bit form, which the decoder reads as such. Returns the bytes read (0 at the
    // end of the input or when nothing could be read).
    int readInput(KeyDecoder& decoder);
    // Throws away the keys typed ahead: the terminal's queue and a character half read.
    void discardInput();

    // Rings the bell with the next frame, or with sendPending().
    void bell();
    // Sends what waits to go out (a bell) without a frame.
    void sendPending();

    // The fixed bytes that put the terminal back to its ordinary state after a crash, and the
    // descriptor to write them to without blocking.
    const std::string& crashReset() const { return crashReset_; }
    int crashResetFd() const { return output_.writeFd(); }
    // True once after the terminal's answers have changed crashReset().
    bool takeCrashResetChange();

    // What to tell the user on the standard error once the terminal is given back, where the
    // table may not have shown (see wantsFontHint); empty where there is nothing to tell.
    std::string_view fontHint() const;

    // Ends the curses library: the terminal's modes, its ordinary screen and cursor come back.
    void close();
    // After close(): clears the ordinary screen and writes `text` on it.
    void leaveText(std::string_view text);

  private:
    // Adds the detection's `queries`, asked at `now`, to the output; the backlog notes them, so
    // that their answers are told from those of the frames' question.
    void appendDetectionQueries(std::string_view queries, PictureDetection::Clock::time_point now);
    // Until when the answer to the last frame's question may come.
    PictureDetection::Clock::time_point framesAnswerDue() const;
    enum class CursorShape : std::uint8_t { Hidden, Underline, Block, Unknown };

    void drawFrame();
    void composeCrashReset();
    // Takes what a round of the terminal's answers tells: the way of showing pictures, how to
    // choose the cursor's shape, whether the font may lack braille.
    void learnFromAnswers();
    // Asks the terminal about pictures again, with the next write.
    void askAboutPictures();
    // Takes the way of showing pictures that the answers so far give.
    void choosePicture();
    void drawEnlargeRequest();
    // Before drawing `next`, moves the cursor there from after `previous` itself where the
    // library would send a longer move.
    void moveAlongRow(const CellDiff::Change& previous, const CellDiff::Change& next);
    void setCursorShape(CursorShape shape);
    // The colour pair of a cell's PC colours; 0, the terminal's own colours, for the default.
    short pairOf(std::uint8_t colours);

    TerminalOutput output_;  // first: the library writes to its stream
    ::screen* session_ = nullptr;
    bool suspended_ = false;
    int inputFd_ = -1;
    int outputFd_ = -1;
    bool unicode_ = false;  // the locale's character set is UTF-8
    CellRendering rendering_ = CellRendering::Ascii;
    bool tooSmall_ = false;
    int shownRows_ = Screen::ROWS;  // the screen's rows the terminal has room for
    bool fontHintDue_ = false;
    bool crashResetChanged_ = false;
    bool answersDropped_ = false;  // the program is ending: answers change nothing
    bool framesShown_ = false;     // before the first frame there is nothing to draw again
    bool hasColours_ = false;
    bool brightColours_ = false;  // sixteen colours; otherwise bright ones are shown bold
    short nextPair_ = 1;
    std::array<short, 128> pairs_{};  // by PC colours; 0 where none has been made
    bool shapeChanged_ = false;
    CursorShape shape_ = CursorShape::Unknown;
    std::string cursorShapeFormat_;  // the terminal's way to choose the cursor's shape, if any
    std::string cursorShapeReset_;
    CursorMotion motion_;
    std::string clearScreen_;
    std::string bell_;
    std::string crashReset_;
    Utf8Decoder utf8_;
    Screen wanted_;
    CursorView wantedCursor_{};
    CellDiff shown_;
    TerminalGeometry geometry_;
    PictureDetection detection_;
    TerminalPicture picture_;
    TerminalBacklog backlog_;
    short picturePair_ = 0;  // the colour pair of picture cells: the terminal's own colours
};

}  // namespace monozero
