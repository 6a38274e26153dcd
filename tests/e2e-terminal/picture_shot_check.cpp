// Checks a screenshot of the game in a terminal that shows pictures against the screen the game
// shows after the same keys.
//
//   picture_shot_check SCREENSHOT.ppm KEYS_FILE BORDER PICTURE_ROWS [TERMINAL_ROWS [CURSOR]]
//
// Every byte of the key file is one key; a line feed is Enter. The game runs in-process on the
// scripted platform with the local time of day (freeze it for both), and the screen shown when
// the keys ran out, or the closing screen, is compared with the screenshot: the terminal's 80 x
// TERMINAL_ROWS cells (25 unless given; 24 shows all but the screen's last row) start BORDER
// pixels in from the top left, and their size is what remains divided by them. Every pixel of every
// cell that holds neither text nor the cursor must be lit (anything but the background) exactly
// where the game's bitmap is, scaled to the cell: on the graphics screen the figures of the first
// PICTURE_ROWS rows; everywhere else, and on the text screen, blank cells must be background
// through and through (no picture left behind). Cells that hold text are the terminal's font and
// are not compared, nor, after the program's end, the row and those below it, where the terminal
// goes on (its cursor, kitty's note on a held window). With CURSOR "underline", a visible cursor's
// cell must show an underline: lit in its bottom quarter only (a block, or no cursor, fails).
//
// Exit status: 0 when they match, 1 when they differ, 2 when the arguments or files are bad.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/ProgramRun.h"
#include "console/backends/scripted/ScriptedPlatform.h"
#include "console/backends/terminal/cells/CellFigures.h"
#include "console/backends/terminal/picture/private/FigureBitmap.h"
#include "console/platform/CellCharacter.h"
#include "console/platform/LocalTime.h"
#include "game/RunGame.h"
#include "support/PpmImage.h"

namespace monozero {
namespace {

struct Shown {
    Screen screen;
    CursorView cursor;
    int promptRow = 0;  // after the end: from this row on, whatever the terminal shows next
};

// Keeps what was shown when the keys ran out, or the closing screen.
class CapturePlatform final : public ScriptedPlatform {
  public:
    explicit CapturePlatform(std::string_view keys) {
        queueText(keys);
        queueClose();
        setConsole(true);
    }
    const std::optional<Shown>& captured() const { return captured_; }
    KeyEvent readKey() override {
        if (keysLeft() == 0 && !captured_) {
            captured_ = Shown{lastPresented(), lastCursor()};
        }
        return ScriptedPlatform::readKey();
    }
    TimeOfDay timeOfDay() override { return localTimeOfDay(); }
    void programEnded(const Screen& screen, StopKind how) override {
        ScriptedPlatform::programEnded(screen, how);
        if (!captured_) {
            // Once the program is gone, the terminal goes on where the shell's prompt will
            // come: on the cursor's row if it is at the row's start, else below.
            captured_ = Shown{screen, CursorView{},
                              screen.cursorRow() + (screen.cursorColumn() > 1 ? 1 : 0)};
        }
    }

