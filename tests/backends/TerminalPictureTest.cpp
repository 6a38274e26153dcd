#include "console/backends/terminal/picture/TerminalPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <span>
#include <string>
#include <string_view>

#include "console/ProgramRun.h"
#include "console/backends/terminal/cells/CellFigures.h"
#include "console/backends/terminal/picture/private/KittyImage.h"
#include "console/graphics/Graphics.h"
#include "game/RunGame.h"
#include "support/RecordingPlatform.h"
#include "support/SixelDecoder.h"

namespace monozero {
namespace {

const PictureSetup SIXEL_8X16{PictureProtocol::Sixel, {8, 16}, {}};
const PictureSetup KITTY_10X20{PictureProtocol::Kitty, {10, 20}, {}};

// The cells of each frame drawn as the display draws them, then the picture's bytes.
class Terminal {
  public:
    explicit Terminal(const PictureSetup& setup) { picture_.setUp(setup); }
    std::string show(const Screen& screen) {
        const TerminalFrame frame =
            terminalFrameOf(screen, CellRendering::Braille, picture_.rows());
        const auto changes = cells_.update(frame);
        return picture_.update(screen, frame, changes);
    }
    TerminalPicture& picture() { return picture_; }
    // Shows `screen` to a terminal whose cells were cleared.
    static std::string showAfresh(Terminal& terminal, const Screen& screen) {
        terminal.cells_.forget();
        return terminal.show(screen);
    }

