#include "game/ClosingScreen.h"

#include <array>
#include <string_view>

namespace monozero {
namespace {

// Rows 1 to 23 of the notice; the empty entries are the empty rows.
constexpr std::array<std::string_view, 23> NOTICE{
    "",
    "                    MONOZERO - FREE SOFTWARE, SHARE IT",
    "",
    "  This program is free software from the MONOZERO team. You may copy it, give",
    "  it away, and share it with your friends, in whole or in part, just as often",
    "  as you like, provided that this notice goes along with every copy. It comes",
    "  with no warranty of any kind: you use it at your own risk.",
    "",
    "",
    "  No real money is won or lost here: each chip on the table is make-believe.",
    "",
    "                          with best wishes from",
    "                          the MONOZERO team and",
    "                           good luck for every",
    "                             spin you play.",
    "",
    "            Thank you for playing. Come back to the table soon!",
    "",
    "",
    "    Found a fault or an idea? Tell the MONOZERO team; we read every note.",
    "",
    "     Remember: over time the zero pays the house. So play just for fun!",
    "",
};

}  // namespace

void showClosingScreen(Console& console) {
    // From the graphics table this returns to text; on the text screen it changes nothing.
    console.setWidth(80);
    console.setColours(7, 0, 0);
    console.clearScreen();
    for (const std::string_view line : NOTICE) {
        console.printText(line, LINE_END);
    }
    console.endProgram();
}

}  // namespace monozero
