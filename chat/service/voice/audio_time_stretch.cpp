/*
 * Stretch copies short windowed pieces of the clip into the output at a fixed spacing, while it
 * steps through the input at that spacing times the speed. BestStart moves each piece after the
 * first to where it best continues the one before, so that the waveforms add up rather than
 * cancel. The window weights are summed for each frame and divided out at the end. Positions count
 * frames, and are multiplied by the channel count to index samples.
 */
#include "chat/service/voice/audio_time_stretch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "platform/text/numbers.h"

namespace pelmix::chat::AudioTimeStretch {
namespace {

using Frame = std::int64_t;

constexpr double WindowSeconds = 0.04;
constexpr double SearchSeconds = 0.005;
constexpr float LeastWeight = 0.0001f;
// A peer's WAV may claim any rate, and the window's memory grows with it.
constexpr int HighestRate = 192'000;

// All in frames.
struct Steps {
    // At 48 kHz and speed 1.5, Window is 1920, Hop 960, Advance 1440, Search 240 and Stride 15, so
    // 64 samples are compared for each candidate. Window must stay the first field, since Hop and
    // Stride are computed from it.
    Steps(int rate, float speed)
        : Window(std::max(256, RoundToInt(rate * WindowSeconds))),
          Hop(Window / 2),
          Advance(std::max(1, RoundToInt(speed * static_cast<float>(Hop)))),
          Search(std::clamp(RoundToInt(rate * SearchSeconds), 32, 256)),
          Stride(Window / 128) {}

    Frame Window;
    Frame Hop;      // Between two pieces in the output.
    Frame Advance;  // The same in the input.
    Frame Search;   // How far a piece may move to fit.
    Frame Stride;   // Between the samples that are compared.
};

std::vector<float> HannWindow(Frame length) {
    std::vector<float> window(length);
    for (Frame k = 0; k < length; ++k)
        window[k] = static_cast<float>(0.5 * (1 - std::cos(2 * std::numbers::pi * k / (length - 1))));
    return window;
}

// The start near `nominal` that is most like the sound at `natural`, which would have followed the last piece.
Frame BestStart(const std::vector<float>& guide, Frame nominal, Frame natural, const Steps& steps) {
    Frame best = nominal;
    float bestSimilarity = -std::numeric_limits<float>::infinity();
    // Keeps start + k inside the guide. Near the end no candidate may be left; nominal then comes
    // back as it is, and the bounds check in Stretch ends the loop.
    const Frame last = std::min(nominal + steps.Search, std::ssize(guide) - steps.Hop - 1);
    for (Frame start = std::max<Frame>(0, nominal - steps.Search); start <= last; ++start) {
        float similarity = 0;
        for (Frame k = 0; k < steps.Hop; k += steps.Stride) similarity += guide[start + k] * guide[natural + k];
        if (similarity > bestSimilarity) {
            bestSimilarity = similarity;
            best = start;
        }
    }
    return best;
}

}  // namespace

float UsableSpeed(float speed) {
    // The comparison is false for NaN too, which therefore becomes 1.
    return speed > SpeedTolerance ? speed : 1;
}

ClipPtr Stretch(const ClipPtr& source, float speed) {
    speed = UsableSpeed(speed);
    if (!source || source->Samples.empty() || std::abs(speed - 1) < SpeedTolerance) return source;

    const Steps steps(std::min(source->SampleRate, HighestRate), speed);
    const int channels = source->Channels;
    const std::vector<float> guide = ToMono(*source).Samples;
    const std::vector<float> window = HannWindow(steps.Window);
    const Frame capacity = static_cast<Frame>(std::ceil(static_cast<double>(guide.size()) / speed)) + 2 * steps.Window;
    std::vector<float> output(capacity * channels);
    std::vector<float> weights(capacity);

    Frame written = 0;
    for (Frame nominal = 0, start = 0; written + steps.Window < capacity;
         written += steps.Hop, nominal += steps.Advance) {
        if (written > 0) start = BestStart(guide, nominal, start + steps.Hop, steps);
        // This also keeps the run that the next BestStart compares with, from start + Hop, inside
        // the guide.
        if (start + steps.Window >= std::ssize(guide)) break;
        for (Frame k = 0; k < steps.Window; ++k) {
            for (int c = 0; c < channels; ++c)
                output[(written + k) * channels + c] += window[k] * source->Samples[(start + k) * channels + c];
            weights[written + k] += window[k];
        }
    }

    output.resize(std::min(written + steps.Window, capacity) * channels);
    for (Frame i = 0; i < std::ssize(output); ++i) {
        // The Hann window is 0 at its ends, so the very first frame has no weight and must not be
        // divided by it.
        if (const float weight = weights[i / channels]; weight > LeastWeight) output[i] /= weight;
    }
    return ShareClip({source->SampleRate, channels, std::move(output)});
}

}  // namespace pelmix::chat::AudioTimeStretch