  private:
    CellDiff cells_;
    TerminalPicture picture_;
};

// The cell area of each sixel image in `bytes`, from the cursor moves before them, as
// "row;column:widthxheight".
std::vector<std::string> sixelPlaces(std::string_view bytes) {
    std::vector<std::string> places;
    for (std::size_t at = bytes.find("\x1bP"); at != std::string_view::npos;
         at = bytes.find("\x1bP", at + 1)) {
        const std::size_t move = bytes.rfind("\x1b[", at);
        const std::size_t raster = bytes.find("\"1;1;", at);
        const std::size_t end = bytes.find_first_of("#", raster);
        places.push_back(std::string(bytes.substr(move + 2, at - move - 3)) + ":" +
                         std::string(bytes.substr(raster + 5, end - raster - 5)));
    }
    return places;
}

Screen table() {
    Screen screen;
    screen.enterGraphics();
    drawCirclePixels(screen, 150, 75, 100.0F, 1);
    drawBoxPixels(screen, 300, 20, 600, 180, 1);
    for (int column = 50; column < 60; ++column) {
        screen.writeCell(10, column, 'A');
    }
    return screen;
}

TEST(TerminalPicture, SixelSendsTheWholePictureFirstThenOnlyTheCellsAroundAChange) {
    Terminal terminal(SIXEL_8X16);
    Screen screen = table();
    const std::string first = terminal.show(screen);
    EXPECT_TRUE(
        first.starts_with("\x1b"
                          "7"))
        << "the cursor is kept";
    EXPECT_TRUE(
        first.ends_with("\x1b"
                        "8"));
    // Rows 1 to 24 only: an image on the last row would scroll the terminal.
    EXPECT_EQ(sixelPlaces(first), std::vector<std::string>{"1;1:640;384"});
    EXPECT_EQ(terminal.show(screen), "") << "nothing changed";

    // A line: the cells around it.
    drawLinePixels(screen, 400, 100, 420, 130, 1);  // cells (13..17, 51..53)
    EXPECT_EQ(sixelPlaces(terminal.show(screen)), std::vector<std::string>{"13;51:24;80"});

    // A pixel more in a cell that shows figures already: that cell alone.
    screen.setPixel(8 * 38 + 4, 21, true);  // beside the box's top edge, cell (3, 39)
    EXPECT_EQ(sixelPlaces(terminal.show(screen)), std::vector<std::string>{"3;39:8;16"});

    // A box around text: only the box's pixels, the rest transparent, so the text shows
    // through and does not go again.
    drawBoxPixels(screen, 384, 64, 487, 95, 1);  // cells (9..12, 49..61)
    const std::string boxed = terminal.show(screen);
    EXPECT_EQ(sixelPlaces(boxed), std::vector<std::string>{"9;49:104;64"});
    const std::size_t image = boxed.find("\x1bP");
    ASSERT_NE(image, std::string::npos);
    const test::DrawnSixel drawn =
        test::drawSixel(boxed.substr(image, boxed.find("\x1b\\", image) + 2 - image));
    EXPECT_FALSE(drawn.fillsBackground);
    EXPECT_EQ(drawn.at(0, 0), 1) << "the box's corner";
    EXPECT_EQ(drawn.at(20, 20), test::DrawnSixel::NOT_PAINTED) << "inside the box";
    EXPECT_EQ(boxed.find('A'), std::string::npos);
}

TEST(TerminalPicture, SixelSendsTheWholePictureAgainBeforeTheTerminalDropsOldImages) {
    Terminal terminal(SIXEL_8X16);
    Screen screen = table();
    terminal.show(screen);
    for (int change = 1; change <= TerminalPicture::MAX_PARTIAL_IMAGES; ++change) {
        EXPECT_FALSE(terminal.picture().wantsFreshScreen());
        screen.setPixel(change * 8, 0, true);
        EXPECT_EQ(sixelPlaces(terminal.show(screen)).at(0),
                  "1;" + std::to_string(change + 1) + ":8;16");
    }
    EXPECT_TRUE(terminal.picture().wantsFreshScreen());
    screen.setPixel(300, 0, true);
    EXPECT_EQ(sixelPlaces(terminal.show(screen)).at(0), "1;1:640;384");
}

TEST(TerminalPicture, SixelRedrawsFiguresWhereTheTextLayerMayHaveWrittenOverThem) {
    Terminal terminal(SIXEL_8X16);
    Screen screen = table();
    terminal.show(screen);
    // Text changes on row 10 a few cells either side of the text: the library may rewrite the
    // cells between, so their figures go again; far apart, the display moves the cursor over
    // them, and nothing goes; a change in a text-only stretch sends nothing.
    screen.writeCell(10, 30, 'B');
    screen.writeCell(10, 70, 'B');
    EXPECT_EQ(terminal.show(screen), "");
    screen.writeCell(10, 35, 'B');
    screen.writeCell(10, 41, 'B');  // the box's left edge is in cell 38 between
    const std::string redrawn = terminal.show(screen);
    EXPECT_EQ(sixelPlaces(redrawn), std::vector<std::string>{"10;38:8;16"});
    screen.writeCell(10, 55, 'C');
    EXPECT_EQ(terminal.show(screen), "");
}

// Either protocol keeps off the terminal's last row, where an image would scroll it: the
// screen's row 25, or on a terminal of 24 rows its row 24.
TEST(TerminalPicture, TheTerminalsLastRowShowsAsCharacters) {
    for (const PictureSetup& setup : {SIXEL_8X16, KITTY_10X20}) {
        for (const int terminalRows : {25, 24}) {
            SCOPED_TRACE((setup.protocol == PictureProtocol::Sixel ? "sixel, " : "kitty, ") +
                         std::to_string(terminalRows) + " rows");
            Screen screen;
            screen.enterGraphics();
            const int lastRowTop = (terminalRows - 1) * Screen::CELL_PIXELS;
            screen.setPixel(0, lastRowTop + 7, true);
            Terminal terminal(setup);
            terminal.picture().fitTerminalRows(terminalRows);
            EXPECT_EQ(terminal.picture().rows(), terminalRows - 1);
            EXPECT_EQ(terminal.show(screen), "") << "nothing to show above the last row";
            const TerminalFrame frame =
                terminalFrameOf(screen, CellRendering::Braille, terminal.picture().rows());
            const auto lastRowStart = static_cast<std::size_t>((terminalRows - 1) * 80);
            EXPECT_EQ(frame[lastRowStart].character, U'\u2840');
            EXPECT_FALSE(frame[lastRowStart].picture);
            // The row above it is in the picture.
            screen.setPixel(0, lastRowTop - 1, true);
            EXPECT_NE(terminal.show(screen), "");
        }
    }
}

// The kitty commands in `bytes`, each as its keys ("a=T,f=100,...") without the data.
std::vector<std::string> kittyCommands(std::string_view bytes) {
    std::vector<std::string> commands;
    for (std::size_t at = bytes.find("\x1b_G"); at != std::string_view::npos;
         at = bytes.find("\x1b_G", at + 1)) {
        const std::size_t end = bytes.find_first_of(";\x1b", at + 3);
        commands.emplace_back(bytes.substr(at + 3, end - at - 3));
    }
    return commands;
}

TEST(TerminalPicture, KittyUploadsEachPictureOnceAndPlacesItAgainWhenItComesBack) {
    Terminal terminal(KITTY_10X20);
    Screen screen = table();
    const std::string first = terminal.show(screen);
    EXPECT_NE(first.find("\x1b[1;1H\x1b_Ga=T,"), std::string::npos);
    EXPECT_EQ(kittyCommands(first), std::vector<std::string>{"a=T,f=100,q=2,z=-1,C=1,i=1"});
    EXPECT_TRUE(terminal.picture().shown());
    screen.writeCell(10, 55, 'C');
    EXPECT_EQ(terminal.show(screen), "") << "text goes over the picture by itself";

    // A flash: a new picture, placed before the old one is taken away; then back and forth,
    // placing only.
    screen.setPixel(0, 191, true);  // row 24 is in the picture
    EXPECT_EQ(kittyCommands(terminal.show(screen)),
              (std::vector<std::string>{"a=T,f=100,q=2,z=-1,C=1,i=2", "a=d,d=i,q=2,i=1"}));
    screen.setPixel(0, 191, false);
    EXPECT_EQ(kittyCommands(terminal.show(screen)),
              (std::vector<std::string>{"a=p,q=2,z=-1,C=1,i=1", "a=d,d=i,q=2,i=2"}));
    screen.setPixel(0, 191, true);
    EXPECT_EQ(kittyCommands(terminal.show(screen)),
              (std::vector<std::string>{"a=p,q=2,z=-1,C=1,i=2", "a=d,d=i,q=2,i=1"}));

    // More pictures than are kept: the one shown longest ago (1) makes room, data and all.
    screen.setPixel(1, 191, true);
    EXPECT_EQ(kittyCommands(terminal.show(screen)).at(0), "a=T,f=100,q=2,z=-1,C=1,i=3");
    screen.setPixel(2, 191, true);
    EXPECT_EQ(kittyCommands(terminal.show(screen)).at(0), "a=T,f=100,q=2,z=-1,C=1,i=4");
    screen.setPixel(3, 191, true);
    EXPECT_EQ(kittyCommands(terminal.show(screen)),
              (std::vector<std::string>{"a=d,d=I,q=2,i=1", "a=T,f=100,q=2,z=-1,C=1,i=1",
                                        "a=d,d=i,q=2,i=4"}));

    // Going away deletes every picture held.
    EXPECT_EQ(kittyCommands(terminal.picture().removal()),
              (std::vector<std::string>{"a=d,d=I,q=2,i=1", "a=d,d=I,q=2,i=2", "a=d,d=I,q=2,i=3",
                                        "a=d,d=I,q=2,i=4"}));
    EXPECT_FALSE(terminal.picture().shown());
    EXPECT_EQ(terminal.picture().removal(), "");
}

TEST(TerminalPicture, KittyUploadsAgainAfterTheTerminalWasCleared) {
    Terminal terminal(KITTY_10X20);
    const Screen screen = table();
    terminal.show(screen);
    terminal.picture().forget();
    EXPECT_EQ(kittyCommands(Terminal::showAfresh(terminal, screen)).at(0),
              "a=T,f=100,q=2,z=-1,C=1,i=1");
}

TEST(TerminalPicture, AfterTheTerminalWasClearedEverythingGoesAgain) {
    Terminal terminal(SIXEL_8X16);
    Screen screen = table();
    EXPECT_EQ(terminal.picture().imagesAway(25), "") << "no image sent yet";
    terminal.show(screen);
    terminal.picture().forget();
    EXPECT_EQ(sixelPlaces(terminal.show(screen)), std::vector<std::string>{"1;1:640;384"});
    // Before a clear, the images kept go off a screen of any height; once.
    EXPECT_EQ(terminal.picture().imagesAway(50), "\x1b[50S");
    EXPECT_EQ(terminal.picture().imagesAway(50), "");
    // After a clear with images shown, an update is opaque, its text over it.
    screen.setPixel(4, 4, true);
    const std::string update = terminal.show(screen);
    EXPECT_EQ(sixelPlaces(update), std::vector<std::string>{"1;1:8;16"});
    EXPECT_EQ(update.find("\x1bP0;1q"), std::string::npos);
}

}  // namespace
}  // namespace monozero

