// The terminal back end on its own, for the end-to-end tests: shows on row 1 that it is ready,
// lists every key it decodes on rows 2 to 24 and echoes typed characters as glyphs on row 25.
// Alt with a letter drives it: q ends normally, g shows a drawing on the graphics screen,
// i switches the cursor's insert shape, b sounds the bell, p pauses for three seconds,
// a crashes.
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/backends/terminal/TerminalPlatform.h"
#include "console/keys/Key.h"
#include "console/platform/Platform.h"
#include "console/screen/Screen.h"

namespace {

using namespace monozero;

// In the order of KeyName.
constexpr std::string_view KEY_NAMES[] = {
    "Char", "Left", "Right", "Up",   "Down",  "Home",        "End",   "Ins",
    "Del",  "PgUp", "PgDn",  "Func", "Break", "PrintScreen", "Other",
};

std::string describe(const Key& key) {
    std::string text(KEY_NAMES[static_cast<std::size_t>(key.name)]);
    if (key.name == KeyName::Function) {
        text = "F" + std::to_string(int{key.code});
    } else if (key.name == KeyName::Character) {
        text += " " + std::to_string(int{key.code});
    }
    if ((key.modifiers & SHIFT) != 0) {
        text += " SHIFT";
    }
    if ((key.modifiers & CTRL) != 0) {
        text += " CTRL";
    }
    if ((key.modifiers & ALT) != 0) {
        text += " ALT";
    }
    return text;
}

void writeRow(Screen& screen, int row, std::string_view text) {
    for (int column = 1; column <= Screen::COLUMNS; ++column) {
        const auto index = static_cast<std::size_t>(column - 1);
        screen.writeCell(row, column,
                         index < text.size() ? static_cast<std::uint8_t>(text[index]) : ' ');
    }
}

void drawDiagonal(Screen& screen) {
    screen.enterGraphics();
    for (int x = 0; x < Screen::WIDTH; ++x) {
        screen.setPixel(x, x * Screen::HEIGHT / Screen::WIDTH, true);
    }
    writeRow(screen, 1, "GRAPHICS");
}

}  // namespace

int main() {
    const auto platform = openTerminalPlatform();
    if (!platform) {
        return 1;
    }
    Screen screen;
    writeRow(screen, 1, "PROBE READY");
    CursorView cursor{true, Screen::ROWS, 1, false};
    int keysSeen = 0;
    for (;;) {
        platform->present(screen, cursor);
        const KeyEvent event = platform->readKey();
        if (event.kind != KeyEvent::Kind::Pressed) {
            platform->programEnded(screen, StopKind::Closed);
            return 0;
        }
        const Key& key = event.key;
        writeRow(screen, 2 + keysSeen % 23, describe(key));
        ++keysSeen;
        if (key.name == KeyName::Character && key.modifiers == ALT) {
            switch (key.code) {
                case 'q':
                    writeRow(screen, 1, "PROBE DONE");
                    screen.setCursor(3, 1);
                    platform->programEnded(screen, StopKind::Normal);
                    return 0;
                case 'g':
                    drawDiagonal(screen);
                    continue;
                case 'i':
                    cursor.insert = !cursor.insert;
                    continue;
                case 'b':
                    platform->bell();
                    continue;
                case 'p':
                    writeRow(screen, 1, "PAUSING");
                    platform->present(screen, cursor);
                    platform->pause(std::chrono::seconds{3});
                    writeRow(screen, 1, "PAUSED");
                    continue;
                case 'a':
                    std::abort();
                default:
                    break;
            }
        }
        if (key.name == KeyName::Character && key.modifiers == NO_MODIFIER) {
            // Every code as its glyph, control codes included, as the line editor echoes.
            screen.writeCell(Screen::ROWS, cursor.column, key.code);
            cursor.column = cursor.column % Screen::COLUMNS + 1;
        }
    }
}
