#pragma once

#include <array>
#include <chrono>

#include "console/Console.h"
#include "table/TableLayout.h"

namespace monozero {

// The wait before the wheel turns was designed as a counting loop, whose speed depends on the
// machine; a fixed pause of about the same feel stands in.
inline constexpr std::chrono::milliseconds SPIN_PAUSE{500};

inline constexpr int SPIN_PASSES = 10;
// How long each of a pass's two pictures is held on a display that shows the screen only when
// told to; without a hold the ten passes would pass too fast to be seen as a flicker.
inline constexpr std::chrono::milliseconds FLASH_HOLD{50};

// A second set of spokes, each halfway between two of the table's (6.2 in the wide gap); the
// one at 5.75 is shared by the last two wedges.
inline constexpr std::array<Wedge, 7> TURNED_WEDGES{{
    {-0.25F, -0.75F},
    {-1.25F, -1.75F},
    {-2.25F, -2.75F},
    {-3.25F, -3.75F},
    {-4.25F, -4.75F},
    {-5.25F, -5.75F},
    {-5.75F, -6.2F},
}};

// The wheel's flicker: a pause, then SPIN_PASSES passes that light the turned spokes and blank
// both rims, each half of a pass shown; then the turned spokes are erased and the rims drawn again.
// Afterwards the table is as before except for a few dark pixels near the hub, all of which the
// result box covers. The account is told "The wheel spins" as it begins.
void spinWheel(Console& console);

}  // namespace monozero
