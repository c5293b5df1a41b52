#include <gtest/gtest.h>

#include <fmt/format.h>

#include "shooter/core/game_data.h"
#include "shooter/core/hud_bases.h"
#include "shooter/core/properties.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/player/match_ui.h"
#include "shooter/player/tests/match_fixture.h"
#include "shooter/runtime/wire_vectors.h"
#include "testing/shooter/shooter_probe.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

class ReplicationTest : public PlayerMatchTest {
protected:
    ReplicationTest() { SpawnBoth(); }
};

TEST_F(ReplicationTest, ACopyFollowsItsPlayerAtTheRateOfHisDistanceAndTwentySnapshotsASecondAtMost) {
    zv_PlayerReferences* walker = Own(*host);
    zv_PlayerReferences* copy = Copy(*guest, *host);
    ASSERT_NE(copy, nullptr);
    const Vec3 start = walker->Position();
    const int before = copy->playerNetwork->networkSnapshotCount;
    // The two stand at their sides' spawns, farther apart than the near distance, with nothing between.
    const InterestSettings& rates = GameDataOf(Server.GameWorld).SnapshotInterest;
    ASSERT_GT(Distance(start, Own(*guest)->Position()), rates.NearDistance);
    host->GameWorld.Service<Input>().Press(KeyCode::W);
    Run(3s);
    host->GameWorld.Service<Input>().Release(KeyCode::W);
    const int relayed = copy->playerNetwork->networkSnapshotCount - before;
    // The last snapshot, that he stands, comes at the slowest rate too.
    Run(std::chrono::milliseconds(static_cast<int>(1200 / rates.HiddenRate)));
    EXPECT_GT(Distance(walker->Position(), start), 8);
    EXPECT_LT(Distance(copy->Position(), walker->Position()), 0.5f);
    EXPECT_LE(relayed, 3 * 20 + 1);
    EXPECT_GE(relayed, 0.7 * 3 * rates.FarRate);
    // Between snapshots far apart the copy walks on with him: none of them finds it far from where he is.
    EXPECT_LT(copy->playerNetwork->Motion().LargestCorrection(), CopyMotion::LargeCorrection);
    // The copy is the remote kind, the player the local one.
    EXPECT_EQ(walker->Object().Layer(), 8);
    EXPECT_EQ(walker->Object().Tag(), "Player");
    EXPECT_EQ(copy->Object().Layer(), 9);
    EXPECT_EQ(copy->Object().Tag(), "Remote");
    EXPECT_FALSE(copy->firstPersonController->Enabled());
    EXPECT_EQ(copy->playerNetwork->NetworkBodyState, PlayerState::Idle);
}

TEST_F(ReplicationTest, AHeldBackPlayerSnapsOnceAndIsNotLoggedAgainWithinTwoSeconds) {
    zv_PlayerReferences* runner = Own(*host);
    zv_PlayerReferences* copy = Copy(*guest, *host);
    auto& input = host->GameWorld.Service<Input>();
    input.Press(KeyCode::W);
    input.Press(KeyCode::LeftShift);
    Run(1s);
    for (const auto hold : {2000ms, 1500ms}) {
        // No snapshot for longer than the copy walks on by itself while he runs on; the first one after it goes to
        // the copy at once, which jumps there. The second jump comes within 2 s of the first.
        runner->playerNetwork->SetEnabled(false);
        Run(hold);
        runner->playerNetwork->SetEnabled(true);
        Run(300ms);
        EXPECT_LT(Distance(copy->Position(), runner->Position()), 1);
    }
    input.Release(KeyCode::W);
    input.Release(KeyCode::LeftShift);
    EXPECT_EQ(copy->playerNetwork->SnapLogCount, 1);
}

