#include <string>
#include <utility>

#include "console/Console.h"
#include "console/input/AnswerParser.h"
#include "console/input/LineEditor.h"
#include "console/private/Account.h"

namespace monozero {

float Console::inputNumber(std::string_view prompt) {
    while (true) {
        const NumberAnswer answer = parseNumberAnswer(typeAnswer(prompt));
        if (answer.status == NumberAnswer::Status::Value) {
            keysWithoutAnswer_ = 0;
            return answer.value;
        }
        redoFromStart(answer.status == NumberAnswer::Status::OutOfRange);
    }
}

std::string Console::inputText(std::string_view prompt) {
    while (true) {
        if (std::optional<std::string> text = parseTextAnswer(typeAnswer(prompt))) {
            keysWithoutAnswer_ = 0;
            return std::move(*text);
        }
        redoFromStart(false);
    }
}

std::string Console::typeAnswer(std::string_view prompt) {
    writer_.writeText(prompt);
    writer_.writeText("? ");
    // Before the editor, whose start may already end the prompt's row (a prompt that reaches
    // the last column); what it does from here on is typing.
    account_->promptWaiting();
    LineEditor editor(screen_, writer_, [this] { platform_.bell(); });
    platform_.answerAwaited(screen_);
    while (true) {
        cursorView_ = editor.cursorView();
        switch (editor.handle(awaitKey())) {
            case LineEditor::Outcome::Continue:
                break;
            case LineEditor::Outcome::Accepted:
                cursorView_.visible = false;
                // The editor keeps the screen cursor on the editing cursor, so the line end
                // starts from wherever Enter was pressed.
                writer_.lineEnd();
                account_->answerEntered(editor.line());
                return std::string(editor.line());
            case LineEditor::Outcome::Break:
                editor.moveCursorToEnd();
                cursorView_.visible = false;
                breakProgram(editor.line());
        }
    }
}

void Console::redoFromStart(bool outOfRange) {
    account_->messageBegins();
    if (outOfRange) {
        writer_.lineEnd();
    }
    writer_.lineEnd();
    constexpr std::string_view REDO = "Redo from start";
    writer_.writeText(REDO);
    writer_.lineEnd();
    account_->messageWritten(AccountEntry::Kind::Refusal, REDO);
}

}  // namespace monozero
