#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "console/keys/Key.h"

namespace monozero {

// A browser's `keydown` event, reduced to what decides its meaning: `key` (the character the
// press types in the user's layout, or a name such as "ArrowLeft"), `code` (the physical key,
// such as "KeyA" or "Digit2"), both in UTF-8, and the modifiers held.
struct BrowserKey {
    std::string_view key;
    std::string_view code;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool altGraph = false;  // AltGr, which types characters; some systems also report Ctrl+Alt
};

// The one table of modifier bits. The page names the modifiers of a key event (shift, ctrl, alt,
// altGraph in page.js and web_glue.js), and the platform has them packed with these bits as it
// takes the event, so no other file defines a bit.
enum BrowserModifier : std::uint8_t {
    BROWSER_SHIFT = 1,
    BROWSER_CTRL = 2,
    BROWSER_ALT = 4,
    BROWSER_ALT_GRAPH = 8,
};

// The keys the line editor gets from one key event: the key the press names (Enter, an arrow,
// Ctrl+C, Ctrl+Break, a function key, Alt with a letter), or the code-page-437 character it
// types, or nothing at all (a modifier alone, a dead key, a character the code page lacks, the
// symbol of a control code that the editor does not type). Alt+Enter is the page's own key
// (full screen) and gives nothing here.
std::vector<Key> keysOfBrowserKey(const BrowserKey& event);

}  // namespace monozero
