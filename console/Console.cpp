/*
 * Joins the screen, the account and the text writer over one Platform, which supplies the bell,
 * the clock, the keys and the display. What is drawn or printed reaches the display only when
 * present() hands over screen_ with the cursor view.
 */
#include "console/Console.h"

#include <cmath>
#include <limits>

#include "console/private/Account.h"

namespace monozero {

Console::Console(Platform& platform)
    : platform_(platform),
      account_(std::make_unique<Account>(screen_, platform)),
      writer_(screen_, [this] { platform_.bell(); }) {
    writer_.setObserver(account_.get());
}

// Defaulted here, where Account is a complete type, as the unique_ptr needs to delete it.
Console::~Console() = default;

DescribedPrinting Console::describe(std::string_view description) {
    account_->descriptionBegins(description);
    return DescribedPrinting(*this);
}

void Console::endDescription() {
    account_->descriptionEnds();
}

DescribedPrinting::~DescribedPrinting() {
    console_.endDescription();
}

TimeOfDay Console::timeOfDay() {
    return platform_.timeOfDay();
}

void Console::present() {
    platform_.present(screen_, cursorView_);
}

void Console::showFrame(std::chrono::milliseconds hold) {
    present();
    platform_.pause(hold);
}

KeyEvent Console::readKey() {
    if (!platform_.keyWaiting()) {
        present();
    }
    return platform_.readKey();
}

float Console::storeSingle(long double value, StopAddress where) {
    const auto stored = static_cast<float>(value);
    // 1e39 becomes infinity and stops with error 6, while 1e-50 rounds to 0 and is returned.
    if (std::isinf(stored) || std::isnan(stored)) {
        runTimeError(6, where);
    }
    return stored;
}

}  // namespace monozero
