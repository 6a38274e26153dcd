#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/graphics/FigureMask.h"

namespace monozero {

class Screen;

// Circles and arcs come back unchanged: the table's in every round, the wheel's twenty times
// in every spin. Each one is walked once, onto a recorder, and from then on only its recorded
// bytes are applied.
class FigureCache {
  public:
    void drawCircle(Screen& screen, int cx, int cy, float radius, int colour);
    void drawArc(Screen& screen, int cx, int cy, float radius, float start, float end, int colour);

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

    template <typename Record>
    const FigureMask& recall(const Figure& figure, Record&& record);

    // More than a table and a spin hold; beyond it the oldest figure makes room.
    static constexpr std::size_t CAPACITY = 64;
    std::vector<Entry> entries_;
    std::size_t oldest_ = 0;
    FigureRecorder recorder_;
};

}  // namespace monozero
