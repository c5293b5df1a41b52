#include <gmock/gmock.h>

#include "chat/service/voice/voice_clips.h"
#include "chat/service/voice/voice_player.h"
#include "chat/service/voice/voice_recorder.h"
#include "chat/service/voice/voice_stream.h"
#include "platform/async/virtual_loop.h"
#include "platform/audio/clip_microphone.h"

namespace pelmix::chat {
namespace {

using testing::Each;
using testing::ElementsAre;

// Hears a steady level, as many samples of it as the test hands out, the newest said when they were handed out.
struct FakeMicrophone final : Microphone {
    explicit FakeMicrophone(const Clock& clock) : Time(clock) {}

    bool IsPresent() const override { return true; }
    bool Start(CaptureSource) override {
        Failed = false;
        return Running = Starts;
    }
    void Stop() override { Running = false; }
    size_t Read(std::span<float> samples) override {
        const std::size_t count = Running ? std::min(samples.size(), Waiting) : 0;
        std::ranges::fill(samples.first(count), 0.25f);
        Waiting -= count;
        return count;
    }
    bool HasFailed() const override { return Failed; }
    // Those still waiting were said after the newest read.
    double SecondsBehind() const override {
        return std::chrono::duration<double>(Time.Now() - HandedOutAt).count() +
               static_cast<double>(Waiting) / SampleRate;
    }

