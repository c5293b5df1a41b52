/*
 * Wraps the Opus encoder and decoder so that a failed creation throws, while a refused frame or
 * packet comes back as an empty optional. Spans here count single samples over all channels but
 * Opus counts frames, so both directions convert by _channels. Both codecs carry state from call
 * to call, so frames, packets and concealed gaps must pass through one object in playing order.
 */
#include "platform/audio/opus.h"

#include <opus/opus.h>

#include <algorithm>

#include "platform/log/log_helper.h"

namespace pelmix {

SpeechEncoder::SpeechEncoder(const SpeechSettings& settings)
    : _encoder(
          opus_encoder_create(settings.SampleRate, settings.Channels,
                              settings.Live ? OPUS_APPLICATION_RESTRICTED_LOWDELAY : OPUS_APPLICATION_VOIP, nullptr),
          opus_encoder_destroy),
      _channels(settings.Channels) {
    if (!_encoder) throw Error(fmt::format("Opus cannot encode {} channels at {} Hz", _channels, settings.SampleRate));
    opus_encoder_ctl(_encoder.get(), OPUS_SET_BITRATE(settings.Bitrate));
    opus_encoder_ctl(_encoder.get(), OPUS_SET_COMPLEXITY(settings.Complexity));
    constexpr int ExpectedLiveLossPercent = 10;
    opus_encoder_ctl(_encoder.get(), OPUS_SET_PACKET_LOSS_PERC(settings.Live ? ExpectedLiveLossPercent : 0));
}

std::optional<std::string> SpeechEncoder::Encode(std::span<const float> frame) {
    constexpr int LargestPacket = 4000;
    unsigned char packet[LargestPacket];
    // A stereo frame of 1920 floats is 960 frames, which is 20 ms at 48 kHz.
    const int length = opus_encode_float(_encoder.get(), frame.data(), static_cast<int>(frame.size()) / _channels,
                                         packet, LargestPacket);
    if (length < 0) return std::nullopt;
    return std::string(packet, packet + length);
}

int SpeechEncoder::Lookahead() const {
    opus_int32 frames = 0;
    opus_encoder_ctl(_encoder.get(), OPUS_GET_LOOKAHEAD(&frames));
    return frames;
}

SpeechDecoder::SpeechDecoder(int sampleRate, int channels)
    : _decoder(opus_decoder_create(sampleRate, channels, nullptr), opus_decoder_destroy), _channels(channels) {
    if (!_decoder) throw Error(fmt::format("Opus cannot decode {} channels at {} Hz", channels, sampleRate));
}

std::optional<size_t> SpeechDecoder::Decode(std::string_view packet, std::span<float> samples) {
    // Opus takes an empty packet for a lost one and would invent sound for it, so only Conceal may
    // pass one to Run.
    return packet.empty() ? std::nullopt : Run(packet, samples);
}

void SpeechDecoder::Conceal(std::span<float> frame) {
    // Without data Opus extends the earlier sound over the whole span. Should it refuse the
    // length, the frame becomes silence rather than keeping old contents.
    if (!Run({}, frame)) std::ranges::fill(frame, 0.0f);
}

std::optional<size_t> SpeechDecoder::Run(std::string_view packet, std::span<float> samples) {
    const int frames = opus_decode_float(_decoder.get(), reinterpret_cast<const unsigned char*>(packet.data()),
                                         static_cast<opus_int32>(packet.size()), samples.data(),
                                         static_cast<int>(samples.size()) / _channels, 0);
    return frames < 0 ? std::nullopt : std::optional<size_t>(frames * _channels);
}

}  // namespace pelmix
