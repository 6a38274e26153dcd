// Plays the game on the scripted platform, fed with the keys of a file, and writes the graphics
// bitmap as a PBM picture: the screen of the Nth presentation, or the last screen before the
// program ended.
//
//   snapshot KEYS_FILE PICTURE.pbm [PRESENTATION]
//
// Every byte of the key file is one key; a line feed is Enter.

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "console/ProgramRun.h"
#include "console/backends/scripted/Pbm.h"
#include "console/backends/scripted/ScriptedPlatform.h"
#include "game/RunGame.h"

namespace monozero {
namespace {

// The scripted platform that keeps the screen of one chosen presentation.
class SnapshotPlatform final : public ScriptedPlatform {
  public:
    explicit SnapshotPlatform(int wanted) : wanted_(wanted) {}

    const std::optional<Screen>& captured() const { return captured_; }

    void present(const Screen& screen, const CursorView& cursor) override {
        ScriptedPlatform::present(screen, cursor);
        if (presentations() == wanted_) {
            captured_ = screen;
        }
    }

  private:
    int wanted_;
    std::optional<Screen> captured_;
};

std::optional<int> parsePresentation(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1) {
        return std::nullopt;
    }
    return value;
}

int run(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: snapshot KEYS_FILE PICTURE.pbm [PRESENTATION]\n";
        return 2;
    }
    std::optional<int> wanted;
    if (argc == 4) {
        wanted = parsePresentation(argv[3]);
        if (!wanted) {
            std::cerr << "snapshot: the presentation must be a whole number from 1\n";
            return 2;
        }
    }
    std::ifstream keyFile(argv[1], std::ios::binary);
    if (!keyFile) {
        std::cerr << "snapshot: cannot read the key file\n";
        return 1;
    }
    const std::string keys{std::istreambuf_iterator<char>(keyFile),
                           std::istreambuf_iterator<char>()};

    SnapshotPlatform platform(wanted.value_or(0));
    platform.queueText(keys);
    runConsoleProgram(platform, [](Console& console) { runGame(console); });

    std::optional<Screen> picture = wanted ? platform.captured() : platform.endingScreen();
    if (!picture) {
        std::cerr << "snapshot: the run presented the screen only " << platform.presentations()
                  << " times\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    writePbm(*picture, out);
    if (!out) {
        std::cerr << "snapshot: cannot write the picture\n";
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace monozero

int main(int argc, char** argv) {
    return monozero::run(argc, argv);
}
