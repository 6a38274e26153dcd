#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "console/Console.h"

namespace monozero {

// A (start, end) pair of negative arc angles in radians: drawn as an arc, it lights the outer
// rim between the two angles and adds one spoke at each angle.
struct Wedge {
    float start = 0.0F;
    float end = 0.0F;
};

inline constexpr Point WHEEL_CENTRE{150, 75};
inline constexpr float OUTER_RIM_RADIUS = 100.0F;
inline constexpr float INNER_RIM_RADIUS = 90.0F;
inline constexpr float HUB_RADIUS = 5.0F;

// Thirteen spokes at 0.1, 0.5, ..., 6.0 rad; the one at 5.5 is shared by the last two wedges.
inline constexpr std::array<Wedge, 7> SPOKE_WEDGES{{
    {-0.1F, -0.5F},
    {-1.0F, -1.5F},
    {-2.0F, -2.5F},
    {-3.0F, -3.5F},
    {-4.0F, -4.5F},
    {-5.0F, -5.5F},
    {-5.5F, -6.0F},
}};

inline constexpr int HIGHEST_NUMBER = 36;

namespace detail {
// The labels step three columns per 25-pixel grid column, which drifts left of the grid; the
// last grid column is therefore set one column further right so 34-36 sit inside it.
constexpr std::array<TextCell, HIGHEST_NUMBER + 1> numberCells() {
    constexpr std::array<int, 3> bandRows{13, 10, 7};  // bottom, middle, top band
    std::array<TextCell, HIGHEST_NUMBER + 1> cells{};
    cells[0] = TextCell{10, 37};  // the zero pocket
    for (int number = 1; number <= HIGHEST_NUMBER; ++number) {
        const int gridColumn = (number - 1) / 3;
        const int column = gridColumn == 11 ? 74 : 40 + 3 * gridColumn;
        cells[static_cast<std::size_t>(number)] =
            TextCell{bandRows[static_cast<std::size_t>((number - 1) % 3)], column};
    }
    return cells;
}
}  // namespace detail

// The cell of the first character of each number's label, 0 to 36; the bet markers go there.
inline constexpr std::array<TextCell, HIGHEST_NUMBER + 1> NUMBER_CELLS = detail::numberCells();

// The number of the table, 0 to 36, that `value` is exactly; 7.5, -1 and 37 are none.
std::optional<int> tableNumber(float value);

// The cells where the side-bet labels start.
inline constexpr TextCell EVEN_LABEL_CELL{16, 46};
inline constexpr TextCell ODD_LABEL_CELL{16, 64};
inline constexpr std::array<TextCell, 3> THIRD_LABEL_CELLS{{{4, 40}, {4, 53}, {4, 65}}};

// The two halves of the drawing, the figures (outline, wheel, grid and boxes) and the 42 labels
// printed over them. No label cell holds a figure pixel, so the labels erase nothing.
// Both draw on the graphics screen as it stands and move only the text cursor. The labels are
// described to the account as one entry ("The table: ...") in place of 42 lines.
void drawTableFigures(Console& console);
void printTableLabels(Console& console);

// Switches to the graphics screen and draws the whole table (outline, wheel, number grid,
// side-bet boxes and every label) on it. Expects a blank screen: the first switch to the
// graphics screen blanks it, later rounds clear it first. Leaves the cursor at (5, 1).
void drawTable(Console& console);

}  // namespace monozero
