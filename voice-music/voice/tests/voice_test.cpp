#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/async/system_clock.h"
#include "platform/async/virtual_loop.h"
#include "platform/audio/clip_microphone.h"
#include "platform/audio/null_sink.h"
#include "platform/log/log_capture.h"
#include "services/voice/voice_relay.h"
#include "testing/audio/listening.h"
#include "voice-music/voice/ip_manager.h"

namespace pelmix {
namespace {

constexpr size_t Window = VoiceFrameSamples;

Task<std::string> Give(std::string ticket) {
    co_return ticket;
}

class VoiceTest : public testing::Test {
protected:
    // Hums its own tone into the microphone.
    struct Phone {
        // With a microphone of the test's, in place of its own.
        Phone(VoiceTest& test, const std::string& ticket, double hertz, const std::string& room,
              const std::string& grant = {}, Microphone* microphone = nullptr)
            : Hertz(hertz),
              Mic(test._clock, MakeTone(hertz, 1, 0.3f)),
              Engine(microphone ? *microphone : Mic),
              Sink(Output, test._clock, test._loop,
                   [this](std::span<const float> block) {
                       Heard.assign(block.begin(), block.end());
                       for (size_t i = 0; i < block.size(); i += 2) Everything.push_back(block[i]);
                       ++Blocks;
                   }),
              Voice({test._clock, test._loop, Output, Engine, microphone ? *microphone : Mic,
                     [ticket] { return Give(ticket); }},
                    Random(hertz)) {
            IpManager(Voice).EnsureVoiceServerAddress("127.0.0.1", test._relay->Port());
            Voice.Admit(grant);
            Voice.JoinRoom(room);
            Voice.Connect();
            Voice.Connect();
        }

        bool Hears(const Phone& speaker) const { return !Heard.empty() && ToneStrength(Heard, speaker.Hertz, 2) > 0.1; }

        double Hertz;
        ClipMicrophone Mic;
        PelmixMicEngine Engine;
        Mixer Output;
        std::vector<float> Heard;
        // The left channel of every block.
        std::vector<float> Everything;
        int Blocks = 0;
        NullSink Sink;
        VoiceConnection Voice;
    };

    VoiceTest() { StartRelay(0); }

    void StartRelay(uint16_t port) { _relay.emplace(VoiceRelaySettings{"127.0.0.1", port}, _tickets, _clock, _loop); }
    std::string TicketOf(const std::string& userId) const { return _tickets.Sign({userId}); }

    bool ComesToHear(const Phone& listener, const Phone& speaker) {
        return _loop.WaitUntil([&] { return listener.Hears(speaker); });
    }

    // Falls silent, and stays so for half a second.
    bool StopsHearing(const Phone& listener, const Phone& speaker) {
        int lastHeard = listener.Blocks;
        return _loop.WaitUntil(
            [&] {
                if (listener.Hears(speaker)) lastHeard = listener.Blocks;
                return listener.Blocks - lastHeard > 25;
            },
            10s);
    }

