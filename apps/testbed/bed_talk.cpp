/*
 * Judges whether a talk got through by looking for the microphone's tone in what each speaker has
 * played. A moment is remembered as a count of played samples, and what comes after it is
 * measured. Talk works the keys inside HeardWhile, and ExpectHeardBySideAlone then holds the side
 * to nearly the whole talk and the others to silence.
 */
#include "apps/testbed/bed_talk.h"

#include <algorithm>

#include "platform/audio/mixer.h"
#include "testing/audio/listening.h"

namespace pelmix {
namespace {

constexpr double Hertz = TestPhone::VoiceHertz;
// The microphone's tone is half of full scale: a tenth of a second that plays less than this of it has lost the talk,
// and a speaker that plays more than `Silent` of it anywhere hears the talk.
constexpr double Heard = 0.3;
constexpr double Silent = 0.05;
constexpr size_t Tenth = Mixer::SampleRate / 10;

}  // namespace

void Listen(const BedPlayer& player, double seconds) {
    // Time is counted in samples played and not by a clock, so a slow machine only waits longer.
    const size_t from = player.Heard().size();
    TestApp::Await([&] { return player.Heard().size() >= from + static_cast<size_t>(seconds * Mixer::SampleRate); },
                   "the speaker's time");
}

int TenthsHeard(std::span<const float> heard) {
    // Moves on by a hundredth of a second until a whole tenth carries the tone, so that the tenths
    // counted from there line up with the talk's start. At most 20 are counted for a talk of 2
    // seconds.
    for (size_t onset = 0; onset + Tenth <= heard.size(); onset += Tenth / 10) {
        if (ToneStrength(heard.subspan(onset, Tenth), Hertz) < Heard) continue;
        int tenths = 0;
        for (size_t at = onset; at + Tenth <= heard.size() && at < onset + TalkSeconds * Mixer::SampleRate;
             at += Tenth) {
            tenths += ToneStrength(heard.subspan(at, Tenth), Hertz) >= Heard;
        }
        return tenths;
    }
    return 0;
}

bool HeardAnyOf(std::span<const float> heard) {
    return StrongestTenth(heard, Hertz) >= Silent;
}

void PressTalk(BedPlayer& player) {
    player.PressKey(Qt::Key_N);
    Listen(player, 0.15);
    player.ReleaseKey(Qt::Key_N);
}

std::map<BedPlayer*, std::vector<float>> HeardWhile(BedPlayer& talker, const std::vector<BedPlayer*>& people,
                                                    const std::function<void()>& act) {
    std::map<BedPlayer*, size_t> from;
    // Marked before the act, so that older sound is not taken for this talk.
    for (BedPlayer* other : people) from[other] = other->Heard().size();
    act();
    Listen(talker, 0.6);
    std::map<BedPlayer*, std::vector<float>> heard;
    for (BedPlayer* other : people) {
        if (other == &talker) continue;
        const std::span<const float> all = other->Heard();
        // Copied, as the speaker goes on playing after this returns.
        heard[other].assign(all.begin() + static_cast<std::ptrdiff_t>(from[other]), all.end());
    }
    return heard;
}

std::map<BedPlayer*, std::vector<float>> Talk(BedPlayer& talker, const std::vector<BedPlayer*>& people) {
    return HeardWhile(talker, people, [&] {
        talker.ClickOnto("matchHost");
        PressTalk(talker);
        talker.WaitFor("matchHost/micOpen");
        Listen(talker, TalkSeconds);
        PressTalk(talker);
        talker.WaitForGone("matchHost/micOpen");
    });
}

void ExpectHeardBySideAlone(BedPlayer& talker, const std::vector<BedPlayer*>& people,
                            const std::vector<BedPlayer*>& side, const std::string& when) {
    for (auto& [listener, heard] : Talk(talker, people)) {
        const std::string pair = talker.Client.MyProfile.Name + " to " + listener->Client.MyProfile.Name + " " + when;
        if (std::ranges::find(side, listener) != side.end()) {
            // A talk of 2 seconds has 20 tenths, and 19 are enough: the last may be cut short.
            EXPECT_GE(TenthsHeard(heard), TalkSeconds * 10 - 1) << pair << ": the team-mate hears the talk";
        } else {
            EXPECT_FALSE(HeardAnyOf(heard))
                << pair << ": another side hears the talk (the tone at " << StrongestTenth(heard, Hertz) << ")";
        }
    }
}

}  // namespace pelmix
