// Plays speech faster or slower at its own pitch, by overlapping short pieces where their waveforms agree (WSOLA).
#pragma once

#include "platform/audio/audio_clip.h"

namespace pelmix::chat::AudioTimeStretch {

// Speeds that differ by less than this are the same.
inline constexpr float SpeedTolerance = 0.01f;

// 1 for a speed that is tiny, negative or no number.
float UsableSpeed(float speed);

// At speed 1, the clip itself.
ClipPtr Stretch(const ClipPtr& source, float speed);

}  // namespace pelmix::chat::AudioTimeStretch