    const Clock& Time;
    bool Starts = true, Running = false, Failed = false;
    std::size_t Waiting = 0;
    Duration HandedOutAt{};
};

struct Recording : testing::Test {
    // That many samples, said in the time that they last, up to now.
    void Hear(FakeMicrophone& microphone, std::size_t samples) {
        Loop.Advance(std::chrono::nanoseconds(samples * 1'000'000'000 / Microphone::SampleRate));
        HandOut(microphone, samples);
    }
    // That many samples, handed over at once, said up to now.
    void HandOut(FakeMicrophone& microphone, std::size_t samples) {
        microphone.Waiting = samples;
        microphone.HandedOutAt = Loop.Now();
        Recorder.Update();
    }

    VirtualLoop Loop;
    FakeMicrophone Native{Loop}, Fallback{Loop};
    PelmixMicEngine Engine{Native};
    VoiceRecorder Recorder{Engine, Fallback, Loop};
};

TEST_F(Recording, ASecondIsFiftyPacketsAndFortyBars) {
    Recorder.StartRecording();
    for (int frame = 0; frame < 48; ++frame) Hear(Native, 1000);
    const RecordedVoice recorded = Recorder.StopAndEncode().value();
    EXPECT_EQ(VoiceStream::Read(recorded.Voice.Bytes)->Packets.size(), 50u);
    EXPECT_EQ(recorded.Voice.DurationMs, 1000);
    EXPECT_EQ(recorded.Waveform, std::vector(40, 100));
    EXPECT_FALSE(Native.Running);
    EXPECT_THAT(VoiceRecorder::ComputeWaveform(std::vector{1.0f, 0.0f}, 3), ElementsAre(100, 8, 8));
}

TEST_F(Recording, IsDroppedWhenTooShortAndCutWhenTooLong) {
    Recorder.MaxSeconds = 1;
    for (const auto [samples, milliseconds] : {std::pair{6399, 0}, {6400, 400}, {20'000, 1000}}) {
        Recorder.StartRecording();
        Hear(Native, samples * 3);
        EXPECT_EQ(Recorder.StopAndEncode().value_or(RecordedVoice()).Voice.DurationMs, milliseconds);
    }
    EXPECT_FALSE(Recorder.StopAndEncode());
}

TEST_F(Recording, RestartsAFailedEngineOnceAndThenKeepsWhatItHas) {
    Recorder.StartRecording();
    for (int failure = 0; failure < 3; ++failure) {
        Hear(Native, 24'000);
        Native.Failed = true;
        Recorder.Update();
    }
    EXPECT_EQ(Recorder.StopAndEncode().value().Voice.DurationMs, 1000);
}

TEST_F(Recording, FallsBackOnItsOwnMicrophone) {
    Native.Starts = false;
    Recorder.StartRecording();
    Hear(Fallback, 24'000);
    EXPECT_DOUBLE_EQ(Recorder.RecordingSeconds(), 0.5);
    Recorder.Cancel();
    EXPECT_FALSE(Fallback.Running);

    Fallback.Starts = false;
    Recorder.StartRecording();
    EXPECT_FALSE(Recorder.IsRecording());
}

// A microphone that hands over a second at a time gives, just after the press, a second that began before it, and the
// last words of the hold only after the release: the message is what was said in between, for as long as the hold.
TEST_F(Recording, TakesWhatWasSaidFromThePressToTheReleaseFromAMicrophoneOfLongBlocks) {
    for (FakeMicrophone* microphone : {&Native, &Fallback}) {
        Native.Starts = microphone == &Native;
        Recorder.StartRecording();
        Loop.Advance(400ms);
        HandOut(*microphone, Microphone::SampleRate);
        EXPECT_NEAR(Recorder.RecordingSeconds(), 0.4, 0.001);
        Loop.Advance(1s);
        HandOut(*microphone, Microphone::SampleRate);
        Loop.Advance(300ms);
        Recorder.Release();
        Recorder.Update();
        EXPECT_FALSE(Recorder.HasAllUntilRelease()) << "the last 0.3 s are still to come";
        Loop.Advance(700ms);
        HandOut(*microphone, Microphone::SampleRate);
        ASSERT_TRUE(Recorder.HasAllUntilRelease());
        EXPECT_NEAR(Recorder.StopAndEncode().value().Voice.DurationMs, 1700, 1);
    }

    // A microphone that hands over nothing more is not waited for longer than any takes.
    Native.Starts = true;
    Recorder.StartRecording();
    Hear(Native, Microphone::SampleRate);
    Loop.Advance(100ms);
    Recorder.Release();
    EXPECT_FALSE(Recorder.HasAllUntilRelease());
    Loop.Advance(TalkSpan::LongestTail);
    EXPECT_TRUE(Recorder.HasAllUntilRelease());
}

struct Playing : testing::Test {
    // Renders that long, and gives the pitch that was heard, in hertz.
    double Listen(double seconds) {
        std::vector<float> stereo(static_cast<std::size_t>(seconds * Mixer::SampleRate) * 2);
        Sound.Render(stereo);
        Player.Update();
        int rises = 0;
        for (std::size_t i = 2; i < stereo.size(); i += 2) rises += stereo[i - 2] <= 0 && stereo[i] > 0;
        return rises / seconds;
    }

    Mixer Sound;
    VoicePlayer Player{Sound};
    const ClipPtr Tone = ShareClip(MakeTone(440, 6, 0.5f, 16000));
    std::vector<std::int64_t> Changes;  // The id, negative when it falls silent.
    const Subscription Listening = Player.PlaybackChanged.Subscribe(
        [this](std::int64_t id, bool playing) { Changes.push_back(playing ? id : -id); });
};

TEST_F(Playing, DoubleSpeedKeepsThePitchAndThePlace) {
    Player.Toggle(1, Tone);
    EXPECT_NEAR(Listen(2), 440, 2);
    Player.SetSpeed(2);
    EXPECT_NEAR(Player.CurrentTime(), 2, 0.001);
    EXPECT_NEAR(Listen(1.9), 440, 4);
    EXPECT_EQ(Player.PlayingId(), 1);
    Listen(0.2);
    Listen(0.2);
    EXPECT_THAT(Changes, ElementsAre(1, -1));
}

TEST_F(Playing, OneMessageAtATimePausesSeeksAndStops) {
    bool firstPlays = false;
    Player.Toggle(1, Tone, [&](std::int64_t, bool playing) { firstPlays = playing; });
    Player.SetSpeed(1.5f);
    Player.Toggle(2, Tone);
    EXPECT_FALSE(firstPlays);
    EXPECT_EQ(Player.Speed(), 1);

    Player.Pause();
    Player.Seek(1, 0.1f);
    Player.Seek(2, 7);
    EXPECT_NEAR(Player.CurrentTime(), 5.95, 0.001);
    Player.Seek(2, 0.5f);
    Player.SetSpeed(2);
    EXPECT_EQ(Listen(1), 0);
    EXPECT_NEAR(Player.Progress(), 0.5, 0.02);

    Player.Toggle(2, Tone);
    EXPECT_GT(Listen(0.1), 0);
    Player.Toggle(2, Tone);
    EXPECT_THAT(Changes, ElementsAre(1, 2, -2, 2, -2));
    EXPECT_FALSE(Player.IsActive());
}

TEST(Waveform, RunsFromSixForSilenceToAHundred) {
    EXPECT_THAT(MediaUtil::ComputeWaveform({.Samples = {0, 0, 0.1f, -0.1f, 0.2f, 0.2f}}, 3), ElementsAre(6, 53, 100));
    EXPECT_THAT(MediaUtil::ComputeWaveform({.Samples = std::vector<float>(99)}, 40), Each(6));
}

}  // namespace
}  // namespace pelmix::chat
