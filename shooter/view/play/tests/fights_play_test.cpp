// The modes that a kill decides, as two people play them in their windows: one walks up to the other, aims at his
// chest with the mouse and clicks until he falls.
#include "shooter/engine/world.h"
#include "shooter/modes/elimination.h"
#include "shooter/modes/gun_race.h"
#include "shooter/view/play/tests/play_fixture.h"
#include "shooter/weapons/gun.h"
#include "shooter/weapons/gun_manager.h"

namespace pelmix::shooter::testing {
namespace {

// The gun in his hand, by its id in the game's weapons; -1 without one.
int GunInHand(PlayWindow& player) {
    GameObject* body = player.Body();
    auto* guns = body ? body->GetComponentInChildren<zv_GunManager>(true) : nullptr;
    return guns && guns->CurrentGun ? guns->CurrentGun->GunID : -1;
}

class EliminationPlay : public ModesPlay {
protected:
    EliminationPlay() : ModesPlay("ELIM") {}
    static zv_Elimination* ModeOf(PlayWindow& player) {
        return dynamic_cast<zv_Elimination*>(player.Manager().GameModeLogic);
    }
};

// A round won by its last person: the other side's only player falls, the round is his side's loss on both windows,
// and both rosters strike him out.
TEST_F(EliminationPlay, TheLastPersonStandingWinsTheRoundAndTheRostersStrikeOutTheFallen) {
    Open("Dara");
    Open("Bahar");
    StartMatch(SangarRoom(3, GameMode::ELIM));
    if (HasFatalFailure()) return;
    PlayWindow& dara = *people[0];
    PlayWindow& bahar = *people[1];
    // The round begins with both playing it, neither watching.
    ASSERT_TRUE(Until(
        [&] {
            return std::ranges::all_of(people, [](auto& person) {
                zv_Elimination* mode = ModeOf(*person);
                return mode && mode->Team1AlivePlayers.size() == 1 && mode->Team2AlivePlayers.size() == 1 &&
                       person->Body();
            });
        },
        30))
        << ServerTail();
    Wait(6);
    for (auto& person : people) {
        EXPECT_TRUE(person->Body()) << person->Nick << " lost his body";
        EXPECT_TRUE(person->Modes().value("spectating").toString().isEmpty()) << person->Nick << " watches";
    }
    const Team winner = dara.Side();
    ASSERT_TRUE(WalkTo(dara, bahar.Body()->Position(), 6)) << ServerTail();
    const auto roundWon = [&] {
        return std::ranges::all_of(people, [&](auto& person) { return person->ScoreShown(winner) == "1"; });
    };
    ASSERT_TRUE(ShootUntil(dara, bahar, roundWon)) << ShotReport;
    for (auto& person : people) {
        const QVariantMap panel = person->Modes().value("elimination").toMap();
        const QString fallen =
            panel.value(bahar.Side() == Team::Team1 ? "team1Dead" : "team2Dead").toStringList().join(",");
        EXPECT_TRUE(fallen.contains("Bahar")) << person->Nick << " sees " << fallen.toStdString();
    }
}

class GunRacePlay : public ModesPlay {
protected:
    GunRacePlay() : ModesPlay("GR") {}
};

// A person's kill in the gun race moves him to the ladder's next gun.
TEST_F(GunRacePlay, APersonsKillPutsTheLaddersNextGunInHisHand) {
    Open("Dara");
    Open("Bahar");
    StartMatch(SangarRoom(5, GameMode::GR));
    if (HasFatalFailure()) return;
    PlayWindow& dara = *people[0];
    PlayWindow& bahar = *people[1];
    auto* race = dynamic_cast<zv_GunRace*>(dara.Manager().GameModeLogic);
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(Until([&] { return GunInHand(dara) == race->GetGunIdAtIndex(0); }, 10)) << GunInHand(dara);
    ASSERT_TRUE(WalkTo(dara, bahar.Body()->Position(), 6)) << ServerTail();
    ASSERT_TRUE(ShootUntil(dara, bahar, [&] { return race->CurrentLocalGun == 1; })) << ShotReport;
    EXPECT_TRUE(Until([&] { return GunInHand(dara) == race->GetGunIdAtIndex(1); }, 5)) << GunInHand(dara);
}

}  // namespace
}  // namespace pelmix::shooter::testing
