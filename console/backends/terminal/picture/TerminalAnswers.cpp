/*
 * Builds the string of queries that ask a terminal about itself and folds the replies, one at a
 * time, into a TerminalAnswers. takeAnswer sorts a reply by its kind and passes control sequences
 * on to takeControlSequence, which tells them apart by their final character. The small parsers
 * return nullopt for malformed text, so the field concerned keeps its value. All state lives in
 * the caller's struct, and a question without a reply leaves its default there. Only a well-formed
 * attributes reply yields true, which is why pictureQueries asks for it last.
 */
#include "console/backends/terminal/picture/TerminalAnswers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <vector>

namespace monozero {

namespace {

// Numbers beyond this are no answer a terminal gives about itself.
constexpr int NUMBER_CAP = 100'000;

// The numbers of "1;22;333", empty ones as 0; nullopt for anything else.
std::optional<std::vector<int>> numbersOf(std::string_view text) {
    // Starts with one 0, so the result is never empty: "" gives {0} and "1;;3" gives {1, 0, 3}.
    std::vector<int> numbers{0};
    for (const char c : text) {
        if (c == ';') {
            numbers.push_back(0);
        } else if (c >= '0' && c <= '9') {
            // Capping at every digit keeps the next multiplication far inside int, however long
            // the run of digits is.
            numbers.back() = std::min(numbers.back() * 10 + (c - '0'), NUMBER_CAP);
        } else {
            return std::nullopt;
        }
    }
    return numbers;
}

// One colour component of X11's rgb:R/G/B form, one to four hex digits, scaled to eight bits.
std::optional<std::uint8_t> componentOf(std::string_view hex) {
    if (hex.empty() || hex.size() > 4) {
        return std::nullopt;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // from_chars stops quietly at the first character that is no hex digit, so the end is checked
    // too: "f/" fails here.
    if (error != std::errc{} || end != hex.data() + hex.size()) {
        return std::nullopt;
    }
    // The largest value for this many digits, so that full intensity is 255 at any length: "f"
    // gives (15 * 255 + 7) / 15 = 255, and "8000" gives 128. Adding half the divisor rounds to
    // nearest.
    const unsigned largest = (1U << (4 * hex.size())) - 1;
    return static_cast<std::uint8_t>((value * 255 + largest / 2) / largest);
}

std::optional<Rgb> colourOf(std::string_view text) {
    if (!text.starts_with("rgb:")) {
        return std::nullopt;
    }
    text.remove_prefix(4);
    std::array<std::uint8_t, 3> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The last component takes all that is left, so a fourth one leaves a slash in it and
        // componentOf refuses it.
        const std::size_t slash = i + 1 < parts.size() ? text.find('/') : text.size();
        if (slash == std::string_view::npos) {
            return std::nullopt;
        }
        const auto part = componentOf(text.substr(0, slash));
        if (!part) {
            return std::nullopt;
        }
        parts[i] = *part;
        // After the last component there is no slash to skip; the minimum keeps the prefix within
        // the text.
        text.remove_prefix(std::min(slash + 1, text.size()));
    }
    return Rgb{parts[0], parts[1], parts[2]};
}

bool takeControlSequence(TerminalAnswers& answers, const TerminalReply& reply) {
    std::string_view text = reply.text;
    if (isAttributesAnswer(reply)) {
        const auto numbers = numbersOf(text.substr(1));
        if (!numbers) {
            return false;
        }
        answers.attributesSeen = true;
        // Once set, sixel stays set: a later attributes reply without a 4 does not clear it.
        answers.sixel = answers.sixel || std::ranges::find(*numbers, 4) != numbers->end();
        return true;
    }
    if (reply.final == 'S' && text.starts_with('?')) {
        // ? 2 ; 0 ; width ; height: the graphics geometry, read with success.
        const auto numbers = numbersOf(text.substr(1));
        if (numbers && numbers->size() == 4 && (*numbers)[0] == 2 && (*numbers)[1] == 0 &&
            (*numbers)[2] > 0 && (*numbers)[3] > 0) {
            answers.textArea = CellSize{(*numbers)[2], (*numbers)[3]};
        }
        return false;
    }
    if (reply.final == 't') {
        // 6 ; height ; width: the cell size.
        const auto numbers = numbersOf(text);
        if (numbers && numbers->size() == 3 && (*numbers)[0] == 6 && (*numbers)[1] > 0 &&
            (*numbers)[2] > 0) {
            // The reply gives height before width, so they are swapped here: "6;20;10" becomes
            // CellSize{10, 20}.
            answers.cell = CellSize{(*numbers)[2], (*numbers)[1]};
        }
    }
    return false;
}

// Printable ASCII only: the name is compared and may be shown, never sent back.
std::string printablePart(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        // Bytes from 0x80 up fail whether char is signed (they are negative) or unsigned (they are
        // above 0x7F).
        if (c >= 0x20 && c < 0x7F) {
            kept.push_back(c);
        }
    }
    return kept;
}

}  // namespace

std::string pictureQueries(bool askKitty) {
    std::string queries =
        "\x1b[>q"           // XTVERSION
        "\x1b[?2;1;0S"      // XTSMGRAPHICS: the graphics geometry
        "\x1b[16t"          // the cell size
        "\x1b]10;?\x1b\\"   // the foreground colour
        "\x1b]11;?\x1b\\";  // the background colour
    if (askKitty) {
        // The id 31 must match the "Gi=31;" that takeAnswer looks for.
        queries += "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
    }
    queries += ATTRIBUTES_QUESTION;
    return queries;
}

bool isAttributesAnswer(const TerminalReply& reply) {
    return reply.kind == TerminalReply::Kind::ControlSequence && reply.final == 'c' &&
           reply.text.starts_with('?');
}

bool takeAnswer(TerminalAnswers& answers, const TerminalReply& reply) {
    const std::string_view text = reply.text;
    switch (reply.kind) {
        case TerminalReply::Kind::ControlSequence:
            return takeControlSequence(answers, reply);
        case TerminalReply::Kind::DeviceControl:
            if (text.starts_with(">|")) {
                answers.version = printablePart(text.substr(2));
            }
            return false;
        case TerminalReply::Kind::OperatingSystem:
            // substr throws when its start lies past the end, hence the minimum for replies
            // shorter than the three characters of "10;".
            if (const auto colour = colourOf(text.substr(std::min<std::size_t>(3, text.size())))) {
                if (text.starts_with("10;")) {
                    answers.foreground = colour;
                } else if (text.starts_with("11;")) {
                    answers.background = colour;
                }
            }
            return false;
        case TerminalReply::Kind::Application:
            if (text.starts_with("Gi=31;")) {
                // Any reply other than exactly "OK", such as an error message, sets this to false.
                answers.kittyGraphics = text.substr(6) == "OK";
            }
            return false;
    }
    return false;
}

bool mayHaveKittyGraphics(std::string_view name) {
    std::string lower;
    for (const char c : name) {
        // tolower is undefined for negative values other than EOF, so the char goes through
        // unsigned char first.
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    constexpr std::array<std::string_view, 4> NAMES = {"kitty", "ghostty", "wezterm", "konsole"};
    // A match anywhere in the name counts, so "xterm-kitty" is found as well as a name followed by
    // its version.
    return std::ranges::any_of(
        NAMES, [&](std::string_view known) { return lower.find(known) != std::string::npos; });
}

}  // namespace monozero