namespace monozero {
namespace {

// A model of how xterm 379 shows sixel images, as measured: each image covers its rectangle,
// newer over older, except where it is transparent (painted nothing in the transparent form);
// it keeps 16, and once it keeps 16 each new image takes the place of the one in the first
// place, whatever its age; what it shows is what an expose draws again, the images kept. A
// character written into a cell, and erasing the screen, take every image out of the cells,
// but the images stay kept; scrolling them off the screen frees them.
class SixelTerminalModel {
  public:
    static constexpr std::size_t KEPT_IMAGES = 16;

    explicit SixelTerminalModel(CellSize cell) : cell_(cell) {}

    // The text layer wrote into these cells: each one changed, and, as the library may, those
    // between two on a row at most eight apart (the display moves over longer stretches).
    void textWritten(std::span<const CellDiff::Change> changes) {
        const CellDiff::Change* previous = nullptr;
        for (const CellDiff::Change& change : changes) {
            if (previous != nullptr && previous->row == change.row &&
                change.column - previous->column - 1 <= 8) {
                for (int column = previous->column + 1; column < change.column; ++column) {
                    eraseCell(change.row, column);
                }
            }
            eraseCell(change.row, change.column);
            previous = &change;
        }
    }

    // The screen was erased.
    void cleared() {
        for (int row = 1; row <= Screen::ROWS; ++row) {
            for (int column = 1; column <= Screen::COLUMNS; ++column) {
                eraseCell(row, column);
            }
        }
    }

