// What a phone's speaker plays of a room's match on Sangar, in the whole app as the program starts it and played by
// the windows' input alone: the countdown's beeps, the player's own shot in the middle of both channels, another's
// across the yard quieter and to one side, one at her side as loud as hers, the cue of the flag she takes in a capture
// the flag match, and the silence of the settings' audio switch.
#include <gmock/gmock.h>

#include <QQuickItem>
#include <algorithm>
#include <cmath>
#include <iostream>

#include "apps/testbed/bed_walks.h"
#include "apps/testbed/shooter_bed.h"
#include "testing/audio/listening.h"

namespace pelmix {
namespace {

constexpr double CountdownHertz = 1046;
// The second note of the flag's cue as its taker hears it.
constexpr double FlagCueHertz = 1320;
// The second side's flag's colour, in which the match marks it on the screen.
const QString GreenFlag = "#4fb548";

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

    // She starts the match: its countdown beeps, and once both have their guns she fires; how she hears her shot.
    Heard StartWithHerShot(BedPlayer& sara, BedPlayer& dara) {
        const size_t beforeStart = sara.Heard().size();
        Start(sara);
        AwaitArmed(sara);
        AwaitArmed(dara);
        EXPECT_GT(Loudest(sara.Heard().subspan(beforeStart), CountdownHertz), 0.3) << "the countdown's beep";
        const Heard own = ListenTo(sara, [&] { EXPECT_TRUE(Shoot(sara)); });
        EXPECT_GT(own.Loudest(), 0.3) << "her own shot";
        return own;
    }
    // His shot into the air, over her head, as she hears it from the moment that he fires; his aim lowered after.
    // The click that gives his window the keys is the middle button's, which fires nothing: his match holds the
    // pointer from its start, so a left click there would fire level across the yard, at her side of it, before his
    // aim went up, and a round that struck her would sound her own hurt at her place, as loud as her own shot.
    static Heard HisShotOverHer(const BedPlayer& her, BedPlayer& him) {
        him.ClickOnto("matchHost", Qt::MiddleButton);
        him.MovePointer(0, -250);
        Listen(her, 0.5);
        const Heard shot = ListenTo(her, [&] { EXPECT_TRUE(Shoot(him)); });
        him.MovePointer(0, 250);
        return shot;
    }
    // A shot from afar: heard, quieter than her own, louder on his side, and heard in her other ear too, at most 10 dB
    // under the near one, as a head lets a sound through.
    static void ExpectFarShot(const Heard& far, const Heard& own, const std::string& what) {
        EXPECT_GT(far.Loudest(), 0.02) << what;
        EXPECT_LT(far.Loudest(), own.Loudest() / 2) << what << " as loud as her own";
        EXPECT_GT(far.Balance(), 1.5) << what << " in the middle, left " << far.Left << " right " << far.Right;
        EXPECT_LT(far.Balance(), 3.3) << what << " gone from one ear, left " << far.Left << " right " << far.Right;
    }

    // The mark of the flag of that colour on his screen; none while he carries it.
    static QQuickItem* FlagMark(const BedPlayer& player, const QString& colour) {
        for (QQuickItem* mark : player.FindAll("matchHost/objective:flag")) {
            if (mark->property("modelData").toMap().value("color").toString() == colour) return mark;
        }
        return nullptr;
    }
    // Where the mark stands on his screen, and how far off the middle of the match it is across.
    static QRectF MarkRect(QQuickItem& mark) { return mark.mapRectToScene(QRectF(0, 0, mark.width(), mark.height())); }