TEST_F(ReplicationTest, TheServerDropsASnapshotThatJumpsOrLeavesTheLevelAndTheCopyStaysPut) {
    zv_PlayerReferences* player = Own(*host);
    zv_PlayerReferences* copy = Copy(*guest, *host);
    const Vec3 there = player->Position();
    // The host's body stands still; what his client says of it is forged.
    player->playerNetwork->SetEnabled(false);
    for (const Vec3 forged : {there + Vec3{0, 0, 50}, Vec3{there.x, 0, -130}}) {
        for (int i = 0; i < 5; ++i) {
            PropertyTable table = player->playerNetwork->BuildSnapshot();
            WriteVector3(table, "p", forged);
            host->Session->Transport.SendEvent(EventCode::PlayerSnapshotEvent, table);
            Run(60ms);
        }
    }
    EXPECT_LT(Distance(copy->Position(), there), 0.1f);
    EXPECT_EQ(guard->Dropped("a snapshot beyond its speed"), 5);
    EXPECT_EQ(guard->Dropped("a snapshot outside the level"), 5);
    EXPECT_EQ(guard->LoggedLines(), 2);
}

TEST_F(ReplicationTest, HitsHurtOnEveryMachineAndRegenerateFromAboutThreeAndAHalfSeconds) {
    zv_PlayerReferences* victim = Own(*guest);
    HostHits(30);
    Run(100ms);
    EXPECT_EQ(victim->playerHealthManager->GetHealth(), 70);
    EXPECT_EQ(Copy(*host, *guest)->playerHealthManager->GetHealth(), 70);
    EXPECT_EQ(Copy(Server, *guest)->playerHealthManager->GetHealth(), 70);
    EXPECT_NEAR(victim->playerHealthManager->damageAlphaValue, 0.3f, 1e-4);
    // The hit is marked once for the shooter.
    EXPECT_EQ(Copy(*host, *guest)->playerHealthManager->HitFeedbackCount, 1);
    Run(3200ms);
    EXPECT_EQ(victim->playerHealthManager->GetHealth(), 70);
    Run(1s);
    const int early = victim->playerHealthManager->GetHealth();
    EXPECT_GE(early, 71);
    EXPECT_LE(early, 74);
    Run(10s);
    EXPECT_EQ(victim->playerHealthManager->GetHealth(), 100);
    EXPECT_EQ(Copy(*host, *guest)->playerHealthManager->GetHealth(), 100);
    HostHits(10);
    Run(100ms);
    EXPECT_NEAR(victim->playerHealthManager->damageAlphaValue, 0.25f, 1e-4);
}

TEST_F(ReplicationTest, AHeadShotKillIsCreditedOnTheServerAndTheVictimComesBackProtected) {
    const int32_t killer = host->Actor(), victim = guest->Actor();
    const int32_t body = Own(*guest)->ViewId();
    HostHits(100, true);
    // Dead at once on the shooter's screen, on the server and on his own.
    EXPECT_TRUE(Copy(*host, *guest)->IsDeath());
    ASSERT_TRUE(Until(
        [&] {
            zv_LiteNetView* proxy = Server.Runtime.FindView(body);
            return proxy && proxy->Object().GetComponent<zv_PlayerHealthManager>()->IsDeath();
        },
        1s));
    ASSERT_TRUE(Until([&] { return Property(*host, killer, PropertiesKeys::KillsKey) == 1; }, 2s));
    EXPECT_EQ(host->GameWorld.Service<zv_PlayerHud>().HitMarks, 1);
    EXPECT_EQ(Property(*host, killer, PropertiesKeys::ScoreKey), 100 + 25);
    EXPECT_EQ(Property(*guest, victim, PropertiesKeys::DeathsKey), 1);
    EXPECT_EQ(Property(Server, victim, PropertiesKeys::DeathsKey), 1);
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed[0].Killer, host->Runtime.LocalNickName());
    EXPECT_TRUE(feed[0].HeadShot);
    EXPECT_EQ(StandInMatchOf(host->GameWorld)->LocalKills, 1);
    EXPECT_EQ(guest->GameWorld.Service<zv_KillCamInfo>().TargetName, host->Runtime.LocalNickName());
    // The kill camera watches the killer's copy.
    auto& killCam = zv_KillCam::Of(guest->GameWorld);
    EXPECT_TRUE(killCam.Showable);
    EXPECT_EQ(killCam.target, &Copy(*guest, *host)->Object());
    // The body goes everywhere.
    ASSERT_TRUE(Until([&] { return !host->Runtime.FindView(body) && !Server.Runtime.FindView(body); }, 1s));
    // Five seconds later he is back, protected: hits change nothing while it counts down.
    auto newBody = [&]() -> zv_PlayerReferences* {
        for (zv_LiteNetView* view : host->ViewsOf(victim)) {
            if (view->ViewID != body) return view->Object().GetComponent<zv_PlayerReferences>();
        }
        return nullptr;
    };
    ASSERT_TRUE(Until([&] { return newBody() != nullptr; }, 7s));
    zv_PlayerReferences* back =
        guest->Runtime.FindView(newBody()->ViewId())->Object().GetComponent<zv_PlayerReferences>();
    EXPECT_GT(back->playerHealthManager->protecTime, 3);
    Run(1100ms);
    EXPECT_NE(guest->GameWorld.Service<zv_PlayerHud>().SpawnProtection.find("SPAWN PROTECTION DISABLE IN: <b>"),
              std::string::npos);
    HostHits(50);
    Run(200ms);
    EXPECT_EQ(back->playerHealthManager->GetHealth(), 100);
    Run(4s);
    EXPECT_EQ(back->playerHealthManager->protecTime, 0);
    EXPECT_TRUE(guest->GameWorld.Service<zv_PlayerHud>().SpawnProtection.empty());
    HostHits(50);
    Run(200ms);
    EXPECT_EQ(back->playerHealthManager->GetHealth(), 50);
}

