#include "console/backends/terminal/keys/KeyDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace monozero {
namespace {

std::string describe(const Key& key) {
    return "{name " + std::to_string(static_cast<int>(key.name)) + ", code " +
           std::to_string(int{key.code}) + ", modifiers " + std::to_string(int{key.modifiers}) +
           "}";
}

std::string describe(const std::vector<Key>& keys) {
    std::string text;
    for (const Key& key : keys) {
        text += describe(key);
    }
    return text;
}

std::vector<Key> drain(KeyDecoder& decoder) {
    std::vector<Key> keys;
    while (const auto key = decoder.takeKey()) {
        keys.push_back(*key);
    }
    return keys;
}

// Characters as they arrive in one burst, followed by the end of the Esc delay.
std::vector<Key> keysOfBurst(std::u32string_view characters) {
    KeyDecoder decoder;
    for (const char32_t c : characters) {
        decoder.character(c);
    }
    decoder.inputPaused();
    return drain(decoder);
}

const Key OTHER = Key::named(KeyName::Other);

TEST(TerminalKeyDecoder, CharactersAndControlCodesBecomeTheirCodes) {
    struct Case {
        char32_t typed;
        Key key;
    };
    const Case cases[] = {
        {U'a', Key::character('a')},
        {U'~', Key::character('~')},
        {13, Key::character(ENTER)},
        {10, Key::character(CTRL_ENTER)},
        {9, Key::character(TAB)},
        {8, Key::character(BACKSPACE)},
        {127, Key::character(BACKSPACE)},  // what the Backspace key sends on most terminals
        {3, Key::character(CTRL_C)},
        {26, Key::character(26)},  // Ctrl+Z: a key, not a suspension
        {28, Key::character(28)},  // Ctrl+\ .
        {0, Key::character(0)},    // Ctrl+2
        {U'\u00E9', Key::character(130)},
        {U'\u2591', Key::character(176)},
        {U'\u00A0', Key::character(255)},
        // A symbol whose code page code is a control code must not act as that control, but
        // where the editor types that code (the smiley, the sun, the arrows) it is typed.
        {U'\u2665', OTHER},
        {U'\u266A', OTHER},  // the note of code 13 is no Enter
        {U'\u2190', OTHER},  // the arrow of code 27 is no Esc
        {U'\u263A', Key::character(1)},
        {U'\u263C', Key::character(15)},
        {U'\u2192', Key::character(26)},
        {U'\u2302', Key::character(127)},
        {U'\u4E2D', OTHER},
        {0x9B, OTHER},  // a C1 control
    };
    for (const auto& [typed, key] : cases) {
        EXPECT_EQ(describe(keysOfBurst(std::u32string(1, typed))), describe(key))
            << "typed U+" << std::hex << static_cast<unsigned>(typed);
    }
}

// A terminal left reporting the mouse by an earlier program sends reports on every click: none
// of their characters may be typed.
TEST(TerminalKeyDecoder, MouseReportsInEveryEncodingGiveNoKeyAndTypingGoesOn) {
    struct Case {
        const char* name;
        std::u32string report;
    };
    const Case cases[] = {
        {"X10 press", U"\x1b[M !!"},
        {"X10 release", U"\x1b[M#!!"},
        {"UTF-8 coordinates", U"\x1b[M \u0100\u07FF"},
        {"SGR press", U"\x1b[<0;12;5M"},
        {"SGR release", U"\x1b[<0;12;5m"},
        {"urxvt", U"\x1b[32;12;5M"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(keysOfBurst(c.report + U"a")), describe(Key::character('a'))) << c.name;
        EXPECT_EQ(describe(keysOfBurst(c.report + c.report + U"\x1b[D")),
                  describe(Key::named(KeyName::Left)))
            << c.name;
    }
    // A report cut short by a pause or a control code leaves nothing behind.
    KeyDecoder decoder;
    for (const char32_t c : U"\x1b[M !") {
        if (c != 0) {
            decoder.character(c);
        }
    }
    decoder.inputPaused();
    decoder.character(U'b');
    for (const char32_t c : U"\x1b[M \r") {
        if (c != 0) {
            decoder.character(c);
        }
    }
    EXPECT_EQ(describe(drain(decoder)), describe({Key::character('b'), Key::character(ENTER)}));
}

TEST(TerminalKeyDecoder, DecodesTheCommonXtermSequences) {
    struct Case {
        std::u32string_view bytes;
        std::vector<Key> keys;
    };
    const Case cases[] = {
        {U"\x1b[D", {Key::named(KeyName::Left)}},
        {U"\x1bOC", {Key::named(KeyName::Right)}},
        {U"\x1b[1;5D", {Key::named(KeyName::Left, CTRL)}},
        {U"\x1b[1;5C", {Key::named(KeyName::Right, CTRL)}},
        {U"\x1b[1;5H", {Key::named(KeyName::Home, CTRL)}},
        {U"\x1b[1;5F", {Key::named(KeyName::End, CTRL)}},
        {U"\x1b[1;3A", {Key::named(KeyName::Up, ALT)}},
        {U"\x1b[1;9A", {Key::named(KeyName::Up, ALT)}},  // Meta counts as Alt
        {U"\x1b[1~", {Key::named(KeyName::Home)}},
        {U"\x1b[4~", {Key::named(KeyName::End)}},
        {U"\x1b[2~", {Key::named(KeyName::Insert)}},
        {U"\x1b[3~", {Key::named(KeyName::Delete)}},
        {U"\x1b[5;5~", {Key::named(KeyName::PageUp, CTRL)}},
        {U"\x1b[6~", {Key::named(KeyName::PageDown)}},
        {U"\x1bOP", {Key::function(1)}},
        {U"\x1bO5P", {Key::function(1, CTRL)}},
        {U"\x1b[1;2P", {Key::function(1, SHIFT)}},
        {U"\x1b[15~", {Key::function(5)}},
        {U"\x1b[17~", {Key::function(6)}},
        {U"\x1b[24;5~", {Key::function(12, CTRL)}},
        {U"\x1b[[A", {Key::function(1)}},  // the Linux console
        {U"\x1b[[E", {Key::function(5)}},
        {U"\x1b[Z", {Key::character(TAB, SHIFT)}},
        {U"\x1bOM", {Key::character(ENTER)}},
        // The extended keyboard protocols: Ctrl+Enter, Ctrl+C, Shift+Tab.
        {U"\x1b[27;5;13~", {Key::character(CTRL_ENTER)}},
        {U"\x1b[13;5u", {Key::character(CTRL_ENTER)}},
        {U"\x1b[99;5u", {Key::character(CTRL_C)}},
        {U"\x1b[9;2u", {Key::character(TAB, SHIFT)}},
        {U"\x1b[65;2u", {Key::character('A')}},
        // Pasted-text brackets and focus reports are no keys; the pasted text is typed.
        {U"\x1b[200~ab\x1b[201~", {Key::character('a'), Key::character('b')}},
        {U"\x1b[I\x1b[O", {}},
        // Unknown or private sequences are consumed whole.
        {U"\x1b[?1;2X", {OTHER}},
        {U"\x1b[99~", {OTHER}},
        {U"\x1b[1;5X", {OTHER}},
    };
    for (const auto& [bytes, keys] : cases) {
        std::string shown;
        for (const char32_t c : bytes) {
            shown += c == 27 ? std::string("ESC") : std::string(1, static_cast<char>(c));
        }
        EXPECT_EQ(describe(keysOfBurst(bytes)), describe(keys)) << shown;
    }
}

TEST(TerminalKeyDecoder, EscWaitsForTheDelayAndOtherwiseIsAnAltPrefix) {
    struct Case {
        std::u32string_view bytes;
        std::vector<Key> keys;
    };
    const Case cases[] = {
        {U"\x1b", {Key::character(ESCAPE)}},
        {U"\x1b\x1b", {Key::character(ESCAPE), Key::character(ESCAPE)}},
        {U"\x1bx", {Key::character('x', ALT)}},
        {U"\x1b"
         U"5",
         {Key::character('5', ALT)}},
        {U"\x1b-", {Key::character('-', ALT)}},
        {U"\x1b\x7f", {Key::character(BACKSPACE, ALT)}},
        // Alt with the two letters that also open sequences, once nothing follows them.
        {U"\x1b[", {Key::character('[', ALT)}},
        {U"\x1bO", {Key::character('O', ALT)}},
        // An unfinished sequence is dropped whole, and what cannot continue it starts afresh.
        {U"\x1b[1;", {OTHER}},
        {U"\x1b[1\r", {OTHER, Key::character(ENTER)}},
        {U"\x1b[\x1bx", {Key::character('[', ALT), Key::character('x', ALT)}},
    };
    for (const auto& [bytes, keys] : cases) {
        EXPECT_EQ(describe(keysOfBurst(bytes)), describe(keys)) << bytes.size() << " characters";
    }
}

TEST(TerminalKeyDecoder, SaysWhenItWaitsForTheEscDelay) {
    KeyDecoder decoder;
    EXPECT_FALSE(decoder.awaitingMore());
    decoder.character(27);
    EXPECT_TRUE(decoder.awaitingMore());
    EXPECT_FALSE(decoder.hasKey());
    decoder.character(U'[');
    decoder.character(U'1');
    EXPECT_TRUE(decoder.awaitingMore());
    decoder.character(U'~');
    EXPECT_FALSE(decoder.awaitingMore());
    EXPECT_EQ(describe(drain(decoder)), describe(Key::named(KeyName::Home)));

    decoder.character(27);
    decoder.inputPaused();
    EXPECT_FALSE(decoder.awaitingMore());
    EXPECT_EQ(describe(drain(decoder)), describe(Key::character(ESCAPE)));
}

TEST(TerminalKeyDecoder, AnOverlongSequenceIsDroppedAndTypingGoesOn) {
    std::u32string bytes = U"\x1b[";
    bytes.append(500, U'9');
    bytes += U"Dab";
    EXPECT_EQ(describe(keysOfBurst(bytes)),
              describe({OTHER, Key::character('a'), Key::character('b')}));

    // Parameters too large for any number still decode, without overflowing.
    const auto keys = keysOfBurst(U"\x1b[99999999999999;99999999999999D");
    ASSERT_EQ(keys.size(), 1U);
    EXPECT_EQ(keys[0].name, KeyName::Left);
}

TEST(TerminalKeyDecoder, ResetForgetsKeysAndTheSequenceUnderWay) {
    KeyDecoder decoder;
    decoder.character(U'a');
    decoder.character(27);
    decoder.character(U'[');
    decoder.reset();
    EXPECT_FALSE(decoder.awaitingMore());
    EXPECT_FALSE(decoder.hasKey());
    decoder.character(U'D');
    EXPECT_EQ(describe(drain(decoder)), describe(Key::character('D')));
}

}  // namespace
}  // namespace monozero

