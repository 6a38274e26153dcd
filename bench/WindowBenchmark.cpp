// The window under a real display server (run it with run_window_benchmark.sh, which starts a
// virtual one): how long the spin shows, and the CPU time of each presented frame at 1280x960,
// with SDL's OpenGL renderer and with its software renderer. Beside the game's window, a
// minimal SDL loop that uploads a 640x200 texture and presents it scaled to the same window,
// in the same run, shows what the renderer costs by itself: once with the nearest pixel, and
// once scaled smoothly, which is what the game's last step needs.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/backends/scripted/ScriptedPlatform.h"
#include "console/backends/window/WindowPlatform.h"
#include "console/platform/PixelFrame.h"
#include "state/GameState.h"
#include "table/TableLayout.h"
#include "table/WheelSpin.h"

namespace monozero {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::array<const char*, 2> RENDERERS = {"opengl", "software"};
constexpr int WINDOW_WIDTH = 1280;
constexpr int WINDOW_HEIGHT = 960;
constexpr int FRAMES = 200;

void expect(bool condition, const std::string& what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

// The CPU time of the whole process, every thread of the renderer included.
std::chrono::nanoseconds processCpuTime() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return std::chrono::seconds{used.tv_sec} + std::chrono::nanoseconds{used.tv_nsec};
}

double milliseconds(std::chrono::nanoseconds duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Chooses the renderer of every window made from now on.
void useRenderer(benchmark::State& state) {
    const char* renderer = RENDERERS.at(static_cast<std::size_t>(state.range(0)));
    setenv("SDL_RENDER_DRIVER", renderer, 1);
    state.SetLabel(renderer);
}

// Passes everything to the window and notes when the presentations begin and end.
class TimedPlatform final : public Platform {
  public:
    explicit TimedPlatform(Platform& window) : window_(window) {}

    void present(const Screen& screen, const CursorView& cursor) override {
        presentBegan_.push_back(Clock::now());
        window_.present(screen, cursor);
        presentEnded_.push_back(Clock::now());
    }
    KeyEvent readKey() override { return window_.readKey(); }
    bool keyWaiting() override { return window_.keyWaiting(); }
    void discardWaitingKeys() override { window_.discardWaitingKeys(); }
    void bell() override { window_.bell(); }
    TimeOfDay timeOfDay() override { return window_.timeOfDay(); }
    bool isConsole() override { return true; }
    void pause(std::chrono::milliseconds duration) override { window_.pause(duration); }

    const std::vector<Clock::time_point>& presentBegan() const { return presentBegan_; }
    const std::vector<Clock::time_point>& presentEnded() const { return presentEnded_; }

  private:
    Platform& window_;
    std::vector<Clock::time_point> presentBegan_;
    std::vector<Clock::time_point> presentEnded_;
};

std::unique_ptr<Platform> openWindow() {
    std::unique_ptr<Platform> window = openWindowPlatform();
    expect(window != nullptr, "no window (is DISPLAY set?)");
    return window;
}

// From the start of the presentation of the table, which is held before the wheel turns, to the
// end of the presentation that follows the last flash.
// A window of its own for each spin: in the game a key wait comes between two spins, and
// without one the next spin would be paced on from the end of the last.
void visibleSpinLength(benchmark::State& state) {
    useRenderer(state);
    double longest = 0;
    for (auto _ : state) {
        const std::unique_ptr<Platform> window = openWindow();
        TimedPlatform timed(*window);
        Console console(timed);
        const GameState game;
        console.enterGraphicsMode();
        drawTable(console);
        spinWheel(console);
        console.showFrame(std::chrono::milliseconds{0});
        const double seconds = std::chrono::duration<double>(timed.presentEnded().back() -
                                                             timed.presentBegan().front())
                                   .count();
        state.SetIterationTime(seconds);
        longest = std::max(longest, seconds);
    }
    state.counters["longest_s"] = longest;
}
BENCHMARK(visibleSpinLength)
    ->ArgName("renderer")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Two pictures of the table that differ where the spin flashes.
struct TwoPictures {
    Screen lit;
    Screen dark;
};

TwoPictures tablePictures() {
    ScriptedPlatform platform;
    Console console(platform);
    const GameState game;
    console.enterGraphicsMode();
    drawTable(console);
    TwoPictures pictures{console.screen(), {}};
    console.drawCircle(WHEEL_CENTRE, OUTER_RIM_RADIUS, BACKGROUND);
    pictures.dark = console.screen();
    return pictures;
}

// The least a program can do to show a changing 640x200 picture in a 1280x960 window: upload
// it, clear, copy it scaled with `scaling`, present.
double minimalLoopCpuPerFrame(const TwoPictures& pictures, SDL_ScaleMode scaling) {
    expect(SDL_Init(SDL_INIT_VIDEO) == 0, SDL_GetError());
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          WINDOW_WIDTH, WINDOW_HEIGHT, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    expect(window != nullptr && renderer != nullptr, SDL_GetError());
    SDL_Texture* texture = SDL_CreateTexture(
        renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, FRAME_WIDTH, FRAME_HEIGHT);
    SDL_SetTextureScaleMode(texture, scaling);
    std::array<std::vector<std::uint32_t>, 2> frames;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].resize(FRAME_PIXELS);
        renderFrame(i == 0 ? pictures.lit : pictures.dark, CursorView{},
                    FrameView(frames[i].data(), FRAME_PIXELS));
    }
    const auto before = processCpuTime();
    for (int frame = 0; frame < FRAMES; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        SDL_UpdateTexture(texture, nullptr, frames[static_cast<std::size_t>(frame % 2)].data(),
                          FRAME_WIDTH * static_cast<int>(sizeof(std::uint32_t)));
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    const auto used = processCpuTime() - before;
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return milliseconds(used) / FRAMES;
}

// The game's window presenting frames that each differ from the one before, as the spin's do,
// without holds between them.
double windowCpuPerFrame(const TwoPictures& pictures) {
    const std::unique_ptr<Platform> window = openWindow();
    window->present(pictures.dark, CursorView{});
    const auto before = processCpuTime();
    for (int frame = 0; frame < FRAMES; ++frame) {
        window->present(frame % 2 == 0 ? pictures.lit : pictures.dark, CursorView{});
    }
    return milliseconds(processCpuTime() - before) / FRAMES;
}

void cpuPerPresentedFrame(benchmark::State& state) {
    useRenderer(state);
    const TwoPictures pictures = tablePictures();
    for (auto _ : state) {
        const double game = windowCpuPerFrame(pictures);
        const double minimal = minimalLoopCpuPerFrame(pictures, SDL_ScaleModeNearest);
        const double smoothed = minimalLoopCpuPerFrame(pictures, SDL_ScaleModeLinear);
        state.SetIterationTime(game / 1000);
        state.counters["window_ms"] = game;
        state.counters["minimal_loop_ms"] = minimal;
        state.counters["ratio"] = game / minimal;
        // Smoothing alone, against the nearest pixel: a floor for any smoothed picture.
        state.counters["smoothed_loop_ms"] = smoothed;
        state.counters["smoothed_ratio"] = smoothed / minimal;
    }
}
BENCHMARK(cpuPerPresentedFrame)
    ->ArgName("renderer")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace monozero

BENCHMARK_MAIN();
