// Speech as Opus packets.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct OpusDecoder;
struct OpusEncoder;

namespace pelmix {

struct SpeechSettings {
    // 8, 12, 16, 24 or 48 kHz.
    int SampleRate = 48000;
    int Channels = 1;
    int Bitrate = 24000;
    int Complexity = 5;
    // For live talk: less delay, and lost frames are bridged far better, at the price of some bits.
    bool Live = false;
};

// Both classes throw an Error for a rate or channel count that Opus does not take.
class SpeechEncoder {
public:
    explicit SpeechEncoder(const SpeechSettings& settings);

    // One frame, usually of 20 ms; nothing for a length that Opus does not take.
    std::optional<std::string> Encode(std::span<const float> frame);
    // The frames by which the decoded sound lags.
    int Lookahead() const;

private:
    std::unique_ptr<OpusEncoder, void (*)(OpusEncoder*)> _encoder;
    int _channels;
};

class SpeechDecoder {
public:
    SpeechDecoder(int sampleRate, int channels);

    // Gives the samples written; nothing for a damaged packet or too little room.
    std::optional<size_t> Decode(std::string_view packet, std::span<float> samples);
    // Fills one whole lost frame by carrying on from the sound before it.
    void Conceal(std::span<float> frame);

private:
    std::optional<size_t> Run(std::string_view packet, std::span<float> samples);

    std::unique_ptr<OpusDecoder, void (*)(OpusDecoder*)> _decoder;
    int _channels;
};

}  // namespace pelmix
