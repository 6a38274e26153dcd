#pragma once

#include <span>
#include <string>

#include "console/backends/terminal/cells/CellDiff.h"
#include "console/backends/terminal/picture/PictureDetection.h"
#include "console/screen/Bitmap.h"
#include "console/screen/Screen.h"

namespace monozero {

// The exact picture of the graphics screen's figures in a terminal that shows pictures, kept
// up to date frame by frame: the bytes to send after a frame's cells, sending only what
// changed where that stays exact.
//
// Sixel (xterm and others): an image replaces the text under it and text written later
// replaces the image in its cells, so each image is a rectangle of cells around what changed,
// followed by the text of the cells inside it. It leaves the last row alone: an image that
// reaches it makes the terminal scroll. A terminal keeps a bounded number of images (xterm 16)
// and drops the oldest, so after MAX_PARTIAL_IMAGES partial ones the whole picture goes again.
//
// Kitty: one image under the text layer, replaced whole when a figure pixel changes. It leaves
// the terminal's last row alone too.
//
// The game draws nothing on the screen's rows 24 and 25 but text, so on a terminal of 24 rows
// the picture ends at row 23 and row 24 is all text.
class TerminalPicture {
  public:
    static constexpr int MAX_PARTIAL_IMAGES = 15;
    static constexpr unsigned KITTY_IMAGE_ID = 1;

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

  private:
    std::string sixelUpdate(const Bitmap& figures, const TerminalFrame& frame,
                            std::span<const CellDiff::Change> changes);
    std::string kittyUpdate(const Bitmap& figures);

    PictureSetup setup_;
    bool shown_ = false;  // some picture may be on the terminal
    bool known_ = false;  // sent_ is what the terminal shows
    Bitmap sent_;         // the figures as last sent
    int partialImages_ = 0;
    int terminalRows_ = Screen::ROWS;
};

}  // namespace monozero
