// Demolition as the app plays it: two whole clients, made by the match's assembly, against the real
// `pelmix-server shooter` over loopback in real time. The attacker walks onto the bomb, holds the interact key in a
// zone, the defender walks up to the bomb by the mouse and the forward key and holds it looking at it; in the next
// round the bomb goes off.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

#include "shooter/core/extensions.h"
#include "shooter/engine/input.h"
#include "shooter/modes/demolition.h"
#include "testing/process/child_process.h"
#include "testing/shooter/match_fixture.h"

namespace pelmix::shooter::testing {
namespace {

using namespace std::chrono_literals;
using BombStatus = zv_DemolitionBomb::BombStatus;

const Vec3 ZoneA(-20, 0, 0);
const Vec3 ZoneB(20, 0, -2);
const Vec3 BombStart(2, 0.2f, 21);

class DemolitionProgramTest : public ProgramMatchTest {
protected:
    DemolitionProgramTest() : ProgramMatchTest(GameMode::DM) {}
    static zv_Demolition* ModeOf(MatchPlayer& player) {
        return dynamic_cast<zv_Demolition*>(player.Manager().GameModeLogic);
    }
    bool Everyone(const std::function<bool(zv_Demolition&)>& condition) {
        for (auto& player : players) {
            zv_Demolition* mode = ModeOf(*player);
            if (!mode || !condition(*mode)) return false;
        }
        return true;
    }
    // The player's body walks there at a walker's pace, as far as a frame takes it; its own snapshots tell the
    // server, which keeps to the pace a body may have.
    static void Place(MatchPlayer& player, Vec3 at) {
        GameObject* body = player.Manager().LocalPlayer;
        if (!body) return;
        const Vec3 way = at - body->Position();
        const float step = 4 * 0.02f;
        body->SetPosition(way.Length() <= step ? at : body->Position() + way.Normalized() * step);
    }
    // The attacker takes the bomb by walking onto it and plants it in the zone by holding the interact key.
    void TakeAndPlant(MatchPlayer& attacker, Vec3 zone, const char* zoneName) {
        ASSERT_TRUE(Until(
            [&] {
                return Everyone([](zv_Demolition& mode) {
                    return mode.InitializatedRound && !mode.roundFinishInProgress && !mode.matchFinalized;
                });
            },
            15));
        ASSERT_TRUE(Until(
            [&] {
                Place(attacker, BombStart);
                return Everyone([&](zv_Demolition& mode) {
                    return mode.Bomb.bombStatus == BombStatus::Carried &&
                           mode.Bomb.carrierActorNumber == attacker.Actor();
                });
            },
            15));
        // In the zone the guide shows, and he presses the key.
        ASSERT_TRUE(Until(
            [&] {
                Place(attacker, zone);
                return !ModeOf(attacker)->GuideText.empty();
            },
            20));
        auto& input = attacker.world.Service<Input>();
        input.Press(KeyCode::E);
        const bool planted = Until(
            [&] { return Everyone([](zv_Demolition& mode) { return mode.Bomb.bombStatus == BombStatus::Actived; }); },
            10);
        input.Release(KeyCode::E);
        zv_Demolition& mode = *ModeOf(attacker);
        ASSERT_TRUE(planted) << "guide " << mode.GuideText << " progress " << mode.PlantProgress.value_or(-1) << " at "
                             << attacker.Manager().LocalPlayer->Position().x << ","
                             << attacker.Manager().LocalPlayer->Position().z << "\n"
                             << server.Output().substr(server.Output().size() > 3000 ? server.Output().size() - 3000
                                                                                     : 0);
        EXPECT_TRUE(Everyone([&](zv_Demolition& mode) { return mode.Bomb.PlantedZone == zoneName; }));
    }
};

TEST_F(DemolitionProgramTest, TheBombIsTakenPlantedDefusedAndGoesOffWithTheRoundScoreOnBothClients) {
    MatchPlayer& dara = AddPlayer("Dara");
    MatchPlayer& bahar = AddPlayer("Bahar");
    ZORVRoomInfo room = SangarRoom(3);
    room.gameMode = GameMode::DM;
    ASSERT_NO_FATAL_FAILURE(JoinAndStart(dara, bahar, room));
    MatchPlayer& attacker = dara.Manager().LocalTeam() == Team::Team2 ? dara : bahar;
    MatchPlayer& defender = &attacker == &dara ? bahar : dara;
    ASSERT_EQ(defender.Manager().LocalTeam(), Team::Team1);

    // Taken, planted in A, and defused by the defender, who walks up to it from where he stands, turning to it by the
    // mouse and going by the forward key, looks down at it by the mouse, and holds the interact key.
    TakeAndPlant(attacker, ZoneA, "A");
    if (HasFatalFailure()) return;
    const Vec3 bomb = ModeOf(defender)->Bomb.Position;
    auto& keys = defender.world.Service<Input>();
    float lastTurn = 1e9f;
    const bool defused = Until(
        [&] {
            const GameObject* body = defender.Manager().LocalPlayer;
            zv_Demolition& mode = *ModeOf(defender);
            if (body && !mode.DefuseProgress) {
                const Vec3 to = bomb - body->Position(), ahead = body->Forward();
                const float turn =
                    std::remainder((std::atan2(to.x, to.z) - std::atan2(ahead.x, ahead.z)) * 57.2958f, 360.f);
                const bool near = std::hypot(to.x, to.z) < 1.5f;
                // A stroke at a time, once the view has settled from the last.
                const bool settled = std::abs(turn - lastTurn) < 0.5f;
                lastTurn = turn;
                if (settled && std::abs(turn) > 3) keys.MoveMouse(std::clamp(turn, -20.f, 20.f), 0);
                if (!near && std::abs(turn) < 15) {
                    keys.Press(KeyCode::W);
                } else {
                    keys.Release(KeyCode::W);
                }
                if (near && !mode.IsPlayerLookingAtBomb) keys.MoveMouse(0, -1);
                if (near && mode.IsPlayerLookingAtBomb) keys.Press(KeyCode::E);
            }
            return Everyone([](zv_Demolition& mode) { return mode.cachedTeam1Score == 1; });
        },
        30);
    keys.Release(KeyCode::E);
    ASSERT_TRUE(defused);
    EXPECT_TRUE(Everyone([](zv_Demolition& mode) { return mode.cachedTeam2Score == 0; }));

    // The next round: planted in B, left alone, it goes off: the attackers' round on both clients.
    TakeAndPlant(attacker, ZoneB, "B");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Until(
        [&] {
            return Everyone(
                [](zv_Demolition& mode) { return mode.cachedTeam1Score == 1 && mode.cachedTeam2Score == 1; });
        },
        36));
    server.Stop();
}

}  // namespace
}  // namespace pelmix::shooter::testing
