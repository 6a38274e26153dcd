// The real program on a pseudo-terminal that answers its questions about pictures the way
// terminals do, and the way broken, slow or confused ones do: absurd sizes, answers that come
// late, in pieces or in 8-bit form, rounds whose answers are lost, answers nobody asked for.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AnsweringTerminal.h"
#include "PtyGame.h"

namespace monozero::test {
namespace {

using namespace std::chrono_literals;
using Clock = PtyGame::Clock;
using Answer = AnsweringTerminal::Answer;

const std::string XTERM_VERSION = "\x1bP>|XTerm(379)\x1b\\";
const std::string KITTY_VERSION = "\x1bP>|kitty(0.26.5)\x1b\\";
const std::string COLOURS = "\x1b]10;rgb:0000/0000/0000\x1b\\\x1b]11;rgb:ffff/ffff/ffff\x1b\\";
const std::string SIXEL_ATTRIBUTES = "\x1b[?63;1;2;4;6;9;15;16;22;28c";
const std::string PLAIN_ATTRIBUTES = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
const std::string KITTY_OK = "\x1b_Gi=31;OK\x1b\\";
const std::string KITTY_ATTRIBUTES = "\x1b[?62;c";

std::string textArea(int width, int height) {
    return "\x1b[?2;0;" + std::to_string(width) + ";" + std::to_string(height) + "S";
}

std::string cellReport(int width, int height) {
    return "\x1b[6;" + std::to_string(height) + ";" + std::to_string(width) + "t";
}

Answer atOnce(const std::string& bytes) {
    return {{0ms, bytes}};
}

// xterm as a VT340 with the 8x16 font.
const std::string VT340 = XTERM_VERSION + textArea(640, 400) + COLOURS + SIXEL_ATTRIBUTES;

constexpr std::string_view COUNT_PROMPT = "NUMBER OF PLAYERS";
constexpr std::string_view CHIPS_PROMPT = "HOW MANY CHIPS";
constexpr std::string_view TABLE = "PLACE YOUR BETS";
constexpr std::string_view QUESTIONS_END = "\x1b[c";
// A sixel image's raster attributes, whole or an update of the pixels that changed.
constexpr std::string_view SIXEL_START = "q\"1;1;";
constexpr std::string_view KITTY_START = "\x1b_Ga=T";

// The size of the first sixel image, "W;H", or empty without one.
std::string firstSixelSize(const std::string& output) {
    const auto start = output.find(SIXEL_START);
    if (start == std::string::npos) {
        return {};
    }
    const auto from = start + SIXEL_START.size();
    const auto end = output.find('#', from);
    return output.substr(from, end - from);
}

// One player with 100 chips, up to the table's first prompt and the picture that comes with it.
void playToTheTable(PtyGame& game, AnsweringTerminal& terminal) {
    ASSERT_TRUE(terminal.readUntil(COUNT_PROMPT));
    terminal.answerAll();
    terminal.readFor(50ms);
    ASSERT_TRUE(game.type("1\r"));
    ASSERT_TRUE(terminal.readUntil(CHIPS_PROMPT, game.outputSize()));
    ASSERT_TRUE(game.type("100\r"));
    ASSERT_TRUE(terminal.readUntil(TABLE, game.outputSize()));
    terminal.readFor(300ms);
}

// Sends `signal` and returns how long the program took to end from then, with its status.
Clock::duration timeToEnd(PtyGame& game, int signal, int& status) {
    const auto sent = Clock::now();
    EXPECT_EQ(kill(game.pid(), signal), 0);
    const auto ended = game.waitForExit(10s);
    const auto taken = Clock::now() - sent;
    EXPECT_TRUE(ended.has_value()) << "still running 10 s after the signal";
    status = ended.value_or(-1);
    return taken;
}

long long millisecondsOf(Clock::duration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

struct CellCase {
    const char* name;
    const char* term;
    std::string answer;
    std::string_view picture;  // the start of the picture expected, empty for characters
    unsigned short xPixels;
    unsigned short yPixels;
};

constexpr std::string_view CHARACTERS;

void PrintTo(const CellCase& c, std::ostream* out) {
    *out << c.name;
}

class TerminalCellSize : public ::testing::TestWithParam<CellCase> {};

// A cell size no font has is no size: the table is drawn in characters, at once, and the
// program ends on a signal as ever. Up to the largest plausible cell the picture shows, and a
// signal during the spin, its frames the largest there are, still ends the program at once.
TEST_P(TerminalCellSize, AnAbsurdSizeIsUnknownAndASignalIsTakenWhateverIsDrawn) {
    const CellCase& c = GetParam();
    PtyGame game({{"TERM", c.term}}, PtyGame::Launch{.xPixels = c.xPixels, .yPixels = c.yPixels});
    ASSERT_TRUE(game.started());
    AnsweringTerminal terminal(game, {atOnce(c.answer)});
    playToTheTable(game, terminal);
    const std::string& output = game.output();
    if (c.picture.empty()) {
        EXPECT_EQ(output.find(SIXEL_START), std::string::npos);
        EXPECT_EQ(output.find(KITTY_START), std::string::npos);
    } else {
        ASSERT_NE(output.find(c.picture), std::string::npos) << "no picture";
        // The bets; the signal comes as the spin's first picture goes out.
        const std::pair<std::string_view, std::string_view> bets[] = {{"17", "AMOUNT ?"},
                                                                      {"10", "(O)dd"},
                                                                      {"", "AMOUNT ?"},
                                                                      {"", "(F)irst"},
                                                                      {"", "AMOUNT ?"}};
        for (const auto& [answer, next] : bets) {
            ASSERT_TRUE(game.type(std::string(answer) + "\r"));
            ASSERT_TRUE(terminal.readUntil(next, game.outputSize()));
        }
        const auto before = game.outputSize();
        ASSERT_TRUE(game.type("\r"));
        ASSERT_TRUE(terminal.readUntil(c.picture, before));
    }
    int status = 0;
    const auto taken = timeToEnd(game, SIGTERM, status);
    std::printf("%s: the end %lld ms after TERM, at most %ld KB resident\n", c.name,
                millisecondsOf(taken), game.peakMemoryKilobytes());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Taken at once: the margin is for a loaded machine, not for any work of the program.
    EXPECT_LT(taken, 1s);
    EXPECT_LT(game.peakMemoryKilobytes(), 200'000);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TerminalCellSize,
    ::testing::Values(
        CellCase{"KittyReports65535x65535", "xterm-kitty",
                 KITTY_VERSION + cellReport(65535, 65535) + KITTY_OK + KITTY_ATTRIBUTES, CHARACTERS,
                 0, 0},
        CellCase{"SixelReports65535x65535", "xterm-256color",
                 XTERM_VERSION + cellReport(65535, 65535) + SIXEL_ATTRIBUTES, CHARACTERS, 0, 0},
        CellCase{"SixelTextArea100000x100000", "xterm-256color",
                 XTERM_VERSION + textArea(100000, 100000) + SIXEL_ATTRIBUTES, CHARACTERS, 0, 0},
        CellCase{"KittyCells8x100000", "xterm-kitty",
                 KITTY_VERSION + cellReport(8, 100000) + KITTY_OK + KITTY_ATTRIBUTES, CHARACTERS, 0,
                 0},
        CellCase{"SixelWindow65535x65535", "xterm-256color", SIXEL_ATTRIBUTES, CHARACTERS, 65535,
                 65535},
        CellCase{"SixelCells65x128", "xterm-256color", cellReport(65, 128) + SIXEL_ATTRIBUTES,
                 CHARACTERS, 0, 0},
        CellCase{"KittyCells64x129", "xterm-kitty",
                 KITTY_VERSION + cellReport(64, 129) + KITTY_OK + KITTY_ATTRIBUTES, CHARACTERS, 0,
                 0},
        // The largest cells there may be.
        CellCase{"SixelCells64x128", "xterm-256color", cellReport(64, 128) + SIXEL_ATTRIBUTES,
                 SIXEL_START, 0, 0},
        CellCase{"KittyCells64x128", "xterm-kitty",
                 KITTY_VERSION + cellReport(64, 128) + KITTY_OK + KITTY_ATTRIBUTES, KITTY_START, 0,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct LateCase {
    const char* name;
    std::vector<Answer> answers;
    bool resizeFirst;  // the quick end comes right after a resize
};

void PrintTo(const LateCase& c, std::ostream* out) {
    *out << c.name;
}

class TerminalLateAnswers : public ::testing::TestWithParam<LateCase> {};

// The program ends (0 players) while the answers to its last questions are still on their way:
// it reads them before it gives the terminal back, and the shell after it reads nothing.
TEST_P(TerminalLateAnswers, LeaveNothingForTheShell) {
    const LateCase& c = GetParam();
    PtyGame game({}, PtyGame::Launch{.thenShowWhatIsLeft = true});
    ASSERT_TRUE(game.started());
    AnsweringTerminal terminal(game, c.answers);
    ASSERT_TRUE(terminal.readUntil(COUNT_PROMPT));
    if (c.resizeFirst) {
        terminal.answerAll();
        terminal.readFor(50ms);
        game.resize(80, 25, 640, 400);
        ASSERT_TRUE(terminal.awaitRounds(2));
    }
    const auto typed = Clock::now();
    ASSERT_TRUE(game.type("0\r"));
    const auto from = game.outputSize();
    ASSERT_TRUE(terminal.readUntil("LEFT<", from));
    const auto ended = Clock::now() - typed;
    ASSERT_TRUE(terminal.readUntil(">", game.output().find("LEFT<", from)));
    const std::string& output = game.output();
    const auto left = output.find("LEFT<", from) + 5;
    EXPECT_EQ(output.substr(left, output.find('>', left) - left), "");
    std::printf("%s: ended %lld ms after the key\n", c.name, millisecondsOf(ended));
    // The wait for answers is bounded: half a second from the question, and a margin.
    EXPECT_LT(ended, 1500ms);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TerminalLateAnswers,
    ::testing::Values(LateCase{"At150msAtStartUp", {{{150ms, VT340}}}, false},
                      LateCase{"At150msAtStartUpInTwoPieces",
                               {{{100ms, XTERM_VERSION + textArea(640, 400)},
                                 {100ms, COLOURS + SIXEL_ATTRIBUTES}}},
                               false},
                      LateCase{"At2msAfterAResize", {atOnce(VT340), {{2ms, VT340}}}, true},
                      LateCase{"NeverAnswered", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each frame of pictures asks whether it has been drawn, and this terminal answers late, as
// over a long link. The player ends the game at the replay prompt at once, before the answer to
// its frame is back: that answer is read too, not left for the shell.
TEST(TerminalLateAnswers, TheLastFramesAnswerIsReadBeforeTheEnd) {
    PtyGame game({}, PtyGame::Launch{.thenShowWhatIsLeft = true});
    ASSERT_TRUE(game.started());
    std::vector<Answer> answers = {atOnce(VT340)};
    answers.resize(64, Answer{{150ms, SIXEL_ATTRIBUTES}});
    AnsweringTerminal terminal(game, answers);
    ASSERT_TRUE(terminal.readUntil(COUNT_PROMPT));
    terminal.answerAll();
    ASSERT_TRUE(game.type("1\r100\r17\r10\r\r\r\r\r"));
    ASSERT_TRUE(terminal.readUntil("PLAY AGAIN", game.outputSize()));
    ASSERT_TRUE(terminal.readUntil(QUESTIONS_END, game.output().rfind("PLAY AGAIN")))
        << "the results' frame asks whether it has been drawn";
    ASSERT_TRUE(game.type("N\r"));
    const auto from = game.outputSize();
    ASSERT_TRUE(terminal.readUntil("LEFT<", from));
    ASSERT_TRUE(terminal.readUntil(">", game.output().find("LEFT<", from)));
    const std::string& output = game.output();
    const auto left = output.find("LEFT<", from) + 5;
    EXPECT_EQ(output.substr(left, output.find('>', left) - left), "");
}

struct UntypedCase {
    const char* name;
    Answer answer;
};

void PrintTo(const UntypedCase& c, std::ostream* out) {
    *out << c.name;
}

class TerminalAnswersUntyped : public ::testing::TestWithParam<UntypedCase> {};

// Answers that come in pieces far apart, or in the 8-bit form of their controls, are taken as
// answers (the picture shows at the size they give), and nothing of them is typed.
TEST_P(TerminalAnswersUntyped, TheAnswersAreTakenAndNothingOfThemIsTyped) {
    PtyGame game;
    ASSERT_TRUE(game.started());
    AnsweringTerminal terminal(game, {GetParam().answer});
    playToTheTable(game, terminal);
    const std::string& output = game.output();
    EXPECT_EQ(output.find("Redo from start"), std::string::npos);
    EXPECT_EQ(firstSixelSize(output), "640;384");
}

const std::string VT340_8BIT =
    "\x90>|XTerm(379)\x9c\x9b?2;0;640;400S\x9d"
    "10;rgb:0000/0000/0000\x9c\x9d"
    "11;rgb:ffff/ffff/ffff\x9c\x9b?63;1;2;4;6;9;15;16;22;28c";

INSTANTIATE_TEST_SUITE_P(
    Answers, TerminalAnswersUntyped,
    ::testing::Values(UntypedCase{"CutInsideOsc10By150ms",
                                  {{0ms, XTERM_VERSION + textArea(640, 400) + "\x1b]10;rgb:00"},
                                   {150ms, "00/0000/0000\x1b\\\x1b]11;rgb:ffff/ffff/ffff\x1b\\" +
                                               SIXEL_ATTRIBUTES}}},
                      UntypedCase{"CutAfterItsEscBy150ms",
                                  {{0ms, XTERM_VERSION + textArea(640, 400) + COLOURS + "\x1b["},
                                   {150ms, SIXEL_ATTRIBUTES.substr(2)}}},
                      UntypedCase{"EightBitControls", atOnce(VT340_8BIT)},
                      UntypedCase{
                          "EightBitControlsCutBy150ms",
                          {{0ms, VT340_8BIT.substr(0, 30)}, {150ms, VT340_8BIT.substr(30)}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A round whose answers never come (a shell read them while the program was stopped) is over
// at its deadline: the next resize asks again, and its answers count.
TEST(TerminalAnswers, ALostRoundIsOverAndTheNextResizeAsksAgain) {
    PtyGame game;
    ASSERT_TRUE(game.started());
    AnsweringTerminal terminal(
        game, {Answer{}, atOnce(XTERM_VERSION + cellReport(16, 32) + SIXEL_ATTRIBUTES)});
    ASSERT_TRUE(terminal.readUntil(COUNT_PROMPT));
    terminal.readFor(600ms);
    game.resize(80, 25, 1280, 800);
    ASSERT_TRUE(terminal.awaitRounds(2)) << "not asked again";
    playToTheTable(game, terminal);
    EXPECT_EQ(firstSixelSize(game.output()), "1280;768");
}

struct UnaskedCase {
    const char* name;
    Answer answer;
    std::string afterwards;  // sent once the round is over
};

void PrintTo(const UnaskedCase& c, std::ostream* out) {
    *out << c.name;
}

class TerminalUnaskedAnswers : public ::testing::TestWithParam<UnaskedCase> {};

// A plain xterm is not asked about kitty graphics: an "OK" to that question, in a round or
// after it, with the attributes after it, changes nothing.
TEST_P(TerminalUnaskedAnswers, CountForNothing) {
    const UnaskedCase& c = GetParam();
    PtyGame game;
    ASSERT_TRUE(game.started());
    AnsweringTerminal terminal(game, {c.answer});
    ASSERT_TRUE(terminal.readUntil(COUNT_PROMPT));
    terminal.answerAll();
    terminal.readFor(50ms);
    ASSERT_TRUE(game.type(c.afterwards));
    playToTheTable(game, terminal);
    const std::string& output = game.output();
    EXPECT_EQ(output.find(KITTY_START), std::string::npos);
    EXPECT_EQ(output.find(SIXEL_START), std::string::npos);
    EXPECT_EQ(output.find("Redo from start"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TerminalUnaskedAnswers,
    ::testing::Values(
        UnaskedCase{"InTheRound",
                    atOnce(XTERM_VERSION + textArea(640, 400) + KITTY_OK + PLAIN_ATTRIBUTES), ""},
        UnaskedCase{"AfterTheRound", atOnce(XTERM_VERSION + textArea(640, 400) + PLAIN_ATTRIBUTES),
                    KITTY_OK + KITTY_ATTRIBUTES}),
    [](const auto& info) { return std::string(info.param.name); });

struct MultiplexerCase {
    const char* name;
    PtyGame::Settings settings;
    bool asks;
};

void PrintTo(const MultiplexerCase& c, std::ostream* out) {
    *out << c.name;
}

class TerminalInsideMultiplexer : public ::testing::TestWithParam<MultiplexerCase> {};

// Inside tmux or GNU screen, which answer for themselves, nothing is asked, as the program
// finds out from its environment; elsewhere the questions go out with the first frame.
TEST_P(TerminalInsideMultiplexer, NothingIsAsked) {
    const MultiplexerCase& c = GetParam();
    PtyGame game(c.settings);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.readUntil(COUNT_PROMPT));
    game.readFor(100ms);
    const std::string& output = game.output();
    EXPECT_EQ(output.find(QUESTIONS_END) != std::string::npos, c.asks);
    EXPECT_EQ(output.find("\x1b[>q") != std::string::npos, c.asks);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, TerminalInsideMultiplexer,
    ::testing::Values(MultiplexerCase{"Tmux", {{"TMUX", "/tmp/tmux-1000/default,4242,0"}}, false},
                      MultiplexerCase{"Screen", {{"STY", "4242.pts-0.host"}}, false},
                      MultiplexerCase{"ScreenByType", {{"TERM", "screen-256color"}}, false},
                      MultiplexerCase{"TmuxByType", {{"TERM", "tmux-256color"}}, false},
                      MultiplexerCase{"Xterm", {{"TMUX", nullptr}, {"STY", nullptr}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct WindowCase {
    unsigned short xPixels;
    unsigned short yPixels;
    std::string sixelSize;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.xPixels << "x" << c.yPixels;
}

class TerminalWindowPixels : public ::testing::TestWithParam<WindowCase> {};

// Told nothing but the window's pixels, the program takes the cell size from them, rounded
// down: the window may count a border in.
TEST_P(TerminalWindowPixels, GiveTheCellSizeRoundedDown) {
    const WindowCase& c = GetParam();
    PtyGame game({}, PtyGame::Launch{.xPixels = c.xPixels, .yPixels = c.yPixels});
    ASSERT_TRUE(game.started());
    AnsweringTerminal terminal(game, {atOnce(SIXEL_ATTRIBUTES)});
    playToTheTable(game, terminal);
    EXPECT_EQ(firstSixelSize(game.output()), c.sixelSize);
}

INSTANTIATE_TEST_SUITE_P(Windows, TerminalWindowPixels,
                         ::testing::Values(WindowCase{645, 410, "640;384"},   // 8.06 x 16.4
                                           WindowCase{690, 420, "640;384"},   // 8.6 x 16.8
                                           WindowCase{1300, 820, "1280;768"}  // 16.25 x 32.8
                                           ),
                         [](const auto& info) {
                             return std::to_string(info.param.xPixels) + "x" +
                                    std::to_string(info.param.yPixels);
                         });

}  // namespace
}  // namespace monozero::test