    LogCapture _log;
    SystemClock _clock;
    VirtualLoop _loop;
    TicketSigner _tickets{_clock, "secret"};
    std::optional<VoiceRelay> _relay;
};

TEST_F(VoiceTest, SpeechReachesTheOthersInTheRoomAndNobodyElse) {
    Phone a(*this, TicketOf("a"), 400, "one"), b(*this, TicketOf("b"), 700, "one");
    Phone c(*this, TicketOf("c"), 1000, "two"), forger(*this, TicketSigner(_clock, "guess").Sign({"d"}), 1300, "one");
    ASSERT_TRUE(
        _loop.WaitUntil([&] { return a.Voice.IsConect("one") && b.Voice.IsConect("one") && c.Voice.IsConect("two"); }));
    EXPECT_FALSE(a.Engine.IsCapturing()) << "the microphone starts closed";

    const Duration opened = _clock.Now();
    a.Voice.OpenMic();
    ASSERT_TRUE(ComesToHear(b, a));
    RecordProperty("sourceToSinkMs", ToMilliseconds(_clock.Now() - opened));
    EXPECT_EQ(b.Voice.RemoteSpeakers(), std::vector<std::string>{"a"});
    forger.Voice.OpenMic();
    EXPECT_TRUE(StopsHearing(c, a) && StopsHearing(a, a) && StopsHearing(forger, a) && StopsHearing(b, forger));

    c.Voice.JoinRoom("one");
    c.Voice.OpenMic();
    EXPECT_TRUE(_loop.WaitUntil([&] { return b.Hears(a) && b.Hears(c); })) << "two speakers mix";

    b.Voice.CloseSpeaker();
    EXPECT_TRUE(b.Voice.RemoteSpeakers().empty()) << "buffered sound is dropped at once";
    EXPECT_TRUE(StopsHearing(b, a));
    b.Voice.OpenSpeaker();
    ASSERT_TRUE(ComesToHear(b, a));
    a.Voice.CloseMic();
    c.Voice.LeftInRoom();
    EXPECT_TRUE(StopsHearing(b, a) && StopsHearing(b, c));
    EXPECT_FALSE(a.Engine.IsCapturing());
}

TEST_F(VoiceTest, PhonesFindTheirRoomAgainAfterTheRelayRestarts) {
    Phone a(*this, TicketOf("a"), 400, "one"), b(*this, TicketOf("b"), 700, "one");
    a.Voice.OpenMic();
    ASSERT_TRUE(ComesToHear(b, a));
    const uint16_t port = _relay->Port();
    _relay.reset();
    ASSERT_TRUE(StopsHearing(b, a));
    StartRelay(port);
    EXPECT_TRUE(ComesToHear(b, a));
}

TEST_F(VoiceTest, ATeamChannelTakesOnlyThoseWhomTheMatchGrantedIt) {
    const std::string channel = TeamVoiceChannel("m1", 1);
    const auto grant = [&](const std::string& user, const std::string& match, int team) {
        return _tickets.SignGrant({user, match, team});
    };
    Phone a(*this, TicketOf("a"), 400, channel, grant("a", "m1", 1));
    Phone b(*this, TicketOf("b"), 700, channel, grant("b", "m1", 1));
    // The other team's grant, another match's, another user's, a forged one, none.
    Phone others[] = {{*this, TicketOf("c"), 1000, channel, grant("c", "m1", 2)},
                      {*this, TicketOf("d"), 1300, channel, grant("d", "m2", 1)},
                      {*this, TicketOf("e"), 1600, channel, grant("a", "m1", 1)},
                      {*this, TicketOf("f"), 1900, channel, TicketSigner(_clock, "guess").SignGrant({"f", "m1", 1})},
                      {*this, TicketOf("g"), 2200, channel}};
    ASSERT_TRUE(_loop.WaitUntil([&] {
        return a.Voice.IsConect(channel) && b.Voice.IsConect(channel) && std::ranges::all_of(others, [&](Phone& other) {
                   return other.Voice.Client().RefusedRooms() == std::vector{channel};
               });
    }));
    for (const Phone& other : others) EXPECT_FALSE(other.Voice.IsConect(channel));
    a.Voice.OpenMic();
    for (Phone& other : others) other.Voice.OpenMic();
    ASSERT_TRUE(ComesToHear(b, a));
    for (const Phone& other : others) EXPECT_TRUE(StopsHearing(other, a) && StopsHearing(b, other)) << other.Hertz;
    EXPECT_EQ(b.Voice.RemoteSpeakers(), std::vector<std::string>{"a"});
    EXPECT_EQ(_log.Count("without its grant; refused"), 5) << "once a phone";

    // A grant that comes after the join lets him in.
    others[4].Voice.Admit(grant("g", "m1", 1));
    EXPECT_TRUE(ComesToHear(others[4], a));
    EXPECT_TRUE(others[4].Voice.IsConect(channel));

    // A player who changes sides is given the other side's grant: it closes the first side's channel to him.
    b.Voice.Admit(grant("b", "m1", 2));
    ASSERT_TRUE(_loop.WaitUntil([&] { return b.Voice.Client().RefusedRooms() == std::vector{channel}; }));
    EXPECT_TRUE(StopsHearing(b, a));
    b.Voice.JoinRoom(TeamVoiceChannel("m1", 2));
    EXPECT_TRUE(_loop.WaitUntil([&] { return b.Voice.IsConect(TeamVoiceChannel("m1", 2)); }));
}

// From a microphone that gives each sample as it is said, a talk ends at the release: nothing of it comes later,
// though the phone is held up just then and cannot send it. A phone held up while he talks, which then reads a
// backlog of its microphone, is no later for that in his next talk.
TEST_F(VoiceTest, ATalkEndsAtTheReleaseAndAStallMakesNoLaterTalkLate) {
    Phone a(*this, TicketOf("a"), 400, "one"), b(*this, TicketOf("b"), 700, "one");
    ASSERT_TRUE(_loop.WaitUntil([&] { return a.Voice.IsConect("one") && b.Voice.IsConect("one"); }));
    const auto talkDelay = [&] {
        const Duration opened = _clock.Now();
        a.Voice.OpenMic();
        EXPECT_TRUE(ComesToHear(b, a));
        return _clock.Now() - opened;
    };
    const Duration first = talkDelay();
    // The phones' main thread stalls for half a second, and he lets go as it comes back.
    std::this_thread::sleep_for(500ms);
    const Duration until = _clock.Now() + 200ms;
    _loop.WaitUntil([&] { return _clock.Now() >= until; });
    a.Voice.CloseMic();
    std::this_thread::sleep_for(100ms);
    const uint64_t heardByThen = b.Voice.Client().FramesHeard();
    EXPECT_TRUE(StopsHearing(b, a));
    EXPECT_EQ(b.Voice.Client().FramesHeard(), heardByThen) << "frames of the talk came after the release";

    const Duration next = talkDelay();
    EXPECT_LT(next, first + 100ms) << "the first talk came after " << ToMilliseconds(first) << " ms";
}

// Hears a steady tone from its start, and hands it over a block at a time once each block has been said, as a sound
// server may: the newest sample read was said as long ago as the block's time since.
class BlockMicrophone final : public Microphone {
public:
    BlockMicrophone(const Clock& clock, double hertz, Duration block)
        : _clock(clock), _tone(MakeTone(hertz, 1, 0.3f)), _block(block) {}

