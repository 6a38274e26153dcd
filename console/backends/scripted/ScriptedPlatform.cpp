/*
 * Plays back queued keys and keeps copies of the screens it is handed, so later changes to the
 * live screen do not alter what a test inspects.
 */
#include "console/backends/scripted/ScriptedPlatform.h"

namespace monozero {

void ScriptedPlatform::queueText(std::string_view text) {
    for (char c : text) {
        const auto code = static_cast<std::uint8_t>(c);
        // Only '\n' is translated, so "\r\n" queues two keys.
        queueKey(Key::character(code == '\n' ? ENTER : code));
    }
}

void ScriptedPlatform::queueLine(std::string_view text) {
    queueText(text);
    queueKey(Key::character(ENTER));
}

void ScriptedPlatform::present(const Screen& screen, const CursorView& cursor) {
    ++presentations_;
    lastPresented_ = screen;
    lastCursor_ = cursor;
}

// Refreshes the kept screen without counting as a presentation or changing the kept cursor.
void ScriptedPlatform::answerAwaited(const Screen& screen) {
    ++answersAwaited_;
    lastPresented_ = screen;
}

KeyEvent ScriptedPlatform::readKey() {
    if (keys_.empty()) {
        // Keys still queued are delivered first, even after queueClose.
        return KeyEvent{closeWhenEmpty_ ? KeyEvent::Kind::Closed : KeyEvent::Kind::InputEnded, {}};
    }
    const Key key = keys_.front();
    keys_.pop_front();
    return KeyEvent::pressed(key);
}

void ScriptedPlatform::programEnding(const Screen& screen, StopKind) {
    endingScreen_ = screen;
}

void ScriptedPlatform::programEnded(const Screen& screen, StopKind) {
    endedScreen_ = screen;
}

}  // namespace monozero