    // Runs the picture's bytes: cursor saves and moves, sixel images and text.
    void run(std::string_view bytes) {
        int row = 1;
        int column = 1;
        while (!bytes.empty()) {
            if (bytes.starts_with("\x1b"
                                  "7") ||
                bytes.starts_with("\x1b"
                                  "8")) {
                bytes.remove_prefix(2);
            } else if (bytes.starts_with("\x1b[")) {
                bytes.remove_prefix(2);
                const auto numbers = test::numbersAt(bytes);
                if (bytes.starts_with('S')) {  // scrolled by a whole screen
                    ASSERT_TRUE(numbers.size() == 1 && numbers[0] >= Screen::ROWS);
                    images_.clear();
                    bytes.remove_prefix(1);
                    continue;
                }
                ASSERT_TRUE(bytes.starts_with('H') && numbers.size() == 2);
                bytes.remove_prefix(1);
                row = numbers[0];
                column = numbers[1];
            } else if (bytes.starts_with("\x1bP")) {
                const std::size_t end = bytes.find("\x1b\\") + 2;
                std::size_t place = images_.size();
                if (images_.size() == KEPT_IMAGES) {
                    const auto first = std::ranges::find(images_, 0U, &Image::place);
                    images_.erase(first);
                    place = 0;
                }
                images_.push_back(Image{(column - 1) * cell_.width, (row - 1) * cell_.height,
                                        test::drawSixel(bytes.substr(0, end)), place});
                bytes.remove_prefix(end);
            } else {
                ASSERT_GE(bytes.front(), ' ');
                eraseCell(row, column++);
                bytes.remove_prefix(1);
            }
        }
    }

