#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/backends/terminal/keys/TerminalReply.h"
#include "console/keys/Key.h"

namespace monozero {

// Turns what the terminal sends into the keys of the line editor, with no terminal of its own so
// that it can be tested and fuzzed on plain data.
//
// Input comes in two forms: a character (a control code or a Unicode character, decoded from
// the terminal's bytes), and the news that no more input came within the short Esc delay. An
// Esc followed at once by more input is a prefix: Alt with a character, or the start of an
// escape sequence, decoded here in the common xterm, VT220 and Linux console forms. A lone Esc
// becomes the Esc key once the delay has passed.
//
// Every input is consumed; nothing can make it fail. Sequences that mean nothing to the editor
// come out as KeyName::Other, and sequences of pure bookkeeping (focus and paste brackets,
// mouse reports in any encoding, their coordinates included) produce no key at all. The
// terminal's answers to queries (device attributes, XTSMGRAPHICS and window reports, and the
// strings of device control, operating system and application commands) produce no key
// either: they are kept, bounded in length, for takeReply(). A string that is cut short (a
// pause, or a control character that no answer holds) counts as keys typed: Alt with its
// introducer when nothing followed, KeyName::Other otherwise.
//
// While answers are expected (expectReplies), the 8-bit forms of the introducers (0x90 DCS,
// 0x9B CSI, 0x9D OSC, 0x9F APC) and of the string terminator (0x9C ST) stand for their 7-bit
// twins; a terminator with nothing to end is dropped. Otherwise those characters are typed.
class KeyDecoder {
  public:
    // The range of the controls in 8-bit form (C1).
    static constexpr bool isEightBitControl(char32_t character) {
        return character >= 0x80 && character <= 0x9F;
    }

    void character(char32_t character);
    void inputPaused();

    // Whether the terminal's answers to questions asked may be on their way.
    void expectReplies(bool expected) { repliesExpected_ = expected; }

    // True while an Esc prefix or an unfinished sequence waits: the caller should wait at most
    // the Esc delay for more input (see awaitingReplyRest), then call inputPaused().
    bool awaitingMore() const { return state_ != State::Ground; }
    // True while what waits is a begun answer (more than a lone Esc) and answers are expected:
    // its rest may come after a longer gap than a key's.
    bool awaitingReplyRest() const {
        return repliesExpected_ && state_ != State::Ground && state_ != State::Escape &&
               state_ != State::SingleShift && state_ != State::MouseReport;
    }

    // The decoded keys, oldest first.
    std::optional<Key> takeKey();
    bool hasKey() const { return !keys_.empty(); }

    // The terminal's answers, oldest first.
    std::optional<TerminalReply> takeReply();

    // Forgets the keys decoded and whatever sequence is under way.
    void reset();

  private:
    enum class State : std::uint8_t {
        Ground,
        Escape,
        ControlSequence,
        SingleShift,
        MouseReport,
        String,
        StringEscape,  // an Esc inside a string: the terminator's first half
    };

    void plainCharacter(char32_t character, std::uint8_t modifiers);
    // The 8-bit form of a control: true when `character` was taken as one.
    bool c1Control(char32_t character);
    void sequenceByte(char32_t character);
    void finishSequence(char final);
    // The parts of finishSequence: an answer, a mouse report, the Linux console's function
    // keys, the single-shift keys (ESC O) and the keys of ESC [.
    bool tookReply(const std::string& parameters, char final);
    bool tookMouseReport(const std::string& parameters, char final);
    void singleShiftKey(const std::vector<int>& numbers, char final);
    void controlSequenceKey(const std::vector<int>& numbers, char final);
    // A character with modifiers, as the extended keyboard protocols report it.
    void reportedKey(int code, std::uint8_t modifiers);
    void abandonSequence();
    void startString(char introducer);
    void stringCharacter(char32_t character);
    void abandonString();
    void emit(Key key) { keys_.push_back(key); }

    // Long enough for the longest answer expected (xterm's device attributes take 33).
    static constexpr std::size_t MAX_PARAMETERS = 64;
    static constexpr std::size_t MAX_STRING = 256;

    State state_ = State::Ground;
    bool repliesExpected_ = false;
    std::string parameters_;
    bool parametersOverflowed_ = false;
    int mouseBytesLeft_ = 0;
    char stringIntroducer_ = '\0';
    std::string string_;
    bool stringOverflowed_ = false;
    std::deque<Key> keys_;
    std::deque<TerminalReply> replies_;
};

}  // namespace monozero
