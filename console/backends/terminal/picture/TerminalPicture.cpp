#include "console/backends/terminal/picture/TerminalPicture.h"

#include <algorithm>
#include <optional>

#include "console/backends/terminal/cells/CellFigures.h"
#include "console/backends/terminal/picture/private/KittyImage.h"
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

// Grows `area` to take in the cell.
void include(std::optional<CellArea>& area, int row, int column) {
    if (!area) {
        area = CellArea{row, row, column, column};
        return;
    }
    area->top = std::min(area->top, row);
    area->bottom = std::max(area->bottom, row);
    area->left = std::min(area->left, column);
    area->right = std::max(area->right, column);
}

}  // namespace

void TerminalPicture::setUp(const PictureSetup& setup) {
    setup_ = setup;
    known_ = false;
    partialImages_ = 0;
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
    shown_ = false;
    known_ = false;
    partialImages_ = 0;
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
    std::string out = setup_.protocol == PictureProtocol::Sixel
                          ? sixelUpdate(figures, frame, changes)
                          : kittyUpdate(figures);
    sent_ = figures;
    known_ = true;
    if (!out.empty()) {
        shown_ = true;
    }
    return out;
}

std::string TerminalPicture::sixelUpdate(const FigureBitmap& figures, const TerminalFrame& frame,
                                         std::span<const CellDiff::Change> changes) {
    std::optional<CellArea> area;
    if (!known_ || partialImages_ >= MAX_PARTIAL_IMAGES) {
        area = CellArea{1, rows(), 1, Screen::COLUMNS};
    } else {
        for (int row = 1; row <= rows(); ++row) {
            for (int column = 1; column <= Screen::COLUMNS; ++column) {
                if (figures.cellPixels(row, column) != sent_.cellPixels(row, column)) {
                    include(area, row, column);
                }
            }
        }
        // The text layer may have written over any cell between the first and the last it
        // drew on a row, and writing a character takes the image out of its cell.
        std::size_t first = 0;
        while (first < changes.size()) {
            std::size_t last = first;
            while (last + 1 < changes.size() && changes[last + 1].row == changes[first].row) {
                ++last;
            }
            const int row = changes[first].row;
            for (int column = changes[first].column;
                 row <= rows() && column <= changes[last].column; ++column) {
                if (hasFigure(figures.cellPixels(row, column))) {
                    include(area, row, column);
                }
            }
            first = last + 1;
        }
    }
    if (!area) {
        return {};
    }
    const bool whole = *area == CellArea{1, rows(), 1, Screen::COLUMNS};
    partialImages_ = whole ? 0 : partialImages_ + 1;

    std::string out{SAVE_CURSOR};
    moveTo(out, area->top, area->left);
    out += sixelImage(figures, *area, setup_.cell, setup_.colours);
    // The image covered the text in its cells: it goes again, over it.
    for (int row = area->top; row <= area->bottom; ++row) {
        bool placed = false;  // the cursor stands after the last cell written
        for (int column = area->left; column <= area->right; ++column) {
            const TerminalCell& cell = cellAt(frame, row, column);
            if (cell.picture || cell.character == U' ') {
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
    out += RESTORE_CURSOR;
    return out;
}

std::string TerminalPicture::kittyUpdate(const FigureBitmap& figures) {
    if (known_ && figures == sent_) {
        return {};
    }
    const std::string png = pngImage(figures, rows(), setup_.cell, setup_.colours);
    if (png.empty()) {
        return {};
    }
    std::string out{SAVE_CURSOR};
    moveTo(out, 1, 1);
    out += kittyShow(png, KITTY_IMAGE_ID);
    out += RESTORE_CURSOR;
    return out;
}

std::string TerminalPicture::removal() {
    const bool wasShown = shown_;
    forget();
    if (wasShown && setup_.protocol == PictureProtocol::Kitty) {
        return kittyDelete(KITTY_IMAGE_ID);
    }
    return {};
}

}  // namespace monozero