namespace monozero {
namespace {

std::vector<TerminalReply> repliesOf(KeyDecoder& decoder) {
    std::vector<TerminalReply> replies;
    while (auto reply = decoder.takeReply()) {
        replies.push_back(std::move(*reply));
    }
    return replies;
}

TEST(TerminalKeyDecoder, TheTerminalsAnswersAreKeptApartFromTheKeysAroundThem) {
    KeyDecoder decoder;
    for (const char32_t c :
         std::u32string_view(U"1\x1bP>|XTerm(379)\x1b\\2\x1b[?63;1;2;4;6;9;15;16;22;28c\x1b]11;rgb:"
                             U"ffff/ffff/ffff\x07"
                             U"\x1b_Gi=31;OK\x1b\\\x1b[6;16;8t\x1b[?2;0;640;400S3")) {
        decoder.character(c);
    }
    EXPECT_EQ(describe(drain(decoder)),
              describe({Key::character('1'), Key::character('2'), Key::character('3')}));
    const auto replies = repliesOf(decoder);
    ASSERT_EQ(replies.size(), 6U);
    using Kind = TerminalReply::Kind;
    EXPECT_EQ(replies[0].kind, Kind::DeviceControl);
    EXPECT_EQ(replies[0].text, ">|XTerm(379)");
    EXPECT_EQ(replies[1].text, "?63;1;2;4;6;9;15;16;22;28");
    EXPECT_EQ(replies[1].final, 'c');
    EXPECT_EQ(replies[2].kind, Kind::OperatingSystem);
    EXPECT_EQ(replies[2].text, "11;rgb:ffff/ffff/ffff");
    EXPECT_EQ(replies[3].kind, Kind::Application);
    EXPECT_EQ(replies[3].text, "Gi=31;OK");
    EXPECT_EQ(replies[4].final, 't');
    EXPECT_EQ(replies[5].final, 'S');
}

TEST(TerminalKeyDecoder, AStringCutShortCountsAsTyped) {
    // Alt+P alone, Alt+] then Enter, a string that a pause cuts, one that an Esc cuts.
    EXPECT_EQ(describe(keysOfBurst(U"\x1bP")), describe({Key::character('P', ALT)}));
    EXPECT_EQ(describe(keysOfBurst(U"\x1b]\r")),
              describe({Key::character(']', ALT), Key::character(ENTER)}));
    EXPECT_EQ(describe(keysOfBurst(U"\x1b_abc")), describe({OTHER}));
    EXPECT_EQ(describe(keysOfBurst(U"\x1bPab\x1b[A")), describe({OTHER, Key::named(KeyName::Up)}));
    // An overlong string is dropped whole, and typing goes on after it.
    std::u32string overlong = U"\x1bP";
    overlong.append(1000, U'x');
    overlong += U"\x1b\\z";
    KeyDecoder decoder;
    for (const char32_t c : overlong) {
        decoder.character(c);
    }
    EXPECT_EQ(describe(drain(decoder)), describe({Key::character('z')}));
    EXPECT_TRUE(repliesOf(decoder).empty());
    // A plain S with modifiers stays a function key.
    EXPECT_EQ(describe(keysOfBurst(U"\x1b[1;5S")), describe({Key::function(4, CTRL)}));
}

// A reply's kind, text and final character in one string, for comparing lists of them.
std::string describe(const TerminalReply& reply) {
    return std::to_string(static_cast<int>(reply.kind)) + ":" + reply.text + ":" +
           (reply.final != '\0' ? std::string(1, reply.final) : std::string());
}

std::string describeReplies(std::u32string_view characters, bool expected) {
    KeyDecoder decoder;
    decoder.expectReplies(expected);
    for (const char32_t c : characters) {
        decoder.character(c);
    }
    decoder.inputPaused();
    std::string text;
    for (const TerminalReply& reply : repliesOf(decoder)) {
        text += describe(reply) + " ";
    }
    return text + "keys " + describe(drain(decoder));
}

TEST(TerminalKeyDecoder, WhileAnswersAreExpectedTheirEightBitFormsAreTheirSevenBitTwins) {
    struct Case {
        std::u32string_view eightBit;
        std::u32string_view sevenBit;
    };
    const Case cases[] = {
        {U"\x90>|XTerm(379)\x9c", U"\x1bP>|XTerm(379)\x1b\\"},
        {U"\x9b?63;1;2;4c", U"\x1b[?63;1;2;4c"},
        {U"\x9b?2;0;640;400S", U"\x1b[?2;0;640;400S"},
        {U"\x9d"
         U"10;rgb:0000/0000/0000\x9c",
         U"\x1b]10;rgb:0000/0000/0000\x1b\\"},
        {U"\x9fGi=31;OK\x9c", U"\x1b_Gi=31;OK\x1b\\"},
        // Mixed: a 7-bit string ended by the 8-bit terminator, and the other way round.
        {U"\x1bP>|XTerm(379)\x9c", U"\x1bP>|XTerm(379)\x1b\\"},
        {U"\x90>|XTerm(379)\x1b\\", U"\x1bP>|XTerm(379)\x1b\\"},
        // Keys around them stay keys; a terminator with nothing to end is dropped.
        {U"1\x9b?62;c2\x9c"
         U"3",
         U"1\x1b[?62;c23"},
        // An introducer cuts what was under way short, as a pause would.
        {U"\x1b]10;rgb\x9b?62;c", U"\x1b]10;rgb\x1b[?62;c"},
    };
    for (const Case& c : cases) {
        const std::u32string eightBit(c.eightBit);
        SCOPED_TRACE(std::string(eightBit.begin(), eightBit.end()));
        EXPECT_EQ(describeReplies(c.eightBit, true), describeReplies(c.sevenBit, true));
        EXPECT_NE(describeReplies(c.eightBit, true), describeReplies(U"", true));
    }
    // Not expected, they are typed: no answer comes of them.
    EXPECT_EQ(describeReplies(U"\x9b?63;4c", false).find("?63;4"), std::string::npos);
    EXPECT_EQ(describeReplies(U"\x90>|XTerm\x9c", false).find("XTerm"), std::string::npos);
}

TEST(TerminalKeyDecoder, ABegunAnswerWaitsLongerThanALoneEscOnlyWhileAnswersAreExpected) {
    struct Case {
        std::u32string_view begun;
        bool expected;
        bool restAwaited;
    };
    const Case cases[] = {
        {U"\x1b", true, false},  // a lone Esc may be the Esc key: the short wait
        {U"\x1b[", true, true},
        {U"\x1b[?2;0;6", true, true},
        {U"\x1b]10;rgb:00", true, true},
        {U"\x1b]10;rgb:00\x1b", true, true},
        {U"\x1bP>|XTe", true, true},
        {U"\x9b?6", true, true},
        {U"\x1bO", true, false},  // a key of the keypad
        {U"\x1b[", false, false},
        {U"\x1b]10;rgb:00", false, false},
        {U"", true, false},
    };
    for (const Case& c : cases) {
        const std::u32string begun(c.begun);
        SCOPED_TRACE(std::string(begun.begin(), begun.end()) + (c.expected ? " expected" : ""));
        KeyDecoder decoder;
        decoder.expectReplies(c.expected);
        for (const char32_t character : c.begun) {
            decoder.character(character);
        }
        EXPECT_EQ(decoder.awaitingReplyRest(), c.restAwaited);
        decoder.inputPaused();
        EXPECT_FALSE(decoder.awaitingReplyRest());
    }
    // Cut inside a colour answer, the rest still makes one answer and no key.
    KeyDecoder decoder;
    decoder.expectReplies(true);
    for (const char32_t c : std::u32string_view(U"\x1b]10;rgb:00")) {
        decoder.character(c);
    }
    for (const char32_t c : std::u32string_view(U"00/0000/0000\x1b\\")) {
        decoder.character(c);
    }
    EXPECT_FALSE(decoder.hasKey());
    const auto reply = decoder.takeReply();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->text, "10;rgb:0000/0000/0000");
}

}  // namespace
}  // namespace monozero
