#pragma once

#include <span>
#include <string>

#include "console/backends/terminal/cells/CellDiff.h"
#include "console/backends/terminal/picture/KittyPictures.h"
#include "console/backends/terminal/picture/PictureDetection.h"
#include "console/screen/Bitmap.h"
#include "console/screen/Screen.h"

namespace monozero {

// The exact picture of the graphics screen's figures in a terminal that shows pictures, kept
// up to date frame by frame: the bytes to send after a frame's cells, sending only what
// changed where that stays exact.
//
// Sixel (xterm and others): a whole image replaces the text under it and text written later
// replaces the images in its cells. After the first, whole picture, an update is a transparent
// image that paints only the pixels that changed (lit and dark), over the images before it,
// followed by the text of the cells inside it. It leaves the last row alone: an image that
// reaches it makes the terminal scroll. A terminal keeps a bounded number of images (xterm 16)
// and drops the oldest, and draws again only those it keeps when its window is exposed; the
// updates add up to the picture only over the whole picture they started from, so after
// MAX_PARTIAL_IMAGES of them the whole picture goes again, on a fresh screen. Once a screen
// with images has been cleared, updates are opaque images of the cells around the change, with
// their text, as transparent ones were seen to go wrong in xterm then.
//
// Kitty: a picture under the text layer, replaced whole when a figure pixel changes; each
// distinct picture is uploaded once and placed again when it comes back (see KittyPictures).
// It leaves the terminal's last row alone too.
//
// The game draws nothing on the screen's rows 24 and 25 but text, so on a terminal of 24 rows
// the picture ends at row 23 and row 24 is all text.
class TerminalPicture {
  public:
    static constexpr int MAX_PARTIAL_IMAGES = 15;

    // Shows pictures as `setup` says, from the next update on; nothing is shown so far.
    void setUp(const PictureSetup& setup);
    const PictureSetup& setup() const { return setup_; }
    bool active() const { return setup_.protocol != PictureProtocol::None; }

    // The terminal has `rows` rows (from 1); the picture keeps off its last one. Nothing is
    // shown any more (as after forget()).
    void fitTerminalRows(int rows);

    // The rows of cells the picture covers, from the top: 0 without a picture.
    int rows() const;

    // Whether the terminal may be showing a picture now.
    bool shown() const { return shown_; }

    // The terminal shows no picture any more (it was cleared, or resized).
    void forget();

    // The bytes that bring the picture up to date with the graphics screen `screen`, whose
    // cells `frame` (made with rows()) have just been drawn, `changes` being the cells drawn.
    // The cursor is where it was afterwards. Empty when nothing needs sending.
    std::string update(const Screen& screen, const TerminalFrame& frame,
                       std::span<const CellDiff::Change> changes);

    // The bytes that take the picture away where clearing the screen does not (kitty).
    std::string removal();

    // Whether the terminal should be cleared before the next update: the images xterm keeps
    // (16) would not take another one, and only a fresh screen makes room (see imagesAway).
    bool wantsFreshScreen() const {
        return setup_.protocol == PictureProtocol::Sixel && known_ &&
               partialImages_ >= MAX_PARTIAL_IMAGES;
    }

    // The bytes to send before the terminal, `terminalRows` rows high, is cleared: they take
    // away the sixel images it keeps. xterm keeps the images of a screen it erases, and once it
    // keeps 16 each new one replaces the last, so that older ones show through a transparent
    // image; scrolling them off the screen frees them. Empty when no image was sent since.
    std::string imagesAway(int terminalRows);

  private:
    std::string sixelUpdate(const Bitmap& figures, const TerminalFrame& frame);
    // The whole picture as one opaque image, the text of the frame over it.
    std::string sixelWhole(const Bitmap& figures, const TerminalFrame& frame) const;
    // The pixels an update paints: those that differ from what the terminal shows, and those
    // of the cells written over that may; never in a cell that shows text.
    Bitmap pixelsToPaint(const Bitmap& figures, const TerminalFrame& frame) const;
    // Notes the text layer's writes: a character written into a cell takes the images out of it,
    // and the library may rewrite any cell between the first and the last it drew on a row.
    void textWrittenOver(std::span<const CellDiff::Change> changes);
    std::string kittyUpdate(const Bitmap& figures);

    PictureSetup setup_;
    bool shown_ = false;     // some picture may be on the terminal
    bool known_ = false;     // sent_ is what the terminal shows
    Bitmap sent_;            // the figures as last sent
    Bitmap overwritten_;     // pixels of the cells the text layer wrote over since the last update
    int partialImages_ = 0;  // sixel updates since the last whole picture
    int terminalRows_ = Screen::ROWS;
    bool imagesSent_ = false;     // sixel images since the last imagesAway()
    bool opaqueUpdates_ = false;  // a screen with images was cleared (see forget())
    bool freshScreen_ = false;    // the clear to come is the one wantsFreshScreen() asked for
    KittyPictures kitty_;
};

}  // namespace monozero
