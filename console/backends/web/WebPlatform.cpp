#include "console/backends/web/WebPlatform.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/backends/web/private/BrowserKeys.h"
#include "console/backends/web/private/ClockSetting.h"
#include "console/platform/FramePacer.h"
#include "console/platform/LocalTime.h"
#include "console/platform/PixelFrame.h"

// The page's half of the platform lives in web_glue.js, on the module object.

// Draws 640x200 pixels given as RGBA bytes.
EM_JS(void, webShowPixels, (const std::uint8_t* rgba, int width, int height),
      { Module.monozeroGlue.show(HEAPU8.subarray(rgba, rgba + width * height * 4)); });

// Returns at once when a key event is queued, otherwise when the next one arrives.
EM_ASYNC_JS(void, webWaitForKeyEvent, (), { await Module.monozeroGlue.waitForKeyEvent(); });

// Takes the oldest queued key event: its `key` and `code` into the buffers (UTF-8, cut short to
// fit), and returns its modifiers packed with the given bits (BrowserModifier's, so that the
// page names the modifiers and defines no bit), or -1 when none is queued.
EM_JS(int, webTakeKeyEvent,
      (char* key, int keySize, char* code, int codeSize, int shiftBit, int ctrlBit, int altBit,
       int altGraphBit),
      {
          const event = Module.monozeroGlue.takeKeyEvent();
          if (!event) {
              return -1;
          }
          stringToUTF8(event.key, key, keySize);
          stringToUTF8(event.code, code, codeSize);
          const held = event.modifiers || {};
          return (held.shift ? shiftBit : 0) | (held.ctrl ? ctrlBit : 0) | (held.alt ? altBit : 0) |
                 (held.altGraph ? altGraphBit : 0);
      });

EM_JS(void, webRingBell, (), { Module.monozeroGlue.bell(); });

// The length in UTF-8 bytes of the page's clock setting (0 when there is none).
EM_JS(int, webClockSettingLength, (),
      { return lengthBytesUTF8(Module.monozeroGlue.clockSetting()); });

// Copies the page's clock setting into the buffer, `size` bytes with the closing NUL.
EM_JS(void, webClockSetting, (char* text, int size),
      { stringToUTF8(Module.monozeroGlue.clockSetting(), text, size); });

EM_JS(void, webGameEnded, (int how), { Module.monozeroGlue.ended(how); });

// Whether the browser asks for reduced motion (prefers-reduced-motion: reduce), now.
EM_JS(int, webPrefersReducedMotion, (),
      { return Module.monozeroGlue.prefersReducedMotion() ? 1 : 0; });

// Adds an entry to the page's log of what the game says: its kind's name (accountKindName) and
// its text, both UTF-8.
EM_JS(void, webNarrate, (const char* kind, int kindLength, const char* text, int length),
      { Module.monozeroGlue.narrate(UTF8ToString(kind, kindLength), UTF8ToString(text, length)); });

namespace monozero {

namespace {

constexpr std::size_t RGBA_BYTES = 4;
// Longer than any `key` or `code` value a browser gives for one press.
constexpr std::size_t KEY_TEXT_SIZE = 64;

std::optional<TimeOfDay> pageClockSetting() {
    // Read whole, by its length: a NUL in the address (%00) is a byte of the setting, not its end.
    const auto length = static_cast<std::size_t>(webClockSettingLength());
    std::string text(length + 1, '\0');
    webClockSetting(text.data(), static_cast<int>(text.size()));
    text.resize(length);
    const PageClock clock = readPageClock(text);
    if (clock.refused) {
        std::fputs(
            "monozero: the clock setting is not HH:MM:SS or HH:MM:SS.cc; the game reads "
            "the browser's time\n",
            stderr);
    }
    return clock.frozen;
}

class WebPlatform final : public Platform {
  public:
    WebPlatform()
        : frame_(FRAME_PIXELS, DARK_COLOUR),
          nextFrame_(FRAME_PIXELS, DARK_COLOUR),
          rgba_(FRAME_PIXELS * RGBA_BYTES, 0),
          frozenTime_(pageClockSetting()) {}

    void present(const Screen& screen, const CursorView& cursor) override;
    void narrate(const AccountEntry& entry) override {
        const std::string_view kind = accountKindName(entry.kind);
        webNarrate(kind.data(), static_cast<int>(kind.size()), entry.text.data(),
                   static_cast<int>(entry.text.size()));
    }
    KeyEvent readKey() override;
    bool keyWaiting() override;
    void discardWaitingKeys() override;
    void bell() override { webRingBell(); }
    TimeOfDay timeOfDay() override { return frozenTime_ ? *frozenTime_ : localTimeOfDay(); }
    bool isConsole() override { return true; }
    void pause(std::chrono::milliseconds duration) override;
    void programEnding(const Screen& screen, StopKind how) override;
    void programEnded(const Screen& screen, StopKind how) override;