    bool IsPresent() const override { return true; }
    bool Start(CaptureSource) override {
        _startedAt = _clock.Now();
        _read = 0;
        return _running = true;
    }
    void Stop() override { _running = false; }
    size_t Read(std::span<float> samples) override {
        if (!_running) return 0;
        const size_t blocks = (_clock.Now() - _startedAt) / _block;
        const size_t count = std::min(samples.size(), blocks * SamplesIn(_block) - _read);
        for (size_t i = 0; i < count; ++i) samples[i] = _tone.Samples[(_read + i) % _tone.Samples.size()];
        _read += count;
        return count;
    }
    double SecondsBehind() const override {
        return _running ? std::chrono::duration<double>(_clock.Now() - _startedAt).count() -
                              static_cast<double>(_read) / SampleRate
                        : 0;
    }
    double Lateness() const override { return std::chrono::duration<double>(_block).count(); }

private:
    static size_t SamplesIn(Duration duration) {
        return static_cast<size_t>(std::chrono::duration<double>(duration).count() * SampleRate);
    }

    const Clock& _clock;
    AudioClip _tone;
    Duration _block;
    Duration _startedAt{};
    size_t _read = 0;
    bool _running = false;
};

// A hold of the talk button is heard for as long as it lasted, whether the microphone hands over a hundredth or two
// seconds at a time: neither what comes in one burst nor what comes after the release is lost.
TEST_F(VoiceTest, AHoldIsHeardWholeFromAMicrophoneOfAnyBlocks) {
    for (const Duration block : {10ms, 2000ms}) {
        BlockMicrophone microphone(_clock, 400, block);
        Phone a(*this, TicketOf("a"), 400, "one", {}, &microphone), b(*this, TicketOf("b"), 700, "one");
        ASSERT_TRUE(_loop.WaitUntil([&] { return a.Voice.IsConect("one") && b.Voice.IsConect("one"); }));

        const auto wait = [&](Duration duration) {
            const Duration until = _clock.Now() + duration;
            _loop.WaitUntil([&] { return _clock.Now() >= until; });
        };
        constexpr double Held = 3;
        const size_t from = b.Everything.size();
        a.Voice.OpenMic();
        wait(3s);
        a.Voice.CloseMic();
        wait(3s);
        size_t windows = 0;
        for (size_t at = from; at + Window <= b.Everything.size(); at += Window) {
            windows += ToneStrength(std::span(b.Everything).subspan(at, Window), 400) > 0.1;
        }
        EXPECT_NEAR(static_cast<double>(windows * Window) / Mixer::SampleRate, Held, 0.1)
            << "blocks of " << ToMilliseconds(block) << " ms";
    }
}

// From a microphone that hands over two seconds at a time, the end of a hold comes in one block after the release,
// and it goes at the pace at which it was said, as the rest of the talk did: a listener's link may lose part of what
// comes all at once. All of the hold is sent.
TEST_F(VoiceTest, TheEndOfAHoldFromAMicrophoneOfSecondsKeepsItsPace) {
    BlockMicrophone microphone(_clock, 400, 2000ms);
    Phone a(*this, TicketOf("a"), 400, "one", {}, &microphone), b(*this, TicketOf("b"), 700, "one");
    ASSERT_TRUE(_loop.WaitUntil([&] { return a.Voice.IsConect("one") && b.Voice.IsConect("one"); }));

    const uint64_t before = b.Voice.Client().FramesHeard();
    std::vector<std::pair<Duration, uint64_t>> heard;
    const auto listen = [&](Duration duration) {
        const Duration until = _clock.Now() + duration;
        _loop.WaitUntil([&] {
            heard.emplace_back(_clock.Now(), b.Voice.Client().FramesHeard());
            return _clock.Now() >= until;
        });
    };
    a.Voice.OpenMic();
    listen(3s);
    a.Voice.CloseMic();
    listen(3s);

    uint64_t most = 0;
    for (size_t from = 0, to = 0; to < heard.size(); ++to) {
        while (heard[to].first - heard[from].first > 100ms) ++from;
        most = std::max(most, heard[to].second - heard[from].second);
    }
    EXPECT_LE(most, 20u) << "frames heard within a tenth of a second";
    EXPECT_NEAR(static_cast<double>(b.Voice.Client().FramesHeard() - before), 150, 3) << "frames of a hold of 3 s";
}

TEST(JitterBuffer, KeepsAToneGoingThroughLossAndJitter) {
    const AudioClip tone = MakeTone(400, 10, 0.3f);
    SpeechEncoder encoder({.Bitrate = 40000, .Live = true});
    JitterBuffer buffer;
    Random random(7);
    int faintFrames = 0;
    std::vector<std::pair<uint16_t, std::string>> onTheWay;
    for (size_t frame = 0; frame < tone.Frames() / Window; ++frame) {
        const std::string packet = encoder.Encode(std::span(tone.Samples).subspan(frame * Window, Window)).value();
        // The sequence numbers wrap on the way.
        if (!random.Chance(0.1)) onTheWay.emplace_back(65'400 + frame, packet);
        if (frame % 2 == 0) {
            for (const auto& [sequence, bytes] : std::exchange(onTheWay, {})) buffer.Push(sequence, bytes);
        }
        std::vector<float> block(Window * 2);
        buffer.MixInto(block, 1);
        if (frame < 10) continue;
        ASSERT_GT(ToneStrength(block, 400, 2), 0.03) << "a gap at frame " << frame;
        faintFrames += ToneStrength(block, 400, 2) < 0.15;
    }
    EXPECT_LE(faintFrames, 5) << "only several losses in a row may dim the tone";
}

// A program that both says and hears a talk stalls for 0.4 s every two seconds, as a busy machine holds it up: its
// speaker first plays the stall's time, and then what the stall held up comes all at once. That is played whole and
// later, so that the next stall is ridden out; the delay is made up in the talk's next pause.
TEST(JitterBuffer, PlaysWhatAStallHeldUpAndMakesUpTheDelayInAPause) {
    const AudioClip tone = MakeTone(400, 10, 0.3f);
    const std::vector<float> silence(Window);
    SpeechEncoder encoder({.Bitrate = 40000, .Live = true});
    JitterBuffer buffer;
    constexpr size_t StallFrames = 20;
    uint16_t sequence = 0;
    std::vector<std::pair<uint16_t, std::string>> held;
    std::vector<bool> heard;
    const auto play = [&](size_t frames) {
        for (; frames > 0; --frames) {
            std::vector<float> block(Window * 2);
            buffer.MixInto(block, 1);
            heard.push_back(ToneStrength(block, 400, 2) >= 0.15);
        }
    };
    // One frame said; what was held up comes after the speaker has caught up with the stall.
    const auto say = [&](std::span<const float> frame, bool stalled) {
        held.emplace_back(sequence++, encoder.Encode(frame).value());
        if (stalled) return;
        play(held.size() - 1);
        for (const auto& [number, bytes] : std::exchange(held, {})) buffer.Push(number, bytes);
        play(1);
    };
    const size_t talk = tone.Frames() / Window;
    for (size_t frame = 0; frame < talk; ++frame) {
        say(std::span(tone.Samples).subspan(frame * Window, Window), frame % 100 >= 80 && frame + 1 < talk);
    }
    EXPECT_GE(std::ranges::count(heard, true), talk - StallFrames - 5)
        << "only the first stall, before any delay, is a gap in the talk";

    for (int frame = 0; frame < 50; ++frame) say(silence, false);
    const size_t resumed = heard.size();
    for (size_t frame = 0; frame < 20; ++frame) say(std::span(tone.Samples).subspan(frame * Window, Window), false);
    const auto onset = std::ranges::find(heard.begin() + static_cast<ptrdiff_t>(resumed), heard.end(), true);
    EXPECT_LE(onset - heard.begin() - static_cast<ptrdiff_t>(resumed), 6) << "the delay left after the pause";
}

struct BrokenMicrophone final : Microphone {
    bool IsPresent() const override { return true; }
    bool Start(CaptureSource) override { return Works; }
    void Stop() override {}
    size_t Read(std::span<float>) override { return 0; }
    bool Works = false;
};

TEST(MicCapture, FallsBackAndLeavesTheEngineAloneAfterAFailedStart) {
    const LogCapture log;
    VirtualLoop loop;
    BrokenMicrophone device;
    ClipMicrophone fallback(loop, MakeTone(400, 1));
    PelmixMicEngine engine(device);
    int frames = 0;
    MicCapture voice(engine, fallback, [&](std::span<const float>) { ++frames; });
    ASSERT_TRUE(voice.Start());
    loop.Advance(50ms);
    EXPECT_TRUE(voice.Pump());
    EXPECT_EQ(frames, 2);

    device.Works = true;
    MicCapture recorder(engine, fallback, {});
    ASSERT_TRUE(recorder.Start() && engine.IsCapturing());
    engine.SetUseVoiceCommunicationSource(true);
    EXPECT_FALSE(recorder.Pump()) << "a restart by someone else asks for a new start";
    recorder.Stop();
    EXPECT_FALSE(engine.IsCapturing());
}

}  // namespace
}  // namespace pelmix
