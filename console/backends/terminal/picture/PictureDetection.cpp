#include "console/backends/terminal/picture/PictureDetection.h"

#include <algorithm>
#include <string_view>

#include "console/screen/Screen.h"

namespace monozero {

namespace {

// tmux and GNU screen answer the queries themselves, and show no pictures.
bool isMultiplexer(std::string_view name) {
    return name.starts_with("screen") || name.starts_with("tmux");
}

// Terminals not to ask at all: the multiplexers, and the Linux console, which has no pictures
// and would show some of the queries as text.
bool showsNoPictures(std::string_view term) {
    return isMultiplexer(term) || term.starts_with("linux");
}

bool plausible(CellSize cell) {
    return cell.width > 0 && cell.height > 0 &&
           cell.width <= PictureDetection::LARGEST_CELL.width &&
           cell.height <= PictureDetection::LARGEST_CELL.height;
}

// The cell size: as the terminal reports it; else the text area over the cells; else the
// window's pixels over the cells, which may include a border (hence rounded down). A source
// whose size no font has is passed over.
std::optional<CellSize> cellSizeOf(const TerminalAnswers& answers,
                                   const TerminalGeometry& geometry) {
    if (answers.cell && plausible(*answers.cell)) {
        return answers.cell;
    }
    if (geometry.columns <= 0 || geometry.rows <= 0) {
        return std::nullopt;
    }
    if (answers.textArea) {
        const CellSize cell{answers.textArea->width / geometry.columns,
                            answers.textArea->height / geometry.rows};
        if (plausible(cell)) {
            return cell;
        }
    }
    const CellSize cell{geometry.xPixels / geometry.columns, geometry.yPixels / geometry.rows};
    if (plausible(cell)) {
        return cell;
    }
    return std::nullopt;
}

}  // namespace

PictureDetection::PictureDetection(std::optional<AskedRendering> asked, const char* term,
                                   bool insideMultiplexer)
    : asked_(asked) {
    const std::string_view type = term != nullptr ? term : "";
    const bool picturesAsked = asked == AskedRendering::Sixel || asked == AskedRendering::Kitty;
    const bool cellsAsked = asked && !picturesAsked;
    asks_ = picturesAsked || (!cellsAsked && !insideMultiplexer && !showsNoPictures(type));
    askKitty_ = asked == AskedRendering::Kitty || (!asked && mayHaveKittyGraphics(type));
}

std::string PictureDetection::ask(Clock::time_point now) {
    if (!asks_ || stopped_) {
        return {};
    }
    dropExpiredRounds(now);
    if (waiting(now)) {
        askAgain_ = true;
        return {};
    }
    rounds_ = std::min(rounds_ + 1, 2);
    return startRound(now, askKitty_);
}

std::string PictureDetection::startRound(Clock::time_point now, bool kitty) {
    unanswered_.push_back(Round{now, kitty});
    return pictureQueries(kitty);
}

void PictureDetection::dropExpiredRounds(Clock::time_point now) {
    bool dropped = false;
    while (!unanswered_.empty() && now >= unanswered_.front().asked + ANSWER_LIFETIME) {
        unanswered_.pop_front();
        dropped = true;
    }
    if (dropped) {
        collecting_ = TerminalAnswers{};  // what came of those rounds is no whole answer
    }
}

bool PictureDetection::waiting(Clock::time_point now) const {
    return !unanswered_.empty() && now < deadline();
}

PictureDetection::Clock::time_point PictureDetection::deadline() const {
    return unanswered_.empty() ? Clock::time_point{} : unanswered_.back().asked + ANSWER_WAIT;
}

bool PictureDetection::answersOutstanding(Clock::time_point now) const {
    return !unanswered_.empty() && now < lastAnswerDue();
}

PictureDetection::Clock::time_point PictureDetection::lastAnswerDue() const {
    return unanswered_.empty() ? Clock::time_point{} : unanswered_.back().asked + ANSWER_LIFETIME;
}

PictureDetection::Progress PictureDetection::take(const TerminalReply& reply,
                                                  Clock::time_point now) {
    dropExpiredRounds(now);
    if (unanswered_.empty()) {
        return {};  // nobody asked
    }
    const Round round = unanswered_.front();
    if (reply.kind == TerminalReply::Kind::Application && !round.kitty) {
        return {};  // the kitty graphics query did not go with this round
    }
    if (!takeAnswer(collecting_, reply)) {
        return {};
    }
    unanswered_.pop_front();
    const bool kittyNamed = !round.kitty && mayHaveKittyGraphics(collecting_.version) &&
                            asked_ != AskedRendering::Sixel;
    if (kittyNamed && !stopped_) {
        // The same round once more, with the kitty query; what came so far stands.
        return Progress{false, startRound(now, true)};
    }
    answers_ = std::move(collecting_);
    collecting_ = TerminalAnswers{};
    if (askAgain_ && !stopped_) {
        // Asked again while this round was on its way: its answers stand until the next
        // round's come in.
        askAgain_ = false;
        rounds_ = std::min(rounds_ + 1, 2);
        return Progress{true, startRound(now, askKitty_)};
    }
    return Progress{true, {}};
}

PictureSetup PictureDetection::setup(const TerminalGeometry& geometry) const {
    PictureSetup chosen;
    if (asked_ == AskedRendering::Sixel) {
        chosen.protocol = PictureProtocol::Sixel;
    } else if (asked_ == AskedRendering::Kitty) {
        chosen.protocol = PictureProtocol::Kitty;
    } else if (!asks_ || !answers_.attributesSeen || isMultiplexer(answers_.version)) {
        return {};
    } else if (answers_.kittyGraphics) {
        chosen.protocol = PictureProtocol::Kitty;
    } else if (answers_.sixel) {
        chosen.protocol = PictureProtocol::Sixel;
    } else {
        return {};
    }
    const auto cell = cellSizeOf(answers_, geometry);
    if (!cell || cell->width < Screen::CELL_PIXELS || cell->height < Screen::CELL_PIXELS) {
        return {};
    }
    chosen.cell = *cell;
    if (answers_.foreground && answers_.background) {
        chosen.colours = PictureColours{*answers_.foreground, *answers_.background};
    }
    return chosen;
}

}  // namespace monozero
