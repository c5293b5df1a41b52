/*
 * Media is tried as the chat's own voice stream first, whatever its type says, and as WAV only if
 * that gives nothing and the type names it. Bars are scaled to the clip's own loudest slice.
 */
#include "chat/service/voice/voice_clips.h"

#include <algorithm>

#include "chat/service/voice/wav_voice_codec.h"
#include "platform/text/encoding.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace pelmix::chat::MediaUtil {

ClipPtr DecodeVoiceClip(const std::string& base64, const std::string& mime) {
    const std::string bytes = FromBase64(base64).value_or("");
    AudioClip clip = VoiceCodecFactory::Current().Decode(bytes);
    if (clip.Samples.empty() && Contains(mime, "wav")) clip = WavVoiceCodec::ReadWav(bytes);
    return clip.Samples.empty() || clip.Frames() == 0 ? nullptr : ShareClip(std::move(clip));
}

std::vector<int> ComputeWaveform(const AudioClip& clip, int bars) {
    constexpr int Lowest = 6;
    constexpr int Highest = 100;
    const std::vector<float> levels = SliceLevels(clip.Samples, bars);
    const float loudest = Loudest(levels);
    std::vector<int> waveform;
    // Half the loudest level gives 0.5 * 94 + 6 = 53, and silence gives 6.
    for (const float level : levels)
        waveform.push_back(std::clamp(RoundToInt(level / loudest * (Highest - Lowest) + Lowest), Lowest, Highest));
    return waveform;
}

}  // namespace pelmix::chat::MediaUtil
