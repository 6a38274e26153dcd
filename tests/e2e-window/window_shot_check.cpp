// Checks a screenshot of monozero-window against the screen the game shows after the same keys.
//
//   window_shot_check SCREENSHOT.ppm STEP...
//
// Each STEP is "type:TEXT" (the characters of TEXT) or "key:NAME" (Return, ctrl+c, space,
// BackSpace, Up, alt+Return), the same steps the test sends to the real window. The game runs
// in-process on a platform that feeds those keys and keeps the screen and cursor shown at the first
// wait after the last key, or at the end of the program. That screen is drawn as the window draws
// it and compared with the screenshot, pixel by pixel, after the same fitting into the screenshot's
// size.
//
// Exit status: 0 when they match, 1 when they differ, 2 when the arguments or the file are bad.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/ProgramRun.h"
#include "console/backends/scripted/ScriptedPlatform.h"
#include "console/backends/window/private/WindowFit.h"
#include "console/platform/LocalTime.h"
#include "console/platform/PixelFrame.h"
#include "game/RunGame.h"
#include "support/PpmImage.h"

namespace monozero {
namespace {

// What the window was showing when the keys ran out.
struct Shown {
    Screen screen;
    CursorView cursor;
};

// The scripted platform with the window's keys, which keeps what was shown when they ran out (or
// the closing notice, which the window keeps up without a cursor until a key).
class CapturePlatform final : public ScriptedPlatform {
  public:
    explicit CapturePlatform(const std::deque<Key>& keys) {
        for (const Key key : keys) {
            queueKey(key);
        }
        queueClose();
        setConsole(true);
    }

    const std::optional<Shown>& captured() const { return captured_; }

    KeyEvent readKey() override {
        if (keysLeft() == 0) {
            capture(Shown{lastPresented(), lastCursor()});
        }
        return ScriptedPlatform::readKey();
    }
    TimeOfDay timeOfDay() override { return localTimeOfDay(); }
    void programEnded(const Screen& screen, StopKind how) override {
        ScriptedPlatform::programEnded(screen, how);
        if (how == StopKind::Normal) {
            capture(Shown{screen, CursorView{}});
        }
    }

  private:
    void capture(const Shown& shown) {
        if (!captured_) {
            captured_ = shown;
        }
    }

    std::optional<Shown> captured_;
};

std::optional<std::deque<Key>> keysOfSteps(const std::vector<std::string_view>& steps) {
    std::deque<Key> keys;
    for (const std::string_view step : steps) {
        if (step.starts_with("type:")) {
            for (const char c : step.substr(5)) {
                keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
            }
        } else if (step == "key:Return") {
            keys.push_back(Key::character(ENTER));
        } else if (step == "key:ctrl+c") {
            keys.push_back(Key::character(CTRL_C));
        } else if (step == "key:space") {
            keys.push_back(Key::character(' '));
        } else if (step == "key:BackSpace") {
            keys.push_back(Key::character(BACKSPACE));
        } else if (step == "key:Up") {
            keys.push_back(Key::named(KeyName::Up));
        } else if (step == "key:alt+Return") {
            // Switches full screen: no key for the game.
        } else {
            std::cerr << "window_shot_check: unknown step: " << step << "\n";
            return std::nullopt;
        }
    }
    return keys;
}

using test::readPpm;
using Image = test::PpmImage;

int channel(std::uint32_t argb, int index) {
    return static_cast<int>((argb >> (16 - 8 * index)) & 0xFFU);
}

// The picture pixels whose blocks lie within one window pixel of window pixel `d` along an axis
// of `shown` window pixels for `size` picture pixels: smooth scaling may mix in the neighbours at
// a block's edge, and nothing farther.
std::pair<int, int> nearbyPicturePixels(int d, int shown, int size) {
    const long lowEdge = std::max(0, d - 1);
    const long highEdge = std::min(shown, d + 2);
    const int first = static_cast<int>(lowEdge * size / shown);
    const int last = static_cast<int>((highEdge * size - 1) / shown);
    return {first, std::min(last, size - 1)};
}

int compare(const Image& shot, const std::vector<std::uint32_t>& frame, std::uint32_t surround) {
    const PictureFit fit = fitPicture({shot.width, shot.height});
    const PixelRect& v = fit.viewport;
    long mismatches = 0;
    long compared = 0;
    constexpr int TOLERANCE = 2;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const std::uint8_t* actual = shot.at(x, y);
            int low[3];
            int high[3];
            const bool inside = x >= v.x && x < v.x + v.width && y >= v.y && y < v.y + v.height;
            if (!inside) {
                for (int c = 0; c < 3; ++c) {
                    low[c] = high[c] = channel(surround, c);
                }
            } else {
                const auto [x0, x1] = nearbyPicturePixels(x - v.x, v.width, FRAME_WIDTH);
                const auto [y0, y1] = nearbyPicturePixels(y - v.y, v.height, FRAME_HEIGHT);
                for (int c = 0; c < 3; ++c) {
                    low[c] = 255;
                    high[c] = 0;
                }
                for (int py = y0; py <= y1; ++py) {
                    for (int px = x0; px <= x1; ++px) {
                        const std::uint32_t pixel =
                            frame[static_cast<std::size_t>(py) * FRAME_WIDTH +
                                  static_cast<std::size_t>(px)];
                        for (int c = 0; c < 3; ++c) {
                            low[c] = std::min(low[c], channel(pixel, c));
                            high[c] = std::max(high[c], channel(pixel, c));
                        }
                    }
                }
            }
            ++compared;
            bool good = true;
            for (int c = 0; c < 3; ++c) {
                good = good && actual[c] + TOLERANCE >= low[c] && actual[c] <= high[c] + TOLERANCE;
            }
            if (!good) {
                if (mismatches < 10) {
                    std::fprintf(stderr,
                                 "window_shot_check: pixel (%d, %d) is %02x%02x%02x, expected "
                                 "between %02x%02x%02x and %02x%02x%02x\n",
                                 x, y, actual[0], actual[1], actual[2], low[0], low[1], low[2],
                                 high[0], high[1], high[2]);
                }
                ++mismatches;
            }
        }
    }
    std::printf(
        "window_shot_check: %ldx%ld screenshot, picture at (%d, %d) size %dx%d: %ld of %ld "
        "pixels differ\n",
        static_cast<long>(shot.width), static_cast<long>(shot.height), v.x, v.y, v.width, v.height,
        mismatches, compared);
    return mismatches == 0 ? 0 : 1;
}

int run(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: window_shot_check SCREENSHOT.ppm STEP...\n";
        return 2;
    }
    const auto keys = keysOfSteps(std::vector<std::string_view>(argv + 2, argv + argc));
    if (!keys) {
        return 2;
    }
    const auto shot = readPpm(argv[1]);
    if (!shot) {
        std::cerr << "window_shot_check: cannot read a binary PPM from " << argv[1] << "\n";
        return 2;
    }
    CapturePlatform platform(*keys);
    runConsoleProgram(platform, [](Console& console) { runGame(console); });
    if (!platform.captured()) {
        std::cerr << "window_shot_check: the game never waited after the last key\n";
        return 2;
    }
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    const Shown& shown = *platform.captured();
    renderFrame(shown.screen, shown.cursor, FrameView(frame.data(), FRAME_PIXELS));
    return compare(*shot, frame, surroundColour(shown.screen));
}

}  // namespace
}  // namespace monozero

int main(int argc, char** argv) {
    return monozero::run(argc, argv);
}
