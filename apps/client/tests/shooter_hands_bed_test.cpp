// The match as a person's hands meet it in the whole app: the defuse from where he stands over the bomb and looks at
// it, his guide telling him only what a step brings; a tap of a key as short as a quick finger's, between two frames,
// doing what a longer press does.
#include <gmock/gmock.h>

#include <QTest>
#include <string>
#include <vector>

#include "apps/testbed/bed_walks.h"
#include "apps/testbed/shooter_bed.h"

namespace pelmix {
namespace {

// Full matches: a round of Demolition lasts long enough for a few defuses' starts before its bomb goes off.
struct ShooterHandsBed : ShooterBed {
    ShooterHandsBed() : ShooterBed(true) {}

    // The first of a match of two, armed, the match holding her pointer and her aim up in the sky.
    BedPlayer& ArmedAimingUp() {
        const auto [sara, dara] = MatchOfTwo({.Bots = false});
        AwaitArmed(sara);
        sara.ClickOnto("matchHost");
        sara.MovePointer(0, -250);
        return sara;
    }
};

// Her gun's rounds as the ammunition panel shows them.
const QString Ammo = "matchHost/ammoPanel/ammo";

// Where he stands and looks, and the start of what his guide must say there; `step` is where one more step along the
// floor toward the bomb takes him, as the guide's step up promises, where it says so.
struct Stand {
    Approach Where;
    const char* Told;
    double Step = 0;
};

// The interact key held where the guide offers the defuse: the bar shows and his gun goes away; let go, they are back.
// From the last stand he holds it until the bomb is defused, which wins the round.
std::optional<std::string> HoldTheKey(BedPlayer& defender, bool last) {
    defender.PressKey(Qt::Key_E);
    const bool started = defender.UntilOnMatchClock(
        3s, [&] { return defender.IsShown("matchHost/bombProgress") && !defender.IsShown("matchHost/weaponView"); });
    if (!started) {
        defender.ReleaseKey(Qt::Key_E);
        return "the key brought no bar";
    }
    if (last) {
        const bool defused = WaitUntil([&] { return defender.IsShown("matchHost/~THE BOMB WAS DEFUSED"); }, 2min);
        defender.ReleaseKey(Qt::Key_E);
        return defused ? std::nullopt : std::optional<std::string>("held to its end, the bomb was not defused");
    }
    defender.ReleaseKey(Qt::Key_E);
    if (!defender.UntilOnMatchClock(3s, [&] { return !defender.IsShown("matchHost/bombProgress"); })) {
        return "let go, the bar stays";
    }
    return std::nullopt;
}

// The defender's stands by the planted bomb as people took them: low in his view from its side, a step or so away,
// ahead and to the left or straight ahead; and a step too far, where one step on brings the bar.
TEST_F(ShooterHandsBed, ADefenderWhoStandsOverTheBombAndLooksAtItDefusesIt) {
    const auto [defender, attacker] =
        MatchOfTwo({.Mode = "Demolition", .Map = "Sangar Depot", .Goal = "7 Rounds", .Bots = false});
    AwaitArmed(defender);
    AwaitArmed(attacker);
    defender.ClickOnto("matchHost");
    ASSERT_TRUE(WalkAlong(defender, {{-2, -20}, {-2, -6}, {-10, -1}}, 1)) << "the defender near site A";
    const std::optional<MapPoint> planted = PlantTheBomb(attacker, defender, {{-20, 0}});
    ASSERT_TRUE(planted) << "planted at site A";
    std::optional<MapPoint> bomb;
    ASSERT_TRUE(defender.UntilOnMatchClock(3s, [&] { return (bomb = BombShown(defender)).has_value(); }))
        << "the planted bomb on the defender's window";
    const std::vector<Stand> stands{
        {{"a step too far, straight on", 180, 3.1, 0, 8}, "STEP UP", 2.2},
        {{"from its side, 1.7 m off, the bomb low and ahead-left in his view", 90, 1.7, -20, 15}, "PRESS"},
        {{"from its other side, 2 m off, the bomb low and straight ahead in his view", 270, 2, 0, 12}, "PRESS"},
    };
    defender.ClickOnto("matchHost");
    for (size_t row = 0; row < stands.size(); ++row) {
        const Stand& stand = stands[row];
        const Approach& where = stand.Where;
        ASSERT_TRUE(TakeApproach(defender, *bomb, where)) << where.Name << ": never stood there";
        (void)defender.UntilOnMatchClock(2s, [&] { return BombGuide(defender).startsWith(stand.Told); });
        const QString guide = BombGuide(defender);
        EXPECT_TRUE(guide.startsWith(stand.Told)) << where.Name << ": the guide says " << guide.toStdString();
        if (stand.Step > 0) {
            // The step that the guide asks for, toward the bomb: the guide offers the defuse there.
            LookLevel(defender, where);
            const Approach closer{where.Name, where.From, stand.Step, where.Aside, where.Down};
            ASSERT_TRUE(TakeApproach(defender, *bomb, closer)) << where.Name << ": the step up";
            (void)defender.UntilOnMatchClock(2s, [&] { return BombGuide(defender).startsWith("PRESS"); });
            EXPECT_TRUE(BombGuide(defender).startsWith("PRESS"))
                << where.Name << ": a step on, the guide says " << BombGuide(defender).toStdString();
        }
        if (BombGuide(defender).startsWith("PRESS")) {
            const std::optional<std::string> fault = HoldTheKey(defender, row + 1 == stands.size());
            EXPECT_FALSE(fault) << where.Name << ": " << fault.value_or("");
        }
        LookLevel(defender, where);
    }
    defender.SavePicture("shooter-bed-hands-defused");
}

// A tap of the reload key for 12 ms, between two of the match's frames, reloads the gun that fired: the reserve gives
// the magazine its rounds.
TEST_F(ShooterHandsBed, ATwelveMillisecondTapOfTheReloadKeyReloads) {
    BedPlayer& sara = ArmedAimingUp();
    const QString full = sara.Property(Ammo, "text").toString();
    for (int click = 0; click < 10 && sara.Property(Ammo, "text").toString() == full; ++click) sara.Fire();
    ASSERT_NE(sara.Property(Ammo, "text").toString(), full) << "fired";
    const std::optional<int> reserve = Reserve(sara);
    ASSERT_TRUE(reserve);
    // Her last shot's fire is over, as a person's finger comes to the key after it.
    QTest::qWait(500);
    sara.PressKey(Qt::Key_R);
    QTest::qWait(12);
    sara.ReleaseKey(Qt::Key_R);
    EXPECT_TRUE(sara.UntilOnMatchClock(5s, [&] { return Reserve(sara) && *Reserve(sara) < *reserve; }))
        << "the tap reloaded: the reserve stays at " << *reserve;
}

// A click of 12 ms, between two of the match's frames, fires one shot, as a longer one does.
TEST_F(ShooterHandsBed, ATwelveMillisecondClickFires) {
    BedPlayer& sara = ArmedAimingUp();
    // The click that gave the match her keys may have fired: its shot is over.
    QTest::qWait(500);
    const QString before = sara.Property(Ammo, "text").toString();
    for (int click = 0; click < 3; ++click) {
        sara.PressButton(Qt::LeftButton);
        QTest::qWait(12);
        sara.ReleaseButton(Qt::LeftButton);
        QTest::qWait(400);
    }
    EXPECT_TRUE(sara.UntilOnMatchClock(2s, [&] { return sara.Property(Ammo, "text").toString() != before; }))
        << "three quick clicks fired nothing: " << before.toStdString();
}

}  // namespace
}  // namespace pelmix
