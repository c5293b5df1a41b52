// Demolition as two people play it in their windows: the attacker walks onto the bomb and carries it to a zone, holds
// the interact key there; the defender walks to it, looks at it with the mouse and holds the key; in the next round the
// bomb is left to go off. Both windows' panels show the rounds, and neither hand holds a gun while it plants or
// defuses.
#include "shooter/modes/demolition.h"
#include "shooter/view/play/tests/play_fixture.h"

namespace pelmix::shooter::testing {
namespace {

using BombStatus = zv_DemolitionBomb::BombStatus;

class DemolitionPlay : public ModesPlay {
protected:
    DemolitionPlay() : ModesPlay("DM") {}

    static zv_Demolition* ModeOf(PlayWindow& player) {
        return dynamic_cast<zv_Demolition*>(player.Manager().GameModeLogic);
    }
    bool Everyone(const std::function<bool(zv_Demolition&)>& condition) {
        return std::ranges::all_of(people, [&](auto& person) {
            zv_Demolition* mode = ModeOf(*person);
            return mode && condition(*mode);
        });
    }
    // The round's score as each window's panel shows it.
    bool PanelsShow(int team1, int team2) {
        return std::ranges::all_of(people, [&](auto& person) {
            const QVariantMap panel = person->Modes().value("demolition").toMap();
            return panel.value("team1").toInt() == team1 && panel.value("team2").toInt() == team2;
        });
    }
    std::string Where(PlayWindow& player) {
        GameObject* body = player.Body();
        zv_Demolition* mode = ModeOf(player);
        if (!body || !mode) return "no body";
        const Vec3 at = body->Position();
        return player.Nick + " at " + std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z) +
               ", bomb " + std::to_string(static_cast<int>(mode->Bomb.bombStatus)) + " at " +
               std::to_string(mode->Bomb.Position.x) + "," + std::to_string(mode->Bomb.Position.z) + ", guide '" +
               mode->GuideText + "'\n" + ServerTail();
    }
    // The attacker walks onto the bomb, carries it into the zone and holds the key there until it is planted.
    void TakeAndPlant(PlayWindow& attacker, Vec3 zone, const char* zoneName) {
        ASSERT_TRUE(Until(
            [&] {
                return attacker.Body() && Everyone([](zv_Demolition& mode) {
                           return mode.InitializatedRound && !mode.roundFinishInProgress &&
                                  mode.Bomb.bombStatus == BombStatus::Initial;
                       });
            },
            30))
            << ServerTail();
        const Vec3 bomb = ModeOf(attacker)->Bomb.Position;
        ASSERT_TRUE(WalkTo(attacker, bomb, 0.5f)) << Where(attacker);
        ASSERT_TRUE(Until(
            [&] {
                return Everyone([&](zv_Demolition& mode) {
                    return mode.Bomb.bombStatus == BombStatus::Carried &&
                           mode.Bomb.carrierActorNumber == attacker.Actor();
                });
            },
            5))
            << Where(attacker);
        // The carrier's HUD tells him he has it, nobody else's.
        const auto carries = [](PlayWindow& player) {
            return player.Modes()["demolition"].toMap()["carrier"].toBool();
        };
        EXPECT_TRUE(Until([&] { return carries(attacker); }, 2));
        for (const auto& person : people) {
            if (person.get() != &attacker) EXPECT_FALSE(carries(*person)) << person->Nick;
        }
        ASSERT_TRUE(WalkTo(attacker, zone, 0.8f)) << Where(attacker);
        ASSERT_TRUE(Until([&] { return !ModeOf(attacker)->GuideText.empty(); }, 3)) << Where(attacker);
        attacker.Press(Qt::Key_E);
        // While he plants his gun is put away, and his window draws none.
        EXPECT_TRUE(Until([&] { return ModeOf(attacker)->PlantProgress.value_or(0) > 0.1f; }, 3)) << Where(attacker);
        EXPECT_FALSE(attacker.stage.WeaponInHand()) << "the planter's gun drawn";
        const bool planted = Until(
            [&] { return Everyone([](zv_Demolition& mode) { return mode.Bomb.bombStatus == BombStatus::Actived; }); },
            10);
        attacker.Release(Qt::Key_E);
        ASSERT_TRUE(planted) << Where(attacker);
        EXPECT_TRUE(Until([&] { return !carries(attacker); }, 2)) << "the carrier's marker after the plant";
        EXPECT_TRUE(Until([&] { return attacker.stage.WeaponInHand(); }, 3)) << "the planter's gun back in his hand";
        EXPECT_TRUE(Everyone([&](zv_Demolition& mode) { return mode.Bomb.PlantedZone == zoneName; }));
    }
};

TEST_F(DemolitionPlay, TheBombIsTakenPlantedAndDefusedAndGoesOffWithTheRoundsOnBothPanels) {
    Open("Dara");
    Open("Bahar");
    StartMatch(SangarRoom(3, GameMode::DM));
    if (HasFatalFailure()) return;
    PlayWindow& attacker = people[0]->Side() == Team::Team2 ? *people[0] : *people[1];
    PlayWindow& defender = &attacker == people[0].get() ? *people[1] : *people[0];
    ASSERT_EQ(defender.Side(), Team::Team1);

    // Planted in A; the defender comes beside it, looks down at it and holds the key.
    TakeAndPlant(attacker, {-20, 0, 0}, "A");
    if (HasFatalFailure()) return;
    const Vec3 bomb = ModeOf(defender)->Bomb.Position;
    ASSERT_TRUE(WalkTo(defender, bomb + Vec3(1.2f, 0, 0), 0.5f)) << Where(defender);
    ASSERT_TRUE(LookAt(defender, bomb + Vec3(0, 0.15f, 0))) << Where(defender);
    ASSERT_TRUE(Until([&] { return ModeOf(defender)->IsPlayerLookingAtBomb; }, 3)) << Where(defender);
    defender.Press(Qt::Key_E);
    EXPECT_TRUE(Until([&] { return ModeOf(defender)->DefuseProgress.value_or(1) < 0.9f; }, 3)) << Where(defender);
    EXPECT_FALSE(defender.stage.WeaponInHand()) << "the defuser's gun drawn";
    const bool defused = Until([&] { return PanelsShow(1, 0); }, 10);
    defender.Release(Qt::Key_E);
    ASSERT_TRUE(defused) << Where(defender);

    // The next round: planted in B and left alone, it goes off, the attackers' round on both panels.
    TakeAndPlant(attacker, {20, 0, -2}, "B");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Until([&] { return PanelsShow(1, 1); }, 40)) << ServerTail();
}

}  // namespace
}  // namespace pelmix::shooter::testing
