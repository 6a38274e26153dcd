#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/platform/Platform.h"
#include "console/screen/Screen.h"
#include "console/text/PrintObserver.h"

namespace monozero {

// Keeps the plain-text account of what the program says (see AccountEntry) and hands each entry
// to the platform as it is complete. Printing reports itself through PrintObserver; the Console
// reports the prompts, answers and messages of its own.
//
// A printed line is the run of cells that printing writes on one row from where the cursor
// stood when it came there: it is complete at the line end that leaves the row. A run left
// without a line end (the cursor placed elsewhere, the screen cleared, the program ending) is
// given as it stands, unless it is blank. While an answer is typed, while the Console writes a
// message it gives as an entry of its own, and while a description stands for the printing,
// printing adds nothing.
class Account final : public PrintObserver {
  public:
    // Reads the cells of `screen` and tells `platform`; both must outlive the account.
    Account(const Screen& screen, Platform& platform);

    void glyphWriting(int row, int column) override;
    void lineEnding(int row, int column) override;
    void screenClearing() override;

    // The prompt and its "? " are printed and its answer awaited: a Prompt with the run of its
    // row so far. Printing adds nothing more until the answer is entered or refused.
    void promptWaiting();
    // The answer entered with Enter, after the line end that follows it (code page 437 codes).
    void answerEntered(std::string_view typed);
    // Around a message the Console gives as an entry of its own: a run still open is given
    // first, then printing adds nothing until messageWritten.
    void messageBegins();
    void messageWritten(AccountEntry::Kind kind, std::string_view text);
    // A Description entry: a run still open is given first, then printing adds nothing until
    // the matching descriptionEnds; what it printed is forgotten. Descriptions may nest.
    void descriptionBegins(std::string_view description);
    void descriptionEnds();
    // The program is ending: a run still open is given as it stands.
    void programEnding();

  private:
    struct Run {
        int row = 1;
        int firstColumn = 1;
        int nextColumn = 1;  // just after the last cell written
    };

    // Printing adds nothing to the account now.
    bool silent() const { return quiet_ || descriptionDepth_ > 0; }
    // Gives the open run as a Line when it is not blank, and forgets it.
    void giveOpenRun();
    void give(AccountEntry::Kind kind, std::string_view text);
    std::string textOf(const Run& run) const;

    const Screen& screen_;
    Platform& platform_;
    std::optional<Run> run_;
    bool quiet_ = false;
    int descriptionDepth_ = 0;
};

// The text of code page 437 codes as a character display shows them, UTF-8, trailing blanks
// dropped.
std::string shownText(std::string_view codes);

}  // namespace monozero
