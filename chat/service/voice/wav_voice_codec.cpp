/*
 * Writes float samples as 16-bit PCM behind a fixed header, and reads WAV data by walking its
 * chunks until the samples are found. The format chunk sets the rate, channels and sample width
 * that the later data chunk is read with. Data that cannot be read gives a clip without samples,
 * not an error.
 */
#include "chat/service/voice/wav_voice_codec.h"

#include "chat/service/wire/little_endian.h"

namespace pelmix::chat {
namespace {

constexpr std::size_t RiffHeaderSize = 12;
constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::int32_t FormatChunkSize = 16;
constexpr std::int16_t PcmFormatTag = 1;
constexpr std::int16_t WrittenBits = 16;
constexpr int DefaultRate = 44'100;

std::vector<float> ReadSamples(std::string_view data, int bitsPerSample) {
    std::vector<float> samples;
    if (bitsPerSample == WrittenBits) {
        for (std::size_t at = 0; at + 2 <= data.size(); at += 2)
            samples.push_back(ShortToFloat(ReadLittleEndian<std::int16_t>(data, at)));
    } else {
        // Eight-bit WAV samples are unsigned with silence at 128: byte 0 gives -1, 128 gives 0 and
        // 255 gives 127/128.
        for (const unsigned char byte : data) samples.push_back(static_cast<float>(byte - 128) / 128.0f);
    }
    return samples;
}

}  // namespace

EncodedVoice WavVoiceCodec::Encode(std::span<const float> samples, int sampleRate, int channels) const {
    return {WriteWav(samples, sampleRate, channels), Mime(), DurationMsOf(samples.size(), sampleRate, channels),
            sampleRate};
}

std::string WavVoiceCodec::WriteWav(std::span<const float> samples, int sampleRate, int channels) {
    const auto dataSize = static_cast<std::int32_t>(samples.size() * 2);
    std::string wav = "RIFF";
    // The RIFF size leaves out its own tag and size field, 8 bytes: 100 samples take 200 bytes, so
    // 44 - 8 + 200 = 236 is written.
    AppendLittleEndian<std::int32_t>(wav, HeaderSize - ChunkHeaderSize + dataSize);
    wav += "WAVEfmt ";
    AppendLittleEndian(wav, FormatChunkSize);
    AppendLittleEndian(wav, PcmFormatTag);
    AppendLittleEndian(wav, static_cast<std::int16_t>(channels));
    AppendLittleEndian<std::int32_t>(wav, sampleRate);
    AppendLittleEndian<std::int32_t>(wav, sampleRate * channels * 2);  // Bytes a second.
    AppendLittleEndian(wav, static_cast<std::int16_t>(channels * 2));  // Bytes a frame.
    AppendLittleEndian(wav, WrittenBits);
    wav += "data";
    AppendLittleEndian(wav, dataSize);
    for (const std::int16_t sample : FloatToShort(samples)) AppendLittleEndian(wav, sample);
    return wav;
}

AudioClip WavVoiceCodec::ReadWav(std::string_view data) {
    AudioClip clip{DefaultRate, 1, {}};
    if (data.size() < HeaderSize) return clip;
    int bitsPerSample = WrittenBits;
    for (data.remove_prefix(RiffHeaderSize); data.size() > ChunkHeaderSize;) {
        const std::string_view id = data.substr(0, 4);
        const auto size = ReadLittleEndian<std::int32_t>(data, 4);
        data.remove_prefix(ChunkHeaderSize);
        // Checked before the cut below, where a negative size would turn into a huge unsigned one.
        // A chunk that claims more than is left ends the reading.
        if (size < 0 || size > std::ssize(data)) break;
        const std::string_view chunk = data.substr(0, size);
        data.remove_prefix(size);

        if (id == "fmt ") {
            // The fields below reach up to byte 16 of the chunk, so a shorter one would be read
            // past its end.
            if (size < FormatChunkSize) break;
            clip.Channels = ReadLittleEndian<std::int16_t>(chunk, 2);
            clip.SampleRate = ReadLittleEndian<std::int32_t>(chunk, 4);
            bitsPerSample = ReadLittleEndian<std::int16_t>(chunk, 14);
            if (clip.Channels < 1 || clip.SampleRate < 1) break;
        } else if (id == "data") {
            // With no format chunk before it, the data is taken as 16-bit mono at 44.1 kHz.
            clip.Samples = ReadSamples(chunk, bitsPerSample);
            break;
        }
    }
    return clip;
}

}  // namespace pelmix::chat
