/*
 * Adds one clip's sound to a stereo block, on top of what is there. MixInto() begins at the
 * scheduled frame, steps through the clip at a rate set by the pitch and both sample rates, and
 * reads between samples with SampleAt().
 */
#include "platform/audio/clip_voice.h"

#include <algorithm>
#include <cmath>

namespace pelmix {

void ClipVoice::Start(int64_t mixerFrame) {
    State = Clip && Clip->Frames() > 0 ? Playing : Stopped;
    _startFrame = mixerFrame;
}

// A Catmull-Rom curve through the four nearest samples: exact at whole positions.
float ClipVoice::SampleAt(int channel) const {
    const auto whole = static_cast<int64_t>(Position);
    const auto at = [&, last = static_cast<int64_t>(Clip->Frames()) - 1](int offset) {
        return Clip->Samples[std::clamp<int64_t>(whole + offset, 0, last) * Clip->Channels + channel];
    };
    const auto t = static_cast<float>(Position - static_cast<double>(whole));
    if (t == 0) return at(0);
    const float a = at(-1), b = at(0), c = at(1), d = at(2);
    // The curve can overshoot: halfway through 0, 1, 1, 0 it gives 1.125.
    return b + 0.5f * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

void ClipVoice::MixInto(std::span<float> stereo, int64_t firstFrame) {
    // A change of volume from 0 to 1 is spread over 10 ms, as a sudden jump would click.
    constexpr float GainStep = 1.0f / (0.01f * Mixer::SampleRate);

    const std::lock_guard lock(Mutex);
    if (State != Playing) return;
    // A fresh start takes its volume at once; a sound under way glides to it.
    if (_startFrame >= firstFrame || Position == 0) _gain = Volume;
    const double step = static_cast<double>(Clip->SampleRate) / Mixer::SampleRate * std::max(Pitch, 0.01f);
    const float leftShare = std::min(1.f, 1 - Pan), rightShare = std::min(1.f, 1 + Pan);
    const auto end = static_cast<double>(Clip->Frames());
    const auto frames = static_cast<int64_t>(stereo.size() / Mixer::Channels);
    // With a start at frame 1000 and a block from 900, mixing begins 100 frames in. A start beyond
    // the block mixes nothing and stays Playing.
    for (int64_t frame = std::max<int64_t>(0, _startFrame - firstFrame); frame < frames; ++frame) {
        _gain += std::clamp(Volume - _gain, -GainStep, GainStep);
        const float left = SampleAt(0);
        stereo[frame * 2] += _gain * leftShare * left;
        stereo[frame * 2 + 1] += _gain * rightShare * (Clip->Channels > 1 ? SampleAt(1) : left);
        Position += step;
        if (Position < end) continue;
        // fmod() keeps the fraction and copes with a step longer than the clip: in a clip of 100
        // frames, 101.5 goes on at 1.5.
        Position = Loop ? std::fmod(Position, end) : 0;
        if (Loop) continue;
        State = Stopped;
        return;
    }
}

}  // namespace pelmix