  private:
    using Clock = FramePacer::Clock;

    // Moves every queued key event of the page into keys_.
    void takeKeyEvents();
    // Puts nextFrame_ on the canvas.
    void showNextFrame();

    std::vector<std::uint32_t> frame_;  // as shown on the canvas
    std::vector<std::uint32_t> nextFrame_;
    std::vector<std::uint8_t> rgba_;
    bool framePresented_ = false;
    bool frameWithheld_ = false;  // under reduced motion nextFrame_ holds a picture not shown yet
    std::optional<TimeOfDay> frozenTime_;
    std::deque<Key> keys_;
    FramePacer pacer_;
};

void WebPlatform::present(const Screen& screen, const CursorView& cursor) {
    pacer_.presenting(Clock::now());
    renderFrame(screen, cursor, FrameView(nextFrame_.data(), FRAME_PIXELS));
    // Most presentations before a key wait show nothing new; the canvas is drawn only on change.
    if (framePresented_ && nextFrame_ == frame_) {
        frameWithheld_ = false;
        return;
    }
    frameWithheld_ = !pacer_.mayShowChange();
    if (!frameWithheld_) {
        showNextFrame();
    }
}

void WebPlatform::showNextFrame() {
    frameWithheld_ = false;
    frame_.swap(nextFrame_);
    for (std::size_t i = 0; i < FRAME_PIXELS; ++i) {
        const std::uint32_t pixel = frame_[i];
        std::uint8_t* out = &rgba_[i * RGBA_BYTES];
        out[0] = static_cast<std::uint8_t>(pixel >> 16U);
        out[1] = static_cast<std::uint8_t>(pixel >> 8U);
        out[2] = static_cast<std::uint8_t>(pixel);
        out[3] = static_cast<std::uint8_t>(pixel >> 24U);
    }
    webShowPixels(rgba_.data(), FRAME_WIDTH, FRAME_HEIGHT);
    framePresented_ = true;
}

KeyEvent WebPlatform::readKey() {
    if (frameWithheld_) {
        showNextFrame();
    }
    pacer_.breakRun();
    // Read at every wait, so that a change of the setting counts from the next spin.
    pacer_.setReducedMotion(webPrefersReducedMotion() != 0);
    for (;;) {
        takeKeyEvents();
        if (!keys_.empty()) {
            const Key key = keys_.front();
            keys_.pop_front();
            return KeyEvent::pressed(key);
        }
        webWaitForKeyEvent();
    }
}

bool WebPlatform::keyWaiting() {
    takeKeyEvents();
    return !keys_.empty();
}

void WebPlatform::discardWaitingKeys() {
    takeKeyEvents();
    keys_.clear();
}

void WebPlatform::pause(std::chrono::milliseconds duration) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        pacer_.holdEnds(duration, Clock::now()) - Clock::now());
    // Even a hold that is already over gives the browser its turn, to draw and to take keys.
    emscripten_sleep(
        static_cast<unsigned>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
}

void WebPlatform::programEnding(const Screen& screen, StopKind how) {
    (void)how;
    // The last picture stays on the page; the start-up mode that follows is never shown.
    present(screen, CursorView{});
    if (frameWithheld_) {
        showNextFrame();
    }
}

void WebPlatform::programEnded(const Screen& screen, StopKind how) {
    (void)screen;
    webGameEnded(static_cast<int>(how));
}

void WebPlatform::takeKeyEvents() {
    std::array<char, KEY_TEXT_SIZE> key{};
    std::array<char, KEY_TEXT_SIZE> code{};
    for (;;) {
        const int modifiers = webTakeKeyEvent(key.data(), static_cast<int>(key.size()), code.data(),
                                              static_cast<int>(code.size()), BROWSER_SHIFT,
                                              BROWSER_CTRL, BROWSER_ALT, BROWSER_ALT_GRAPH);
        if (modifiers < 0) {
            return;
        }
        const BrowserKey event{key.data(),
                               code.data(),
                               (modifiers & BROWSER_SHIFT) != 0,
                               (modifiers & BROWSER_CTRL) != 0,
                               (modifiers & BROWSER_ALT) != 0,
                               (modifiers & BROWSER_ALT_GRAPH) != 0};
        for (const Key typed : keysOfBrowserKey(event)) {
            keys_.push_back(typed);
        }
    }
}

}  // namespace

std::unique_ptr<Platform> openWebPlatform() {
    return std::make_unique<WebPlatform>();
}

}  // namespace monozero
