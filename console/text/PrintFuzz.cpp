// Any mix of printing operations, from any place the program can put the cursor, must keep the
// cursor on the grid: rows 1 to 25, columns 1 to 80, or 81 while a wrap is pending.
//
// Each operation is one byte choosing it and the bytes of its arguments: positions, texts of
// every code (control codes included), the bits of a float, and whole ints for tab and space
// counts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "console/screen/Screen.h"
#include "console/text/BitCast.h"
#include "console/text/NumberFormat.h"
#include "console/text/TextWriter.h"
#include "fuzz/ByteReader.h"

namespace {

using monozero::bitCast;
using monozero::PrintEnd;
using monozero::Screen;
using monozero::TextWriter;
using monozero::fuzz::ByteReader;

PrintEnd endOf(std::uint8_t byte) {
    switch (byte % 3) {
        case 0:
            return PrintEnd::LineEnd;
        case 1:
            return PrintEnd::NoLineEnd;
        default:
            return PrintEnd::NextZone;
    }
}

void requireCursorOnGrid(const Screen& screen) {
    const int row = screen.cursorRow();
    const int column = screen.cursorColumn();
    if (row < 1 || row > Screen::ROWS || column < 1 || column > Screen::COLUMNS + 1) {
        std::abort();
    }
}

void perform(std::uint8_t operation, ByteReader& in, Screen& screen, TextWriter& writer) {
    switch (operation % 12) {
        case 0: {
            // Only the places a program can locate to: row 25 is the legend's while it shows.
            const int lastRow = screen.legendShown() ? Screen::ROWS - 1 : Screen::ROWS;
            const int row = in.byte() % lastRow + 1;
            const int column = in.byte() % Screen::COLUMNS + 1;
            screen.setCursor(row, column);
            return;
        }
        case 1: {
            const PrintEnd end = endOf(in.byte());
            writer.printItem(in.text(), end);
            return;
        }
        case 2: {
            // A number is printed as its standard form and one blank, like any other item.
            const PrintEnd end = endOf(in.byte());
            const float value = bitCast<float>(in.word());
            writer.printItem(monozero::formatNumber(value) + ' ', end);
            return;
        }
        case 3:
            writer.tabTo(static_cast<int>(in.word()));
            return;
        case 4:
            writer.printSpaces(static_cast<int>(in.word()));
            return;
        case 5:
            writer.writeCharacter(in.byte());
            return;
        case 6:
            writer.writeText(in.text());
            return;
        case 7:
            writer.teletypeText(in.text());
            return;
        case 8:
            if (in.byte() % 2 == 0) {
                writer.lineEnd();
            } else {
                writer.teletypeLineEnd();
            }
            return;
        case 9:
            writer.clearScreen();
            return;
        case 10:
            writer.setLegendShown(!screen.legendShown());
            return;
        default:
            // Between the two modes, as the program switches them: back in the text mode the
            // legend is drawn again.
            if (screen.mode() == Screen::Mode::Text) {
                screen.enterGraphics();
            } else {
                screen.enterText();
                if (screen.legendShown()) {
                    writer.setLegendShown(true);
                }
            }
            return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Screen screen;
    int bells = 0;
    TextWriter writer(screen, [&bells] { ++bells; });
    ByteReader in(std::span<const std::uint8_t>(data, size));
    while (!in.done()) {
        perform(in.byte(), in, screen, writer);
        requireCursorOnGrid(screen);
    }
    return 0;
}