    // Whether the screen pixel shows lit: the newest image that covers it decides.
    bool lit(int x, int y) const {
        for (auto image = images_.rbegin(); image != images_.rend(); ++image) {
            const int ix = x - image->left;
            const int iy = y - image->top;
            if (ix < 0 || iy < 0 || ix >= image->drawn.width || iy >= image->drawn.height) {
                continue;
            }
            const int colour = image->drawn.at(ix, iy);
            if (colour >= 0) {
                return colour == 1;
            }
        }
        return false;
    }

  private:
    struct Image {
        int left;
        int top;
        test::DrawnSixel drawn;
        std::size_t place;  // among the 16 kept
    };

    void eraseCell(int row, int column) {
        for (Image& image : images_) {
            for (int y = (row - 1) * cell_.height; y < row * cell_.height; ++y) {
                for (int x = (column - 1) * cell_.width; x < column * cell_.width; ++x) {
                    const int ix = x - image.left;
                    const int iy = y - image.top;
                    if (ix >= 0 && iy >= 0 && ix < image.drawn.width && iy < image.drawn.height) {
                        image.drawn.pixels[static_cast<std::size_t>(iy * image.drawn.width + ix)] =
                            test::DrawnSixel::NOT_PAINTED;
                    }
                }
            }
        }
    }

    CellSize cell_;
    std::deque<Image> images_;
};

TEST(TerminalPicture, EveryFrameOfTwoRoundsStaysExactOnAModelOfXterm) {
    test::RecordingPlatform platform;
    // Two players, a refused answer that scrolls the table, two spins.
    platform.queueText(
        "2\n100\n200\n17\n10\nO\n5\nF\n20\n0\n5\nE\n5\nT\n5\nY\n12abc\n36\n1\ne\n1\ns\n1\n3\n2\no\n"
        "2\nf\n2\nN\n");
    runConsoleProgram(platform, [](Console& console) { runGame(console); });
    ASSERT_GT(platform.frames().size(), 60U);

    for (const CellSize cell : {CellSize{8, 16}, CellSize{10, 20}}) {
        SCOPED_TRACE(std::to_string(cell.width) + "x" + std::to_string(cell.height));
        TerminalPicture picture;
        picture.setUp(PictureSetup{PictureProtocol::Sixel, cell, {}});
        SixelTerminalModel terminal(cell);
        CellDiff cells;
        int framesChecked = 0;
        for (const Screen& screen : platform.frames()) {
            // As the display clears the terminal: leaving the graphics screen, and where the
            // picture wants a fresh screen.
            const bool graphics = screen.mode() == Screen::Mode::Graphics;
            if (!graphics || picture.wantsFreshScreen()) {
                terminal.run(picture.imagesAway(Screen::ROWS));
                terminal.cleared();
                picture.forget();
                cells.forget();
            }
            if (!graphics) {
                continue;
            }
            const TerminalFrame frame =
                terminalFrameOf(screen, CellRendering::Braille, picture.rows());
            const auto changes = cells.update(frame);
            terminal.textWritten(changes);
            terminal.run(picture.update(screen, frame, changes));
            const FigureBitmap figures = figuresOf(screen);
            int wrong = 0;
            for (int y = 0; y < picture.rows() * cell.height; ++y) {
                for (int x = 0; x < Screen::COLUMNS * cell.width; ++x) {
                    const int row = y / cell.height + 1;
                    const int column = x / cell.width + 1;
                    if (!showsAsText(screen, row, column) &&
                        terminal.lit(x, y) != scaledLit(figures, cell, x, y)) {
                        ++wrong;
                    }
                }
            }
            ASSERT_EQ(wrong, 0) << "frame " << framesChecked;
            ++framesChecked;
        }
        EXPECT_GT(framesChecked, 50);
    }
}

}  // namespace
}  // namespace monozero
