// What a phone's speaker plays of a room's match on Sangar, in the whole app as the program starts it and played by
// the windows' input alone: the countdown's beeps and the player's own shot.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "testing/app/shooter_bed.h"
#include "testing/audio/listening.h"

namespace pelmix {
namespace {

constexpr double CountdownHertz = 1046;

struct ShooterSoundBed : ShooterBed {
    // Lets the player's speaker play for that long more; where it began.
    static size_t Listen(const BedPlayer& player, double seconds) {
        const size_t from = player.Heard().size();
        TestApp::Await([&] { return player.Heard().size() >= from + static_cast<size_t>(seconds * Mixer::SampleRate); },
                       "the speaker's time");
        return from;
    }

    static float Peak(std::span<const float> heard) {
        float peak = 0;
        for (float sample : heard) peak = std::max(peak, std::abs(sample));
        return peak;
    }

    // The strongest that the tone sounds in any tenth of a second.
    static double Loudest(std::span<const float> heard, double hertz) {
        constexpr size_t Window = Mixer::SampleRate / 10;
        double loudest = 0;
        for (size_t at = 0; at + Window <= heard.size(); at += Window / 4) {
            loudest = std::max(loudest, ToneStrength(heard.subspan(at, Window), hertz));
        }
        return loudest;
    }
};

TEST_F(ShooterSoundBed, TheCountdownsBeepsAndTheOwnShotComeOutOfTheSpeaker) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    const QString room = MakeRoom(sara);
    Seat(dara, room);
    sara.WaitFor("zorvLobby/zorvWaitingRoom/players/ready");
    const size_t beforeStart = sara.Heard().size();
    Start(sara);
    AwaitMatch(sara);
    AwaitMatch(dara);
    EXPECT_GT(Loudest(sara.Heard().subspan(beforeStart), CountdownHertz), 0.3) << "the countdown's beep";

    // Her own shot, where she stands: the click that gives her the match's keys fires.
    const size_t own = sara.Heard().size();
    sara.ClickOnto("matchHost");
    Listen(sara, 1);
    const float ownPeak = Peak(sara.Heard().subspan(own));
    EXPECT_GT(ownPeak, 0.3) << "her own shot";
}

}  // namespace
}  // namespace pelmix
