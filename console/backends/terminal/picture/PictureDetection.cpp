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

// The cell size: as the terminal reports it; else the text area over the cells; else the
// window's pixels over the cells, which may include a border (hence rounded down).
std::optional<CellSize> cellSizeOf(const TerminalAnswers& answers,
                                   const TerminalGeometry& geometry) {
    if (answers.cell) {
        return answers.cell;
    }
    if (geometry.columns <= 0 || geometry.rows <= 0) {
        return std::nullopt;
    }
    if (answers.textArea) {
        return CellSize{answers.textArea->width / geometry.columns,
                        answers.textArea->height / geometry.rows};
    }
    if (geometry.xPixels > 0 && geometry.yPixels > 0) {
        return CellSize{geometry.xPixels / geometry.columns, geometry.yPixels / geometry.rows};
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
    if (!asks_) {
        return {};
    }
    if (waiting_) {
        askAgain_ = true;
        return {};
    }
    answers_ = TerminalAnswers{};
    return startRound(now);
}

std::string PictureDetection::startRound(Clock::time_point now) {
    rounds_ = std::min(rounds_ + 1, 2);
    kittyAsked_ = askKitty_;
    waiting_ = true;
    deadline_ = now + ANSWER_WAIT;
    return pictureQueries(kittyAsked_);
}

PictureDetection::Progress PictureDetection::take(const TerminalReply& reply,
                                                  Clock::time_point now) {
    if (!takeAnswer(answers_, reply)) {
        return {};
    }
    const bool kittyNamed =
        !kittyAsked_ && mayHaveKittyGraphics(answers_.version) && asked_ != AskedRendering::Sixel;
    if (kittyNamed) {
        kittyAsked_ = true;
        waiting_ = true;
        deadline_ = now + ANSWER_WAIT;
        return Progress{false, pictureQueries(true)};
    }
    waiting_ = false;
    if (askAgain_) {
        // Asked again while this round was on its way: its answers stand until the next
        // round's come in.
        askAgain_ = false;
        return Progress{true, startRound(now)};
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
