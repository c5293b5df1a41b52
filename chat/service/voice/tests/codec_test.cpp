/*
 * Encoded bytes are damaged at chosen offsets and read back, to pin down which input gives no
 * samples. Other cases check the rates, packet counts and sizes that come out of sound input.
 * Patched overwrites bytes in place, as many as the value's type takes, so that later offsets
 * still hold.
 */
#include <gmock/gmock.h>

#include "chat/service/voice/opus_voice_codec.h"
#include "chat/service/voice/voice_clips.h"
#include "chat/service/voice/voice_stream.h"
#include "chat/service/voice/wav_voice_codec.h"
#include "chat/service/wire/little_endian.h"
#include "platform/audio/clip_microphone.h"
#include "platform/text/encoding.h"

namespace pelmix::chat {
namespace {

using testing::IsEmpty;

const OpusVoiceCodec Opus;

template <class Number>
std::string Patched(std::string bytes, std::size_t at, Number value) {
    std::string patch;
    AppendLittleEndian(patch, value);
    return bytes.replace(at, patch.size(), patch);
}

TEST(OpusVoiceCodec, CodesWholePacketsAtTheNearestRate) {
    struct Case {
        int Rate, Frames, CodedRate, Packets, DurationMs;
    };
    // A packet lasts 20 ms: 22050 frames at 44100 become 24000 at 48000, which is 25 packets of
    // 960. The last case is one sample short of its 320, so it codes nothing yet reports 19 ms.
    for (const Case& c : {Case{16000, 16000, 16000, 50, 1000},
                          {44100, 22050, 48000, 25, 500},
                          {10000, 10000, 8000, 50, 1000},
                          {16000, 319, 16000, 0, 19}}) {
        const EncodedVoice voice = Opus.Encode(std::vector<float>(c.Frames), c.Rate, 0);
        const VoiceStream stream = VoiceStream::Read(voice.Bytes).value();
        EXPECT_EQ(std::tuple(stream.SampleRate, std::ssize(stream.Packets), voice.DurationMs),
                  std::tuple(c.CodedRate, c.Packets, c.DurationMs));
        EXPECT_EQ(Opus.Decode(voice.Bytes).Frames(), std::size_t(c.Packets * c.CodedRate / 50));
    }
}

TEST(OpusVoiceCodec, AHostileStreamFailsOrIsCutAtFiveMinutes) {
    const std::string good = Opus.Encode(MakeTone(440, 0.1, 0.5f, 8000).Samples, 8000, 1).Bytes;
    // The tone has 800 samples, five packets of 160. Without its last byte the fifth is lost, and
    // the others still decode.
    EXPECT_EQ(Opus.Decode(good.substr(0, good.size() - 1)).Frames(), 4 * 160u);
    for (const std::string& bad :
         {good.substr(0, 4), Patched(good, 0, 44100), Patched<char>(good, 4, 3), Patched<short>(good, 5, -1),
          Patched<short>(good, 5, 4001), good + std::string(2000, '\0')})
        EXPECT_THAT(Opus.Decode(bad).Samples, IsEmpty());

    VoiceStream endless = VoiceStream::Read(good).value();
    // At 20 ms each, even for a single byte, these packets would last 400 seconds without the
    // limit.
    endless.Packets.assign(20'000, endless.Packets[0].substr(0, 1));
    EXPECT_DOUBLE_EQ(Opus.Decode(endless.Write()).Length(), 300);
}

TEST(WavVoiceCodec, ReadsWhatItWritesAndEightBitSamples) {
    const std::string wav = WavVoiceCodec().Encode(std::vector{0.0f, 0.5f, -2.0f, 1.0f}, 22050, 2).Bytes;
    const ClipPtr clip = MediaUtil::DecodeVoiceClip(ToBase64(wav), "audio/wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(std::pair(clip->SampleRate, clip->Channels), std::pair(22050, 2));
    EXPECT_THAT(clip->Samples, testing::Pointwise(testing::FloatNear(0.0001f), {0.0f, 0.5f, -1.0f, 1.0f}));
    // Byte 34 holds the bits per sample. Eight-bit WAV samples are unsigned, so the zero byte that
    // begins the first sample now reads as -1.
    EXPECT_EQ(WavVoiceCodec::ReadWav(Patched<short>(wav, 34, 8)).Samples.at(0), -1.0f);
    EXPECT_FALSE(MediaUtil::DecodeVoiceClip(ToBase64(wav), "audio/ogg"));
}

TEST(WavVoiceCodec, ABadSizeRateOrChannelCountGivesNoSamples) {
    const std::string wav = WavVoiceCodec::WriteWav(std::vector<float>(100), 8000, 1);
    // An unknown chunk is skipped by its size. A size of -8 would cancel its 8-byte header and
    // lead back to the same chunk for ever, and INT_MAX could overflow the position.
    const std::string unknownChunk = Patched<char>(wav, 12, 'x');
    for (const std::string& bad :
         {wav.substr(0, 43), Patched(unknownChunk, 16, -8), Patched(unknownChunk, 16, INT_MAX), Patched(wav, 16, 2),
          Patched(wav, 40, -2), Patched(wav, 40, 202), Patched<short>(wav, 22, 0), Patched(wav, 24, -1)})
        EXPECT_THAT(WavVoiceCodec::ReadWav(bad).Samples, IsEmpty());
}

TEST(FitVoiceSamples, LowersTheRateUntilTheWavFits) {
    const AudioClip second = MakeTone(440, 1);
    // One second takes 96,000 bytes and the header 44, so this budget just fits.
    EXPECT_EQ(FitVoiceSamples(second, 96'044).SampleRate, 48000);
    EXPECT_EQ(FitVoiceSamples(second, 48'044).Samples.size(), 24000u);
    EXPECT_EQ(FitVoiceSamples(second, 100).SampleRate, 8000);
}

}  // namespace
}  // namespace pelmix::chat
