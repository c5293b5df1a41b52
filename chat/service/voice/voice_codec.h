// How a voice message becomes bytes and back.
#pragma once

#include "chat/service/voice/pcm.h"

#include <string>
#include <string_view>

namespace pelmix::chat {

struct EncodedVoice {
    std::string Bytes;
    std::string Mime;
    int DurationMs = 0;
    int SampleRate = 0;  // The rate it is coded at.
};

class IVoiceCodec {
public:
    virtual ~IVoiceCodec() = default;

    virtual std::string Mime() const = 0;
    virtual EncodedVoice Encode(std::span<const float> samples, int sampleRate, int channels) const = 0;

    // The data comes from other users. Whatever cannot be decoded gives no samples.
    virtual AudioClip Decode(std::string_view data) const = 0;
};

struct VoiceCodecFactory {
    // The codec that every voice message is written with.
    static const IVoiceCodec& Current();
};

}  // namespace pelmix::chat