    // He walks on with W held, his hand turning him toward the flag's mark every tenth of a second as his eyes follow
    // it, until `there` holds; false when it never did in that time.
    static bool WalkToward(BedPlayer& player, const QString& flag, const std::function<bool()>& there, double seconds) {
        // Another window had his hand: a click on the match gives it his keys again, and fires nothing.
        if (!player.Window().isActive()) player.ClickOnto("matchHost");
        player.PressKey(Qt::Key_W);
        bool reached = false;
        for (int step = 0; step < seconds * 10 && !(reached = there()); ++step) {
            if (QQuickItem* mark = FlagMark(player, flag)) {
                const double off = MarkRect(*mark).center().x() - player.SceneRect("matchHost").center().x();
                player.MovePointer(std::clamp(off * 0.3, -40.0, 40.0), 0);
            }
            Listen(player, 0.1);
        }
        player.ReleaseKey(Qt::Key_W);
        return reached;
    }

    // The settings' audio switch, in the pause menu, turned off by clicks, and the match resumed.
    static void SwitchAudioOff(BedPlayer& player) {
        player.Click("offlineMenu");
        player.Click("settings");
        player.Click("settingsTab2");
        player.Click("setting:Audio/next");
        player.Click("settingsBack");
        player.Click("resume");
        Listen(player, 0.5);
    }

    // The strongest that the tone sounds in any tenth of a second.
    static double Loudest(std::span<const float> heard, double hertz) { return StrongestTenth(heard, hertz); }
};

TEST_F(ShooterSoundBed, TheCountdownTheOwnShotAndAFarShotComeOutOfTheSpeakerUntilTheAudioIsSwitchedOff) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    // No bots, whose shots would sound among the players'.
    const QString room = MakeRoom(sara, {.Bots = false});
    Seat(dara, room);
    sara.WaitFor("shooterLobbyPage/shooterWaitingRoom/players/ready");
    const Heard own = StartWithHerShot(sara, dara);
    // Her own shot, where she stands, sounds alike in both channels.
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
    // His shot, some 50 m away, read from the moment he fires.
    ExpectFarShot(HisShotOverHer(sara, dara), own, "Dara's shot across the yard");

    // The settings' audio switch, in the pause menu, turned off: her shot is not heard.
    SwitchAudioOff(sara);
    const Heard silenced = ListenTo(sara, [&] { EXPECT_TRUE(Shoot(sara)) << "she fired with the audio off"; });
    EXPECT_EQ(silenced.Loudest(), 0) << "the match with the audio off";
}

// The lobby's music, its slow chords, comes out of the speaker while the shooter's lobby shows, and not once the app's
// home is back over it; it comes again with the lobby.
TEST_F(ShooterSoundBed, TheLobbysMusicIsHeardWhileTheLobbyShowsAndNotUnderTheAppsHome) {
    BedPlayer& sara = Join("Sara");
    // The strongest of the chords' roots over four and a half seconds from a moment on, which hold at least half a
    // second of a bar with one of them: the first two bars' A and the third's G.
    const auto chords = [&] {
        Listen(sara, 1);
        const size_t from = Listen(sara, 4.5);
        const std::span<const float> heard = sara.Heard().subspan(from);
        return std::max(Loudest(heard, 220), Loudest(heard, 196));
    };
    OpenShooter(sara);
    const double inTheLobby = chords();
    EXPECT_GT(inTheLobby, 0.005) << "the lobby's music";
    sara.Back();
    sara.WaitForGone("shooterLobbyPage");
    const double underTheHome = chords();
    EXPECT_LT(underTheHome, inTheLobby / 20) << "the lobby's music under the app's home";
    OpenShooter(sara);
    EXPECT_GT(chords(), 0.005) << "the lobby's music again";
    std::cout << "The lobby's chords " << inTheLobby << ", under the home " << underTheHome << ".\n";
}

