/*
 * Drives a LineEditor key by key over a Screen and a TextWriter and checks the line, cursor index,
 * insert switch, bell and echo. EditorFixture owns these objects: run plays a script of texts and
 * keys through press, which hands over one key and then compares the editor's state with the cells
 * and cursor on screen. The first tests cover what the keys do to the line; later ones place the
 * answer at row ends and on the bottom rows, where wrapping and scrolling move it, and the last
 * types random keys.
 */
#include "console/input/LineEditor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/ScreenText.h"

namespace monozero {

// GoogleTest finds PrintTo through the namespace of the argument's type, so this one stands in
// monozero, outside the unnamed namespace.
void PrintTo(const TextCell& p, std::ostream* os) {
    *os << "(" << p.row << ", " << p.column << ")";
}

namespace {

using test::cellsText;
using test::trimmedRow;

// Maps a capital or one of the signs after Z to its control code: 'H' is 72, and 72 - 64 = 8. A
// small letter would give a printable code instead, as 'h' gives 40, which is '('.
constexpr Key ctrl(char letter) {
    return Key::character(static_cast<std::uint8_t>(letter - '@'));
}
constexpr Key named(KeyName name, std::uint8_t mods = NO_MODIFIER) {
    return Key::named(name, mods);
}

constexpr Key ENTER_KEY = Key::character(ENTER);
constexpr Key BACKSPACE_KEY = Key::character(BACKSPACE);
constexpr Key TAB_KEY = Key::character(TAB);
constexpr Key ESC_KEY = Key::character(ESCAPE);
constexpr Key HOME = Key::named(KeyName::Home);
constexpr Key END = Key::named(KeyName::End);
constexpr Key LEFT = Key::named(KeyName::Left);
constexpr Key RIGHT = Key::named(KeyName::Right);
constexpr Key INS = Key::named(KeyName::Insert);
constexpr Key DEL = Key::named(KeyName::Delete);
constexpr Key CTRL_END = Key::named(KeyName::End, CTRL);
constexpr Key CTRL_LEFT = Key::named(KeyName::Left, CTRL);
constexpr Key CTRL_RIGHT = Key::named(KeyName::Right, CTRL);

// A step of a typing script: a text typed key by key, or one key.
struct Step {
    // Keeps a view, not a copy, so the text must outlive the step. It ends at the first NUL, so
    // code 0 has to be given as a Key.
    Step(const char* text) : text(text) {}    // NOLINT: scripts read like what is typed
    Step(Key key) : key(key), isKey(true) {}  // NOLINT
    std::string_view text;
    Key key{};
    bool isKey = false;
};

// An editor over its own screen and writer, started at a chosen cell.
class EditorFixture {
  public:
    // The column may be one past the last, which stands for a wrap still pending. The callback
    // made in makeEditor holds this object's address, so a fixture must stay where it was built: a
    // copy's editor would count its bells in the original.
    explicit EditorFixture(int row = 1, int column = 1)
        : writer_(screen_, {}), editor_(makeEditor(row, column)) {}

    // Returns the outcome of the last key alone and does not stop at an Accepted or Break on the
    // way, so a key under test for its outcome goes last. An empty script gives Continue.
    LineEditor::Outcome run(const std::vector<Step>& steps) {
        LineEditor::Outcome outcome = LineEditor::Outcome::Continue;
        for (const Step& step : steps) {
            if (step.isKey) {
                outcome = press(step.key);
            } else {
                // The cast goes through an unsigned byte, because char may be signed and codes
                // above 127 would otherwise turn negative.
                for (const char c : step.text) {
                    outcome = press(Key::character(static_cast<std::uint8_t>(c)));
                }
            }
        }
        return outcome;
    }

    // Tests should send keys through here or run, not straight to the editor, or the checks on
    // screen and cursor are skipped.
    LineEditor::Outcome press(Key key) {
        const LineEditor::Outcome outcome = editor_.handle(key);
        expectInvariants();
        return outcome;
    }

