#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/backends/terminal/picture/PictureTypes.h"
#include "console/screen/Bitmap.h"

namespace monozero {

// The pictures that a terminal speaking kitty graphics holds for the program. Each distinct
// picture is uploaded once under an id of its own and shown again by placing it, so that an
// animation that comes back to a picture (the flashes of the spin alternate between two) sends
// a few dozen bytes instead of the whole image. At most MAX_KEPT are held; to make room, the
// one shown longest ago is deleted, data and all.
class KittyPictures {
  public:
    static constexpr std::size_t MAX_KEPT = 4;

    // The bytes that show `figures` (the first `rows` rows of cells, scaled to `cell`, in
    // `colours`) at the cursor instead of the picture shown so far; empty when it is shown
    // already, or when no PNG can be made. All pictures kept must have been made with the same
    // rows, cell and colours: forget() before a change.
    std::string show(const Bitmap& figures, int rows, CellSize cell, const PictureColours& colours);

    // Whether a picture may be shown.
    bool shown() const { return shownSlot_.has_value(); }

    // The terminal shows no picture any more, and what it holds is not to be relied on (it was
    // cleared or resized, or the pictures are made differently from now on): the next picture
    // is uploaded again.
    void forget();

    // The bytes that delete every picture the terminal may hold for the program; nothing is
    // kept afterwards.
    std::string removal();

    // The id of the picture in slot `slot`: ids are 1 to MAX_KEPT.
    static unsigned idOf(std::size_t slot) { return static_cast<unsigned>(slot + 1); }

  private:
    struct Kept {
        Bitmap figures;
        std::uint64_t lastShown = 0;
    };

    // The slot for a new picture: a free one, else the one shown longest ago (not the one on
    // the screen). Sets `evicted` when its picture must be deleted first.
    std::size_t slotForNew(bool& evicted) const;

    std::array<std::optional<Kept>, MAX_KEPT> kept_;
    std::array<bool, MAX_KEPT> held_{};  // the terminal may hold data under the slot's id
    std::optional<std::size_t> shownSlot_;
    std::uint64_t shows_ = 0;
};

}  // namespace monozero