// A capture the flag match of two sides on Sangar, its spawns 50 m apart: the countdown, her shot, his about 45 m off
// and to her side, the cue of his side's flag that she takes at its base, his shot at her side as he comes up to her,
// and nothing once she has switched the audio off.
TEST_F(ShooterSoundBed, AFlagMatchSoundsItsShotsNearAndFarItsFlagsCueAndNothingWithTheAudioOff) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    const QString room =
        MakeRoom(sara, {.Mode = "Capture The Flag", .Map = "Sangar Depot", .Bots = false, .AutoTeams = false});
    // She takes the first side, he the second: his flag is the green one.
    sara.Click("shooterLobbyPage/shooterWaitingRoom/team1");
    TestApp::Await([&] { return sara.Property("shooterLobbyPage/shooterWaitingRoom/team1", "kind").toInt() == 0; },
                   "her side taken");
    Seat(dara, room, 2);
    const Heard own = StartWithHerShot(sara, dara);

    // She sets off toward his flag, some 50 m ahead, and stops once he is 45 m off, as both minimaps show them (each
    // side has spawns a few metres apart); she turns a quarter to her right, so that he is at her left,
    // and hears his shot from his spawn. He fires into the air, over her head.
    const size_t walkFrom = sara.Heard().size();
    const auto apart = [&] {
        const auto her = WhereOnMap(sara), him = WhereOnMap(dara);
        return her && him ? std::hypot(her->X - him->X, her->Z - him->Z) : 1e9;
    };
    const double start = apart();
    ASSERT_LT(start, 60) << "both on the map, at their sides' spawns";
    // Each side has spawns some metres apart, so the two may start some 55 m apart: a walk of up to 10 m.
    EXPECT_TRUE(WalkToward(
        sara, GreenFlag, [&] { return apart() <= 45; }, 15))
        << "she came within 45 m of him: from " << start << " m she came to " << apart() << " m, her window "
        << (sara.Window().isActive() ? "active" : "inactive");
    const double farOff = apart();
    EXPECT_LT(Loudest(sara.Heard().subspan(walkFrom), FlagCueHertz), 0.05) << "her steps sound like the flag's cue";
    sara.MovePointer(300, 0);
    Listen(sara, 0.8);
    const Heard far = HisShotOverHer(sara, dara);
    ExpectFarShot(far, own, "his shot 45 m off");

    // On to his flag: at its base she takes it, and its mark leaves her screen for her back; its cue sounds.
    sara.MovePointer(-300, 0);
    const size_t takeFrom = sara.Heard().size();
    EXPECT_TRUE(WalkToward(sara, GreenFlag, [&] { return !FlagMark(sara, GreenFlag); }, 30)) << "she took his flag";
    Listen(sara, 0.6);
    const double cue = Loudest(sara.Heard().subspan(takeFrom), FlagCueHertz);
    EXPECT_GT(cue, 0.2) << "the flag's cue";

    // He comes up to her by his flag's mark over her, until it stands at the top of his screen, and a couple of
    // steps more: about 2 m off. He fires into the air ahead of him, and she hears it nearly as loud as her own.
    double lastTop = 1e9;
    int still = 0;
    ASSERT_TRUE(WalkToward(
        dara, GreenFlag,
        [&] {
            QQuickItem* mark = FlagMark(dara, GreenFlag);
            if (!mark) return false;
            const double top = MarkRect(*mark).top();
            still = top < lastTop - 0.5 ? 0 : still + 1;
            lastTop = std::min(lastTop, top);
            return still >= 4;
        },
        20))
        << "he came up to her";
    dara.PressKey(Qt::Key_W);
    Listen(dara, 0.35);
    dara.ReleaseKey(Qt::Key_W);
    dara.MovePointer(0, -250);
    Listen(sara, 0.8);
    const Heard near = ListenTo(sara, [&] { EXPECT_TRUE(Shoot(dara)); });
    EXPECT_GT(near.Loudest(), own.Loudest() / 3) << "his shot at her side";
    // Both at her side and her own shot stand at the mixer's ceiling, which a shot 45 m off stays well under.
    EXPECT_GT(near.Loudest(), far.Loudest() * 2.5) << "his shot at her side as quiet as from 45 m";

    // Her audio off in the pause menu: neither his shot beside her nor her own is heard.
    SwitchAudioOff(sara);
    const Heard silenced = ListenTo(sara, [&] {
        EXPECT_TRUE(Shoot(dara));
        EXPECT_TRUE(Shoot(sara)) << "she fired with the audio off";
    });
    EXPECT_EQ(silenced.Loudest(), 0) << "the match with the audio off";
    std::cout << "From " << start << " m apart she walked to " << farOff << " m. Her shot " << own.Loudest() << "; his "
              << farOff << " m off left " << far.Left << " right " << far.Right << "; at her side left " << near.Left
              << " right " << near.Right << "; the flag's cue " << cue << ".\n";
}