    // The promises every key must keep, checked after each one.
    void expectInvariants() const {
        // The ASSERT macros need a function that returns void, and a failure leaves just this
        // function: press still returns and the test goes on unless it looks for the failure
        // itself.
        const std::string_view line = editor_.line();
        ASSERT_LE(line.size(), LineEditor::MAX_LENGTH);
        ASSERT_LE(editor_.cursorIndex(), line.size());
        // Looks up each index afresh, because a scroll or an insertion may have moved the cell
        // since the last key.
        for (std::size_t i = 0; i < line.size(); ++i) {
            const TextCell at = editor_.positionOf(i);
            ASSERT_EQ(screen_.cell(at.row, at.column).code, static_cast<std::uint8_t>(line[i]))
                << "index " << i;
        }
        // The index may equal the line's length; the position is then the cell after the last
        // character.
        const TextCell cursor = editor_.positionOf(editor_.cursorIndex());
        ASSERT_EQ(screen_.cursorRow(), cursor.row);
        ASSERT_EQ(screen_.cursorColumn(), cursor.column);
        const CursorView view = editor_.cursorView();
        ASSERT_TRUE(view.visible);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        ASSERT_EQ((TextCell{view.row, view.column}), cursor);
        ASSERT_EQ(view.insert, editor_.insertOn());
    }

    Screen& screen() { return screen_; }
    LineEditor& editor() { return editor_; }
    int bells() const { return bells_; }

  private:
    // Sets the cursor before the editor is built, since the editor takes the answer's first cell
    // from there. Runs while the members are being initialized, so it may use just those declared
    // before editor_.
    LineEditor makeEditor(int row, int column) {
        screen_.setCursor(row, column);
        return LineEditor(screen_, writer_, [this] { ++bells_; });
    }

