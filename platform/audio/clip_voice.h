// The mixer's side of a playing clip. Use it through AudioSource or Mixer::PlayOnce.
#pragma once

#include "platform/audio/mixer.h"

namespace pelmix {

class ClipVoice final : public MixerInput {
public:
    enum PlayState { Stopped, Playing, Paused };

    void Start(int64_t mixerFrame);
    void MixInto(std::span<float> stereo, int64_t firstFrame) override;

    // Guards everything else.
    std::mutex Mutex;
    ClipPtr Clip;
    PlayState State = Stopped;
    // In frames of the clip.
    double Position = 0;
    float Volume = 1;
    // The rate it is played at: 2 is an octave up and twice as fast.
    float Pitch = 1;
    // From -1 (left only) to 1 (right only); the nearer side keeps its full level.
    float Pan = 0;
    bool Loop = false;

private:
    float SampleAt(int channel) const;

    int64_t _startFrame = 0;
    // Follows Volume within a few milliseconds, since a jump would click.
    float _gain = 1;
};

}  // namespace pelmix
