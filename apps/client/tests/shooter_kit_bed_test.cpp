// A kit thrown in a room's match on Sangar, in the whole app as the program starts it and played by the windows' input
// alone: its throw comes out of the phone's speaker.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "apps/testbed/shooter_bed.h"

namespace pelmix {
namespace {

struct ShooterKitBed : ShooterBed {
    // The loudest sample of either channel that the speaker plays over so many seconds from now.
    static float LoudestFor(const BedPlayer& player, double seconds) {
        const size_t from = player.Heard().size();
        TestApp::Await([&] { return player.Heard().size() >= from + static_cast<size_t>(seconds * Mixer::SampleRate); },
                       "the speaker's time");
        float loudest = 0;
        for (const std::span<const float> channel : {player.Heard(), player.HeardRight()}) {
            for (const float sample : channel.subspan(from)) loudest = std::max(loudest, std::abs(sample));
        }
        return loudest;
    }
};

TEST_F(ShooterKitBed, AKitThrownByItsKeyIsHeardFromTheSpeaker) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    // No bots, whose shots would sound over the throw.
    Seat(dara, MakeRoom(sara, {.Bots = false}));
    Start(sara);
    AwaitMatch(sara);
    // She gives the match her keys; the count's last sounds and whatever her click did have died away.
    sara.ClickOnto("matchHost");
    LoudestFor(sara, 1.5);
    const float still = LoudestFor(sara, 1);

    // The key held as a person holds it, across the match's frames.
    sara.PressKey(Qt::Key_H);
    const float thrown = LoudestFor(sara, 1);
    sara.ReleaseKey(Qt::Key_H);
    EXPECT_GT(thrown, 0.05f) << "the kit's throw";
    EXPECT_GT(thrown, 4 * still) << "the throw " << thrown << " against the match standing still " << still;
}

}  // namespace
}  // namespace pelmix