    // The order of these four members matters: writer_ is built on screen_, and editor_ on both,
    // with a callback that counts in bells_. Moving editor_ up would hand it objects that do not
    // exist yet.
    Screen screen_;
    TextWriter writer_;
    int bells_ = 0;
    LineEditor editor_;
};

// A script and the state expected after it: the line, the cursor's index in it and the insert
// switch.
struct EditCase {
    const char* name;
    std::vector<Step> steps;
    std::string_view line;
    std::size_t cursor;
    bool insert;
};

// Without this GoogleTest would print a failing case as raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class EditingKeysTest : public ::testing::TestWithParam<EditCase> {};

// Cases in this table must neither end the answer nor ring, as both are checked for all of them.
// Their lines must fit in 20 characters, or the count of blanks below would wrap around to a huge
// number.
TEST_P(EditingKeysTest, EditsTheLine) {
    const EditCase& c = GetParam();
    EditorFixture f(5, 10);
    EXPECT_EQ(f.run(c.steps), LineEditor::Outcome::Continue);
    EXPECT_EQ(f.editor().line(), c.line);
    EXPECT_EQ(f.editor().cursorIndex(), c.cursor);
    EXPECT_EQ(f.editor().insertOn(), c.insert);
    EXPECT_EQ(f.bells(), 0);
    // What the screen shows from the answer's first cell is the line, then blanks.
    EXPECT_EQ(cellsText(f.screen(), 5, 10, 20),
              std::string(c.line) + std::string(20 - c.line.size(), ' '));
}

// The names become test names, so they may hold letters and digits but no blanks or signs. Tab
// stops lie at multiples of 8 counted from the answer's start, not from the screen's edge:
// although the answer begins in column 10, a tab after abc at index 3 types five blanks and
// reaches index 8. With insert off a tab overwrites, so the eight blanks over abcdefghij leave ij.
const EditCase EDIT_CASES[] = {
    {"TypingOverwritesWithInsertOff", {"12", HOME, "5"}, "52", 1, false},
    {"InsertPushesTheRestRight", {"12", HOME, INS, "5"}, "512", 1, true},
    {"CtrlLetterTwinsOfHomeAndIns", {"12", ctrl('K'), ctrl('R'), "5"}, "512", 1, true},
    {"BackspaceOnEmptyLine", {BACKSPACE_KEY}, "", 0, false},
    {"BackspaceDeletesBefore", {"abc", LEFT, BACKSPACE_KEY}, "ac", 1, false},
    {"BackspaceAtStartDeletesUnder", {"abc", HOME, BACKSPACE_KEY}, "bc", 0, false},
    {"CtrlHIsBackspace", {"abc", ctrl('H')}, "ab", 2, false},
    {"DelDeletesUnder", {"abc", HOME, RIGHT, DEL}, "ac", 1, false},
    {"DelAtEndDoesNothing", {"abc", DEL}, "abc", 3, false},
    {"EscErasesTheLine", {"abc", LEFT, ESC_KEY}, "", 0, false},
    {"CtrlUErasesTheLine", {"abc", ctrl('U')}, "", 0, false},
    {"CtrlEndDeletesToTheEnd", {"abcdef", LEFT, LEFT, CTRL_END}, "abcd", 4, false},
    {"CtrlEDeletesToTheEnd", {"abcdef", HOME, RIGHT, ctrl('E')}, "a", 1, false},
    {"LeftStopsAtTheStart", {"ab", LEFT, LEFT, LEFT}, "ab", 0, false},
    {"CtrlBracketIsLeft", {"ab", ctrl(']')}, "ab", 1, false},
    {"RightAtTheEndTypesABlank", {"ab", RIGHT}, "ab ", 3, false},
    {"RightInsideMoves", {"ab", HOME, ctrl('\\')}, "ab", 1, false},
    {"EndAndItsTwin", {"abc", HOME, END, HOME, ctrl('N')}, "abc", 3, false},
    {"TabFromTheStart", {TAB_KEY}, "        ", 8, false},
    {"TabToTheNextStop", {"abc", TAB_KEY, "x"}, "abc     x", 9, false},
    {"TabAtAStopTypesEight", {"abcdefgh", ctrl('I')}, "abcdefgh        ", 16, false},
    {"TabOverwritesWithInsertOff", {"abcdefghij", HOME, TAB_KEY}, "        ij", 8, false},
    {"TabInsertsWithInsertOn", {"ab", HOME, INS, TAB_KEY}, "        ab", 8, true},
    {"ControlCodesAreTyped",
     {Key::character(1), Key::character(4), Key::character(15), Key::character(16),
      Key::character(17), Key::character(19), Key::character(22), Key::character(23),
      Key::character(24), Key::character(25), Key::character(26)},
     "\x01\x04\x0f\x10\x11\x13\x16\x17\x18\x19\x1a",
     11,
     false},
    {"CodesAbove127AreTyped",
     {Key::character(127), Key::character(128), Key::character(255)},
     "\x7f\x80\xff",
     3,
     false},
    {"CtrlJOnlySwitchesInsertOff", {"ab", LEFT, INS, ctrl('J')}, "ab", 1, false},
    {"FunctionKeysDoNothing", {"ab", Key::function(1), Key::function(12)}, "ab", 2, false},
    {"UnknownKeysDoNothing",
     {"ab", named(KeyName::Other), named(KeyName::PrintScreen), Key::character('!', ALT),
      named(KeyName::Delete, CTRL)},
     "ab",
     2,
     false},
    // Only the combinations the editor names ring; the others of these keys are unknown.
    {"OtherCombinationsOfRefusedKeysDoNothing",
     {"ab", named(KeyName::Up, CTRL), named(KeyName::Down, CTRL), named(KeyName::Up, ALT),
      named(KeyName::PageUp, ALT), named(KeyName::PageDown, ALT | CTRL), Key::character(TAB, CTRL)},
     "ab",
     2,
     false},
};
INSTANTIATE_TEST_SUITE_P(LineEditor, EditingKeysTest, ::testing::ValuesIn(EDIT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineEditorInsert, MovingAndErasingKeysSwitchItOffTheOthersLeaveIt) {
    struct Case {
        Key key;
        bool insertAfter;
    };
    const Case cases[] = {
        {ESC_KEY, false},   {ctrl('U'), false},          {CTRL_END, false},   {ctrl('E'), false},
        {LEFT, false},      {ctrl(']'), false},          {RIGHT, false},      {ctrl('\\'), false},
        {HOME, false},      {ctrl('K'), false},          {END, false},        {ctrl('N'), false},
        {CTRL_LEFT, false}, {ctrl('B'), false},          {CTRL_RIGHT, false}, {ctrl('F'), false},
        {ctrl('J'), false}, {BACKSPACE_KEY, true},       {DEL, true},         {TAB_KEY, true},
        {ctrl('T'), true},  {Key::character('x'), true},
    };
    for (const Case& c : cases) {
        EditorFixture f(3, 1);
        // Leaves the cursor on the e of def, with text on both sides, so moving and deleting keys
        // have something to act on. Insert comes last because Left would switch it off again.
        f.run({"abc def", LEFT, LEFT, INS});
        ASSERT_TRUE(f.editor().insertOn());
        f.press(c.key);
        EXPECT_EQ(f.editor().insertOn(), c.insertAfter)
            << "key " << int(c.key.name) << "/" << int(c.key.code);
    }
}

TEST(LineEditorInsert, EnterSwitchesItOffAndAccepts) {
    EditorFixture f;
    EXPECT_EQ(f.run({"12", INS, ENTER_KEY}), LineEditor::Outcome::Accepted);
    EXPECT_FALSE(f.editor().insertOn());
    EXPECT_EQ(f.editor().line(), "12");
    // The editor still takes keys after an accepted line, and code 13 is the same key as Enter.
    EXPECT_EQ(f.run({Key::character(13)}), LineEditor::Outcome::Accepted);  // Ctrl+M
}

TEST(LineEditorBreak, CtrlCAndCtrlBreakBreakWithTheLineKept) {
    for (const Key key : {Key::character(CTRL_C), named(KeyName::Break, CTRL)}) {
        EditorFixture f;
        EXPECT_EQ(f.run({"12", HOME, key}), LineEditor::Outcome::Break);
        EXPECT_EQ(f.editor().line(), "12");
        // A break leaves the cursor where it was, here at the start. Moving it to the end brings
        // it to column 3, behind the two digits, where a caller can write without covering the
        // answer.
        f.editor().moveCursorToEnd();
        EXPECT_EQ(f.editor().cursorIndex(), 2U);
        EXPECT_EQ(f.screen().cursorColumn(), 3);
    }
}

TEST(LineEditorWords, CtrlLeftAndCtrlRightStopAtWordStarts) {
    EditorFixture f;
    // Words start at index 0 (one), 5 (two) and 10 (3x). Digits belong to words, while commas,
    // blanks and hyphens separate them. The cursor begins at 12, the end of the line.
    f.run({"one, two--3x"});
    const std::size_t backwards[] = {10, 5, 0, 0};  // no word before the start: it stays
    for (const std::size_t expected : backwards) {
        f.press(CTRL_LEFT);
        EXPECT_EQ(f.editor().cursorIndex(), expected);
    }
    const std::size_t forwards[] = {5, 10, 10};  // no word after "3x": it stays
    for (const std::size_t expected : forwards) {
        f.press(ctrl('F'));
        EXPECT_EQ(f.editor().cursorIndex(), expected);
    }
    // Right moves from 10 to 11, onto the x.
    f.run({RIGHT, ctrl('B')});  // from inside a word, back to that word's start
    EXPECT_EQ(f.editor().cursorIndex(), 10U);
}

// Refused keys differ from unknown ones, which stay silent: plain Up rings, Ctrl+Up does not.
// Modifiers therefore decide the result and must be compared together with the key.
TEST(LineEditorBell, RefusedKeysRingAndChangeNothing) {
    const Key keys[] = {
        named(KeyName::Up),
        named(KeyName::Down),
        named(KeyName::PageUp),
        named(KeyName::PageDown),
        named(KeyName::Home, CTRL),
        named(KeyName::PageUp, CTRL),
        named(KeyName::PageDown, CTRL),
        named(KeyName::Up, SHIFT),  // Shift changes nothing
        named(KeyName::PageDown, SHIFT),
        Key::character(TAB, SHIFT),
        Key::character(0),  // Ctrl+2
        ctrl('G'),
        ctrl('L'),
        Key::character(30),  // Ctrl+^
        Key::character(31),  // Ctrl+_
        named(KeyName::PrintScreen, CTRL),
        Key::character('x', ALT),
        Key::character('Q', ALT),
        Key::character('5', ALT),
        Key::character('-', ALT),
        Key::character('=', ALT),
        Key::function(1, SHIFT),
        Key::function(5, CTRL),
        Key::function(12, ALT),
    };
    for (const Key key : keys) {
        EditorFixture f(2, 1);
        // Puts the cursor at index 1, between the letters, so a wrong move in either direction or
        // a deletion would show.
        f.run({"ab", LEFT});
        f.press(key);
        EXPECT_EQ(f.bells(), 1) << "key " << int(key.name) << "/" << int(key.code);
        EXPECT_EQ(f.editor().line(), "ab");
        EXPECT_EQ(f.editor().cursorIndex(), 1U);
        EXPECT_EQ(trimmedRow(f.screen(), 2), "ab");
    }
}

TEST(LineEditorLimit, A256thCharacterRingsAndLeavesTheLine) {
    struct Case {
        const char* name;
        std::vector<Step> steps;  // applied to a full line, cursor at the end
    };
    // Each script tries to bring the line from 255 to 256 characters by another way. At index 255
    // the next tab stop is 256, so even a tab of one blank is too long. Right counts because at
    // the end it types a blank.
    const Case cases[] = {
        {"typing at the end", {"x"}},
        {"typing inserted", {HOME, INS, "x"}},
        {"Right at the end", {RIGHT}},
        {"Tab past the limit", {TAB_KEY}},
    };
    for (const Case& c : cases) {
        EditorFixture f(10, 1);
        const std::string full(LineEditor::MAX_LENGTH, 'a');
        for (const char ch : full) {
            f.press(Key::character(static_cast<std::uint8_t>(ch)));
        }
        // Filling the line up to the limit must not ring, so the single bell counted below belongs
        // to the case's last key.
        ASSERT_EQ(f.bells(), 0);
        f.run(c.steps);
        EXPECT_EQ(f.bells(), 1) << c.name;
        EXPECT_EQ(f.editor().line(), full) << c.name;
    }

    // Overwriting inside a full line does not lengthen it.
    EditorFixture f(10, 1);
    for (std::size_t i = 0; i < LineEditor::MAX_LENGTH; ++i) {
        f.press(Key::character('a'));
    }
    // The b replaces the first character without a bell. End and two Lefts then lead from 255 to
    // 253.
    f.run({HOME, "b", END, LEFT, LEFT, TAB_KEY});
    EXPECT_EQ(f.bells(), 1);  // the tab's 3 blanks from index 253 would reach 256
    // The same key well inside the line overwrites eight characters, adds none and so leaves the
    // bell count at 1.
    f.run({HOME, TAB_KEY});
    EXPECT_EQ(f.bells(), 1);
    EXPECT_EQ(f.editor().line().substr(0, 9), "        a");
}

TEST(LineEditorEcho, DeletedCharactersAreBlankedAndTheCursorFollows) {
    EditorFixture f(5, 10);
    f.screen().writeCell(5, 30, '#');  // beyond the answer: never touched
    f.run({"hello"});
    EXPECT_EQ(cellsText(f.screen(), 5, 10, 6), "hello ");
    EXPECT_EQ(f.screen().cursorColumn(), 15);
    // The rest moves left by one, and the cell freed at the end must be blanked, or the old last
    // letter would remain as a second o.
    f.run({HOME, DEL});
    EXPECT_EQ(cellsText(f.screen(), 5, 10, 6), "ello  ");
    EXPECT_EQ(f.screen().cursorColumn(), 10);
    // From the end of ello two Lefts lead to index 2, so el remains and the cursor stands in
    // column 10 + 2 = 12.
    f.run({END, LEFT, LEFT, CTRL_END});
    EXPECT_EQ(cellsText(f.screen(), 5, 10, 6), "el    ");
    EXPECT_EQ(f.screen().cursorColumn(), 12);
    f.run({ESC_KEY});
    EXPECT_EQ(trimmedRow(f.screen(), 5), std::string(29, ' ') + "#");
    EXPECT_EQ(f.screen().cursorColumn(), 10);
}

TEST(LineEditorEcho, TheEndOfTheRowMovesTheCursorToTheNextRowAtOnce) {
    // Six cells are left on the row, columns 75 to 80. Five letters still keep the cursor on it;
    // the sixth fills column 80.
    EditorFixture f(3, 75);
    f.run({"abcde"});
    EXPECT_EQ(f.screen().cursorRow(), 3);
    EXPECT_EQ(f.screen().cursorColumn(), 80);
    f.run({"f"});
    EXPECT_EQ(cellsText(f.screen(), 3, 75, 6), "abcdef");
    EXPECT_EQ(f.screen().cursorRow(), 4);
    EXPECT_EQ(f.screen().cursorColumn(), 1);
    // Inserting at the start pushes the f across the row's edge: <abcde fills the first row and
    // fgh goes to the next.
    f.run({"gh", HOME, INS, "<"});
    EXPECT_EQ(cellsText(f.screen(), 3, 75, 6), "<abcde");
    EXPECT_EQ(trimmedRow(f.screen(), 4), "fgh");
    // A shorter line keeps the opened row; its cells are blanked.
    f.run({END, BACKSPACE_KEY, BACKSPACE_KEY, BACKSPACE_KEY});
    EXPECT_EQ(trimmedRow(f.screen(), 4), "");
    EXPECT_EQ(f.screen().cursorRow(), 4);
    EXPECT_EQ(f.screen().cursorColumn(), 1);
}

TEST(LineEditorEcho, AnAnswerOnTheLastRowScrollsAndKeepsItsStart) {
    EditorFixture f(24, 70);
    f.screen().writeCell(1, 1, 'T');   // scrolled away
    f.screen().writeCell(2, 1, 'S');   // moves to row 1
    f.screen().writeCell(25, 1, 'L');  // outside the scroll region
    // Eleven characters fill the row to its end, so the cursor needs the row below. Row 24 is the
    // last that scrolls, so the screen moves up by one and the answer's start goes to row 23 with
    // it.
    f.run({"0123456789A"});            // columns 70 to 80
    EXPECT_EQ(f.screen().cursorRow(), 24);
    EXPECT_EQ(f.screen().cursorColumn(), 1);
    EXPECT_EQ(cellsText(f.screen(), 23, 70, 11), "0123456789A");
    EXPECT_EQ(f.screen().cell(1, 1).code, 'S');
    EXPECT_EQ(f.screen().cell(25, 1).code, 'L');
    EXPECT_EQ(f.editor().positionOf(0), (TextCell{23, 70}));
    // Edits after the scroll land on the moved rows.
    f.run({"BC", HOME, DEL});
    EXPECT_EQ(cellsText(f.screen(), 23, 70, 11), "123456789AB");
    EXPECT_EQ(trimmedRow(f.screen(), 24), "C");
}

// A line whose last character lands in column 80 leaves the row below untouched while the
// cursor is elsewhere; the screen scrolls only once the cursor reaches the cell after the end
// or the line itself runs past the row.
TEST(LineEditorEcho, TheRowBelowTheLastRowOpensOnlyWhenTheCursorOrTheLineReachesIt) {
    struct Case {
        const char* name;
        std::vector<Step> steps;  // after 79 characters typed on row 24 from column 1
        TextCell cursor;
        int answerRow;  // where the answer's first character then stands
    };
    // After the inserted b the line has 80 characters and the cursor is at index 1. 78 Rights
    // bring it to index 79, the last character in column 80; one more takes it to index 80, the
    // cell after the end, and opens the row.
    std::vector<Step> rightToTheEnd = {HOME, INS, "b"};
    rightToTheEnd.insert(rightToTheEnd.end(), 78, RIGHT);
    std::vector<Step> rightPastTheEnd = rightToTheEnd;
    rightPastTheEnd.push_back(RIGHT);
    const Case cases[] = {
        {"inserted 80th character, cursor near the start", {HOME, INS, "b"}, {24, 2}, 24},
        {"then End reaches the cell after the end", {HOME, INS, "b", END}, {24, 1}, 23},
        {"Right up to the last character", rightToTheEnd, {24, 80}, 24},
        {"Right onto the cell after the end", rightPastTheEnd, {24, 1}, 23},
        {"an 81st character runs past the row", {HOME, INS, "bc"}, {23, 3}, 23},
        {"typed at the end", {"b"}, {24, 1}, 23},
    };
    const std::string typed(79, 'a');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f(24, 1);
        f.screen().writeCell(1, 1, 'T');
        // The step views this string's characters, so typed is declared outside the loop and stays
        // alive through it.
        f.run({typed.c_str()});
        f.run(c.steps);
        EXPECT_EQ((TextCell{f.screen().cursorRow(), f.screen().cursorColumn()}), c.cursor);
        EXPECT_EQ(f.editor().positionOf(0), (TextCell{c.answerRow, 1}));
        // The T is the witness for a scroll: it stays on row 1 without one, and a single scroll
        // replaces it with the blank row from below.
        EXPECT_EQ(f.screen().cell(1, 1).code, c.answerRow == 24 ? 'T' : ' ');
    }
}

TEST(LineEditorEcho, APendingWrapStartsTheAnswerOnTheNextRow) {
    // Column 81 is the state a full row leaves behind. The editor has to resolve it when it is
    // built, before any key, or index 0 would have no cell on the screen.
    EditorFixture f(10, Screen::COLUMNS + 1);
    EXPECT_EQ(f.editor().positionOf(0), (TextCell{11, 1}));
    EXPECT_EQ(f.screen().cursorRow(), 11);
    f.run({"x"});
    EXPECT_EQ(f.screen().cell(11, 1).code, 'x');
}

TEST(LineEditorEcho, CtrlTShowsTheLegendAndKeepsAnAnswerOnRow25) {
    EditorFixture f(25, 50);
    // The legend takes the same row as this answer, so showing it must put the answer's three
    // cells back on top. Hiding it again must clear the rest of the row and still leave the
    // answer.
    f.run({"yes", ctrl('T')});
    EXPECT_TRUE(f.screen().legendShown());
    EXPECT_EQ(cellsText(f.screen(), 25, 50, 3), "yes");
    f.run({ctrl('T')});
    EXPECT_FALSE(f.screen().legendShown());
    EXPECT_EQ(trimmedRow(f.screen(), 25), std::string(49, ' ') + "yes");
}

// Random typing from a few starting cells, the bottom rows included: every key keeps the
// editor's promises (checked by the fixture after each key).
TEST(LineEditorInvariants, HoldUnderRandomKeys) {
    const Key pool[] = {
        Key::character('a'),
        Key::character('7'),
        Key::character(' '),
        Key::character('-'),
        Key::character(1),
        BACKSPACE_KEY,
        TAB_KEY,
        ESC_KEY,
        HOME,
        END,
        LEFT,
        RIGHT,
        INS,
        DEL,
        CTRL_END,
        CTRL_LEFT,
        CTRL_RIGHT,
        ctrl('T'),
        ctrl('J'),
        named(KeyName::Up),
    };
    // The fixed seed makes a failure repeatable with the same standard library; another library
    // may draw different keys, as the distribution's method is not prescribed.
    std::mt19937 random(12345);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pool) - 1);
    // The starts cover the top left corner, a cell just before a row's end, the last cell that can
    // wrap without a scroll being avoided, and row 25 outside the scroll region.
    for (const TextCell start :
         {TextCell{1, 1}, TextCell{23, 79}, TextCell{24, 80}, TextCell{25, 40}}) {
        EditorFixture f(start.row, start.column);
        // A failed invariant ends just the fixture's check, so the loop has to look for the
        // failure itself; otherwise thousands of later keys would report it again. Of 400 keys,
        // 100 are a certain x: those at multiples of 3 among the first 300.
        for (int i = 0; i < 3000 && !::testing::Test::HasFatalFailure(); ++i) {
            // Bursts of typing let the line reach its limit now and then.
            const Key key = i % 400 < 300 && i % 3 == 0 ? Key::character('x') : pool[pick(random)];
            f.press(key);
        }
    }
}

}  // namespace
}  // namespace monozero
