#include "console/backends/terminal/keys/KeyDecoder.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "console/platform/TypedCharacter.h"

namespace monozero {

namespace {

constexpr char32_t ESC = 27;
constexpr char32_t DEL = 127;
constexpr char32_t BEL = 7;
// The 8-bit controls that answers may use in place of Esc and a character.
constexpr char32_t C1_DCS = 0x90;
constexpr char32_t C1_CSI = 0x9B;
constexpr char32_t C1_ST = 0x9C;
constexpr char32_t C1_OSC = 0x9D;
constexpr char32_t C1_APC = 0x9F;

// Answers kept beyond this many, unread, are dropped: a terminal cannot fill the memory.
constexpr std::size_t MAX_REPLIES = 32;

// The control sequences that only a terminal sends, as answers: Device Attributes (c),
// XTSMGRAPHICS (? ... S, where a plain S is a function key) and window reports (t).
bool isReplySequence(std::string_view parameters, char final) {
    return final == 'c' || final == 't' || (final == 'S' && parameters.starts_with('?'));
}

// The modifier parameter of xterm's sequences is 1 plus a bit set: Shift 1, Alt 2, Ctrl 4 and
// Meta 8, which a PC keyboard does not have and is taken as Alt.
std::uint8_t modifiersOfParameter(int parameter) {
    if (parameter < 2) {
        return NO_MODIFIER;
    }
    const unsigned bits = static_cast<unsigned>(parameter - 1) & 0xFU;
    std::uint8_t modifiers = NO_MODIFIER;
    if ((bits & 1U) != 0) {
        modifiers |= SHIFT;
    }
    if ((bits & 0xAU) != 0) {
        modifiers |= ALT;
    }
    if ((bits & 4U) != 0) {
        modifiers |= CTRL;
    }
    return modifiers;
}

// Numbers too large to mean anything are capped, so that no input can overflow them.
constexpr int PARAMETER_CAP = 1'000'000;

// The numeric parameters of a sequence, empty ones as 0; nullopt when any character is not
// a digit or a separator (private sequences, intermediates), which no key uses.
std::optional<std::vector<int>> numbersOf(std::string_view text) {
    std::vector<int> numbers{0};
    for (const char c : text) {
        if (c == ';' || c == ':') {
            numbers.push_back(0);
        } else if (c >= '0' && c <= '9') {
            int& number = numbers.back();
            number = number >= PARAMETER_CAP ? PARAMETER_CAP : number * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    return numbers;
}

int parameterAt(const std::vector<int>& numbers, std::size_t index) {
    return index < numbers.size() ? numbers[index] : 0;
}

std::optional<KeyName> cursorKeyOfFinal(char final) {
    switch (final) {
        case 'A':
            return KeyName::Up;
        case 'B':
            return KeyName::Down;
        case 'C':
            return KeyName::Right;
        case 'D':
            return KeyName::Left;
        case 'H':
            return KeyName::Home;
        case 'F':
            return KeyName::End;
        default:
            return std::nullopt;
    }
}

// "ESC [ n ~" keys of the VT220 keypad and the function keys.
std::optional<Key> tildeKey(int number, std::uint8_t modifiers) {
    switch (number) {
        case 1:
        case 7:
            return Key::named(KeyName::Home, modifiers);
        case 2:
            return Key::named(KeyName::Insert, modifiers);
        case 3:
            return Key::named(KeyName::Delete, modifiers);
        case 4:
        case 8:
            return Key::named(KeyName::End, modifiers);
        case 5:
            return Key::named(KeyName::PageUp, modifiers);
        case 6:
            return Key::named(KeyName::PageDown, modifiers);
        default:
            break;
    }
    // F1 to F12 skip the numbers 16 and 22.
    static constexpr std::array<int, 12> FUNCTION_NUMBERS{11, 12, 13, 14, 15, 17,
                                                          18, 19, 20, 21, 23, 24};
    for (std::size_t i = 0; i < FUNCTION_NUMBERS.size(); ++i) {
        if (FUNCTION_NUMBERS[i] == number) {
            return Key::function(static_cast<std::uint8_t>(i + 1), modifiers);
        }
    }
    return std::nullopt;
}

// A character reported with Ctrl by the extended keyboard protocols becomes the control code a
// plain keyboard sends for it, and Ctrl+Enter becomes Ctrl+J, so that each key reaches the
// editor the one way the editor knows it. nullopt: not such a key.
std::optional<Key> controlKeyOf(int code, std::uint8_t modifiers) {
    const auto alt = static_cast<std::uint8_t>(modifiers & ALT);
    if ((modifiers & CTRL) != 0) {
        if (code == ENTER) {
            return Key::character(CTRL_ENTER, alt);
        }
        if ((code >= 'a' && code <= 'z') || (code >= '@' && code <= '_')) {
            return Key::character(static_cast<std::uint8_t>(code & 0x1F), alt);
        }
        if (code == ' ' || code == '2') {
            return Key::character(0, alt);
        }
        if (code == '6') {
            return Key::character(30, alt);
        }
        if (code == '-') {
            return Key::character(31, alt);
        }
    }
    return std::nullopt;  // the caller treats it as typed
}

}  // namespace

bool KeyDecoder::c1Control(char32_t character) {
    const bool inString = state_ == State::String || state_ == State::StringEscape;
    if (character == C1_ST) {
        if (inString) {
            state_ = State::StringEscape;  // ends the string as ESC \ does
            stringCharacter('\\');
        }
        return true;  // with nothing to end, dropped
    }
    char introducer = '\0';
    if (character == C1_CSI) {
        introducer = '[';
    } else if (character == C1_DCS) {
        introducer = 'P';
    } else if (character == C1_OSC) {
        introducer = ']';
    } else if (character == C1_APC) {
        introducer = '_';
    } else {
        return false;
    }
    // What was under way is cut short by it, as by a pause.
    inputPaused();
    state_ = State::Escape;
    this->character(static_cast<char32_t>(introducer));
    return true;
}

void KeyDecoder::character(char32_t character) {
    // The characters of a mouse report in the first encodings may be any byte.
    if (repliesExpected_ && isEightBitControl(character) && state_ != State::MouseReport &&
        c1Control(character)) {
        return;
    }
    switch (state_) {
        case State::Ground:
            if (character == ESC) {
                state_ = State::Escape;
            } else {
                plainCharacter(character, NO_MODIFIER);
            }
            return;
        case State::Escape:
            if (character == ESC) {
                emit(Key::character(ESCAPE));  // the first Esc stood alone; the second waits
            } else if (character == '[') {
                state_ = State::ControlSequence;
                parameters_.clear();
                parametersOverflowed_ = false;
            } else if (character == 'O') {
                state_ = State::SingleShift;
                parameters_.clear();
                parametersOverflowed_ = false;
            } else if (character == 'P' || character == ']' || character == '_') {
                startString(static_cast<char>(character));
            } else {
                state_ = State::Ground;
                plainCharacter(character, ALT);
            }
            return;
        case State::ControlSequence:
        case State::SingleShift:
            sequenceByte(character);
            return;
        case State::String:
        case State::StringEscape:
            stringCharacter(character);
            return;
        case State::MouseReport:
            if (character < 0x20) {
                // No part of a report: what came of it is dropped, the character read afresh.
                state_ = State::Ground;
                this->character(character);
            } else if (--mouseBytesLeft_ == 0) {
                state_ = State::Ground;
            }
            return;
    }
}

void KeyDecoder::plainCharacter(char32_t character, std::uint8_t modifiers) {
    if (character == DEL) {
        // What the Backspace key sends on most terminals.
        emit(Key::character(BACKSPACE, modifiers));
    } else if (character < DEL) {
        emit(Key::character(static_cast<std::uint8_t>(character), modifiers));
    } else if (const auto code = typedCode(character)) {
        emit(Key::character(*code, modifiers));
    } else {
        emit(Key::named(KeyName::Other, modifiers));
    }
}

void KeyDecoder::sequenceByte(char32_t character) {
    // The Linux console's function keys, ESC [ [ A to ESC [ [ E, take a second bracket.
    const bool linuxFunctionPrefix =
        character == '[' && state_ == State::ControlSequence && parameters_.empty();
    if ((character >= 0x20 && character <= 0x3F) || linuxFunctionPrefix) {
        if (parameters_.size() < MAX_PARAMETERS) {
            parameters_.push_back(static_cast<char>(character));
        } else {
            parametersOverflowed_ = true;
        }
        return;
    }
    if (character >= 0x40 && character <= 0x7E) {
        finishSequence(static_cast<char>(character));
        return;
    }
    // Anything else cannot continue a sequence: what came so far stands on its own, and the
    // character starts afresh.
    abandonSequence();
    this->character(character);
}

void KeyDecoder::reportedKey(int code, std::uint8_t modifiers) {
    if (code < 0 || code > 0x10FFFF) {
        emit(Key::named(KeyName::Other));
    } else if (const auto key = controlKeyOf(code, modifiers)) {
        emit(*key);
    } else {
        // Shift is already in the character, except for Shift+Tab, which the editor knows.
        const auto kept = code == TAB ? modifiers : static_cast<std::uint8_t>(modifiers & ~SHIFT);
        plainCharacter(static_cast<char32_t>(code), kept);
    }
}

void KeyDecoder::abandonSequence() {
    const bool nothingFollowed = parameters_.empty();
    const char introducer = state_ == State::ControlSequence ? '[' : 'O';
    state_ = State::Ground;
    parameters_.clear();
    if (nothingFollowed) {
        emit(Key::character(static_cast<std::uint8_t>(introducer), ALT));
    } else {
        emit(Key::named(KeyName::Other));
    }
}

void KeyDecoder::startString(char introducer) {
    state_ = State::String;
    stringIntroducer_ = introducer;
    string_.clear();
    stringOverflowed_ = false;
}

void KeyDecoder::stringCharacter(char32_t character) {
    const bool terminated =
        (state_ == State::StringEscape && character == '\\') ||
        (state_ == State::String && character == BEL && stringIntroducer_ == ']');
    if (terminated) {
        state_ = State::Ground;
        if (!stringOverflowed_ && replies_.size() < MAX_REPLIES) {
            const auto kind = stringIntroducer_ == 'P'   ? TerminalReply::Kind::DeviceControl
                              : stringIntroducer_ == ']' ? TerminalReply::Kind::OperatingSystem
                                                         : TerminalReply::Kind::Application;
            replies_.push_back(TerminalReply{kind, std::move(string_), '\0'});
        }
        string_.clear();
        return;
    }
    if (state_ == State::StringEscape || character == ESC) {
        if (state_ == State::String) {
            state_ = State::StringEscape;
            return;
        }
        // An Esc that does not end the string begins something new.
        abandonString();
        state_ = State::Escape;
        this->character(character);
        return;
    }
    if (character < 0x20 || character == DEL) {
        // No answer holds such a character: this was typed.
        abandonString();
        this->character(character);
        return;
    }
    if (string_.size() < MAX_STRING && character < 0x80) {
        string_.push_back(static_cast<char>(character));
    } else {
        stringOverflowed_ = true;
    }
}

void KeyDecoder::abandonString() {
    state_ = State::Ground;
    if (string_.empty() && !stringOverflowed_) {
        emit(Key::character(static_cast<std::uint8_t>(stringIntroducer_), ALT));
    } else {
        emit(Key::named(KeyName::Other));
    }
    string_.clear();
    stringOverflowed_ = false;
}

void KeyDecoder::finishSequence(char final) {
    const State introducer = state_;
    const bool overflowed = parametersOverflowed_;
    const std::string parameters = std::move(parameters_);
    state_ = State::Ground;
    parameters_.clear();
    parametersOverflowed_ = false;

    if (overflowed) {
        emit(Key::named(KeyName::Other));
        return;
    }
    if (introducer == State::ControlSequence) {
        if (tookReply(parameters, final) || tookMouseReport(parameters, final)) {
            return;
        }
        if (parameters == "[") {
            // The Linux console's F1 to F5.
            const bool function = final >= 'A' && final <= 'E';
            emit(function ? Key::function(static_cast<std::uint8_t>(final - 'A' + 1))
                          : Key::named(KeyName::Other));
            return;
        }
    }
    const auto numbers = numbersOf(parameters);
    if (!numbers) {
        emit(Key::named(KeyName::Other));
    } else if (introducer == State::SingleShift) {
        singleShiftKey(*numbers, final);
    } else {
        controlSequenceKey(*numbers, final);
    }
}

bool KeyDecoder::tookReply(const std::string& parameters, char final) {
    if (!isReplySequence(parameters, final)) {
        return false;
    }
    if (replies_.size() < MAX_REPLIES) {
        replies_.push_back(TerminalReply{TerminalReply::Kind::ControlSequence, parameters, final});
    }
    return true;
}

bool KeyDecoder::tookMouseReport(const std::string& parameters, char final) {
    if (final != 'M' && final != 'm') {
        return false;
    }
    if (final == 'M' && parameters.empty()) {
        // A mouse report in the first encodings: button, column and row follow as three
        // characters, which are not typed.
        state_ = State::MouseReport;
        mouseBytesLeft_ = 3;
        return true;
    }
    // The SGR or the urxvt encoding.
    return parameters.starts_with('<') ||
           (final == 'M' && std::count(parameters.begin(), parameters.end(), ';') == 2);
}

void KeyDecoder::singleShiftKey(const std::vector<int>& numbers, char final) {
    // Older forms put the modifier first: ESC O 5 P.
    const int modifierParameter = numbers.size() > 1 ? numbers[1] : numbers[0];
    const std::uint8_t modifiers = modifiersOfParameter(modifierParameter);
    if (const auto name = cursorKeyOfFinal(final)) {
        emit(Key::named(*name, modifiers));
    } else if (final >= 'P' && final <= 'S') {
        emit(Key::function(static_cast<std::uint8_t>(final - 'P' + 1), modifiers));
    } else if (final == 'M') {
        emit(Key::character(ENTER, modifiers));
    } else {
        emit(Key::named(KeyName::Other));
    }
}

void KeyDecoder::controlSequenceKey(const std::vector<int>& numbers, char final) {
    const std::uint8_t modifiers = modifiersOfParameter(parameterAt(numbers, 1));
    if (const auto name = cursorKeyOfFinal(final)) {
        emit(Key::named(*name, modifiers));
        return;
    }
    switch (final) {
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            emit(Key::function(static_cast<std::uint8_t>(final - 'P' + 1), modifiers));
            return;
        case 'Z':
            emit(Key::character(TAB, SHIFT));
            return;
        case 'I':
        case 'O':
            return;  // focus reports: no key
        case 'u':
            // code ; modifiers u
            reportedKey(parameterAt(numbers, 0), modifiers);
            return;
        case '~':
            break;
        default:
            emit(Key::named(KeyName::Other));
            return;
    }
    const int number = parameterAt(numbers, 0);
    if (number == 200 || number == 201) {
        return;  // the brackets of pasted text: no key
    }
    if (number == 27) {
        // modifyOtherKeys: 27 ; modifiers ; code ~
        reportedKey(parameterAt(numbers, 2), modifiers);
        return;
    }
    emit(tildeKey(number, modifiers).value_or(Key::named(KeyName::Other)));
}

void KeyDecoder::inputPaused() {
    switch (state_) {
        case State::Ground:
            return;
        case State::Escape:
            state_ = State::Ground;
            emit(Key::character(ESCAPE));
            return;
        case State::ControlSequence:
        case State::SingleShift:
            abandonSequence();
            return;
        case State::MouseReport:
            state_ = State::Ground;  // a report cut short
            return;
        case State::String:
        case State::StringEscape:
            abandonString();
            return;
    }
}

std::optional<Key> KeyDecoder::takeKey() {
    if (keys_.empty()) {
        return std::nullopt;
    }
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

std::optional<TerminalReply> KeyDecoder::takeReply() {
    if (replies_.empty()) {
        return std::nullopt;
    }
    TerminalReply reply = std::move(replies_.front());
    replies_.pop_front();
    return reply;
}

void KeyDecoder::reset() {
    state_ = State::Ground;
    string_.clear();
    stringOverflowed_ = false;
    mouseBytesLeft_ = 0;
    parameters_.clear();
    parametersOverflowed_ = false;
    keys_.clear();
}

}  // namespace monozero
