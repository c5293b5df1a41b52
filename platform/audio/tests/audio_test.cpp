/*
 * Plays clips through a mixer on a virtual clock and compares the rendered samples with tones
 * computed directly, then sends sound files through encoding and back. Time moves only when a test
 * advances the loop or renders a block, so sample positions can be worked out exactly.
 */
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_microphone.h"
#include "platform/audio/null_sink.h"
#include "platform/audio/sound_file.h"

namespace pelmix {
namespace {

struct MixerTest : testing::Test {
    VirtualLoop Loop;
    Mixer Output;
    // Stands before Sink, whose callback appends to it, and so outlives the sink. The stereo
    // samples are interleaved, and the even ones are the left channel.
    std::vector<float> Left;
    NullSink Sink{Output, Loop, Loop, [this](std::span<const float> stereo) {
                      for (size_t i = 0; i < stereo.size(); i += 2) Left.push_back(stereo[i]);
                  }};
};

TEST_F(MixerTest, ScheduledClipsMeetWithoutASeam) {
    const AudioClip tone = MakeTone(440, 0.5);
    AudioSource first(Output), second(Output);
    // At 48 kHz the first clip starts at frame 5040 and ends at 15,047, where the second must take
    // over from its own frame 10,007.
    first.SetClip(ShareClip({.Samples = {tone.Samples.begin(), tone.Samples.begin() + 10'007}}));
    first.PlayScheduled(0.105);
    second.SetClip(ShareClip(tone));
    second.SetTime(first.Clip()->Length());
    second.PlayScheduled(0.105 + first.Clip()->Length());
    Loop.Advance(1s);

    EXPECT_DOUBLE_EQ(Output.Now(), 1);
    std::vector<float> expected(Mixer::SampleRate);
    std::ranges::copy(tone.Samples, expected.begin() + 5040);
    // Compared without tolerance: a gap, an overlap or a change of gain at the join would fail, as
    // would sound before the start or after the end.
    EXPECT_TRUE(Left == expected);
    EXPECT_FALSE(second.IsPlaying());
}

TEST_F(MixerTest, PlaysOtherRatesAtTheirOwnPitchAndCanPause) {
    AudioSource source(Output);
    // A clip at 16 kHz gives one sample for three of the output, so the mixer has to interpolate,
    // hence the tolerance below.
    source.SetClip(ShareClip(MakeTone(440, 1, 0.5f, 16000)));
    source.Play();
    Loop.Advance(200ms);
    source.Pause();
    Loop.Advance(200ms);
    EXPECT_NEAR(source.Time(), 0.2, 1e-6);
    const AudioClip expected = MakeTone(440, 0.2);
    // The tone covers the first 9600 samples. The rest were rendered during the pause and must be
    // silent.
    for (size_t i = 10; i < Left.size(); ++i)
        ASSERT_NEAR(Left[i], i < expected.Frames() ? expected.Samples[i] : 0, 0.002) << i;
}

TEST_F(MixerTest, APitchedVoicePlaysFasterAndAPannedOneLeansToItsSide) {
    std::vector<float> right;
    // A mixer without a sink, rendered by hand, because the fixture's callback keeps only the left
    // channel.
    Mixer mixer;
    AudioSource source(mixer);
    source.SetClip(ShareClip(MakeTone(440, 1)));
    source.SetPitch(1.5f);
    source.SetPan(0.5f);
    source.Play();
    // Two channels of half a second each.
    std::vector<float> block(2 * Mixer::SampleRate / 2);
    mixer.Render(block);
    // Half a second at one and a half times the rate is three quarters of the clip, at 660 Hz.
    EXPECT_NEAR(source.Time(), 0.75, 1e-3);
    const AudioClip expected = MakeTone(660, 0.5);
    for (size_t i = 10; i < expected.Frames(); i += 97) {
        ASSERT_NEAR(block[2 * i + 1], expected.Samples[i], 0.01) << i;
        // A pan of 0.5 to the right halves the left channel and leaves the right one at full
        // level.
        ASSERT_NEAR(block[2 * i], 0.5f * expected.Samples[i], 0.01) << i;
    }
}

// Loud voices that add up past full scale are turned down to the ceiling, not cut off there: no sample clips, and once
// the sum is quiet again it plays at its own level.
TEST_F(MixerTest, ASumPastFullScaleIsTurnedDownToTheCeilingAndComesBack) {
    // The voices share one clip and start together, so their peaks coincide.
    const auto& loud = ShareClip(MakeTone(110, 0.5, 0.8f, Mixer::SampleRate));
    std::vector<std::unique_ptr<AudioSource>> voices;
    for (int voice = 0; voice < 3; ++voice) {
        voices.push_back(std::make_unique<AudioSource>(Output));
        voices.back()->SetClip(loud);
        voices.back()->Play();
    }
    Loop.Advance(500ms);
    // Starts at 0.5 s, just as the loud voices run out, and lasts until the output ends at 2.5 s.
    AudioSource quiet(Output);
    quiet.SetClip(ShareClip(MakeTone(440, 2, 0.5f, Mixer::SampleRate)));
    quiet.Play();
    Loop.Advance(2s);

    // The highest absolute sample between two times in seconds, counted from the start of the
    // test.
    const auto peakOf = [&](double from, double to) {
        float peak = 0;
        for (size_t i = static_cast<size_t>(from * Mixer::SampleRate); i < static_cast<size_t>(to * Mixer::SampleRate);
             ++i) {
            peak = std::max(peak, std::abs(Left[i]));
        }
        return peak;
    };
    // Three voices of 0.8 in step would reach 2.4.
    EXPECT_LE(peakOf(0, 0.5), Mixer::Ceiling + 1e-6f);
    EXPECT_GT(peakOf(0.1, 0.5), 0.85f) << "turned down to the ceiling, not below it";
    // A second later the quiet tone plays at its own level again.
    EXPECT_NEAR(peakOf(2, 2.5), 0.5f, 0.002f);
}

TEST(SoundFiles, ComeBackAtTheirExactLength) {
    // 1.25 s at 44.1 kHz is 55,125 frames, not a whole number of the encoder's blocks, so its
    // short last block is covered too.
    const SoundFile sound{MakeTone(440, 1.25, 0.5f, 44100), "Title", "Artist"};
    for (const SoundFormat format : {SoundFormat::OggVorbis, SoundFormat::Flac, SoundFormat::Wav}) {
        const std::string bytes = EncodeSoundFile(sound, format);
        const SoundFile read = DecodeSoundFile(bytes);
        ASSERT_EQ(read.Clip.Frames(), sound.Clip.Frames());
        EXPECT_EQ(read.Title + read.Artist, "TitleArtist");
        // This sample lies about 0.625 s into the sound. The tolerance leaves room for lossy
        // Vorbis and for resampling.
        EXPECT_NEAR(Resample(read.Clip, 48000).Samples[30'010], MakeTone(440, 1).Samples[30'010], 0.03);
        // The limit of one second lies below the 1.25 s of the sound.
        EXPECT_THROW(DecodeSoundFile(bytes, 1), SoundTooLong);
    }
    EXPECT_THROW(DecodeSoundFile("RIFF but no sound"), SoundFileError);
}

}  // namespace
}  // namespace pelmix
