#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "console/keys/Key.h"
#include "support/GameScript.h"
#include "support/NarratedText.h"

namespace monozero {
namespace {

using Kind = AccountEntry::Kind;
using Narrated = ScriptedPlatform::Narrated;

constexpr TimeOfDay NOON_AND_A_HALF{12, 0, 0, 50};  // draws 29, then 26
const std::string MARKER = "\u263C";

// What printing the table's labels says, as every round begins.
std::vector<Narrated> tableLabels() {
    std::vector<Narrated> lines{{Kind::Line, "O"}};
    for (int number = 1; number <= 36; ++number) {
        lines.push_back({Kind::Line, std::to_string(number)});
    }
    for (const char* label : {"EVEN", " ODD", "1st THIRD", "2nd THIRD", "3rd THIRD"}) {
        lines.push_back({Kind::Line, label});
    }
    return lines;
}

std::vector<Narrated> concatenated(std::initializer_list<std::vector<Narrated>> parts) {
    std::vector<Narrated> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A whole game as a listener gets it: the opening, the purchase, a refused answer, a round's
// results, a replay and a break at the second round's first prompt.
TEST(GameAccountTest, AScriptedGameIsToldLineByLineWithItsPromptsAnswersAndBreak) {
    test::GameScript script;
    script.at(NOON_AND_A_HALF).answers({"1", "100", "12abc", "29", "10", "o", "5", "", "", "Y"});
    script.platform.queueText("7");
    script.platform.queueKey(Key::character(CTRL_C));
    EXPECT_EQ(script.play().how, StopKind::Break);

    const auto& account = script.platform.account();
    // The opening screen's text is long; its frame is what matters here.
    ASSERT_GE(account.size(), 4U);
    EXPECT_EQ(account[0], (Narrated{Kind::Line, ""}));  // the line feed before the clear
    EXPECT_EQ(account[1], (Narrated{Kind::NewScreen, ""}));
    EXPECT_EQ(account[2], (Narrated{Kind::Line, std::string(29, ' ') + "MONOZERO"}));
    const auto setup =
        std::find(account.begin(), account.end(), Narrated{Kind::Line, "0 to end game and exit"});
    ASSERT_NE(setup, account.end());
    EXPECT_EQ(setup[-1], (Narrated{Kind::Line, "as the wheel stops."}));

    const std::vector<Narrated> expected = concatenated({
        {
            {Kind::Line, "0 to end game and exit"},
            {Kind::Prompt, "NUMBER OF PLAYERS (max. 4)?"},
            {Kind::Answer, "1"},
            {Kind::Line, "PLAYER  1"},
            {Kind::Prompt, "HOW MANY CHIPS (max. 1000)?"},
            {Kind::Answer, "100"},
            {Kind::Line, ""},  // the purchase's two rows blanked
            {Kind::Line, ""},
            {Kind::NewScreen, ""},  // the graphics screen
        },
        tableLabels(),
        {
            {Kind::Line, "PLACE YOUR BETS, PLEASE"},
            {Kind::Line, "PLAYER  1"},
            {Kind::Prompt, "NUMBER ?"},
            {Kind::Answer, "12abc"},
            {Kind::Refusal, "Redo from start"},
            {Kind::Prompt, "NUMBER ?"},
            {Kind::Answer, "29"},
            {Kind::Prompt, "AMOUNT ?"},
            {Kind::Answer, "10"},
            {Kind::Prompt, "(O)dd OR (E)ven ?"},
            {Kind::Answer, "o"},
            {Kind::Prompt, "AMOUNT ?"},
            {Kind::Answer, "5"},
            {Kind::Prompt, "(F)irst, (S)econd, or (T)hird ?"},
            {Kind::Answer, ""},
            {Kind::Prompt, "AMOUNT ?"},
            {Kind::Answer, ""},
            {Kind::Line, MARKER},        // on 29, its second digit blanked
            {Kind::Line, " " + MARKER},  // on ODD
            {Kind::Line, ""},            // the result box: its blank rows and its number
            {Kind::Line, "   29"},
            {Kind::Line, ""},
            {Kind::Line, ""},  // the cursor parked where the results begin
            {Kind::Line, "PLAYER    CHIPS LEFT"},
            {Kind::Line, "# 1            460"},
            {Kind::Line, "THE WINNING BETS ARE"},
            {Kind::Line, "# 29"},
            {Kind::Line, "ODD"},
            {Kind::Line, "3rd THIRD"},
            {Kind::Prompt, "DO YOU WANT TO PLAY AGAIN (Y/N) ?"},
            {Kind::Answer, "Y"},
            {Kind::NewScreen, ""},  // the next round's clear
        },
        tableLabels(),
        {
            {Kind::Line, "PLACE YOUR BETS, PLEASE"},
            {Kind::Line, "PLAYER  1"},
            {Kind::Prompt, "NUMBER ?"},
            {Kind::Break, "7*Break*"},
        },
    });
    EXPECT_EQ(std::vector<Narrated>(setup, account.end()), expected);
}

}  // namespace
}  // namespace monozero