// On Sangar's middle line, clear from one side's covers to the other's, she stands 10 m into the yard from her end and
// faces across it; he walks up it to 10 m from the other end, 20 m to her side. His shot there is louder in her ear on
// his side, heard in the other too, at most 10 dB under it, and quieter than her own by the fall-off of the guns'
// sound over those metres.
TEST_F(ShooterSoundBed, AShotTwentyMetresToHerSideIsHeardInBothEarsUnderHerOwn) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    const QString room = MakeRoom(sara, {.Mode = "Team Death Match", .Map = "Sangar Depot", .Bots = false});
    Seat(dara, room);
    sara.WaitFor("shooterLobbyPage/shooterWaitingRoom/players/ready");
    const Heard own = StartWithHerShot(sara, dara);
    // Her shot may have felled him: he is back with his gun in hand.
    AwaitArmed(dara);
    // Her end of the yard is south on the first side's maps, his the other's.
    const double hers = SideOf(sara) == 1 ? -1 : 1, his = SideOf(dara) == 1 ? -1 : 1;
    sara.ClickOnto("matchHost");
    ASSERT_TRUE(WalkAlong(sara, {{0, 14 * hers}, {0, 10 * hers}}, 0.6)) << "she walks into the yard";
    ASSERT_TRUE(TurnTo(sara, 90)) << "she faces across the yard";
    dara.ClickOnto("matchHost");
    ASSERT_TRUE(WalkAlong(dara, {{0, 14 * his}, {0, -10 * hers}}, 0.6)) << "he walks up the yard to her side";
    const std::optional<MapPoint> at = WhereOnMap(sara), there = WhereOnMap(dara);
    const std::optional<double> heading = HeadingOnMap(sara);
    ASSERT_TRUE(at && there && heading);
    const double metres = std::hypot(there->X - at->X, there->Z - at->Z);
    // How far round from her face he stands, clockwise: a quarter to her right or her left.
    const double toHim = std::atan2(there->X - at->X, there->Z - at->Z) - *heading * M_PI / 180;
    ASSERT_GT(std::abs(std::sin(toHim)), 0.95) << "he stands at her side";
    ASSERT_NEAR(metres, 20, 1.5);
    Listen(sara, 0.8);
    const Heard shot = HisShotOverHer(sara, dara);
    const bool right = std::sin(toHim) > 0;
    const float nearEar = right ? shot.Right : shot.Left, farEar = right ? shot.Left : shot.Right;
    std::cout << "Her shot " << own.Loudest() << "; his " << metres << " m to her " << (right ? "right" : "left")
              << ": near ear " << nearEar << " (" << 20 * std::log10(nearEar / own.Loudest())
              << " dB against hers), far ear " << farEar << " (" << 20 * std::log10(farEar / nearEar) << " dB).\n";
    EXPECT_GT(nearEar, farEar * 1.5f) << "louder in the ear on his side";
    EXPECT_GT(farEar, nearEar / 3.3f) << "the far ear hears it within 10 dB";
    // The guns' sound falls off from 13.5 m: at 20 m some 3.4 dB under her own, which her gun's random pitch shifts
    // by less than a decibel.
    EXPECT_LT(nearEar, own.Loudest() * 0.8f) << "as loud as her own";
    EXPECT_GT(nearEar, own.Loudest() * 0.5f) << "too quiet for 20 m";
}

