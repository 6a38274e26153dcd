#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/FigureMask.h"

namespace monozero {

// Circles and arcs come back unchanged: the table's in every round, the wheel's twenty times
// in every spin. Each one's pixels are walked once and then only applied, byte by byte.
class FigureCache {
  public:
    const FigureMask& circle(int cx, int cy, float radius);
    const FigureMask& arc(int cx, int cy, float radius, float start, float end);

  private:
    // Angles and radius by their bits: two figures are the same only if every input is.
    struct Figure {
        bool isArc;
        int cx;
        int cy;
        std::uint32_t radius;
        std::uint32_t start;
        std::uint32_t end;
        bool operator==(const Figure&) const = default;
    };
    struct Entry {
        Figure figure;
        FigureMask mask;
    };

    template <typename Make>
    const FigureMask& find(const Figure& figure, Make&& make);

    // More than a table and a spin hold; beyond it the oldest figure makes room.
    static constexpr std::size_t CAPACITY = 64;
    std::vector<Entry> entries_;
    std::size_t oldest_ = 0;
};

}  // namespace monozero
