/*
 * Checks how a terminal is asked what pictures it can show and how its answers become a protocol,
 * a cell size and colours. Answer bytes go through a real KeyDecoder, whose replies are handed to
 * the detection; the device attributes, asked last, close the round, and setup() then gives the
 * result. Time is passed in by the tests, so deadlines are met without waiting. The later tests
 * are about rounds: one at a time, ended by an answer or by the clock, and none once asking has
 * stopped.
 */
#include "console/backends/terminal/picture/PictureDetection.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/backends/terminal/keys/KeyDecoder.h"

namespace monozero {
namespace {

using Clock = PictureDetection::Clock;
// The clock's epoch, an arbitrary zero from which the other times are counted.
const Clock::time_point START{};
// 644 / 80 = 8.05 and 404 / 25 = 16.16, so with the border rounded away the cell is 8x16. Tests
// that expect another size have it from an answer.
const TerminalGeometry XTERM_80X25{80, 25, 644, 404};  // xterm counts its border in

// A terminal's answer bytes, in as many reads as `parts`, taken by a detection that asked at
// START; the sentinel's arrival decides. Returns the further queries it sent.
std::string answer(PictureDetection& detection, const std::vector<std::string_view>& parts) {
    // One decoder serves all the parts, so a sequence cut between two reads is put together again.
    KeyDecoder decoder;
    std::string sent;
    for (const std::string_view part : parts) {
        for (const char c : part) {
            decoder.character(static_cast<unsigned char>(c));
        }
        // The replies are drained after every part, as a program would do between reads, and each
        // is stamped 5 ms after START. Rounds asked later than that need their own loop.
        while (const auto reply = decoder.takeReply()) {
            sent += detection.take(*reply, START + std::chrono::milliseconds{5}).queries;
        }
    }
    EXPECT_FALSE(decoder.hasKey()) << "an answer came out as a key";
    return sent;
}

PictureDetection asking(const char* term, const char* asked = nullptr) {
    PictureDetection detection(askedRendering(asked), term);
    // Also checks that a query went out, so this helper is for terminals that are asked; the
    // others build their detection directly.
    EXPECT_FALSE(detection.ask(START).empty());
    return detection;
}

TEST(PictureDetection, RealTerminalsAnswersChooseTheProtocolAndTheCellSize) {
    struct Case {
        const char* name;
        const char* term;
        std::vector<std::string_view> answers;
        PictureProtocol protocol;
        CellSize cell;
    };
    // A 4 among the attributes, the answer ending in 'c', stands for sixel. The graphics geometry
    // gives the text area in pixels, so 640x400 over 80x25 makes cells of 8x16, and 800x500 makes
    // 10x20. The window report "6;18;9t" gives a cell directly, height first. In the last case
    // 480x325 makes 6x13, too narrow, and no picture is shown although sixel is there.
    const Case cases[] = {
        {"xterm, plain: no sixel",
         "xterm",
         {"\x1bP>|XTerm(379)\x1b\\\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"},
         PictureProtocol::None,
         {}},
        {"xterm -ti vt340 with the 8x16 font: geometry from XTSMGRAPHICS",
         "xterm",
         {"\x1bP>|XTerm(379)\x1b\\\x1b[?2;0;640;400S\x1b]10;rgb:0000/0000/0000\x1b\\",
          "\x1b]11;rgb:ffff/ffff/ffff\x1b\\\x1b[?63;1;2;4;6;9;15;16;22;28c"},
         PictureProtocol::Sixel,
         {8, 16}},
        {"xterm -ti vt340, answers split inside each sequence",
         "xterm",
         {"\x1bP>|XTe", "rm(379)\x1b", "\\\x1b[?2;0;80", "0;500S\x1b[?63;1;2;4", ";6c"},
         PictureProtocol::Sixel,
         {10, 20}},
        {"sixel without geometry: the window's pixels, border rounded off",
         "xterm",
         {"\x1b[?63;1;2;4c"},
         PictureProtocol::Sixel,
         {8, 16}},
        {"tmux answers for itself",
         "xterm",
         {"\x1bP>|tmux 3.3a\x1b\\\x1b[?1;2c"},
         PictureProtocol::None,
         {}},
        {"a multiplexer claiming sixel still shows none",
         "xterm",
         {"\x1bP>|tmux 3.4\x1b\\\x1b[?62;4c"},
         PictureProtocol::None,
         {}},
        {"kitty: its window report and its graphics answer",
         "xterm-kitty",
         {"\x1bP>|kitty(0.26.5)\x1b\\\x1b[6;18;9t\x1b_Gi=31;OK\x1b\\\x1b[?62;c"},
         PictureProtocol::Kitty,
         {9, 18}},
        {"kitty graphics refused",
         "xterm-kitty",
         {"\x1b_Gi=31;ENOTSUPPORTED:x\x1b\\\x1b[?62;c"},
         PictureProtocol::None,
         {}},
        {"cells smaller than 8x8 cannot show every pixel",
         "xterm",
         {"\x1b[?2;0;480;325S\x1b[?63;4c"},
         PictureProtocol::None,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureDetection detection = asking(c.term);
        EXPECT_TRUE(detection.waiting(START));
        EXPECT_EQ(answer(detection, c.answers), "");
        EXPECT_FALSE(detection.waiting(START)) << "the attributes end the round";
        const PictureSetup setup = detection.setup(XTERM_80X25);
        EXPECT_EQ(setup.protocol, c.protocol);
        // Without a protocol the cell size means nothing and is not compared.
        if (c.protocol != PictureProtocol::None) {
            EXPECT_EQ(setup.cell, c.cell);
        }
    }
}

TEST(PictureDetection, TheTerminalsColoursAreThePicturesWhereItTellsBoth) {
    PictureDetection detection = asking("xterm");
    // Each channel may have one to four hex digits and is scaled to eight bits: 80 is 128, fefe is
    // 254 and 0 is 0. The first answer ends in BEL and the second in ESC and backslash; both
    // endings count.
    answer(detection, {"\x1b]10;rgb:00/80/ff\x07\x1b]11;rgb:ffff/fefe/0\x1b\\\x1b[?63;4c"});
    const PictureSetup setup = detection.setup(XTERM_80X25);
    EXPECT_EQ(setup.colours.lit, (Rgb{0, 128, 255}));
    EXPECT_EQ(setup.colours.dark, (Rgb{255, 254, 0}));

    // Only the foreground is told here, as red. It is dropped and both defaults stand, so a told
    // colour is not paired with a default that might not go with it.
    PictureDetection halfTold = asking("xterm");
    answer(halfTold, {"\x1b]10;rgb:ffff/0000/0000\x1b\\\x1b[?63;4c"});
    EXPECT_EQ(halfTold.setup(XTERM_80X25).colours.lit, (Rgb{255, 255, 255}));
    EXPECT_EQ(halfTold.setup(XTERM_80X25).colours.dark, (Rgb{0, 0, 0}));
}

TEST(PictureDetection, AsksKittyOnlyWhereTheTerminalsNameSaysSo) {
    EXPECT_EQ(pictureQueries(false).find("\x1b_G"), std::string::npos);
    // The attributes query has to come last, with or without the kitty one: its answer is what
    // ends the round.
    EXPECT_TRUE(pictureQueries(false).ends_with("\x1b[c"));
    EXPECT_TRUE(pictureQueries(true).ends_with("\x1b\\\x1b[c"));

    PictureDetection kitty(std::nullopt, "xterm-kitty");
    EXPECT_NE(kitty.ask(START).find("\x1b_Gi=31,"), std::string::npos);
    PictureDetection xterm(std::nullopt, "xterm-256color");
    EXPECT_EQ(xterm.ask(START).find("\x1b_G"), std::string::npos);

    // A terminal that names itself only in its answer is asked once more.
    PictureDetection wezterm = asking("xterm-256color");
    // TERM gave no reason to ask about kitty graphics, but the version does. So the reply that
    // ends the first round returns the queries of a second, and the detection is waiting again.
    const std::string again = answer(wezterm, {"\x1bP>|WezTerm 20240203\x1b\\\x1b[?65;4;6c"});
    EXPECT_NE(again.find("\x1b_Gi=31,"), std::string::npos);
    EXPECT_TRUE(wezterm.waiting(START + std::chrono::milliseconds{10}));
    answer(wezterm, {"\x1b_Gi=31;OK\x1b\\\x1b[?65;4;6c"});
    EXPECT_FALSE(wezterm.waiting(START + std::chrono::milliseconds{10}));
    // The terminal offers both sixel and kitty graphics, and kitty wins.
    EXPECT_EQ(wezterm.setup(XTERM_80X25).protocol, PictureProtocol::Kitty);
}

TEST(PictureDetection, ATerminalThatNeverAnswersCostsOneShortWaitAndShowsCharacters) {
    PictureDetection detection = asking("vt100");
    // The wait lasts until just before ANSWER_WAIT and is over at that very moment.
    EXPECT_TRUE(
        detection.startingUp(START + PictureDetection::ANSWER_WAIT - std::chrono::milliseconds{1}));
    EXPECT_FALSE(detection.startingUp(START + PictureDetection::ANSWER_WAIT));
    // Keeps the constant from growing into a delay the user would notice at the start.
    EXPECT_LE(PictureDetection::ANSWER_WAIT, std::chrono::milliseconds{250});
    EXPECT_EQ(detection.setup(XTERM_80X25).protocol, PictureProtocol::None);
    // A late answer still counts.
    answer(detection, {"\x1b[?63;4c"});
    EXPECT_EQ(detection.setup(XTERM_80X25).protocol, PictureProtocol::Sixel);
    // Only the first round holds the graphics screen; one after a resize does not.
    EXPECT_FALSE(detection.startingUp(START));
    // A round after a resize is waited for like any other, but startingUp() stays false, as the
    // pictures can go on with what is already known.
    const auto resized = START + std::chrono::seconds{5};
    detection.ask(resized);
    EXPECT_TRUE(detection.waiting(resized));
    EXPECT_FALSE(detection.startingUp(resized));
}

TEST(PictureDetection, OneRoundAtATimeSoThatNoAnswerOutlivesTheProgramUnread) {
    PictureDetection detection = asking("xterm");
    const std::string_view sixelAnswer = "\x1b[?2;0;640;400S\x1b[?63;1;2;4;6;9;15;16;22;28c";
    // Resizes while the first round is on its way ask nothing yet...
    EXPECT_TRUE(detection.ask(START + std::chrono::milliseconds{1}).empty());
    EXPECT_TRUE(detection.ask(START + std::chrono::milliseconds{2}).empty());
    // ...but one round once its last answer is in, whose answers stand meanwhile.
    EXPECT_EQ(answer(detection, {sixelAnswer}), pictureQueries(false));
    EXPECT_EQ(detection.setup(XTERM_80X25).protocol, PictureProtocol::Sixel);
    // No resize came during the second round, so its end asks for nothing more, and the next ask()
    // sends at once.
    EXPECT_TRUE(answer(detection, {sixelAnswer}).empty());
    EXPECT_FALSE(detection.ask(START + std::chrono::seconds{1}).empty());
}

TEST(PictureDetection, ARenderingAskedByNameDecidesWhetherToAsk) {
    struct Case {
        const char* asked;
        const char* term;
        bool asks;
        PictureProtocol withoutAnswers;
    };
    // A name for drawing in characters stops the asking altogether. "sixel" and "kitty" ask even
    // inside tmux, and hold without an answer. With no name, or an unknown one, TERM decides, and
    // an unset TERM is asked.
    const Case cases[] = {
        {nullptr, "xterm", true, PictureProtocol::None},
        {nullptr, "screen.xterm-256color", false, PictureProtocol::None},
        {nullptr, "tmux-256color", false, PictureProtocol::None},
        {nullptr, "linux", false, PictureProtocol::None},
        {nullptr, nullptr, true, PictureProtocol::None},
        {"braille", "xterm", false, PictureProtocol::None},
        {"ascii", "xterm-kitty", false, PictureProtocol::None},
        {"text", "xterm", false, PictureProtocol::None},
        {"sixel", "tmux-256color", true, PictureProtocol::Sixel},
        {"kitty", "xterm", true, PictureProtocol::Kitty},
        {"nonsense", "xterm", true, PictureProtocol::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.asked ? c.asked : "-") + " on " + (c.term ? c.term : "-"));
        PictureDetection detection(askedRendering(c.asked), c.term);
        EXPECT_EQ(detection.asks(), c.asks);
        // ask() returns nothing for a detection that does not ask, so a caller may call it either
        // way.
        EXPECT_EQ(detection.ask(START).empty(), !c.asks);
        // The cell size from the window's pixels is all it needs.
        EXPECT_EQ(detection.setup(XTERM_80X25).protocol, c.withoutAnswers);
    }
    // Inside tmux or screen, whatever TERM says, only a picture asked for by name is asked for.
    EXPECT_FALSE(PictureDetection(std::nullopt, "xterm-256color", true).asks());
    EXPECT_TRUE(PictureDetection(AskedRendering::Sixel, "xterm-256color", true).asks());
    PictureDetection noPixels(AskedRendering::Sixel, "xterm");
    noPixels.ask(START);
    // Even a protocol asked for by name needs a cell size; a window that reports no pixels, with
    // no answer either, leaves none.
    EXPECT_EQ(noPixels.setup(TerminalGeometry{80, 25, 0, 0}).protocol, PictureProtocol::None);
}

TEST(PictureDetection, ASizeNoFontHasIsUnknownAndTheNextWayOfKnowingItCounts) {
    struct Case {
        const char* name;
        std::string answers;
        TerminalGeometry geometry;
        PictureProtocol protocol;
        CellSize cell;
    };
    const std::string sixel = "\x1b[?63;4c";
    // The sources are tried in order: the reported cell, the text area divided by the columns and
    // rows, then the window's pixels. One with an implausible size is passed over. A geometry of
    // 0x0 pixels takes the last source away, which is how the rows for 65x128 and 64x129 show that
    // the report itself was refused. The last row shows that one good side does not save the
    // other.
    const Case cases[] = {
        {"the largest cell there may be", "\x1b[6;128;64t" + sixel, XTERM_80X25,
         PictureProtocol::Sixel, PictureDetection::LARGEST_CELL},
        {"one pixel wider", "\x1b[6;128;65t" + sixel, {80, 25, 0, 0}, PictureProtocol::None, {}},
        {"one pixel taller", "\x1b[6;129;64t" + sixel, {80, 25, 0, 0}, PictureProtocol::None, {}},
        {"an absurd report, then the text area",
         "\x1b[6;65535;65535t\x1b[?2;0;800;500S" + sixel,
         XTERM_80X25,
         PictureProtocol::Sixel,
         {10, 20}},
        {"an absurd text area, then the window",
         "\x1b[?2;0;100000;100000S" + sixel,
         XTERM_80X25,
         PictureProtocol::Sixel,
         {8, 16}},
        {"an absurd window and nothing else",
         sixel,
         {80, 25, 65535, 65535},
         PictureProtocol::None,
         {}},
        {"a tall cell beside a plausible width",
         "\x1b[6;100000;8t" + sixel,
         {80, 25, 0, 0},
         PictureProtocol::None,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureDetection detection = asking("xterm");
        // The detection is given a view into the table's string, which outlives the call.
        answer(detection, {c.answers});
        const PictureSetup setup = detection.setup(c.geometry);
        EXPECT_EQ(setup.protocol, c.protocol);
        if (c.protocol != PictureProtocol::None) {
            EXPECT_EQ(setup.cell, c.cell);
        }
    }
}

TEST(PictureDetection, AGraphicsGeometryThatFailedIsNoSize) {
    // The window's 644x404 pixels give 8x16 cells; the text area would give 10x20.
    for (const std::string_view status : {"1", "2", "3"}) {
        SCOPED_TRACE(status);
        PictureDetection detection = asking("xterm");
        // The joined string is a temporary, but it lives until the call is over, which is as long
        // as the views into it are used.
        answer(detection, {"\x1b[?2;" + std::string(status) + ";800;500S\x1b[?63;4c"});
        EXPECT_EQ(detection.setup(XTERM_80X25).cell, (CellSize{8, 16}));
    }
    PictureDetection succeeded = asking("xterm");
    answer(succeeded, {"\x1b[?2;0;800;500S\x1b[?63;4c"});
    EXPECT_EQ(succeeded.setup(XTERM_80X25).cell, (CellSize{10, 20}));
}

TEST(PictureDetection, TheWindowsPixelsAreRoundedDownToTheCell) {
    struct Case {
        TerminalGeometry geometry;
        CellSize cell;
    };
    // Rounding down keeps the picture within the window: at 690 pixels a cell 9 wide would need
    // 720. In the last row 599 / 30 is 19.97 and still gives 19.
    const Case cases[] = {
        {{80, 25, 645, 410}, {8, 16}},     // 8.06 x 16.4
        {{80, 25, 690, 420}, {8, 16}},     // 8.6 x 16.8, to nearest 9 x 17
        {{80, 25, 1300, 820}, {16, 32}},   // 16.25 x 32.8
        {{100, 30, 1000, 599}, {10, 19}},  // a larger terminal
    };
    for (const Case& c : cases) {
        PictureDetection detection = asking("xterm");
        answer(detection, {"\x1b[?63;4c"});
        EXPECT_EQ(detection.setup(c.geometry).cell, c.cell)
            << c.geometry.xPixels << "x" << c.geometry.yPixels;
    }
}

TEST(PictureDetection, ALostRoundIsOverAtItsDeadlineAndTheNextResizeAsksAgain) {
    PictureDetection detection = asking("xterm");
    const std::string_view bigCells = "\x1b[6;32;16t\x1b[?63;4c";
    // Before the deadline a resize waits for the round on its way...
    EXPECT_TRUE(detection.ask(START + std::chrono::milliseconds{100}).empty());
    // ...after it, it asks anew, and the answers that come count.
    const auto later = START + PictureDetection::ANSWER_WAIT + std::chrono::milliseconds{1};
    // Past ANSWER_WAIT the round counts as lost, so the resize no longer has to wait for its end.
    EXPECT_EQ(detection.ask(later), pictureQueries(false));
    // The helper above would stamp these replies 5 ms after START, before this round was asked, so
    // they are taken here with times of their own.
    KeyDecoder decoder;
    for (const char c : bigCells) {
        decoder.character(static_cast<unsigned char>(c));
    }
    while (const auto reply = decoder.takeReply()) {
        detection.take(*reply, later + std::chrono::milliseconds{5});
    }
    EXPECT_EQ(detection.setup(XTERM_80X25).cell, (CellSize{16, 32}));

    // Long after, with every round lost, nothing is outstanding and a resize asks at once.
    PictureDetection lost = asking("xterm");
    // Two limits are at work. ANSWER_WAIT is how long a round holds back the next one;
    // ANSWER_LIFETIME is how long its answers may still be on their way. The second, too, is over
    // at the exact moment.
    EXPECT_TRUE(lost.answersOutstanding(START + PictureDetection::ANSWER_LIFETIME -
                                        std::chrono::milliseconds{1}));
    EXPECT_FALSE(lost.answersOutstanding(START + PictureDetection::ANSWER_LIFETIME));
    EXPECT_FALSE(lost.ask(START + std::chrono::seconds{30}).empty());
}

TEST(PictureDetection, OnlyAnswersToQuestionsAskedCount) {
    // The attributes name no sixel, so only the kitty answer could bring a picture, and the
    // geometry makes sure that a missing size is not what prevents it.
    const std::vector<std::string_view> unaskedKitty = {"\x1b[?2;0;640;400S\x1b_Gi=31;OK\x1b\\",
                                                        "\x1b[?62;c"};
    // A round that did not ask about kitty graphics.
    PictureDetection xterm = asking("xterm-256color");
    answer(xterm, unaskedKitty);
    EXPECT_EQ(xterm.setup(XTERM_80X25).protocol, PictureProtocol::None);

    // No round on its way at all: whatever comes changes nothing.
    PictureDetection answered = asking("xterm-256color");
    // Ends the only round, with no picture protocol named. The sixel answer on the next line then
    // belongs to no round and is ignored.
    answer(answered, {"\x1b[?62;c"});
    answer(answered, {"\x1b[?2;0;640;400S\x1b[?63;4c"});
    EXPECT_EQ(answered.setup(XTERM_80X25).protocol, PictureProtocol::None);
    PictureDetection never(std::nullopt, "xterm-256color");
    // An attributes answer built by hand for a detection that has not asked yet: it may neither
    // end a round nor bring in sixel.
    const auto progress =
        never.take(TerminalReply{TerminalReply::Kind::ControlSequence, "?63;4", 'c'}, START);
    EXPECT_FALSE(progress.roundEnded);
    EXPECT_EQ(never.setup(XTERM_80X25).protocol, PictureProtocol::None);

    // Answers later than their lifetime count for nothing either.
    PictureDetection slow = asking("xterm");
    KeyDecoder decoder;
    for (const char c : std::string_view{"\x1b[?63;4c"}) {
        decoder.character(static_cast<unsigned char>(c));
    }
    // The whole sequence has been fed in, so a reply is there to take. Its time is the first
    // moment at which it no longer counts.
    slow.take(*decoder.takeReply(), START + PictureDetection::ANSWER_LIFETIME);
    EXPECT_EQ(slow.setup(XTERM_80X25).protocol, PictureProtocol::None);
}

TEST(PictureDetection, OnceAskingHasStoppedNoFurtherRoundIsAsked) {
    // A terminal naming itself kitty would be asked once more; at the end it is not, and
    // nothing more is outstanding once the round's attributes are in.
    PictureDetection detection = asking("xterm-256color");
    // This leaves two reasons for another round, the resize and the name kitty in the answer
    // below; stopAsking() has to cancel both.
    EXPECT_TRUE(detection.ask(START + std::chrono::milliseconds{1}).empty());  // a resize
    detection.stopAsking();
    // The round already on its way is still read to its end, so its bytes are consumed here and do
    // not turn up as typed keys.
    EXPECT_EQ(answer(detection, {"\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c"}), "");
    // One millisecond after the helper's replies, far within the lifetime, so it is the attributes
    // that settled the round and not the clock.
    EXPECT_FALSE(detection.answersOutstanding(START + std::chrono::milliseconds{6}));
    EXPECT_TRUE(detection.ask(START + std::chrono::seconds{1}).empty());
}

}  // namespace
}  // namespace monozero
