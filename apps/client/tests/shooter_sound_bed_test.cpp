// What a phone's speaker plays of a room's match on Sangar, in the whole app as the program starts it and played by
// the windows' input alone: the countdown's beeps, the player's own shot in the middle of both channels, another's
// across the yard quieter and to one side, and the silence of the settings' audio switch.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "testing/app/shooter_bed.h"
#include "testing/audio/listening.h"

namespace pelmix {
namespace {

constexpr double CountdownHertz = 1046;

struct ShooterSoundBed : ShooterBed {
    // The mode's own time limit, which the settings' walk fits in.
    ShooterSoundBed() : ShooterBed(true) {}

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

    // His gun in hand and his spawn's protection over, which keeps him from firing.
    void AwaitArmed(BedPlayer& player) {
        AwaitMatch(player);
        AwaitLong([&] { return !player.IsShown("matchHost/spawnProtection"); }, "the spawn's protection over");
    }

    // The player takes the match's keys by a click on it, and clicks until his gun's count shows that it fired: as a
    // person does whose first click only gave the match his keys.
    [[nodiscard]] static bool Shoot(BedPlayer& player) {
        const QString ammo = "matchHost/ammoPanel/ammo";
        const QString before = player.Property(ammo, "text").toString();
        player.ClickOnto("matchHost");
        for (int click = 0; click < 5; ++click) {
            Listen(player, 0.3);
            if (player.Property(ammo, "text").toString() != before) return true;
            player.Fire();
        }
        return false;
    }

    // The loudest of each channel while something was done, and for a second after.
    struct Heard {
        float Left = 0;
        float Right = 0;

        float Loudest() const { return std::max(Left, Right); }
        // How many times the louder channel is the quieter.
        float Balance() const { return Loudest() / std::max(std::min(Left, Right), 1e-6f); }
    };
    static Heard ListenTo(const BedPlayer& player, const std::function<void()>& act) {
        const size_t from = player.Heard().size();
        act();
        Listen(player, 1);
        return {Peak(player.Heard().subspan(from)), Peak(player.HeardRight().subspan(from))};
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

TEST_F(ShooterSoundBed, TheCountdownTheOwnShotAndAFarShotComeOutOfTheSpeakerUntilTheAudioIsSwitchedOff) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    // No bots, whose shots would sound among the players'.
    const QString room = MakeRoom(sara, {.Bots = false});
    Seat(dara, room);
    sara.WaitFor("zorvLobby/zorvWaitingRoom/players/ready");
    const size_t beforeStart = sara.Heard().size();
    Start(sara);
    AwaitArmed(sara);
    AwaitArmed(dara);
    EXPECT_GT(Loudest(sara.Heard().subspan(beforeStart), CountdownHertz), 0.3) << "the countdown's beep";

    // Her own shot, where she stands, sounds alike in both channels.
    const Heard own = ListenTo(sara, [&] { EXPECT_TRUE(Shoot(sara)); });
    EXPECT_GT(own.Loudest(), 0.3) << "her own shot";
    EXPECT_LT(own.Balance(), 1.25) << "her own shot, left " << own.Left << " right " << own.Right;

    // She turns a quarter to her right and walks some 6 m on, out of the line of Dara's gun at his side's spawn across
    // the yard (the spawns stand 4 m apart), so that he is at her left or right. Her shot may have felled him: he is
    // back with his gun in hand.
    sara.MovePointer(900, 0);
    sara.PressKey(Qt::Key_W);
    Listen(sara, 1.2);
    sara.ReleaseKey(Qt::Key_W);
    AwaitArmed(dara);
    Listen(sara, 0.5);
    // His shot, some 50 m away, read from the moment he fires: heard, quieter than hers, and louder on his side.
    const Heard far = ListenTo(sara, [&] { EXPECT_TRUE(Shoot(dara)); });
    EXPECT_GT(far.Loudest(), 0.02) << "Dara's shot across the yard";
    EXPECT_LT(far.Loudest(), own.Loudest() / 2) << "Dara's shot as loud as her own";
    EXPECT_GT(far.Balance(), 3) << "Dara's shot in the middle, left " << far.Left << " right " << far.Right;

    // The settings' audio switch, in the pause menu, turned off: her shot is not heard.
    sara.Click("offlineMenu");
    sara.Click("settings");
    sara.Click("settingsTab2");
    sara.Click("setting:Audio/next");
    sara.Click("settingsBack");
    sara.Click("resume");
    Listen(sara, 0.5);
    const Heard silenced = ListenTo(sara, [&] { EXPECT_TRUE(Shoot(sara)) << "she fired with the audio off"; });
    EXPECT_EQ(silenced.Loudest(), 0) << "the match with the audio off";
}

}  // namespace
}  // namespace pelmix
