#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/backends/terminal/keys/TerminalReply.h"
#include "console/backends/terminal/picture/PictureTypes.h"

namespace monozero {

// What a terminal said about itself in answer to the queries of pictureQueries().
struct TerminalAnswers {
    bool attributesSeen = false;       // Primary Device Attributes, the last answer of a round
    bool sixel = false;                // a 4 among the attributes
    bool kittyGraphics = false;        // the kitty graphics query was answered OK
    std::string version;               // XTVERSION's name and version, as sent
    std::optional<CellSize> cell;      // the window report of the cell size
    std::optional<CellSize> textArea;  // XTSMGRAPHICS: the text area in pixels
    std::optional<Rgb> foreground;     // OSC 10
    std::optional<Rgb> background;     // OSC 11
};

// Primary Device Attributes: every terminal answers it, and only once everything sent before it
// has been drawn.
inline constexpr std::string_view ATTRIBUTES_QUESTION = "\x1b[c";

// Whether `reply` answers ATTRIBUTES_QUESTION.
bool isAttributesAnswer(const TerminalReply& reply);

// The queries of one round of detection, Primary Device Attributes last: every terminal
// answers that one, and terminals answer in order, so its answer ends the round. With
// `askKitty` the kitty graphics query goes too, which some terminals would show as text.
std::string pictureQueries(bool askKitty);

// Takes one answer into `answers`; anything that is not an answer to those queries, or is
// malformed, changes nothing. Returns true for Primary Device Attributes.
bool takeAnswer(TerminalAnswers& answers, const TerminalReply& reply);

// Whether a terminal's name (TERM or XTVERSION's answer) is one that may speak the kitty
// graphics protocol: kitty, Ghostty, WezTerm or Konsole, in any case.
bool mayHaveKittyGraphics(std::string_view name);

}  // namespace monozero