class TeammateTest : public PlayerMatchTest {
protected:
    TeammateTest() {
        for (Participant* client : {host, guest}) StandInMatchOf(client->GameWorld)->Friendly = true;
        SpawnBoth(Team::Team1);
    }
};

TEST_F(TeammateTest, ATeammatesKillCountsButScoresNothing) {
    const int32_t killer = host->Actor();
    EXPECT_TRUE(Copy(*host, *guest)->playerNetwork->isFriend);
    HostHits(150);
    ASSERT_TRUE(Until([&] { return Property(*host, killer, PropertiesKeys::KillsKey) == 1; }, 2s));
    Run(200ms);
    EXPECT_EQ(Property(*host, killer, PropertiesKeys::ScoreKey), 0);
}

// A plate as a view would keep it: its name and whether it shows.
class TestPlate final : public zv_NamePlateBase {
public:
    bool Shown = false;
    void SetName(const std::string& playerName) override { PlayerName = playerName; }
    void SetActive(bool active) override { Shown = active; }
};

// Each client draws plates; the guest on the team that the test gives him.
class NamePlateTest : public PlayerMatchTest, public ::testing::WithParamInterface<Team> {
protected:
    NamePlateTest() {
        for (Participant* client : {host, guest}) {
            StandInMatchOf(client->GameWorld)->Friendly = true;
            client->GameWorld.Service<zv_NamePlateFactory>().Make = [](GameObject& body) -> zv_NamePlateBase* {
                return &body.AddComponent<TestPlate>();
            };
        }
        SpawnBoth(GetParam());
    }
    TestPlate* GuestPlate() { return Copy(*host, *guest)->Object().GetComponent<TestPlate>(); }
};

// The copy names its plate as the match shows the player, the server's prefix before his nick once it comes, and
// shows it to his team-mates only, while he lives.
TEST_P(NamePlateTest, TheCopyNamesItsPlateAndShowsItToTeamMatesWhileHeLives) {
    const bool mate = GetParam() == Team::Team1;
    ASSERT_NE(GuestPlate(), nullptr);
    EXPECT_EQ(GuestPlate()->PlayerName, guest->Runtime.LocalNickName());
    EXPECT_EQ(GuestPlate()->Shown, mate);
    EXPECT_EQ(Copy(*guest, *host)->Object().GetComponent<TestPlate>()->Shown, mate) << "each side alike";
    EXPECT_EQ(Own(*host)->Object().GetComponent<TestPlate>(), nullptr) << "none over the player's own body";

    PropertyTable prefix;
    prefix.Set(std::string(Keys::NamePrefixKey), std::string("[Admin]"));
    Server.Session->RoomState.SetPlayerProperties(Server.Session->RoomState.GetPlayer(guest->Actor()), prefix, true);
    ASSERT_TRUE(Until([&] { return GuestPlate()->PlayerName == "[Admin] " + guest->Runtime.LocalNickName(); }, 3s));
    EXPECT_EQ(GuestPlate()->Shown, mate);

    HostHits(150);
    ASSERT_TRUE(Until([&] { return Copy(*host, *guest)->IsDeath(); }, 2s));
    Run(100ms);
    EXPECT_FALSE(GuestPlate()->Shown) << "a fallen player's plate goes";
}

