#include "console/backends/terminal/picture/KittyPictures.h"

#include "console/backends/terminal/picture/private/KittyImage.h"

namespace monozero {

std::string KittyPictures::show(const FigureBitmap& figures, int rows, CellSize cell,
                                const PictureColours& colours) {
    if (shownSlot_ && kept_[*shownSlot_] && kept_[*shownSlot_]->figures == figures) {
        return {};
    }
    std::optional<std::size_t> slot;
    for (std::size_t candidate = 0; candidate < MAX_KEPT; ++candidate) {
        if (kept_[candidate] && kept_[candidate]->figures == figures) {
            slot = candidate;
        }
    }
    std::string out;
    if (slot) {
        out = kittyPlace(idOf(*slot));
    } else {
        const std::string png = pngImage(figures, rows, cell, colours);
        if (png.empty()) {
            return {};
        }
        bool evicted = false;
        slot = slotForNew(evicted);
        if (evicted) {
            out = kittyDelete(idOf(*slot));
        }
        // Uploading under an id the terminal may still hold replaces what it holds.
        out += kittyShow(png, idOf(*slot));
        kept_[*slot] = Kept{figures, 0};
        held_[*slot] = true;
    }
    // The new picture is placed before the old one goes, so that nothing blank shows between.
    if (shownSlot_) {
        out += kittyHide(idOf(*shownSlot_));
    }
    kept_[*slot]->lastShown = ++shows_;
    shownSlot_ = slot;
    return out;
}

std::size_t KittyPictures::slotForNew(bool& evicted) const {
    std::optional<std::size_t> oldest;
    for (std::size_t slot = 0; slot < MAX_KEPT; ++slot) {
        if (!kept_[slot]) {
            evicted = false;
            return slot;
        }
        if (slot != shownSlot_ && (!oldest || kept_[slot]->lastShown < kept_[*oldest]->lastShown)) {
            oldest = slot;
        }
    }
    evicted = true;
    return *oldest;  // MAX_KEPT > 1, so one of them is not on the screen
}

void KittyPictures::forget() {
    kept_ = {};
    shownSlot_.reset();
}

std::string KittyPictures::removal() {
    std::string out;
    for (std::size_t slot = 0; slot < MAX_KEPT; ++slot) {
        if (held_[slot]) {
            out += kittyDelete(idOf(slot));
        }
    }
    held_ = {};
    forget();
    return out;
}

}  // namespace monozero
