// The pictures the page must show for a script of key events: the game played on the scripted
// platform with the keys that the page's back end makes of the same events, and at each shot
// the frame as a display of pixels draws it, cursor included.
//
//   page_reference SCRIPT CLOCK OUT_DIR
//
// Writes OUT_DIR/NAME.ppm (640x200, binary RGB) for every "shot NAME" of the script. A script
// line is one of:
//   type TEXT                    each character of TEXT typed, as its own key event
//   touch TEXT                   a tap on the screen, then TEXT from the on-screen keyboard
//   key KEY CODE [shift] [ctrl] [alt]   one key event with the given `key` and `code`
//   shot NAME                    the picture once the game waits for a key with none queued;
//                                after the game has ended, its last picture
//   restart                      the game has ended; the page plays again from the start
// Blank lines and lines starting with '#' are skipped.

#include <cstdint>
#include <deque>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "console/ProgramRun.h"
#include "console/backends/scripted/ScriptedPlatform.h"
#include "console/backends/web/private/BrowserKeys.h"
#include "console/backends/web/private/ClockSetting.h"
#include "console/platform/PixelFrame.h"
#include "game/RunGame.h"

namespace monozero {
namespace {

struct Shot {
    std::string name;
};
using Step = std::variant<Key, Shot>;
using Game = std::deque<Step>;  // the steps of one game, from its start to its end

bool writePpm(const Screen& screen, const CursorView& cursor, const std::string& file) {
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    renderFrame(screen, cursor, FrameView(frame.data(), FRAME_PIXELS));
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << FRAME_WIDTH << " " << FRAME_HEIGHT << "\n255\n";
    for (const std::uint32_t pixel : frame) {
        out.put(static_cast<char>((pixel >> 16U) & 0xFFU));
        out.put(static_cast<char>((pixel >> 8U) & 0xFFU));
        out.put(static_cast<char>(pixel & 0xFFU));
    }
    return static_cast<bool>(out);
}

// The scripted platform that hands out the keys of one game only when they are asked for, as
// the page's queue does, and pictures the screen at each shot.
class ShotPlatform final : public ScriptedPlatform {
  public:
    ShotPlatform(Game steps, std::string outDir) : steps_(std::move(steps)), outDir_(outDir) {}

    bool failed() const { return failed_; }

    void present(const Screen& screen, const CursorView& cursor) override {
        ScriptedPlatform::present(screen, cursor);
        shown_ = screen;
        cursor_ = cursor;
    }
    KeyEvent readKey() override {
        takeShots(shown_, cursor_);
        if (steps_.empty()) {
            return KeyEvent{KeyEvent::Kind::InputEnded, {}};
        }
        const Key key = std::get<Key>(steps_.front());
        steps_.pop_front();
        return KeyEvent::pressed(key);
    }
    // Only keys sent before the page's next shot can be waiting there.
    bool keyWaiting() override {
        return !steps_.empty() && std::holds_alternative<Key>(steps_.front());
    }
    void discardWaitingKeys() override {
        while (keyWaiting()) {
            steps_.pop_front();
        }
    }
    void programEnding(const Screen& screen, StopKind how) override {
        ScriptedPlatform::programEnding(screen, how);
        ending_ = screen;
    }
    // Shots after the last key show the page's last picture, the cursor hidden.
    void finish() {
        takeShots(ending_, CursorView{});
        if (!steps_.empty()) {
            std::cerr << "page_reference: the game ended with keys of the script left\n";
            failed_ = true;
        }
    }

  private:
    void takeShots(const Screen& screen, const CursorView& cursor) {
        while (!steps_.empty() && std::holds_alternative<Shot>(steps_.front())) {
            const std::string& name = std::get<Shot>(steps_.front()).name;
            if (!writePpm(screen, cursor, outDir_ + "/" + name + ".ppm")) {
                std::cerr << "page_reference: cannot write the picture " << name << "\n";
                failed_ = true;
            }
            steps_.pop_front();
        }
    }

    Game steps_;
    std::string outDir_;
    Screen shown_;
    CursorView cursor_;
    Screen ending_;
    bool failed_ = false;
};

void addKeys(Game& game, const BrowserKey& event) {
    for (const Key key : keysOfBrowserKey(event)) {
        game.emplace_back(key);
    }
}

std::optional<std::vector<Game>> readScript(std::istream& in) {
    std::vector<Game> games(1);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "type" || verb == "touch") {
            // Each UTF-8 character of the rest of the line after one blank.
            const std::string text =
                line.size() > verb.size() + 1 ? line.substr(verb.size() + 1) : std::string();
            for (std::size_t i = 0; i < text.size();) {
                std::size_t length = 1;
                while (i + length < text.size() &&
                       (static_cast<unsigned char>(text[i + length]) & 0xC0U) == 0x80U) {
                    ++length;
                }
                const std::string character = text.substr(i, length);
                addKeys(games.back(), BrowserKey{character, ""});
                i += length;
            }
        } else if (verb == "key") {
            std::string key;
            std::string code;
            words >> key >> code;
            BrowserKey event{key, code};
            for (std::string modifier; words >> modifier;) {
                event.shift = event.shift || modifier == "shift";
                event.ctrl = event.ctrl || modifier == "ctrl";
                event.alt = event.alt || modifier == "alt";
            }
            addKeys(games.back(), event);
        } else if (verb == "shot") {
            std::string name;
            words >> name;
            games.back().emplace_back(Shot{name});
        } else if (verb == "restart") {
            games.emplace_back();
        } else {
            std::cerr << "page_reference: line " << number << " of the script is not a step\n";
            return std::nullopt;
        }
    }
    return games;
}

int run(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: page_reference SCRIPT CLOCK OUT_DIR\n";
        return 2;
    }
    std::ifstream scriptFile(argv[1]);
    const auto clock = parseClockSetting(argv[2]);
    if (!scriptFile || !clock) {
        std::cerr << "page_reference: cannot read the script, or the clock is not HH:MM:SS.cc\n";
        return 2;
    }
    const auto games = readScript(scriptFile);
    if (!games) {
        return 2;
    }
    bool failed = false;
    for (const Game& game : *games) {
        ShotPlatform platform(game, argv[3]);
        platform.setTime(*clock);
        platform.setConsole(true);
        runConsoleProgram(platform, [](Console& console) { runGame(console); });
        platform.finish();
        failed = failed || platform.failed();
    }
    return failed ? 1 : 0;
}

}  // namespace
}  // namespace monozero

int main(int argc, char** argv) {
    return monozero::run(argc, argv);
}
