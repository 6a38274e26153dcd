/*
 * Looks a circle or arc up by its exact inputs and walks its pixels only on a miss, through the
 * callable handed to find. The returned reference points into entries_, so it must be used before
 * the next lookup, which may move or replace the entry.
 */
#include "console/FigureCache.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "console/Graphics.h"

namespace monozero {

template <typename Make>
const FigureMask& FigureCache::find(const Figure& figure, Make&& make) {
    const auto known = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.figure == figure; });
    if (known != entries_.end()) {
        return known->mask;
    }
    if (entries_.size() < CAPACITY) {
        entries_.push_back({figure, make()});
        return entries_.back().mask;
    }
    Entry& replaced = entries_[oldest_];
    // Slots fill in order, so oldest_ steps from 0 to 63 and wraps. A hit does not renew an
    // entry's age.
    oldest_ = (oldest_ + 1) % CAPACITY;
    replaced = Entry{figure, make()};
    return replaced.mask;
}

const FigureMask& FigureCache::circle(int cx, int cy, float radius) {
    const Figure figure{false, cx, cy, std::bit_cast<std::uint32_t>(radius), 0, 0};
    return find(figure, [&] { return circleMask(cx, cy, radius); });
}

const FigureMask& FigureCache::arc(int cx, int cy, float radius, float start, float end) {
    const Figure figure{true,
                        cx,
                        cy,
                        std::bit_cast<std::uint32_t>(radius),
                        std::bit_cast<std::uint32_t>(start),
                        std::bit_cast<std::uint32_t>(end)};
    return find(figure, [&] { return arcMask(cx, cy, radius, start, end); });
}

}  // namespace monozero
