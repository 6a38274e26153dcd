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
const std::string TABLE =
    "The table: the wheel, the numbers 0 to 36, EVEN and ODD, 1st THIRD, 2nd THIRD and 3rd THIRD";

// A whole game of two players as a listener gets it: the opening, the purchases, a refused
// answer, two rounds each told from its table to its replay prompt, and the closing notice.
// The table is one entry per round, each marker is its bet and its player, the spin and the
// winning number are said in words, and none of the glyph lines they stand for is told.
TEST(GameAccountTest, ATwoPlayerGameIsToldWithItsTableMarkersSpinAndWinningNumberInWords) {
    test::GameScript script;
    script.at(NOON_AND_A_HALF);
    script.answers({"2", "100", "200"});                      // the setup
    script.answers({"12abc", "29", "10", "o", "5", "", ""});  // round 1, player 1
    script.answers({"7", "20", "e", "5", "s", "10", "Y"});    // player 2, the replay
    script.answers({"36", "1", "", "", "t", "2"});            // round 2, player 1
    script.answers({"5.5", "3", "E", "1", "", "", "N"});      // player 2: no number marked
    EXPECT_EQ(script.play().how, StopKind::Normal);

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

    // Balances: round 1 (29) pays player 1 35 x 10 and 2 x 5 and costs player 2 20 + 5 + 10;
    // round 2 (26) costs player 1 the 1 on 36 and pays 3 x 2 on the 3rd THIRD, and costs
    // player 2 the 3 on 5.5 and pays 2 x 1 on EVEN.
    const std::vector<Narrated> expected{
        {Kind::Line, "0 to end game and exit"},
        {Kind::Prompt, "NUMBER OF PLAYERS (max. 4)?"},
        {Kind::Answer, "2"},
        {Kind::Line, "PLAYER  1"},
        {Kind::Prompt, "HOW MANY CHIPS (max. 1000)?"},
        {Kind::Answer, "100"},
        {Kind::Line, ""},  // the purchase's two rows blanked
        {Kind::Line, ""},
        {Kind::Line, "PLAYER  2"},
        {Kind::Prompt, "HOW MANY CHIPS (max. 1000)?"},
        {Kind::Answer, "200"},
        {Kind::Line, ""},
        {Kind::Line, ""},
        {Kind::NewScreen, ""},  // the graphics screen
        {Kind::Description, TABLE},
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
        {Kind::Description, "Player 1 bets on 29"},
        {Kind::Description, "Player 1 bets on ODD"},
        {Kind::Line, "PLAYER  2"},
        {Kind::Prompt, "NUMBER ?"},
        {Kind::Answer, "7"},
        {Kind::Prompt, "AMOUNT ?"},
        {Kind::Answer, "20"},
        {Kind::Prompt, "(O)dd OR (E)ven ?"},
        {Kind::Answer, "e"},
        {Kind::Prompt, "AMOUNT ?"},
        {Kind::Answer, "5"},
        {Kind::Prompt, "(F)irst, (S)econd, or (T)hird ?"},
        {Kind::Answer, "s"},
        {Kind::Prompt, "AMOUNT ?"},
        {Kind::Answer, "10"},
        {Kind::Description, "Player 2 bets on 7"},
        {Kind::Description, "Player 2 bets on EVEN"},
        {Kind::Description, "Player 2 bets on the 2nd THIRD"},
        {Kind::Description, "The wheel spins"},
        {Kind::Description, "The winning number is 29"},
        {Kind::Line, "PLAYER    CHIPS LEFT"},
        {Kind::Line, "# 1            460"},
        {Kind::Line, "# 2            165"},
        {Kind::Line, "THE WINNING BETS ARE"},
        {Kind::Line, "# 29"},
        {Kind::Line, "ODD"},
        {Kind::Line, "3rd THIRD"},
        {Kind::Prompt, "DO YOU WANT TO PLAY AGAIN (Y/N) ?"},
        {Kind::Answer, "Y"},
        {Kind::NewScreen, ""},  // the next round's clear
        {Kind::Description, TABLE},
        {Kind::Line, "PLACE YOUR BETS, PLEASE"},
        {Kind::Line, "PLAYER  1"},
        {Kind::Prompt, "NUMBER ?"},
        {Kind::Answer, "36"},
        {Kind::Prompt, "AMOUNT ?"},
        {Kind::Answer, "1"},
        {Kind::Prompt, "(O)dd OR (E)ven ?"},
        {Kind::Answer, ""},
        {Kind::Prompt, "AMOUNT ?"},
        {Kind::Answer, ""},
        {Kind::Prompt, "(F)irst, (S)econd, or (T)hird ?"},
        {Kind::Answer, "t"},
        {Kind::Prompt, "AMOUNT ?"},
        {Kind::Answer, "2"},
        {Kind::Description, "Player 1 bets on 36"},
        {Kind::Description, "Player 1 bets on the 3rd THIRD"},
        {Kind::Line, "PLAYER  2"},
        {Kind::Prompt, "NUMBER ?"},
        {Kind::Answer, "5.5"},
        {Kind::Prompt, "AMOUNT ?"},
        {Kind::Answer, "3"},
        {Kind::Prompt, "(O)dd OR (E)ven ?"},
        {Kind::Answer, "E"},
        {Kind::Prompt, "AMOUNT ?"},
        {Kind::Answer, "1"},
        {Kind::Prompt, "(F)irst, (S)econd, or (T)hird ?"},
        {Kind::Answer, ""},
        {Kind::Prompt, "AMOUNT ?"},
        {Kind::Answer, ""},
        {Kind::Description, "Player 2 bets on EVEN"},
        {Kind::Description, "The wheel spins"},
        {Kind::Description, "The winning number is 26"},
        {Kind::Line, "PLAYER    CHIPS LEFT"},
        {Kind::Line, "# 1            465"},
        {Kind::Line, "# 2            164"},
        {Kind::Line, "THE WINNING BETS ARE"},
        {Kind::Line, "# 26"},
        {Kind::Line, "EVEN"},
        {Kind::Line, "3rd THIRD"},
        {Kind::Prompt, "DO YOU WANT TO PLAY AGAIN (Y/N) ?"},
        {Kind::Answer, "N"},
        {Kind::NewScreen, ""},  // the closing notice's text screen
    };
    ASSERT_GE(account.end() - setup, static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(std::vector<Narrated>(setup, setup + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    // Nothing on the table is told as its glyphs: no marker and no bare label anywhere.
    for (const Narrated& entry : account) {
        EXPECT_EQ(entry.text.find("\u263C"), std::string::npos) << entry.text;
        EXPECT_NE(entry.text, "O");
        EXPECT_NE(entry.text, "1st THIRD");
    }
}

// The break at a prompt of the table is told after the table's own entries.
TEST(GameAccountTest, ABreakAtTheFirstBetIsToldAfterTheTable) {
    test::GameScript script;
    script.at(NOON_AND_A_HALF).answers({"1", "100"});
    script.platform.queueText("7");
    script.platform.queueKey(Key::character(CTRL_C));
    EXPECT_EQ(script.play().how, StopKind::Break);

    const auto& account = script.platform.account();
    const std::vector<Narrated> expected{
        {Kind::NewScreen, ""},
        {Kind::Description, TABLE},
        {Kind::Line, "PLACE YOUR BETS, PLEASE"},
        {Kind::Line, "PLAYER  1"},
        {Kind::Prompt, "NUMBER ?"},
        {Kind::Break, "7*Break*"},
    };
    ASSERT_GE(account.size(), expected.size());
    EXPECT_EQ(std::vector<Narrated>(account.end() - static_cast<std::ptrdiff_t>(expected.size()),
                                    account.end()),
              expected);
}

}  // namespace
}  // namespace monozero
