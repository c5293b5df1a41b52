// The machine's microphone and speaker as the program opens them, on the test's own sound server.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <thread>

#include "apps/testbed/sound_server.h"
#include "platform/audio/devices/device_microphone.h"
#include "testing/audio/listening.h"

namespace pelmix {
namespace {

using SteadyClock = std::chrono::steady_clock;

// What the microphone hands over within that time, read every hundredth of a second, and how long after the start its
// first samples came.
struct Taken {
    std::vector<float> Samples;
    double FirstAfter = INFINITY;
};

Taken Take(DeviceMicrophone& microphone, Duration time) {
    Taken taken;
    const auto start = SteadyClock::now();
    std::vector<float> block(4800);
    while (SteadyClock::now() - start < time) {
        std::this_thread::sleep_for(10ms);
        const size_t count = microphone.Read(block);
        if (count > 0 && taken.Samples.empty()) {
            taken.FirstAfter = std::chrono::duration<double>(SteadyClock::now() - start).count();
        }
        taken.Samples.insert(taken.Samples.end(), block.begin(), block.begin() + static_cast<ptrdiff_t>(count));
    }
    return taken;
}

// Its stream stays open between a stop and the next start, which then hears at once; a stopped one hears nothing. Its
// small blocks come soon after they are said, though they wait a while to be read: those of a hundredth of a second,
// and the few samples at a time of a source that hands each piece on as it is said, a piece's length after the last.
TEST(DeviceMicrophone, HearsAtOnceAtEveryStartAndNothingWhileStopped) {
    ASSERT_TRUE(HasSoundServer());
    // How late what it gives may be: well inside the quarter of a second that a conversation bears, where pieces taken
    // together as one block would be late by all that was said since the start.
    constexpr double SoonAfter = 0.1;
    for (const Duration piece : {Duration(10ms), Duration(2500us)}) {
        SCOPED_TRACE(
            fmt::format("pieces of {} us", std::chrono::duration_cast<std::chrono::microseconds>(piece).count()));
        const ServerMicrophone tone("steady", 440, piece);
        DeviceMicrophone microphone(tone.Name());
        std::this_thread::sleep_for(1s);
        for (int start = 0; start < 3; ++start) {
            ASSERT_TRUE(microphone.Start()) << "start " << start;
            const Taken taken = Take(microphone, 600ms);
            EXPECT_LE(taken.FirstAfter, 0.05) << "start " << start;
            // What the source kept while nobody listened may come first.
            EXPECT_GE(static_cast<double>(taken.Samples.size()) / Microphone::SampleRate, 0.55) << "start " << start;
            if (taken.Samples.size() >= Microphone::SampleRate / 10) {
                EXPECT_GT(ToneStrength(std::span(taken.Samples).last(Microphone::SampleRate / 10), 440), 0.3)
                    << "start " << start;
            }
            EXPECT_LE(microphone.SecondsBehind(), SoonAfter) << "start " << start;
            if (start == 1) std::this_thread::sleep_for(500ms);
            EXPECT_LE(microphone.Lateness(), SoonAfter) << "start " << start;
            microphone.Stop();
            std::this_thread::sleep_for(300ms);
            std::vector<float> block(4800);
            EXPECT_EQ(microphone.Read(block), 0u) << "after stop " << start;
        }
    }
}

// A sound server held up once by a busy machine hands over late what was said meanwhile, and one whose buffer ran over
// loses it and goes on at its pace: either way the microphone is late only for a while after it, its newest samples are
// soon as new as ever, and it is not late at all at its next start, after a start as long as one whose lateness is
// kept.
TEST(DeviceMicrophone, IsLateAfterAHoldUpOrALossOnlyForAWhile) {
    ASSERT_TRUE(HasSoundServer());
    constexpr double SoonAfter = 0.1;
    const std::pair<const char*, void (ServerMicrophone::*)(Duration)> mishaps[] = {
        {"a hold-up", &ServerMicrophone::HoldUp}, {"a loss", &ServerMicrophone::Lose}};
    for (const auto& [name, mishap] : mishaps) {
        SCOPED_TRACE(name);
        ServerMicrophone tone("mishap", 440, 10ms);
        DeviceMicrophone microphone(tone.Name());
        std::this_thread::sleep_for(500ms);
        ASSERT_TRUE(microphone.Start());
        Take(microphone, 1s);
        (tone.*mishap)(900ms);
        Take(microphone, 1500ms);
        if (mishap == &ServerMicrophone::HoldUp) EXPECT_GE(microphone.Lateness(), 0.8) << "just after the hold-up";
        Take(microphone, 4s);
        EXPECT_LE(microphone.Lateness(), SoonAfter) << "seconds after";
        EXPECT_LE(microphone.SecondsBehind(), SoonAfter) << "seconds after";
        microphone.Stop();
        ASSERT_TRUE(microphone.Start());
        Take(microphone, 300ms);
        EXPECT_LE(microphone.Lateness(), SoonAfter) << "at the next start";
        microphone.Stop();
    }
}

// The two ways a sound server hands over a source's block of two seconds: at once, and, when it is busy, in pieces of a
// pipe's worth with pauses between them, which still come four times as fast as they were said.
const Duration BlockPauses[] = {Duration::zero(), Duration(10ms)};

std::string PauseName(Duration pause) {
    return fmt::format("blocks of 2 s, {} ms between their pieces",
                       std::chrono::duration_cast<std::chrono::milliseconds>(pause).count());
}

// Its blocks tell how late it hands over what is said: the oldest sample of a block comes two seconds after it was
// said, when the newest comes as it is said. A block that comes in pieces comes later than that by as long as its
// pieces take, which nothing in the stream tells: the newest sample that came least late is taken for one that came as
// it was said.
void ExpectLatenessOfBlocks(const DeviceMicrophone& microphone, const ServerMicrophone::HandOvers& seen) {
    const double handOver = std::chrono::duration<double>(seen.Longest).count();
    EXPECT_GE(microphone.Lateness(), 2 - handOver - 0.05) << "blocks that take up to " << handOver << " s to come";
    EXPECT_LE(microphone.Lateness(), 2.1);
}

// From a source that hands over two seconds at once, the newest sample came as it was said, and the oldest two
// seconds before: the microphone tells how long ago the newest it gave was said, as time goes by, and how late it
// hands over what is said.
TEST(DeviceMicrophone, TellsHowLongAgoWhatItGaveWasSaid) {
    ASSERT_TRUE(HasSoundServer());
    for (const Duration pause : BlockPauses) {
        SCOPED_TRACE(PauseName(pause));
        const ServerMicrophone tone("blocks", 440, 2s, pause);
        DeviceMicrophone microphone(tone.Name());
        ASSERT_TRUE(microphone.Start());
        const Taken taken = Take(microphone, 3s);
        EXPECT_NEAR(static_cast<double>(taken.Samples.size()) / Microphone::SampleRate, 2, 0.05);
        ExpectLatenessOfBlocks(microphone, tone.Seen());
        const double behind = microphone.SecondsBehind();
        EXPECT_GT(behind, 0.4) << "the block came in the first two and a half seconds, at least half a second ago";
        std::this_thread::sleep_for(200ms);
        EXPECT_NEAR(microphone.SecondsBehind(), behind + 0.2, 0.05);
    }
}

// Read as fast as a program may, whether a block has all come or is still coming in pieces, and at every start of a
// stream kept open between talks, what it gives tells the same time for the first sample of the start: how long ago
// the newest sample given was said always agrees with how many were given.
TEST(DeviceMicrophone, TellsHowLongAgoWhatItGaveWasSaidAtEveryReadOfEveryStart) {
    ASSERT_TRUE(HasSoundServer());
    for (const Duration pause : BlockPauses) {
        SCOPED_TRACE(PauseName(pause));
        ServerMicrophone tone("pieces", 440, 2s, pause);
        DeviceMicrophone microphone(tone.Name());
        std::this_thread::sleep_for(500ms);
        for (int start = 0; start < 3; ++start) {
            ASSERT_TRUE(microphone.Start()) << "start " << start;
            tone.TakeSeen();
            const auto started = SteadyClock::now();
            std::vector<float> block(4800);
            size_t given = 0;
            double earliest = INFINITY, latest = -INFINITY;
            while (SteadyClock::now() - started < 3s) {
                std::this_thread::sleep_for(1ms);
                const size_t count = microphone.Read(block);
                if (count == 0) continue;
                given += count;
                // When, after the start, the first sample given was said.
                const double first = std::chrono::duration<double>(SteadyClock::now() - started).count() -
                                     microphone.SecondsBehind() - static_cast<double>(given) / Microphone::SampleRate;
                earliest = std::min(earliest, first);
                latest = std::max(latest, first);
            }
            EXPECT_GT(given, 0u) << "start " << start;
            // A piece of the pipe's worth, 43 ms, is followed by the next within half of its length when the block
            // comes twice as fast as it was said: a sound server that paused longer, its own pipe full meanwhile, was
            // held by the machine, and the block's first pieces may be taken for all of it. And the newest sample of
            // the block that came soonest after it was said tells when all were said: a block that a busy machine
            // hands over faster than the one before tells it better, by as much.
            const ServerMicrophone::HandOvers seen = tone.TakeSeen();
            const double paused = std::chrono::duration<double>(seen.LongestPause).count();
            const double varied =
                seen.Longest > seen.Shortest ? std::chrono::duration<double>(seen.Longest - seen.Shortest).count() : 0;
            RecordProperty(
                fmt::format("start{}", start),
                fmt::format("{:.3f} s of said times, pieces up to {:.3f} s apart, hand-overs differing by {:.3f} s",
                            latest - earliest, paused, varied));
            if (paused < 0.021) {
                EXPECT_LE(latest - earliest, 0.02 + varied)
                    << "start " << start << ": the first sample was said between " << earliest << " and " << latest
                    << " s after the start";
            }
            ExpectLatenessOfBlocks(microphone, seen);
            microphone.Stop();
            std::this_thread::sleep_for(700ms);
        }
    }
}

}  // namespace
}  // namespace pelmix
