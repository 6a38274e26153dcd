/*
 * Turns screen output into an account of lines, prompts, answers and messages, passed on through
 * Platform::narrate. Neighbouring glyphs extend one open run that stores positions alone; its text
 * is read back from the screen cells when the run closes. Events must therefore arrive while those
 * cells still hold what was written. A prompt sets quiet_ until its answer, and a message until
 * its text is given.
 */
#include "console/private/Account.h"

#include "console/platform/CellCharacter.h"
#include "console/platform/Utf8.h"

namespace monozero {

namespace {

// Text of blanks alone becomes empty, which lets giveOpenRun drop such a run.
void dropTrailingBlanks(std::string& text) {
    const auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
}

}  // namespace

std::string shownText(std::string_view codes) {
    std::string text;
    text.reserve(codes.size());
    for (const char code : codes) {
        appendUtf8(text, unicodeOfCode(static_cast<std::uint8_t>(code)));
    }
    dropTrailingBlanks(text);
    return text;
}

Account::Account(const Screen& screen, Platform& platform) : screen_(screen), platform_(platform) {}

void Account::glyphWriting(int row, int column) {
    if (silent()) {
        return;
    }
    // After glyphs in columns 5 and 6 nextColumn is 7, so a glyph in column 9 or on another row
    // closes the run first.
    if (run_ && (run_->row != row || run_->nextColumn != column)) {
        giveOpenRun();
    }
    if (!run_) {
        run_ = Run{row, column, column};
    }
    run_->nextColumn = column + 1;
}

void Account::lineEnding(int row, int column) {
    if (silent()) {
        return;
    }
    // A run elsewhere was left behind; the line ended here is the cursor's own.
    if (run_ && (run_->row != row || run_->nextColumn != column)) {
        giveOpenRun();
    }
    // With no run ending here the line is still given, as empty text.
    const std::string text = run_ ? textOf(*run_) : std::string();
    run_.reset();
    give(AccountEntry::Kind::Line, text);
}

void Account::screenClearing() {
    if (!silent()) {
        giveOpenRun();
    }
    give(AccountEntry::Kind::NewScreen, {});
}

void Account::promptWaiting() {
    std::string text;
    // Only a run that ends at the cursor is the prompt's text; one elsewhere is given as a line
    // and the prompt is empty.
    if (run_ && run_->row == screen_.cursorRow() && run_->nextColumn == screen_.cursorColumn()) {
        text = textOf(*run_);
    } else {
        giveOpenRun();
    }
    run_.reset();
    give(AccountEntry::Kind::Prompt, text);
    quiet_ = true;
}

void Account::answerEntered(std::string_view typed) {
    give(AccountEntry::Kind::Answer, shownText(typed));
    quiet_ = false;
}

void Account::messageBegins() {
    if (!silent()) {
        giveOpenRun();
    }
    quiet_ = true;
}

void Account::messageWritten(AccountEntry::Kind kind, std::string_view text) {
    give(kind, text);
    run_.reset();
    quiet_ = false;
}

void Account::descriptionBegins(std::string_view description) {
    if (!silent()) {
        giveOpenRun();
    }
    give(AccountEntry::Kind::Description, description);
    ++descriptionDepth_;
}

void Account::descriptionEnds() {
    // Descriptions can nest: only the outermost end drops the run, and an end without a beginning
    // does nothing.
    if (descriptionDepth_ > 0 && --descriptionDepth_ == 0) {
        run_.reset();
    }
}

void Account::programEnding() {
    if (!silent()) {
        giveOpenRun();
    }
    quiet_ = true;
}

void Account::giveOpenRun() {
    if (!run_) {
        return;
    }
    const std::string text = textOf(*run_);
    run_.reset();
    if (!text.empty()) {
        give(AccountEntry::Kind::Line, text);
    }
}

void Account::give(AccountEntry::Kind kind, std::string_view text) {
    platform_.narrate(AccountEntry{kind, text});
}

std::string Account::textOf(const Run& run) const {
    std::string codes;
    for (int column = run.firstColumn; column < run.nextColumn && column <= Screen::COLUMNS;
         ++column) {
        codes.push_back(static_cast<char>(screen_.cell(run.row, column).code));
    }
    return shownText(codes);
}

}  // namespace monozero