// A match on each map, its bots firing round the players, heard from her speaker from before the start through its
// countdown, her own burst and half a minute of play: the mix keeps its headroom and no sample reaches full scale,
// and the engines parked round the spawns sound well under the guns.
class ShooterMixBed : public ShooterSoundBed, public testing::WithParamInterface<const char*> {};

TEST_P(ShooterMixBed, NoSampleOfAMatchReachesFullScale) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    const QString room = MakeRoom(sara, {.Map = GetParam(), .Bots = true});
    Seat(dara, room);
    sara.WaitFor("shooterLobbyPage/shooterWaitingRoom/players/ready");
    const size_t from = sara.Heard().size();
    Start(sara);
    AwaitArmed(sara);
    const size_t armed = sara.Heard().size();
    sara.ClickOnto("matchHost");
    for (int shot = 0; shot < 6; ++shot) {
        sara.Fire();
        Listen(sara, 0.3);
    }
    Listen(sara, 30);

    const auto heard = [&](std::span<const float> channel, size_t begin, size_t end) {
        return channel.subspan(begin, end - begin);
    };
    const size_t end = std::min(sara.Heard().size(), sara.HeardRight().size());
    float peak = 0;
    size_t atFullScale = 0;
    // The samples at the mix's ceiling, and those of a wave held flat there for a millisecond or more, as a clamp cuts
    // it, which is heard as its tops cut off. The limiter brings a loud wave's crest to the ceiling, and the samples of
    // the rise that it catches at once, a few.
    constexpr size_t FlatTop = Mixer::SampleRate / 1000;
    size_t atTheCeiling = 0;
    size_t flatAtTheCeiling = 0;
    for (std::span<const float> channel : {heard(sara.Heard(), from, end), heard(sara.HeardRight(), from, end)}) {
        peak = std::max(peak, Peak(channel));
        atFullScale +=
            static_cast<size_t>(std::ranges::count_if(channel, [](float x) { return std::abs(x) >= 0.999f; }));
        const auto atCeiling = [](float x) { return std::abs(x) >= Mixer::Ceiling - 1e-6f; };
        size_t run = 0;
        for (const float sample : channel) {
            run = atCeiling(sample) ? run + 1 : 0;
            atTheCeiling += run > 0;
            flatAtTheCeiling += run == FlatTop ? FlatTop : run > FlatTop;
        }
    }
    // Until her gun is free, the speaker plays the countdown over the map's engines: its loudest second.
    const std::span<const float> before = heard(sara.Heard(), from, armed);
    double countdownRms = 0;
    constexpr size_t Second = Mixer::SampleRate;
    for (size_t at = 0; at + Second <= before.size(); at += Second / 10) {
        double square = 0;
        for (float sample : before.subspan(at, Second)) square += sample * sample;
        countdownRms = std::max(countdownRms, std::sqrt(square / Second));
    }
    std::cout << GetParam() << ": peak " << 20 * std::log10(std::max(peak, 1e-9f)) << " dBFS, " << atFullScale
              << " samples at full scale, " << atTheCeiling << " at the ceiling, the countdown's loudest second's RMS "
              << 20 * std::log10(std::max(countdownRms, 1e-9)) << " dBFS.\n";
    EXPECT_EQ(atFullScale, 0u);
    EXPECT_LE(peak, Mixer::Ceiling + 1e-4f);
    EXPECT_EQ(flatAtTheCeiling, 0u) << "samples held flat at the ceiling";
    EXPECT_GT(peak, 0.3f) << "her own shots";
    EXPECT_LT(countdownRms, 0.25) << "the engines and the countdown above -12 dBFS";
}

INSTANTIATE_TEST_SUITE_P(Maps, ShooterMixBed, testing::Values("Sangar Depot", "Vehicle Yard"),
                         [](const auto& info) { return QString(info.param).remove(' ').toStdString(); });

}  // namespace
}  // namespace pelmix
