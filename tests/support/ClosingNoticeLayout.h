#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace monozero::test {

// The closing notice: the rows that carry text, with their leading blanks and whole lengths.
struct NoticeLine {
    int row;
    std::size_t leading;
    std::size_t length;
};
inline constexpr std::array<NoticeLine, 13> CLOSING_NOTICE_LAYOUT{{
    {2, 20, 54},
    {4, 2, 77},
    {5, 2, 77},
    {6, 2, 77},
    {7, 2, 60},
    {10, 2, 76},
    {12, 26, 47},
    {13, 26, 47},
    {14, 27, 46},
    {15, 29, 43},
    {17, 12, 63},
    {20, 4, 73},
    {22, 5, 71},
}};

// Checks rows 1 to lastRow as shown, wherever they are shown: rowCells(row) gives the row's
// characters, in any string type, and every row outside the layout must be blank.
template <typename RowCells>
void expectClosingNoticeLayout(int lastRow, RowCells&& rowCells) {
    for (int row = 1; row <= lastRow; ++row) {
        const auto cells = rowCells(row);
        using Char = typename decltype(cells)::value_type;
        const auto first = cells.find_first_not_of(Char{' '});
        const auto line = std::find_if(CLOSING_NOTICE_LAYOUT.begin(), CLOSING_NOTICE_LAYOUT.end(),
                                       [row](const NoticeLine& each) { return each.row == row; });
        if (line == CLOSING_NOTICE_LAYOUT.end()) {
            EXPECT_EQ(first, decltype(cells)::npos) << "row " << row << " should be empty";
            continue;
        }
        EXPECT_EQ(first, line->leading) << "row " << row;
        EXPECT_EQ(cells.find_last_not_of(Char{' '}) + 1, line->length) << "row " << row;
    }
}

}  // namespace monozero::test
