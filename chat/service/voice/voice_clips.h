// From a voice message's media to something that can be played and drawn.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace pelmix::chat::MediaUtil {

// Null for whatever cannot be decoded.
ClipPtr DecodeVoiceClip(const std::string& base64, const std::string& mime);

// Bars from 6 to 100, for a message that came without any. Empty for an empty clip.
std::vector<int> ComputeWaveform(const AudioClip& clip, int bars);

}  // namespace pelmix::chat::MediaUtil
