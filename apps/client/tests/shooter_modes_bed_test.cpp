// Each of the shooter's modes on its maps, as people play it in the whole app: the room made by its form, both seated
// by the waiting room's buttons, the match started by the host's, its objectives on both windows, what the row plays
// in it by the keys and the mouse, and its end board counting both back to the lobby.
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <QFont>
#include <QQuickItem>
#include <QSignalSpy>
#include <QVector3D>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "apps/testbed/bed_walks.h"
#include "apps/testbed/shooter_bed.h"

namespace pelmix {
namespace {

// The host and the one who joins his room, in the match.
using Play = std::function<void(BedPlayer& sara, BedPlayer& dara)>;

struct ModeOnMap {
    QString Mode;       ///< as the room form names it
    QString Map;        ///< likewise
    QString Goal;       ///< as the form shows it; the form's own when empty
    QString Code;       ///< the mode's short name, as the waiting room shows it beside the map
    QString Objective;  ///< what the mode's HUD shows of it on each window; none for a mode of kills alone
    std::string Name;   ///< what the row plays, for its test's name
    Play Played;        ///< what they do in the match before it runs out; nothing but waiting when none
    QString Time;       ///< as the form shows it; the form's first, 30 s, when empty
};

void PrintTo(const ModeOnMap& played, std::ostream* out) {
    *out << played.Mode.toStdString() << " on " << played.Map.toStdString() << ": " << played.Name;
}

struct ShooterModesBed : ShooterBed, ::testing::WithParamInterface<ModeOnMap> {};

QString ScoreOf(BedPlayer& player, int side) {
    const QString score = "matchHost/team" + QString::number(side) + "Score";
    return player.IsShown(score) ? player.Property(score, "text").toString() : QString();
}

// Dara walks along the yard's middle onto the other side's flag, clear of the covers by the spawns, and carries it home
// to his own: his window stops showing the flag he carries, and both windows' score panels give his side the point.
void CaptureTheFlag(BedPlayer& sara, BedPlayer& dara) {
    dara.ClickOnto("matchHost");
    const int side = SideOf(dara);
    const double north = side == 1 ? 1 : -1;
    ASSERT_EQ(dara.FindAll("matchHost/objective:flag").size(), 2);
    ASSERT_TRUE(WalkAlong(dara, {{0, -14 * north}, {0, 20 * north}}, 0.5)) << "to the other side's flag";
    TestApp::Await([&] { return dara.FindAll("matchHost/objective:flag").size() == 1; }, "the flag in his hands");
    ASSERT_TRUE(WalkAlong(dara, {{0, -20 * north}}, 1)) << "home with the flag";
    for (BedPlayer* player : {&sara, &dara}) {
        TestApp::Await([&] { return ScoreOf(*player, side) == "1"; }, "the capture on the score panel");
        EXPECT_EQ(ScoreOf(*player, 3 - side), "0");
    }
    TestApp::Await([&] { return dara.FindAll("matchHost/objective:flag").size() == 2; }, "the flag back at its base");
}

// Where teams spawn at Sangar's two ends Dara first walks up its middle, clear of the covers by the spawns, and where
// each spawns anywhere both first walk to the middle; then he finds Sara by his minimap and shoots her down. They stop
// wherever they are once `killed` holds.
void DaraShootsSara(BedPlayer& sara, BedPlayer& dara, bool teams, const std::function<bool()>& killed) {
    AwaitArmed(sara);
    AwaitArmed(dara);
    if (teams) {
        // He takes his keys with the aim's button: his shots are the ones he aims at her.
        dara.ClickOnto("matchHost", Qt::RightButton);
        const double north = SideOf(dara) == 1 ? 1 : -1;
        ASSERT_TRUE(WalkAlong(dara, {{0, -14 * north}, {0, 10 * north}}, 0.8, killed)) << "up to the far side";
    } else {
        // Spawned anywhere, perhaps farther apart than a minimap reaches: both make for the yard's middle. She takes
        // her keys with the aim's button, as a shot where she looks may find him.
        sara.ClickOnto("matchHost", Qt::RightButton);
        ASSERT_TRUE(WalkAlong(sara, {{0, 4}}, 1, killed)) << "Sara to the middle";
        dara.ClickOnto("matchHost");
        ASSERT_TRUE(WalkAlong(dara, {{0, -4}}, 1, killed)) << "Dara to the middle";
    }
    ShootDown(sara, dara, killed);
}

// The last person standing wins the round: Dara's kill of Sara is his side's point on both windows' score panels, and
// both windows' rosters strike her out. Until then neither watches another, whichever window is looked at while they
// walk and shoot. A round whose clock runs out first, as a loaded machine's slow walk may let it, is nobody's: both
// windows say so, neither side scores, and they play the next.
void TheLastPersonStandingWinsTheRound(BedPlayer& sara, BedPlayer& dara) {
    // Whether a window showed its player watching another before the kill.
    bool watched = false;
    const auto lookForWatchers = [&] {
        for (BedPlayer* player : {&sara, &dara}) watched |= player->IsShown("matchHost/~در حال تماشای");
    };
    lookForWatchers();
    const int side = SideOf(dara);
    const QString fallen = "matchHost/=\u2715  Sara";
    // The round's word on each window, which stands there only between two rounds: each change of it is kept.
    std::map<BedPlayer*, QQuickItem*> words;
    for (BedPlayer* player : {&sara, &dara}) {
        QQuickItem* host = player->Find("matchHost");
        ASSERT_TRUE(host);
        words[player] = host->findChild<QQuickItem*>("roundResult");
        ASSERT_TRUE(words[player]);
    }
    for (int round = 1;; ++round) {
        std::map<BedPlayer*, std::unique_ptr<QSignalSpy>> said;
        for (auto& [player, word] : words) {
            said[player] = std::make_unique<QSignalSpy>(word, SIGNAL(textChanged(QString)));
            ASSERT_TRUE(said[player]->isValid());
        }
        ASSERT_NO_FATAL_FAILURE(DaraShootsSara(sara, dara, true, [&] {
            if (dara.IsShown(fallen) || !said[&dara]->isEmpty()) return true;
            lookForWatchers();
            return false;
        }));
        if (dara.IsShown(fallen)) break;
        ASSERT_LT(round, 3) << "rounds that ran out before his kill";
        for (auto& [player, spy] : said) {
            TestApp::Await([&] { return spy->size() >= 2 && spy->last().at(0).toString().isEmpty(); },
                           "the next round, its word taken away");
            EXPECT_THAT(spy->first().at(0).toString().toStdString(), testing::HasSubstr("TIME RAN OUT"));
            EXPECT_EQ(ScoreOf(*player, 1), "0");
            EXPECT_EQ(ScoreOf(*player, 2), "0");
        }
    }
    EXPECT_FALSE(watched) << "a window watched another before the round's kill";
    for (BedPlayer* player : {&sara, &dara}) {
        TestApp::Await([&] { return ScoreOf(*player, side) == "1"; }, "the round on the score panel");
        TestApp::Await([&] { return player->IsShown(fallen); }, "the fallen struck out on the roster");
        EXPECT_TRUE(player->Property(fallen, "font").value<QFont>().strikeOut());
    }
}

// A kill in the gun race puts the ladder's next gun in the killer's hand, as his gun's panel names it.
void AKillPutsTheLaddersNextGunInHisHand(BedPlayer& sara, BedPlayer& dara) {
    const QString gun = "matchHost/ammoPanel/weaponName";
    const QString first = dara.Property(gun, "text").toString();
    ASSERT_FALSE(first.isEmpty());
    ASSERT_NO_FATAL_FAILURE(DaraShootsSara(
        sara, dara, false, [&] { return dara.IsShown(gun) && dara.Property(gun, "text").toString() != first; }));
    dara.SavePicture("shooter-bed-gun-race-next-gun");
}

// The attacker's ways on Sangar from the bomb by his side's spawn to each site, clear of the crates.
const std::vector<MapPoint> ToSiteA{{-20, 0}}, ToSiteB{{16, 10}, {20, -2}};

// The guide that his window shows while the planted bomb is in his reach and sight; near it, out of them, it says what
// to do instead.
bool DefuseGuideShown(BedPlayer& defender) {
    return BombGuide(defender).startsWith("PRESS");
}

// Planted in A, the defender walks up to where the attacker stood, steps up to the bomb while his window tells him to,
// and looks about him there for it, which no mark shows him, until his window says that he has it in his reach and
// sight; he holds the interact key, his gun put away, until the round is his side's on both windows. In the next round
// it is planted in B and left alone: it goes off, and that round is the attackers'.
void TheBombIsPlantedDefusedAndGoesOff(BedPlayer& sara, BedPlayer& dara) {
    BedPlayer& attacker = SideOf(sara) == 2 ? sara : dara;
    BedPlayer& defender = &attacker == &sara ? dara : sara;
    const std::optional<MapPoint> bomb = PlantTheBomb(attacker, defender, ToSiteA);
    ASSERT_TRUE(bomb) << "planted in A";
    // Each side's rounds so far, one more when the next is his: a round that a slow walk let run out before the
    // plant was the defenders'.
    const auto scoreAfter = [](const QString& score) { return QString::number(score.toInt() + 1); };
    const QString defended = scoreAfter(ScoreOf(defender, 1)), blasted = scoreAfter(ScoreOf(defender, 2));
    defender.ClickOnto("matchHost");
    ASSERT_TRUE(WalkAlong(defender, {{bomb->X + 1.5, bomb->Z}}, 1)) << "up to where the attacker stood";
    EXPECT_FALSE(defender.IsShown("matchHost/objective:bomb")) << "the planted bomb is marked for nobody";
    // The bomb lies a step or more ahead of where the attacker stood. Told to step up while it lies out of his
    // reach, or told nothing while it lies farther off than a step, he walks toward it, where his window draws it,
    // until his window tells him to look at it or to defuse it.
    const auto toldOfTheBomb = [&] {
        const QString guide = BombGuide(defender);
        return !guide.isEmpty() && !guide.startsWith("STEP UP");
    };
    const std::optional<MapPoint> seen = BombShown(defender);
    ASSERT_TRUE(seen) << "the bomb on his window";
    const auto whereHeStands = [&] {
        const std::optional<MapPoint> at = WhereOnMap(defender);
        return at ? fmt::format("{:.1f} m from the bomb, told «{}»", std::hypot(at->X - seen->X, at->Z - seen->Z),
                                BombGuide(defender).toStdString())
                  : std::string("off his minimap");
    };
    // A walk's last stride may carry him on after the key is let go, out of the reach that he was told he had: he
    // turns toward where he saw it lie and looks about there while he is told to look, and steps up again when told
    // to.
    for (int turn = 0; turn < 3 && !DefuseGuideShown(defender); ++turn) {
        if (!toldOfTheBomb()) {
            ASSERT_TRUE(WalkUntilPrompted(defender, {*seen}, toldOfTheBomb)) << "within his reach, " << whereHeStands();
        }
        if (const std::optional<MapPoint> at = WhereOnMap(defender); at && !DefuseGuideShown(defender)) {
            ASSERT_TRUE(TurnTo(defender, std::atan2(seen->X - at->X, seen->Z - at->Z) * 180 / M_PI, 20))
                << "toward the bomb";
        }
        ASSERT_TRUE(LookAboutUntil(defender, [&] { return DefuseGuideShown(defender) || !toldOfTheBomb(); }))
            << "the defuse's guide on his window, " << whereHeStands();
    }
    ASSERT_TRUE(DefuseGuideShown(defender)) << "the defuse's guide on his window, " << whereHeStands();
    defender.PressKey(Qt::Key_E);
    EXPECT_TRUE(defender.UntilOnMatchClock(3s, [&] { return !defender.IsShown("matchHost/weaponView"); }))
        << "the defuser's gun drawn";
    const bool defused = defender.UntilOnMatchClock(
        15s, [&] { return ScoreOf(defender, 1) == defended && ScoreOf(attacker, 1) == defended; });
    defender.ReleaseKey(Qt::Key_E);
    ASSERT_TRUE(defused) << "the defuse, the defenders' round on both windows";

    // The next round, once the attacker stands at his side's spawn again.
    ShooterBed::AwaitLong(
        [&] {
            const auto at = WhereOnMap(attacker);
            return at && at->Z > 20 && !attacker.IsShown("matchHost/roundCountdown") &&
                   attacker.IsShown("matchHost/ammoPanel");
        },
        "the next round");
    ASSERT_TRUE(PlantTheBomb(attacker, defender, ToSiteB)) << "planted in B";
    ShooterBed::AwaitLong([&] { return ScoreOf(defender, 2) == blasted && ScoreOf(attacker, 2) == blasted; },
                          "the blast, the attackers' round on both windows");
}

// The way from a side's spawn to the door of its vehicle, around what stands between, and whether its pilot climbs.
struct ToTheSeat {
    std::vector<MapPoint> Way;
    bool Climbs = false;
};

// He walks his way to the vehicle's door, where its prompt offers him the seat, and one tap of the interact key seats
// him in it.
void SitIn(BedPlayer& player, const ToTheSeat& seat) {
    ASSERT_TRUE(WalkAlong(player, seat.Way, 0.8)) << "to the vehicle's door";
    ASSERT_TRUE(player.UntilOnMatchClock(3s, [&] { return player.IsShown("matchHost/~TO ENTER IN VEHICLE"); }))
        << "the seat offered at the door";
    player.TapKey(Qt::Key_E);
    ASSERT_TRUE(player.UntilOnMatchClock(3s, [&] { return player.IsShown("matchHost/vehicleStatsUI"); }))
        << "seated by the interact key that the prompt names";
}

// Each walks his way to his vehicle's door and takes its seat by the interact key (the helicopter's pilot
// then climbs a while and hovers); the clock ends the match with both still seated, and the end board and the room
// follow as after any match.
Play BothSeatedWhenTheClockEnds(ToTheSeat first, ToTheSeat second) {
    return [first, second](BedPlayer& sara, BedPlayer& dara) {
        // One after the other, as the platform has one pointer for both windows.
        for (BedPlayer* player : {&sara, &dara}) {
            player->ClickOnto("matchHost");
            const ToTheSeat& seat = SideOf(*player) == 1 ? first : second;
            ASSERT_NO_FATAL_FAILURE(SitIn(*player, seat));
            if (seat.Climbs) {
                player->PressKey(Qt::Key_Space);
                const size_t from = player->Heard().size();
                TestApp::Await([&] { return player->Heard().size() >= from + 3 * Mixer::SampleRate; }, "a climb");
                player->ReleaseKey(Qt::Key_Space);
            }
        }
        std::map<BedPlayer*, bool> seated{{&sara, true}, {&dara, true}};
        ShooterBed::AwaitLong(
            [&] {
                for (auto& [player, was] : seated) {
                    if (!player->IsShown("matchHost/finishTeams")) was = player->IsShown("matchHost/vehicleStatsUI");
                }
                return sara.IsShown("matchHost/finishTeams") && dara.IsShown("matchHost/finishTeams");
            },
            "the match's finish on both windows");
        EXPECT_TRUE(seated[&sara]) << "Sara left her seat before the end";
        EXPECT_TRUE(seated[&dara]) << "Dara left his seat before the end";
    };
}

TEST_P(ShooterModesBed, TheModeIsPlayedFromItsRoomToItsEndBoardOnBothWindows) {
    const ModeOnMap& played = GetParam();
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    // No bots where the row plays, whose shots and kills would be among the players'.
    const QString room = MakeRoom(sara, {.Mode = played.Mode,
                                         .Map = played.Map,
                                         .Goal = played.Goal,
                                         .Time = played.Time,
                                         .Bots = played.Played ? std::optional(false) : std::nullopt});
    sara.WaitFor("shooterLobbyPage/shooterWaitingRoom/roomInfo/=" + played.Map + " · " + played.Code);
    Seat(dara, room);
    Start(sara);
    for (BedPlayer* player : {&sara, &dara}) {
        AwaitMatch(*player);
        if (!played.Objective.isEmpty()) {
            TestApp::Await([&] { return player->IsShown("matchHost/" + played.Objective); }, "the mode's objective");
        }
    }
    sara.SavePicture("shooter-bed-" + played.Code.toLower() + "-" + QString(played.Map).replace(' ', '-').toLower());
    if (played.Played) ASSERT_NO_FATAL_FAILURE(played.Played(sara, dara));
    for (BedPlayer* player : {&sara, &dara}) AwaitEndBoard(*player);
    for (BedPlayer* player : {&sara, &dara}) AwaitLobby(*player);
    EXPECT_TRUE(dara.IsShown("shooterLobbyPage/rooms")) << "the room list again";
}

// A minute for both to walk to their seats one after the other, the tank's some 50 m from its side's spawn: half of
// it would leave the second walker a few seconds at a person's pace.
const QString SeatingTime = "1 minute";

// The yard's vehicles and the ways to their doors: the first side's spawns stand west of the middle's car, the second's
// east of it, each behind a row of containers.
const ToTheSeat Helicopter{.Way = {{-23, -18}, {-22, -23.2}}, .Climbs = true};
const ToTheSeat ArmouredCar{.Way = {{27.9, 10.4}}};
const ToTheSeat Tank{.Way = {{-30, -16}, {-34, -44}, {-32.4, -49.5}}};
// The middle car's passenger, whose door faces the way he comes, past the end of the containers.
const ToTheSeat CarPassenger{.Way = {{2, 10}, {2, 0.5}, {1.5, -0.3}}};

INSTANTIATE_TEST_SUITE_P(
    Modes, ShooterModesBed,
    testing::Values(ModeOnMap{"Capture The Flag", "Sangar Depot", "", "CTF", "objective:flag", "ACarriedFlagIsScored",
                              CaptureTheFlag},
                    ModeOnMap{"Elimination", "Sangar Depot", "1 Rounds", "ELIM", "",
                              "TheLastPersonStandingWinsTheRound", TheLastPersonStandingWinsTheRound},
                    ModeOnMap{"Demolition", "Sangar Depot", "2 Rounds", "DM", "objective:siteA",
                              "TheBombIsPlantedDefusedAndGoesOff", TheBombIsPlantedDefusedAndGoesOff},
                    ModeOnMap{"Gun Race", "Sangar Depot", "", "GR", "", "AKillPutsTheLaddersNextGunInHisHand",
                              AKillPutsTheLaddersNextGunInHisHand},
                    ModeOnMap{"Team Death Match", "Vehicle Yard", "", "TDM", "",
                              "SeatedInTheHelicopterAndTheArmouredCar",
                              BothSeatedWhenTheClockEnds(Helicopter, ArmouredCar), SeatingTime},
                    ModeOnMap{"Team Death Match", "Vehicle Yard", "", "TDM", "", "SeatedInTheTankAndTheCar",
                              BothSeatedWhenTheClockEnds(Tank, CarPassenger), SeatingTime}),
    [](const auto& info) {
        return QString(info.param.Mode + info.param.Map).remove(' ').toStdString() + info.param.Name;
    });

struct ShooterFlagLeaveBed : ShooterBed {};

// Sara takes Dara's flag at its base, carries it some steps toward her side and leaves the match there by the pause
// menu. Dara, alone in the match, walks down the middle from his base past where she left it, takes her flag at hers
// and carries it home: his side scores the capture, as his flag lies at its base again by then, brought home by his
// touch on his way or by the time a dropped flag waits.
TEST_F(ShooterFlagLeaveBed, AFlagWhoseCarrierLeavesComesHomeAndItsSideCapturesAgain) {
    BedPlayer& dara = Join("Dara");
    BedPlayer& sara = Join("Sara");
    // He makes the room and stays in it; she takes the first side, he the second.
    const QString room = MakeRoom(
        dara,
        {.Mode = "Capture The Flag", .Map = "Sangar Depot", .Time = "10 minutes", .Bots = false, .AutoTeams = false});
    dara.Click("shooterLobbyPage/shooterWaitingRoom/team2");
    TestApp::Await([&] { return dara.Property("shooterLobbyPage/shooterWaitingRoom/team2", "kind").toInt() == 0; },
                   "his side taken");
    Seat(sara, room, 1);
    Start(dara);
    for (BedPlayer* player : {&sara, &dara}) {
        AwaitMatch(*player);
        TestApp::Await([&] { return player->FindAll("matchHost/objective:flag").size() == 2; }, "both flags");
    }
    ASSERT_EQ(SideOf(sara), 1);
    sara.ClickOnto("matchHost");
    ASSERT_TRUE(WalkAlong(sara, {{0, -14}, {0, 20}}, 0.5)) << "to his flag";
    TestApp::Await([&] { return sara.FindAll("matchHost/objective:flag").size() == 1; }, "his flag in her hands");
    ASSERT_TRUE(WalkAlong(sara, {{0, 12}}, 1)) << "some steps toward her side with his flag";
    sara.Click("offlineMenu");
    sara.Click("leaveMatch");
    sara.Click("leaveYes");
    AwaitLobby(sara);

    dara.ClickOnto("matchHost");
    ASSERT_TRUE(WalkAlong(dara, {{0, 14}, {0, -20}}, 0.5)) << "down the middle to her flag";
    TestApp::Await([&] { return dara.FindAll("matchHost/objective:flag").size() == 1; }, "her flag in his hands");
    ASSERT_TRUE(WalkAlong(dara, {{0, 20}}, 1)) << "home with her flag";
    // A flag dropped waits 20 s before it goes home by itself.
    EXPECT_TRUE(dara.UntilOnMatchClock(25s, [&] { return ScoreOf(dara, 2) == "1"; }))
        << "his capture on his score panel, which shows " << ScoreOf(dara, 2).toStdString();
    EXPECT_EQ(ScoreOf(dara, 1), "0");
}

// The points of the line that the newest round of a vehicle's gun draws on his window, none while it draws none.
qsizetype VehicleTracerPoints(BedPlayer& player) {
    QQuickItem* host = player.Find("matchHost");
    QObject* stage = host ? host->property("stage").value<QObject*>() : nullptr;
    return stage ? stage->property("vehicleTrail").value<QList<QVector3D>>().size() : 0;
}

struct ShooterVehicleGunBed : ShooterBed {};

// Seated in the armoured car, the gunner holds the left button: the rounds of its turret draw their tracer on his
// window and on the other player's, who walks nowhere.
TEST_F(ShooterVehicleGunBed, TheArmouredCarsRoundsDrawTheirTracerOnBothWindows) {
    const auto [other, gunner] = MatchOfTwo({.Mode = "Team Death Match", .Map = "Vehicle Yard", .Bots = false});
    gunner.ClickOnto("matchHost");
    ASSERT_NO_FATAL_FAILURE(SitIn(gunner, ArmouredCar));
    gunner.PressButton(Qt::LeftButton);
    std::map<BedPlayer*, bool> seen;
    (void)gunner.UntilOnMatchClock(10s, [&] {
        for (BedPlayer* player : {&gunner, &other}) seen[player] |= VehicleTracerPoints(*player) > 1;
        return seen[&gunner] && seen[&other];
    });
    gunner.ReleaseButton(Qt::LeftButton);
    EXPECT_TRUE(seen[&gunner]) << "the tracer on the gunner's window";
    EXPECT_TRUE(seen[&other]) << "the tracer on the other's window";
}

struct ShooterVehiclePanelBed : ShooterBed {};

// Seated in the helicopter, he has his team-mate, seated in the tank, behind him on the left, where the mark of her
// out of his sight is held at his screen's edge: it keeps clear of the seat's panel of the helicopter's name, health
// and way out, as it does of his health's, and leaves the name to be read.
TEST_F(ShooterVehiclePanelBed, ATeamMatesMarkAtTheScreensEdgeKeepsClearOfTheSeatsPanel) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& kian = Join("Kian");
    BedPlayer& dara = Join("Dara");
    const QString room = MakeRoom(
        sara,
        {.Mode = "Team Death Match", .Map = "Vehicle Yard", .Time = "5 minutes", .Bots = false, .AutoTeams = false});
    sara.Click("shooterLobbyPage/shooterWaitingRoom/team1");
    TestApp::Await([&] { return sara.Property("shooterLobbyPage/shooterWaitingRoom/team1", "kind").toInt() == 0; },
                   "her side taken");
    Seat(kian, room, 1);
    Seat(dara, room, 2);
    Start(sara);
    for (BedPlayer* player : {&sara, &kian, &dara}) AwaitMatch(*player);
    // The tank stands south-west of the helicopter, which faces north.
    sara.ClickOnto("matchHost");
    ASSERT_NO_FATAL_FAILURE(SitIn(sara, Tank));
    kian.ClickOnto("matchHost");
    ASSERT_NO_FATAL_FAILURE(SitIn(kian, Helicopter));
    const QString mark = "matchHost/edgeIcon:Sara";
    ASSERT_TRUE(kian.UntilOnMatchClock(5s, [&] { return kian.IsShown(mark); })) << "her mark at his screen's edge";
    const QRectF seat = kian.DrawnRect("matchHost/vehicleStatsUI"), at = kian.DrawnRect(mark);
    EXPECT_FALSE(seat.intersects(at)) << "her mark at (" << at.x() << ", " << at.y() << ") over the seat's panel from ("
                                      << seat.x() << ", " << seat.y() << ") to (" << seat.right() << ", "
                                      << seat.bottom() << ")";
}
}  // namespace
}  // namespace pelmix