INSTANTIATE_TEST_SUITE_P(TeamMateAndEnemy, NamePlateTest, ::testing::Values(Team::Team1, Team::Team2));

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

TEST_F(ReplicationTest, ARogueClientsForgedPlayerEventsChangeNothingAndAreLoggedOnceAKind) {
    ShooterProbe rogue(Loop, "Rogue", 5);
    rogue.Connect("127.0.0.1", Server.Session->Transport.Port());
    ASSERT_TRUE(Until([&] {
        rogue.Update();
        return rogue.Registered();
    }));
    rogue.JoinRoom();
    ASSERT_TRUE(Until([&] {
        rogue.Update();
        return rogue.Joined();
    }));
    // The newcomer learns each player's weapon block and health from him.
    EXPECT_TRUE(Until(
        [&] {
            rogue.Update();
            return rogue.CountFrom(EventCode::PlayerRpcEvent, host->Actor()) >= 1 &&
                   rogue.CountFrom(EventCode::HealthEvent, guest->Actor()) >= 1;
        },
        2s));
    const int32_t target = Own(*host)->ViewId();
    auto health = [&](int32_t command, std::vector<std::pair<const char*, PropertyValue>> entries, int32_t view) {
        PropertyTable table;
        table.Set("cmd", command);
        table.Set("viewId", view);
        table.Set("actor", view / 100000);
        for (auto& [key, value] : entries) table.Set(key, value);
        rogue.SendEvent(EventCode::HealthEvent, table);
    };
    for (int round = 0; round < 2; ++round) {
        PropertyTable snapshot;
        snapshot.Set("viewId", rogue.ViewId());
        WriteVector3(snapshot, "p", {0, NAN, 0});
        WriteQuaternion(snapshot, "r", {0, 0, 0, 0});
        rogue.SendEvent(EventCode::PlayerSnapshotEvent, snapshot);
        health(2, {{"health", int32_t{100000}}}, rogue.ViewId());
        health(1, {{"health", int32_t{1}}}, target);
        health(0, {{"damage", int32_t{-50}}, {"cause", int32_t{0}}}, target);
        health(0, {{"damage", int32_t{1000000}}, {"cause", int32_t{0}}}, target);
        health(0, {{"damage", int32_t{30}}, {"cause", int32_t{1}}}, target);
    }
    Until(
        [&] {
            rogue.Update();
            return false;
        },
        300ms);
    for (Participant* where : {static_cast<Participant*>(&Server), host, guest}) {
        zv_LiteNetView* view = where->Runtime.FindView(target);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Object().GetComponent<zv_PlayerHealthManager>()->GetHealth(), 100);
    }
    // The relay's table already drops the snapshot's bad vectors, a health value for another's player and a bot's
    // damage from a client; the player's own checks drop the rest, each kind logged once.
    EXPECT_EQ(guard->LoggedLines(), 2);
    EXPECT_EQ(guard->Dropped("a health value out of range"), 2);
    EXPECT_EQ(guard->Dropped("damage out of range"), 4);
    // Everybody goes on: the host still walks on the guest's screen.
    const Vec3 before = Copy(*guest, *host)->Position();
    host->GameWorld.Service<Input>().Press(KeyCode::W);
    Until(
        [&] {
            rogue.Update();
            return false;
        },
        1s);
    host->GameWorld.Service<Input>().Release(KeyCode::W);
    EXPECT_GT(Distance(Copy(*guest, *host)->Position(), before), 2);
}

}  // namespace
}  // namespace pelmix::shooter
