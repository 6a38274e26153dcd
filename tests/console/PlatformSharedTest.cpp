// What every back end shares: UTF-8 in and out, and which typed characters are keys.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/platform/PrintableText.h"
#include "console/platform/TypedCharacter.h"
#include "console/platform/Utf8.h"

namespace monozero {
namespace {

TEST(Utf8, EncodesEveryLengthAndDecodesItBack) {
    struct Case {
        char32_t character;
        std::string_view bytes;
    };
    const Case cases[] = {
        {U'A', "A"},
        {U'\u00E9', "\xC3\xA9"},
        {U'\u2591', "\xE2\x96\x91"},
        {U'\uFFFD', "\xEF\xBF\xBD"},
        {U'\U0001F600', "\xF0\x9F\x98\x80"},
        {U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& [character, bytes] : cases) {
        std::string text;
        appendUtf8(text, character);
        EXPECT_EQ(text, bytes);
        EXPECT_EQ(decodeUtf8(bytes), std::u32string(1, character));
    }
}

TEST(Utf8, MalformedPartsAreLeftOutAndWhatFollowsSurvives) {
    struct Case {
        std::string_view bytes;
        std::u32string characters;
    };
    const Case cases[] = {
        {"\x80"
         "a",
         U"a"},  // stray continuation
        {"\xC0\x8D"
         "b",
         U"b"},  // overlong carriage return
        {"\xE0\x80\x8D"
         "c",
         U"c"},  // overlong, three bytes
        {"\xED\xA0\x80"
         "d",
         U"d"},  // a surrogate
        {"\xF4\x90\x80\x80"
         "e",
         U"e"},  // beyond U+10FFFF
        {"\xE2\x96"
         "f",
         U"f"},                           // cut short by an ASCII byte
        {"\xE2\x96\xC3\xA9", U"\u00E9"},  // cut short by another character
        {"\xE2\x96", U""},                // cut short by the end
    };
    for (const auto& [bytes, characters] : cases) {
        EXPECT_EQ(decodeUtf8(bytes), characters) << testing::PrintToString(std::string(bytes));
    }
}

TEST(Utf8, ACharacterSplitBetweenFeedsIsCompletedByTheLater) {
    Utf8Decoder decoder;
    EXPECT_FALSE(decoder.feed(0xE2));
    EXPECT_FALSE(decoder.feed(0x96));
    EXPECT_EQ(decoder.feed(0x91), U'\u2591');
    EXPECT_FALSE(decoder.feed(0xE2));
    decoder.reset();
    EXPECT_EQ(decoder.feed(0x91), std::nullopt);  // a continuation with nothing to continue
}

TEST(TypedCharacter, OnlyCodesTheEditorTypesCount) {
    struct Case {
        char32_t character;
        std::optional<std::uint8_t> code;
    };
    const Case cases[] = {
        {U'7', '7'},
        {U'\u00E9', 0x82},
        {U'\u263C', 15},            // the sun, the bet marker
        {U'\u2192', 26},            // an arrow
        {U'\u2302', 127},           // the house
        {U'\u2665', std::nullopt},  // the heart would be Ctrl+C
        {U'\u266A', std::nullopt},  // the note would be Enter
        {U'\r', std::nullopt},      // a control is a key of its own, never typed text
        {U'\x7F', std::nullopt},
        {U'\u4E00', std::nullopt},  // not in the code page
    };
    for (const auto& [character, code] : cases) {
        EXPECT_EQ(typedCode(character), code) << "U+" << std::hex << unsigned{character};
    }
}

TEST(PrintableText, NoControlByteOrEscapeGetsThroughAndLongTextIsCut) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"xterm-256color", "xterm-256color"},
        {"\x1b]0;owned\x07", "?]0;owned?"},
        {"a\rb\nc\x7f", "a?b?c?"},
        {"caf\xC3\xA9", "caf??"},
        {std::string("x\0y", 3), "x?y"},
        {std::string(41, 'a'), std::string(40, 'a') + "..."},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(printableText(text), shown);
    }
}

}  // namespace
}  // namespace monozero
