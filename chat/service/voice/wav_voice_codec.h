// Plain RIFF/WAVE: writes 16-bit samples, reads 16-bit and 8-bit ones.
#pragma once

#include "chat/service/voice/voice_codec.h"

namespace pelmix::chat {

class WavVoiceCodec final : public IVoiceCodec {
public:
    // The bytes before the first sample in what `WriteWav` makes: 12 of RIFF header, 8 + 16 of
    // format chunk and 8 of data chunk header. `ReadWav` gives no samples for anything shorter.
    static constexpr int HeaderSize = 44;

    std::string Mime() const override { return "audio/wav"; }
    EncodedVoice Encode(std::span<const float> samples, int sampleRate, int channels) const override;
    AudioClip Decode(std::string_view data) const override { return ReadWav(data); }

    static std::string WriteWav(std::span<const float> samples, int sampleRate, int channels);
    static AudioClip ReadWav(std::string_view data);
};

}  // namespace pelmix::chat
