/*
 * Runs choiceMatches over a table of answers and letters, where a match needs an answer of exactly
 * one character that equals the letter in either case.
 */
#include "state/ChoiceMatches.h"

#include <gtest/gtest.h>

namespace monozero {
namespace {

TEST(ChoiceMatchesTest, OnlyTheOneLetterInEitherCaseMatches) {
    struct Case {
        const char* answer;
        char letter;
        bool matches;
    };
    // Blanks around the letter and repeats of it are not forgiven, and the bytes above 0x7F must
    // not fold to a plain e or E.
    const Case cases[] = {
        {"Y", 'Y', true},   {"y", 'Y', true},    {"Y", 'y', true},     {"e", 'E', true},
        {"", 'Y', false},   {"YES", 'Y', false}, {"YY", 'Y', false},   {" Y", 'Y', false},
        {"Y ", 'Y', false}, {"0", 'O', false},   {"\xE9", 'e', false}, {"\xC9", 'E', false},
        {"N", 'Y', false},  {"t", 'F', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(choiceMatches(c.answer, c.letter), c.matches);
    }
}

}  // namespace
}  // namespace monozero
