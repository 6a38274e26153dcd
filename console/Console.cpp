/*
 * Connects the screen, the writer and the account to one platform, and passes pictures, pauses and
 * key requests on to it.
 */
#include "console/Console.h"

#include <cmath>
#include <limits>

namespace monozero {

Console::Console(Platform& platform)
    : platform_(platform),
      account_(screen_, platform),
      writer_(screen_, [this] { platform_.bell(); }) {
    writer_.setObserver(&account_);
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
    // A value such as 1e39 becomes infinity as a float; runTimeError throws, so the caller
    // receives neither that nor a NaN.
    if (std::isinf(stored) || std::isnan(stored)) {
        runTimeError(6, where);
    }
    return stored;
}

}  // namespace monozero
