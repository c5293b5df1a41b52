// Decoded sound held in memory.
#pragma once

#include <memory>
#include <vector>

namespace pelmix {

struct AudioClip {
    int SampleRate = 48000;
    int Channels = 1;
    // From -1 to 1, the channels interleaved.
    std::vector<float> Samples;

    size_t Frames() const { return Samples.size() / Channels; }
    // In seconds.
    double Length() const { return static_cast<double>(Frames()) / SampleRate; }
};

// Clips never change once made, so the sound thread can read them freely.
using ClipPtr = std::shared_ptr<const AudioClip>;

inline ClipPtr ShareClip(AudioClip clip) {
    return std::make_shared<const AudioClip>(std::move(clip));
}

// The same sound at another rate, of full quality and without delay.
AudioClip Resample(const AudioClip& clip, int sampleRate);
// The mean of the channels.
AudioClip ToMono(const AudioClip& clip);

}  // namespace pelmix
