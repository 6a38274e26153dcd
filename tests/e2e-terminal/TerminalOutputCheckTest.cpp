// The check the end-to-end tests rely on to prove that nothing raw reached the terminal must
// itself tell raw bytes from terminal control.
#include "TerminalOutputCheck.h"

#include <gtest/gtest.h>

namespace monozero::test {
namespace {

TEST(TerminalOutputCheck, AcceptsTextAndTheUsualTerminalControl) {
    const std::string_view outputs[] = {
        "plain text\r\n",
        "\x1b[?1049h\x1b[1;25r\x1b[m\x1b[37m\x1b[40m\x1b[2;1HMONOZERO\x1b[K\x1b[3 q",
        "\x1b(B\x1b)0\x1b=\x1b>\x1b"
        "7\x1b"
        "8\x1bM\b\t\a",
        "\x1b]0;title\a\x1b]2;title\x1b\\",
        "\xE2\x98\xBA\xC3\xA9\xE2\xA3\xBF\xF0\x9F\x98\x80",
    };
    for (const auto output : outputs) {
        EXPECT_EQ(firstRawControl(output), std::nullopt) << output;
    }
}

TEST(TerminalOutputCheck, FindsRawControlBytesAndBrokenText) {
    const std::string_view outputs[] = {
        "typed \x01 raw",
        "\x0f",
        "\x7f",
        "\x1b"
        "c",            // an escape that resets the terminal
        "\x1b[12",      // an unfinished sequence
        "\x1b[1\x01m",  // a control byte inside one
        "\xe9t\xe9",    // Latin-1, not UTF-8
        "\xc2\x9b"
        "2J",  // C1 CSI, UTF-8 encoded
        "\x9b"
        "2J",            // C1 CSI as one byte
        "\xe0\x80\x80",  // overlong
        "\xed\xa0\x80",  // a surrogate
    };
    for (const auto output : outputs) {
        EXPECT_NE(firstRawControl(output), std::nullopt) << output;
    }
}

TEST(TerminalOutputCheck, CountsSequencesByTheirText) {
    EXPECT_EQ(countSequencesContaining("\x1b[3 qab\x1b[1 q\x1b[3 q [3 q", "[3 q"), 2U);
}

}  // namespace
}  // namespace monozero::test
