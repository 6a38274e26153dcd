/*
 * Turns account entries into running text, carrying one fact from call to call: whether the last
 * text given out was a prompt whose line is still open. Entries must therefore come in order, with
 * end() last to close such a line.
 */
#include "console/backends/stream/private/Transcript.h"

namespace monozero {

std::string Transcript::textOf(const AccountEntry& entry) {
    using Kind = AccountEntry::Kind;
    const bool promptWasOpen = promptOpen_;
    promptOpen_ = false;
    switch (entry.kind) {
        case Kind::NewScreen:
            // Adds no text, so an open prompt stays open across it.
            promptOpen_ = promptWasOpen;
            return {};
        case Kind::Prompt:
            promptOpen_ = true;
            return (promptWasOpen ? "\n" : "") + std::string(entry.text);
        case Kind::Answer:
            // The echoed Enter has already ended the prompt's line, so not even a newline is due.
            if (inputEchoed_ && promptWasOpen) {
                return {};
            }
            [[fallthrough]];
        case Kind::Break:
            // Typed after the prompt's "? ", whose blank the prompt's text has dropped.
            if (promptWasOpen) {
                return (entry.text.empty() ? "" : " ") + std::string(entry.text) + "\n";
            }
            return std::string(entry.text) + "\n";
        case Kind::Line:
        case Kind::Refusal:
        case Kind::Report:
        case Kind::Description:
            return (promptWasOpen ? "\n" : "") + std::string(entry.text) + "\n";
    }
    return {};
}

std::string Transcript::end() {
    const bool promptWasOpen = promptOpen_;
    promptOpen_ = false;
    return promptWasOpen ? "\n" : "";
}

}  // namespace monozero
