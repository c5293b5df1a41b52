// A kit thrown in a room's match on Sangar, in the whole app as the program starts it and played by the windows' input
// alone: its throw comes out of the phone's speaker.
#include <gmock/gmock.h>

#include "apps/testbed/shooter_bed.h"
#include "testing/audio/listening.h"

namespace pelmix {
namespace {

struct ShooterKitBed : ShooterBed {
    // How strongly the kit's pin rings, 2600 Hz in the throw's first moment, in the speaker's left channel over so
    // many seconds from now.
    static double PinFor(const BedPlayer& player, double seconds) {
        const size_t from = player.Heard().size();
        TestApp::Await([&] { return player.Heard().size() >= from + static_cast<size_t>(seconds * Mixer::SampleRate); },
                       "the speaker's time");
        return StrongestTenth(player.Heard().subspan(from), KitPinHertz);
    }
    static constexpr double KitPinHertz = 2600;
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
    PinFor(sara, 1.5);
    const double still = PinFor(sara, 1);

    // The key held as a person holds it, across the match's frames.
    sara.PressKey(Qt::Key_H);
    const double thrown = PinFor(sara, 1);
    sara.ReleaseKey(Qt::Key_H);
    EXPECT_GT(thrown, 0.04) << "the kit's pin";
    EXPECT_GT(thrown, 4 * still) << "the throw " << thrown << " against the match standing still " << still;
}

}  // namespace
}  // namespace pelmix
