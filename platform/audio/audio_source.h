// A player of one clip at a time, which sounds through the mixer for as long as it lives.
#pragma once

#include "platform/audio/mixer.h"

namespace pelmix {

class AudioSource {
public:
    explicit AudioSource(Mixer& mixer);

    // Stops, and goes back to the beginning.
    void SetClip(ClipPtr clip);
    ClipPtr Clip() const;

    // From the present time of the clip.
    void Play() { PlayScheduled(0); }
    // The same, exactly at that time of the audio clock, or at once when it has passed.
    void PlayScheduled(double audioTime);
    void Pause();
    void UnPause();
    // Goes back to the beginning, as reaching the end does.
    void Stop();
    // Also true while it waits for its scheduled start.
    bool IsPlaying() const;

    // Seconds into the clip.
    double Time() const;
    void SetTime(double seconds);

    void SetVolume(float volume);
    // The rate of play, resampled: above 1 higher and shorter.
    void SetPitch(float pitch);
    // From -1, all left, to 1, all right.
    void SetPan(float pan);
    void SetLoop(bool loop);

private:
    std::shared_ptr<ClipVoice> _voice;
};

}  // namespace pelmix
