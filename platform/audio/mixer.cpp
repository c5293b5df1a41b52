/*
 * Render sums the live inputs and one-shots into one block, limits the sum, and only then moves
 * the frame clock on, so every voice in a block is given the same first frame. One mutex covers
 * both lists and the limiter's gain, which carries over between blocks.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/clip_voice.h"

namespace pelmix {

void Mixer::Add(const std::shared_ptr<MixerInput>& input) {
    const std::lock_guard lock(_mutex);
    _inputs.push_back(input);
}

void Mixer::PlayOnce(ClipPtr clip, float volume) {
    // Bounds a burst of effects, and the list when no sink renders.
    constexpr size_t MostOneShots = 32;

    auto voice = std::make_shared<ClipVoice>();
    voice->Clip = std::move(clip);
    voice->Volume = volume;
    voice->Start(0);
    const std::lock_guard lock(_mutex);
    if (_oneShots.size() == MostOneShots) _oneShots.erase(_oneShots.begin());
    _oneShots.push_back(std::move(voice));
}

void Mixer::Render(std::span<float> stereo) {
    std::ranges::fill(stereo, 0.0f);
    const std::lock_guard lock(_mutex);
    // The locked pointer keeps an input alive while it mixes. Its last owner may let go meanwhile,
    // so its destructor, like MixInto, can run under the mutex and must not call Add or PlayOnce.
    std::erase_if(_inputs, [&](const std::weak_ptr<MixerInput>& weak) {
        const auto input = weak.lock();
        if (input) input->MixInto(stereo, _frames);
        return !input;
    });
    std::erase_if(_oneShots, [&](const std::shared_ptr<ClipVoice>& voice) {
        voice->MixInto(stereo, _frames);
        return voice->State != ClipVoice::Playing;
    });
    Limit(stereo);
    _frames += static_cast<int64_t>(stereo.size() / Channels);
}

void Mixer::Limit(std::span<float> stereo) {
    // With 7200 frames of release, each frame closes about 1/7200 of the remaining gap.
    static const float recovery = static_cast<float>(1 - std::exp(-1 / (Release * SampleRate)));
    for (size_t i = 0; i + 1 < stereo.size(); i += Channels) {
        const float peak = std::max(std::abs(stereo[i]), std::abs(stereo[i + 1]));
        // At gain 1, a peak of 1.782 halves the gain, so this very frame comes out at 0.891.
        if (peak * _gain > Ceiling) _gain = Ceiling / peak;
        if (_gain == 1) continue;
        stereo[i] *= _gain;
        stereo[i + 1] *= _gain;
        _gain += (1 - _gain) * recovery;
        if (_gain > 0.99999f) _gain = 1;
    }
}

}  // namespace pelmix
