#include "console/backends/terminal/picture/TerminalPicture.h"

#include <algorithm>
#include <optional>

#include "console/backends/terminal/cells/CellFigures.h"
#include "console/backends/terminal/picture/private/SixelImage.h"
#include "console/platform/Utf8.h"

namespace monozero {

namespace {

// Saving and restoring the cursor (position and attributes) around a picture leaves the
// cursor where the text layer put it.
constexpr std::string_view SAVE_CURSOR =
    "\x1b"
    "7";
constexpr std::string_view RESTORE_CURSOR =
    "\x1b"
    "8";

void moveTo(std::string& out, int row, int column) {
    out += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

const TerminalCell& cellAt(const TerminalFrame& frame, int row, int column) {
    return frame[static_cast<std::size_t>((row - 1) * Screen::COLUMNS + (column - 1))];
}

// The pixels that differ between two bitmaps.
Bitmap changedPixels(const Bitmap& from, const Bitmap& to) {
    Bitmap changed;
    std::ranges::transform(
        from.bytes(), to.bytes(), changed.bytes().begin(),
        [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a ^ b); });
    return changed;
}

// The rectangle of the cells, among the first `rows` rows, that hold a pixel of `pixels`.
std::optional<CellArea> cellsAround(const Bitmap& pixels, int rows) {
    std::optional<CellArea> area;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= Screen::COLUMNS; ++column) {
            if (!hasFigure(pixels.cellPixels(row, column))) {
                continue;
            }
            if (!area) {
                area = CellArea{row, row, column, column};
                continue;
            }
            area->bottom = row;  // rows come in order
            area->left = std::min(area->left, column);
            area->right = std::max(area->right, column);
        }
    }
    return area;
}

// Between two cells it draws on a row, the library may write the cells again instead of moving
// the cursor over them, where that is as short; the display moves the cursor itself over longer
// stretches (see TerminalDisplay's moves along a row).
constexpr int MAY_REWRITE_BETWEEN = 8;

constexpr Bitmap::CellRows WHOLE_CELL{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Whether the frame's cell shows a character of the text layer.
bool showsCharacter(const TerminalCell& cell) {
    return !cell.picture && cell.character != U' ';
}

// Takes the cells of the frame that show a character out of `paint`: the character shows
// through a transparent image there, and painting the cell would hide it.
void textCellsLeftOut(Bitmap& paint, const TerminalFrame& frame) {
    for (int row = 1; row <= Screen::ROWS; ++row) {
        for (int column = 1; column <= Screen::COLUMNS; ++column) {
            if (showsCharacter(cellAt(frame, row, column))) {
                paint.setCellPixels(row, column, {});
            }
        }
    }
}

// The text of the frame's cells in `area` that show a character, written over the image
// just drawn there.
void appendTextOver(std::string& out, const TerminalFrame& frame, CellArea area) {
    for (int row = area.top; row <= area.bottom; ++row) {
        bool placed = false;  // the cursor stands after the last cell written
        for (int column = area.left; column <= area.right; ++column) {
            const TerminalCell& cell = cellAt(frame, row, column);
            if (!showsCharacter(cell)) {
                placed = false;
                continue;
            }
            if (!placed) {
                moveTo(out, row, column);
                placed = true;
            }
            appendUtf8(out, cell.character);
        }
    }
}

}  // namespace

void TerminalPicture::setUp(const PictureSetup& setup) {
    setup_ = setup;
    known_ = false;
    partialImages_ = 0;
    kitty_.forget();
}

void TerminalPicture::fitTerminalRows(int rows) {
    terminalRows_ = std::clamp(rows, 1, Screen::ROWS);
    forget();
}

int TerminalPicture::rows() const {
    switch (setup_.protocol) {
        case PictureProtocol::None:
            return 0;
        case PictureProtocol::Sixel:
        case PictureProtocol::Kitty:
            return terminalRows_ - 1;
    }
    return 0;
}

void TerminalPicture::forget() {
    // Over a slow link xterm was seen to show a second round wrong through transparent
    // updates once a screen with images had been cleared: opaque ones cover what lies under.
    // A fresh screen asked for by the picture itself is not such a clear.
    opaqueUpdates_ =
        opaqueUpdates_ || (shown_ && setup_.protocol == PictureProtocol::Sixel && !freshScreen_);
    freshScreen_ = false;
    shown_ = false;
    known_ = false;
    partialImages_ = 0;
    kitty_.forget();
}