  private:
    std::optional<Shown> captured_;
};

using test::readPpm;
using Image = test::PpmImage;

std::optional<int> numberOf(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// The terminal's background: the commonest colour of the shot.
std::uint32_t backgroundOf(const Image& shot) {
    std::map<std::uint32_t, long> counts;
    for (int y = 0; y < shot.height; y += 2) {
        for (int x = 0; x < shot.width; x += 2) {
            ++counts[shot.colourAt(x, y)];
        }
    }
    std::uint32_t commonest = 0;
    long most = -1;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            most = count;
            commonest = colour;
        }
    }
    return commonest;
}

int run(int argc, char** argv) {
    if (argc < 5 || argc > 7) {
        std::cerr << "usage: picture_shot_check SCREENSHOT.ppm KEYS_FILE BORDER PICTURE_ROWS "
                     "[TERMINAL_ROWS [CURSOR]]\n";
        return 2;
    }
    const auto shot = readPpm(argv[1]);
    std::ifstream keyFile(argv[2], std::ios::binary);
    const auto border = numberOf(argv[3]);
    const auto pictureRows = numberOf(argv[4]);
    const auto terminalRows = argc > 5 ? numberOf(argv[5]) : std::optional{Screen::ROWS};
    const std::string_view cursorShape = argc > 6 ? argv[6] : "any";
    if (!shot || !keyFile || !border || !pictureRows || !terminalRows || *terminalRows < 1 ||
        *terminalRows > Screen::ROWS || (cursorShape != "any" && cursorShape != "underline")) {
        std::cerr << "picture_shot_check: cannot read the screenshot, the keys or the numbers\n";
        return 2;
    }
    const std::string keys{std::istreambuf_iterator<char>(keyFile),
                           std::istreambuf_iterator<char>()};
    CapturePlatform platform(keys);
    runConsoleProgram(platform, [](Console& console) { runGame(console); });
    if (!platform.captured()) {
        std::cerr << "picture_shot_check: the game showed nothing\n";
        return 2;
    }
    const Screen& screen = platform.captured()->screen;
    const CursorView& cursor = platform.captured()->cursor;
    const int promptRow = platform.captured()->promptRow;
    const CellSize cell{(shot->width - 2 * *border) / Screen::COLUMNS,
                        (shot->height - 2 * *border) / *terminalRows};
    if (cell.width < 1 || cell.height < 1) {
        std::cerr << "picture_shot_check: the screenshot is too small\n";
        return 2;
    }
    const bool graphics = screen.mode() == Screen::Mode::Graphics;
    const FigureBitmap figures = figuresOf(screen);
    const std::uint32_t background = backgroundOf(*shot);

    long wrong = 0;
    long compared = 0;
    for (int row = 1; row <= *terminalRows; ++row) {
        for (int column = 1; column <= Screen::COLUMNS; ++column) {
            const bool isCursor = cursor.visible && cursor.row == row &&
                                  std::min(cursor.column, Screen::COLUMNS) == column;
            const bool pictured = graphics && row <= *pictureRows;
            const bool blank = shownCharacter(screen, row, column) == U' ';
            if (isCursor || (promptRow > 0 && row >= promptRow) ||
                (pictured ? showsAsText(screen, row, column) : !blank)) {
                continue;
            }
            for (int y = (row - 1) * cell.height; y < row * cell.height; ++y) {
                for (int x = (column - 1) * cell.width; x < column * cell.width; ++x) {
                    const bool expected = pictured && scaledLit(figures, cell, x, y);
                    const bool lit = shot->colourAt(*border + x, *border + y) != background;
                    ++compared;
                    if (lit != expected) {
                        if (wrong < 10) {
                            std::cerr << "pixel " << x << "," << y << " (cell " << row << ","
                                      << column << ") is " << (lit ? "lit" : "dark") << "\n";
                        }
                        ++wrong;
                    }
                }
            }
        }
    }
    if (cursorShape == "underline" && cursor.visible && cursor.row <= *terminalRows) {
        const int left = (std::min(cursor.column, Screen::COLUMNS) - 1) * cell.width;
        const int top = (cursor.row - 1) * cell.height;
        const int underlineFrom = top + cell.height * 3 / 4;
        bool litAbove = false;
        bool litBelow = false;
        for (int y = top; y < top + cell.height; ++y) {
            for (int x = left; x < left + cell.width; ++x) {
                const bool lit = shot->colourAt(*border + x, *border + y) != background;
                (y < underlineFrom ? litAbove : litBelow) |= lit;
            }
        }
        const bool underline = litBelow && !litAbove;
        if (!underline) {
            std::cerr << "the cursor at " << cursor.row << "," << cursor.column
                      << " is not an underline\n";
            ++wrong;
        }
    }
    std::cout << wrong << " of " << compared << " pixels wrong (cells " << cell.width << "x"
              << cell.height << ", " << (graphics ? "graphics" : "text") << " screen)\n";
    return wrong == 0 ? 0 : 1;
}

}  // namespace
}  // namespace monozero

int main(int argc, char** argv) {
    return monozero::run(argc, argv);
}
