// Speech to the chat's voice stream and back.
#pragma once

#include "chat/service/voice/voice_codec.h"

namespace pelmix::chat {

class OpusVoiceCodec final : public IVoiceCodec {
public:
    std::string Mime() const override { return "audio/ogg"; }

    // Samples that do not fill a last whole packet are dropped.
    EncodedVoice Encode(std::span<const float> samples, int sampleRate, int channels) const override;
    AudioClip Decode(std::string_view data) const override;

    // Of two rates equally near, the lower.
    static int NearestSupportedRate(int rate);
};

}  // namespace pelmix::chat
