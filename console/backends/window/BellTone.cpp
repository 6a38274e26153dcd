#include "console/backends/window/private/BellTone.h"

#include <SDL.h>

#include <algorithm>

#include "console/backends/window/private/QuietStandardError.h"

namespace monozero {

namespace {

constexpr int SAMPLE_RATE = 48000;
constexpr int TONE_HERTZ = 800;
constexpr auto TONE_LENGTH = std::chrono::milliseconds(200);
constexpr auto RAMP_LENGTH = std::chrono::milliseconds(4);  // soft edges: no click
// Queued samples still pass through the device's buffers after they leave SDL's queue.
constexpr auto OUTPUT_LATENCY = std::chrono::milliseconds(250);
constexpr int AMPLITUDE = 6000;  // about a fifth of full scale: a bell, not an alarm

int samplesIn(std::chrono::milliseconds length) {
    return static_cast<int>(SAMPLE_RATE * length.count() / 1000);
}

// A square wave, like the PC's speaker.
std::vector<std::int16_t> makeTone() {
    const int samples = samplesIn(TONE_LENGTH);
    const int ramp = samplesIn(RAMP_LENGTH);
    constexpr int halfPeriod = SAMPLE_RATE / TONE_HERTZ / 2;
    std::vector<std::int16_t> tone(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        const int edge = std::min({i, samples - 1 - i, ramp});
        const int level = AMPLITUDE * edge / ramp;
        tone[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>((i / halfPeriod) % 2 == 0 ? level : -level);
    }
    return tone;
}

}  // namespace

BellTone::BellTone() : tone_(makeTone()) {}

BellTone::~BellTone() {
    close();
    if (audio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void BellTone::ring() {
    if (!audioTried_) {
        // Only a game that rings looks for a sound card, and a missing one is no news.
        audioTried_ = true;
        const QuietStandardError quiet;
        audio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (!audio_) {
        return;
    }
    if (device_ == 0) {
        const QuietStandardError quiet;
        SDL_AudioSpec wanted{};
        wanted.freq = SAMPLE_RATE;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = 1024;
        wanted.callback = nullptr;  // fed with SDL_QueueAudio
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device_ == 0) {
            return;  // no output now; a later bell tries again
        }
        SDL_PauseAudioDevice(device_, 0);
        closingTime_ = Clock::now();
    }
    const auto toneBytes = static_cast<Uint32>(tone_.size() * sizeof(std::int16_t));
    if (SDL_GetQueuedAudioSize(device_) > toneBytes) {
        return;
    }
    if (SDL_QueueAudio(device_, tone_.data(), toneBytes) == 0) {
        const auto now = Clock::now();
        closingTime_ = std::max(closingTime_, now + OUTPUT_LATENCY) + TONE_LENGTH;
    }
}

std::optional<BellTone::Clock::time_point> BellTone::closingTime() const {
    if (device_ == 0) {
        return std::nullopt;
    }
    return closingTime_;
}

void BellTone::closeIfQuiet() {
    if (device_ == 0 || Clock::now() < closingTime_) {
        return;
    }
    if (SDL_GetQueuedAudioSize(device_) > 0) {
        closingTime_ = Clock::now() + TONE_LENGTH;  // the output runs late; look again soon
        return;
    }
    close();
}

void BellTone::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
}

}  // namespace monozero
