/*
 * Encode brings speech to a rate that the stream supports, limits it to full scale and codes it in
 * packets of equal length; Decode turns the packets back, one after another, into a single clip.
 * Both keep the samples interleaved by channel and take the packet length from VoiceStream.
 */
#include "chat/service/voice/opus_voice_codec.h"

#include <algorithm>
#include <cstdlib>

#include "chat/service/voice/voice_stream.h"
#include "platform/audio/opus.h"

namespace pelmix::chat {
namespace {

constexpr int Bitrate = 24'000;
constexpr int OpusDefaultComplexity = 9;

}  // namespace

const IVoiceCodec& VoiceCodecFactory::Current() {
    static const OpusVoiceCodec codec;
    return codec;
}

int OpusVoiceCodec::NearestSupportedRate(int rate) {
    // Widened to 64 bits, so that the difference cannot overflow for an extreme rate. 44100
    // becomes 48000, which is 3900 away.
    return std::ranges::min(VoiceStream::SupportedRates, {},
                            [&](int supported) { return std::abs(std::int64_t{supported} - rate); });
}

EncodedVoice OpusVoiceCodec::Encode(std::span<const float> samples, int sampleRate, int channels) const {
    VoiceStream stream{NearestSupportedRate(sampleRate), std::max(1, channels), {}};
    std::vector<float> input = ResampleLinear(samples, stream.Channels, sampleRate, stream.SampleRate);
    for (float& sample : input) sample = std::clamp(sample, -1.0f, 1.0f);

    SpeechEncoder encoder({stream.SampleRate, stream.Channels, Bitrate, OpusDefaultComplexity});
    const std::size_t frameSamples = stream.FrameSize() * stream.Channels;
    for (std::size_t at = 0; at + frameSamples <= input.size(); at += frameSamples)
        stream.Packets.push_back(encoder.Encode(std::span(input).subspan(at, frameSamples)).value());
    // The duration counts the samples given, not those coded: 319 mono samples at 16 kHz are 19
    // ms, though they fill no packet.
    return {stream.Write(), Mime(), DurationMsOf(samples.size(), sampleRate, stream.Channels), stream.SampleRate};
}

AudioClip OpusVoiceCodec::Decode(std::string_view data) const {
    const auto stream = VoiceStream::Read(data);
    if (!stream) return {};
    AudioClip clip{stream->SampleRate, stream->Channels, {}};
    SpeechDecoder decoder(clip.SampleRate, clip.Channels);
    std::vector<float> frame(stream->FrameSize() * clip.Channels);
    for (const std::string& packet : stream->Packets) {
        const auto decoded = decoder.Decode(packet, frame);
        // One bad packet discards the whole clip, including what was decoded before it.
        if (!decoded) return {};
        // A hostile packet can decode to far more than full scale.
        for (const float sample : std::span(frame).first(*decoded))
            clip.Samples.push_back(std::clamp(sample, -1.0f, 1.0f));
    }
    return clip;
}

}  // namespace pelmix::chat