std::string TerminalPicture::update(const Screen& screen, const TerminalFrame& frame,
                                    std::span<const CellDiff::Change> changes) {
    if (!active()) {
        return {};
    }
    FigureBitmap figures = figuresOf(screen);
    // Rows below the picture show as characters.
    for (int row = rows() + 1; row <= Screen::ROWS; ++row) {
        for (int column = 1; column <= Screen::COLUMNS; ++column) {
            figures.setCellPixels(row, column, {});
        }
    }
    if (!known_ && !shown_ && figures == FigureBitmap{}) {
        sent_ = figures;  // a blank terminal shows it already
        known_ = true;
        return {};
    }
    std::string out;
    if (setup_.protocol == PictureProtocol::Sixel) {
        textWrittenOver(changes);
        out = sixelUpdate(figures, frame);
        imagesSent_ = imagesSent_ || !out.empty();
    } else {
        out = kittyUpdate(figures);
    }
    sent_ = figures;
    known_ = true;
    if (!out.empty()) {
        shown_ = true;
    }
    return out;
}

void TerminalPicture::textWrittenOver(std::span<const CellDiff::Change> changes) {
    const CellDiff::Change* previous = nullptr;
    for (const CellDiff::Change& change : changes) {
        if (change.row > rows()) {
            break;  // changes come row by row
        }
        // Whether the library did write there is not known (it may find the cell as it wants
        // it): the next update makes the cell right either way.
        overwritten_.setCellPixels(change.row, change.column, WHOLE_CELL);
        if (previous != nullptr && previous->row == change.row &&
            change.column - previous->column - 1 <= MAY_REWRITE_BETWEEN) {
            for (int column = previous->column + 1; column < change.column; ++column) {
                overwritten_.setCellPixels(change.row, column, WHOLE_CELL);
            }
        }
        previous = &change;
    }
}

std::string TerminalPicture::sixelUpdate(const FigureBitmap& figures, const TerminalFrame& frame) {
    if (!known_ || partialImages_ >= MAX_PARTIAL_IMAGES) {
        partialImages_ = 0;
        overwritten_ = Bitmap{};
        return sixelWhole(figures, frame);
    }
    const Bitmap paint = pixelsToPaint(figures, frame);
    overwritten_ = Bitmap{};
    const auto area = cellsAround(paint, rows());
    if (!area) {
        return {};
    }
    ++partialImages_;
    std::string out{SAVE_CURSOR};
    moveTo(out, area->top, area->left);
    if (opaqueUpdates_) {
        out += sixelImage(figures, *area, setup_.cell, setup_.colours);
        appendTextOver(out, frame, *area);
    } else {
        out += sixelChanges(figures, paint, *area, setup_.cell, setup_.colours);
    }
    out += RESTORE_CURSOR;
    return out;
}

std::string TerminalPicture::sixelWhole(const FigureBitmap& figures,
                                        const TerminalFrame& frame) const {
    // Opaque: it replaces the text under it, which goes again over it.
    const CellArea whole{1, rows(), 1, Screen::COLUMNS};
    std::string out{SAVE_CURSOR};
    moveTo(out, whole.top, whole.left);
    out += sixelImage(figures, whole, setup_.cell, setup_.colours);
    appendTextOver(out, frame, whole);
    out += RESTORE_CURSOR;
    return out;
}

Bitmap TerminalPicture::pixelsToPaint(const FigureBitmap& figures,
                                      const TerminalFrame& frame) const {
    Bitmap paint = changedPixels(sent_, figures);
    // A cell written over shows either nothing or what it showed before: painting every pixel
    // lit in either makes it right both ways.
    for (std::size_t i = 0; i < paint.bytes().size(); ++i) {
        paint.bytes()[i] |= static_cast<std::uint8_t>(overwritten_.bytes()[i] &
                                                      (sent_.bytes()[i] | figures.bytes()[i]));
    }
    // A cell that shows text has no figures: the text shows through the transparent image.
    textCellsLeftOut(paint, frame);
    return paint;
}

std::string TerminalPicture::kittyUpdate(const FigureBitmap& figures) {
    const std::string placed = kitty_.show(figures, rows(), setup_.cell, setup_.colours);
    if (placed.empty()) {
        return {};
    }
    std::string out{SAVE_CURSOR};
    moveTo(out, 1, 1);
    out += placed;
    out += RESTORE_CURSOR;
    return out;
}

std::string TerminalPicture::imagesAway(int terminalRows) {
    if (!imagesSent_ || terminalRows <= 0) {
        return {};
    }
    imagesSent_ = false;
    freshScreen_ = wantsFreshScreen();
    return "\x1b[" + std::to_string(terminalRows) + 'S';
}

std::string TerminalPicture::removal() {
    std::string out = setup_.protocol == PictureProtocol::Kitty ? kitty_.removal() : std::string{};
    forget();
    return out;
}

}  // namespace monozero
