/*
 * Looks a figure up by its exact inputs, records its mask on a miss, and draws from the stored
 * mask either way. The colour is no part of the key, so one mask serves for both lighting and
 * clearing.
 */
#include "console/graphics/FigureCache.h"

#include <algorithm>
#include <bit>

#include "console/graphics/Graphics.h"

namespace monozero {

// The returned reference holds only until the next call, which may move or overwrite entries, so
// the callers draw from it at once.
template <typename Record>
const FigureMask& FigureCache::recall(const Figure& figure, Record&& record) {
    const auto known = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.figure == figure; });
    if (known != entries_.end()) {
        return known->mask;
    }
    if (entries_.size() < CAPACITY) {
        entries_.push_back({figure, record()});
        return entries_.back().mask;
    }
    Entry& replaced = entries_[oldest_];
    // Entries were filled in order from 0, so this index goes round them oldest first; a hit does
    // not renew an entry.
    oldest_ = (oldest_ + 1) % CAPACITY;
    replaced = Entry{figure, record()};
    return replaced.mask;
}

void FigureCache::drawCircle(Screen& screen, int cx, int cy, float radius, int colour) {
    const Figure figure{false, cx, cy, std::bit_cast<std::uint32_t>(radius), 0, 0};
    recall(figure, [&] { return circleMask(recorder_, cx, cy, radius); }).drawOn(screen, colour);
}

void FigureCache::drawArc(Screen& screen, int cx, int cy, float radius, float start, float end,
                          int colour) {
    const Figure figure{true,
                        cx,
                        cy,
                        std::bit_cast<std::uint32_t>(radius),
                        std::bit_cast<std::uint32_t>(start),
                        std::bit_cast<std::uint32_t>(end)};
    recall(figure, [&] {
        return arcMask(recorder_, cx, cy, radius, start, end);
    }).drawOn(screen, colour);
}

}  // namespace monozero
