#pragma once

#include <cstdint>
#include <span>

#include "console/platform/Platform.h"
#include "console/screen/Screen.h"

namespace monozero {

// The picture of the screen as a display of pixels (the window, the page) shows it, before any
// scaling: 640x200 pixels in 0xAARRGGBB, one per bitmap pixel. The text screen's 8x8 cells cover
// the same 640x200, so both modes share one size and one scaling.
inline constexpr int FRAME_WIDTH = Screen::WIDTH;
inline constexpr int FRAME_HEIGHT = Screen::HEIGHT;
inline constexpr std::size_t FRAME_PIXELS =
    static_cast<std::size_t>(FRAME_WIDTH) * static_cast<std::size_t>(FRAME_HEIGHT);

using FrameView = std::span<std::uint32_t, FRAME_PIXELS>;
using ConstFrameView = std::span<const std::uint32_t, FRAME_PIXELS>;

// The colour of a lit pixel on the graphics screen.
inline constexpr std::uint32_t LIT_COLOUR = 0xFFFFFFFFU;
inline constexpr std::uint32_t DARK_COLOUR = 0xFF000000U;

// The sixteen text colours of the PC display, by colour number 0 to 15.
std::uint32_t textColour(int number);

// Draws `screen` into `frame`: on the text screen every cell's glyph in its attribute's
// foreground and background colours (blinking is shown steady), on the graphics screen the
// bitmap. The editing cursor, when visible, is drawn over the picture only, never into the
// screen: on the text screen an underline (insert off) or the lower half of the cell (insert on)
// in the cell's foreground colour; on the graphics screen the whole cell or its lower half
// inverted. A cursor in the pending-wrap column is shown on column 80.
void renderFrame(const Screen& screen, const CursorView& cursor, FrameView frame);

// The colour around the picture: the border colour on the text screen, dark on the graphics
// screen.
std::uint32_t surroundColour(const Screen& screen);

}  // namespace monozero
