#include "console/backends/window/WindowPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "console/backends/window/private/BellTone.h"
#include "console/backends/window/private/PictureWindow.h"
#include "console/backends/window/private/QuietEnd.h"
#include "console/backends/window/private/QuietStandardError.h"
#include "console/backends/window/private/SdlKeys.h"
#include "console/platform/FramePacer.h"
#include "console/platform/KeyPress.h"
#include "console/platform/LocalTime.h"
#include "console/platform/PixelFrame.h"
#include "console/platform/PrintableText.h"

namespace monozero {

namespace {

constexpr const char* NO_DISPLAY = "no display: set DISPLAY or run monozero in a terminal";

bool environmentHas(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// SDL's stand-ins for a display, which it falls back to when it finds none: they show nothing.
bool showsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// SDL's video for the lifetime of the platform: initialised first, shut down last. Refuses a
// driver that shows nothing unless one was asked for by name (SDL_VIDEODRIVER).
class SdlVideo {
  public:
    SdlVideo() {
        SDL_SetHint(SDL_HINT_APP_NAME, "MONOZERO");
        int status = 0;
        {
            const QuietStandardError quiet;
            status = SDL_Init(SDL_INIT_VIDEO);
        }
        const bool driverChosen = environmentHas("SDL_VIDEODRIVER");
        if (status != 0) {
            if (!driverChosen && !environmentHas("DISPLAY") && !environmentHas("WAYLAND_DISPLAY")) {
                throw std::runtime_error(NO_DISPLAY);
            }
            throw std::runtime_error(std::string("cannot reach the display: ") + SDL_GetError());
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driverChosen && (driver == nullptr || showsNothing(driver))) {
            SDL_Quit();
            throw std::runtime_error(NO_DISPLAY);
        }
    }
    ~SdlVideo() { SDL_Quit(); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

class WindowPlatform final : public Platform {
  public:
    explicit WindowPlatform(WindowIcon icon) : frame_(FRAME_PIXELS, DARK_COLOUR) {
        window_.setIcon(icon.size, icon.argb);
        SDL_StartTextInput();
        pacer_.setReducedMotion(reducedMotionAsked());
    }

    void present(const Screen& screen, const CursorView& cursor) override;
    KeyEvent readKey() override;
    bool keyWaiting() override;
    void discardWaitingKeys() override;
    void bell() override { bell_.ring(); }
    TimeOfDay timeOfDay() override { return localTimeOfDay(); }
    bool isConsole() override { return true; }
    void pause(std::chrono::milliseconds duration) override;
    void programEnded(const Screen& screen, StopKind how) override;

  private:
    using Clock = FramePacer::Clock;
    enum class Waited : std::uint8_t { Event, TimeUp, Failed };

    // Sleeps until the next event, or until `until` if that comes first. Never spins: the only
    // timed wake-ups are the caller's and the bell's, whose device is closed once it is quiet.
    Waited waitForEvent(SDL_Event& event, std::optional<Clock::time_point> until);
    void handle(const SDL_Event& event);
    void handleKeyDown(const SDL_KeyboardEvent& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    // The user (or the desktop) closed the window: it goes at once, the game ends quietly.
    void close();
    void takeWaitingEvents();
    void redrawIfAsked();
    // Puts frame_ in the window with `surround` around it.
    void showFrame(std::uint32_t surround);
    // Under reduced motion the last picture held back is shown before the program waits.
    void showWithheldFrame();

    SdlVideo video_;  // first member: outlives the window and the audio
    QuietEnd quietEnd_;
    PictureWindow window_;
    BellTone bell_;
    std::vector<std::uint32_t> frame_;
    std::deque<Key> keys_;
    FramePacer pacer_;
    bool closed_ = false;
    bool redrawAsked_ = false;
    bool framePresented_ = false;
    bool frameWithheld_ = false;  // frame_ holds a picture not shown yet
    std::uint32_t withheldSurround_ = 0;
    // A press that became a key (or nothing) may also come with the text it types; that text,
    // the event right after the press, is not typed.
    bool dropNextText_ = false;
};

void WindowPlatform::present(const Screen& screen, const CursorView& cursor) {
    pacer_.presenting(Clock::now());
    takeWaitingEvents();
    if (closed_) {
        return;
    }
    renderFrame(screen, cursor, FrameView(frame_.data(), FRAME_PIXELS));
    const std::uint32_t surround = surroundColour(screen);
    // Most presentations before a key wait show nothing new; skipping them saves a vsync.
    if (framePresented_ && frame_ == window_.shownFrame() && surround == window_.shownSurround()) {
        frameWithheld_ = false;
        redrawIfAsked();
        return;
    }
    frameWithheld_ = !pacer_.mayShowChange();
    if (frameWithheld_) {
        withheldSurround_ = surround;
        return;
    }
    showFrame(surround);
}

void WindowPlatform::showFrame(std::uint32_t surround) {
    window_.show(ConstFrameView(frame_.data(), FRAME_PIXELS), surround);
    framePresented_ = true;
    redrawAsked_ = false;
}

KeyEvent WindowPlatform::readKey() {
    showWithheldFrame();
    pacer_.breakRun();
    for (;;) {
        if (closed_) {
            return KeyEvent{KeyEvent::Kind::Closed, {}};
        }
        if (!keys_.empty()) {
            const Key key = keys_.front();
            keys_.pop_front();
            return KeyEvent::pressed(key);
        }
        redrawIfAsked();
        SDL_Event event;
        switch (waitForEvent(event, std::nullopt)) {
            case Waited::Event:
                handle(event);
                takeWaitingEvents();
                break;
            case Waited::TimeUp:
                break;
            case Waited::Failed:
                closed_ = true;  // the event queue is gone: nothing more can be read or shown
                break;
        }
    }
}

void WindowPlatform::showWithheldFrame() {
    if (frameWithheld_ && !closed_) {
        showFrame(withheldSurround_);
    }
    frameWithheld_ = false;
}

bool WindowPlatform::keyWaiting() {
    takeWaitingEvents();
    return !keys_.empty();
}

void WindowPlatform::discardWaitingKeys() {
    takeWaitingEvents();
    keys_.clear();
}

void WindowPlatform::pause(std::chrono::milliseconds duration) {
    const auto until = pacer_.holdEnds(duration, Clock::now());
    while (!closed_) {
        redrawIfAsked();
        if (Clock::now() >= until) {
            return;
        }
        SDL_Event event;
        if (waitForEvent(event, until) == Waited::Event) {
            handle(event);
        }
    }
}

WindowPlatform::Waited WindowPlatform::waitForEvent(SDL_Event& event,
                                                    std::optional<Clock::time_point> until) {
    bell_.closeIfQuiet();
    std::optional<Clock::time_point> wakeUp = until;
    if (const auto closing = bell_.closingTime()) {
        wakeUp = wakeUp ? std::min(*wakeUp, *closing) : *closing;
    }
    if (!wakeUp) {
        return SDL_WaitEvent(&event) != 0 ? Waited::Event : Waited::Failed;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*wakeUp - Clock::now());
    const int timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    return SDL_WaitEventTimeout(&event, timeout) != 0 ? Waited::Event : Waited::TimeUp;
}

void WindowPlatform::programEnded(const Screen& screen, StopKind how) {
    if (how != StopKind::Normal || closed_) {
        return;
    }
    // The closing notice stays until the players have read it: any key, or closing the window.
    present(screen, CursorView{});
    window_.setTitleHint("press any key to close");
    discardWaitingKeys();
    readKey();
}

void WindowPlatform::takeWaitingEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event);
    }
}

void WindowPlatform::redrawIfAsked() {
    if (redrawAsked_ && framePresented_ && !closed_) {
        window_.redraw();
    }
    redrawAsked_ = false;
}

void WindowPlatform::handle(const SDL_Event& event) {
    const bool dropText = std::exchange(dropNextText_, false);
    switch (event.type) {
        case SDL_QUIT:
            close();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
            handleKeyDown(event.key);
            break;
        case SDL_TEXTINPUT:
            if (!dropText) {
                for (const Key key : keysOfTypedText(event.text.text)) {
                    keys_.push_back(key);
                }
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            window_.renderingLost();
            redrawAsked_ = true;
            break;
        default:
            break;
    }
}

void WindowPlatform::close() {
    closed_ = true;
    window_.hide();
}

void WindowPlatform::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            close();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            redrawAsked_ = true;
            break;
        default:
            break;
    }
}

void WindowPlatform::handleKeyDown(const SDL_KeyboardEvent& event) {
    const PressMeaning meaning = meaningOfPress(keyPressOf(event.keysym));
    switch (meaning.kind) {
        case PressMeaning::Kind::DeliverKey:
            keys_.push_back(meaning.key);
            dropNextText_ = true;
            break;
        case PressMeaning::Kind::ToggleFullScreen:
            if (event.repeat == 0) {
                window_.toggleFullScreen();
            }
            dropNextText_ = true;
            break;
        case PressMeaning::Kind::Nothing:
            dropNextText_ = true;
            break;
        case PressMeaning::Kind::TypesText:
            break;
    }
}

}  // namespace

std::unique_ptr<Platform> openWindowPlatform(WindowIcon icon) {
    try {
        return std::make_unique<WindowPlatform>(icon);
    } catch (const std::runtime_error& failure) {
        std::fprintf(stderr, "monozero-window: %s\n",
                     printableText(failure.what(), std::string_view::npos).c_str());
        return nullptr;
    }
}

}  // namespace monozero
