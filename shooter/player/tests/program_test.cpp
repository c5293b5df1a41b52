// Two players against the real dedicated server program on the loopback address.
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "shooter/core/game_data.h"
#include "shooter/core/properties.h"
#include "shooter/net/frames.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_network.h"
#include "shooter/player/player_references.h"
#include "shooter/player/player_setup.h"
#include "shooter/runtime/wire_vectors.h"
#include "testing/process/child_process.h"
#include "testing/shooter/runtime_fixture.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

class PlayerProgramTest : public WorldsTest {
protected:
    PlayerProgramTest() {
        StartMatch(Port, {.roomName = "Arena", .sceneName = "Sangar"});
        host = Clients[0].get();
        guest = Clients[1].get();
        for (Participant* client : {host, guest}) {
            InstallPlayers(client->GameWorld, client->Runtime);
            client->Match.Template = "MPlayer";
        }
        EXPECT_TRUE(Until([&] { return Printed("Loading simulation map 'Sangar'"); }));
        host->Match.SpawnLocalPlayer(Team::Team1);
        Paced(300ms);
        guest->Match.SpawnLocalPlayer(Team::Team2);
        EXPECT_TRUE(Paced([&] { return CopyOfHost() && Own(*guest); }, 5s));
        // The spawn protection is over everywhere.
        Paced(5600ms);
    }

    // The program keeps real time and holds each client to its rates, so once players send their snapshots the
    // clients' clock keeps pace with the wall's.
    bool Paced(const std::function<bool()>& condition, Duration limit) {
        for (Duration passed{}; passed <= limit; passed += 20ms) {
            if (condition()) return true;
            Loop.Advance(20ms);
            std::this_thread::sleep_for(20ms);
            for (auto& client : Clients) client->Frame();
        }
        return condition();
    }
    void Paced(Duration time) {
        Paced([] { return false; }, time);
    }

    bool Printed(const std::string& text) const { return Program.Output().find(text) != std::string::npos; }
    int TimesPrinted(const std::string& text) const {
        int count = 0;
        for (size_t at = Program.Output().find(text); at != std::string::npos;
             at = Program.Output().find(text, at + 1)) {
            ++count;
        }
        return count;
    }
    static zv_PlayerReferences* Own(Participant& who) {
        GameObject* player = who.Match.LocalPlayer();
        return player ? player->GetComponent<zv_PlayerReferences>() : nullptr;
    }
    zv_PlayerReferences* CopyOfHost() {
        zv_PlayerReferences* own = Own(*host);
        zv_LiteNetView* view = own ? guest->Runtime.FindView(own->ViewId()) : nullptr;
        return view ? view->Object().GetComponent<zv_PlayerReferences>() : nullptr;
    }

    ChildProcess Program{
        {"pelmix-server", "shooter", "-port", "0", "--bind", "127.0.0.1", "-openLobby", "--log-level", "info"}};
    const uint16_t Port = Program.WaitUntilListening();
    Participant* host = nullptr;
    Participant* guest = nullptr;
};

TEST_F(PlayerProgramTest, AFarRunnerComesAtALowRateAndHisCopyRunsWithoutAJump) {
    // The two stand at their sides' spawns, 50 m apart in the open: the server forwards the host's snapshots to the
    // guest at the far rate, while the guest's copy of him runs on between them frame by frame.
    zv_PlayerReferences* runner = Own(*host);
    zv_PlayerReferences* copy = CopyOfHost();
    ASSERT_NE(copy, nullptr);
    const InterestSettings& rates = GameDataOf(guest->GameWorld).SnapshotInterest;
    ASSERT_GT(Distance(runner->Position(), Own(*guest)->Position()), rates.MiddleDistance + 20);
    const int before = copy->playerNetwork->networkSnapshotCount;
    // Of what the guest is given, the snapshots that show him running: those held up before the run, at rest, are not
    // of the far rate's pace over it.
    const auto runningSnapshots = std::make_shared<int>(0);
    guest->Session->Network.AddCallback(EventCode::PlayerSnapshotEvent, [runningSnapshots](const PropertyTable& t) {
        if (const auto velocity = ReadVector3(t, "v"); velocity && velocity->Length() > 1) ++*runningSnapshots;
    });
    auto& input = host->GameWorld.Service<Input>();
    input.Press(KeyCode::W);
    input.Press(KeyCode::LeftShift);
    const auto started = std::chrono::steady_clock::now();
    Paced(500ms);
    // Each frame the copy moves no more than the runner does in one, and what it takes away of a correction.
    float largestExcess = 0;
    Vec3 shown = copy->Position(), ran = runner->Position();
    for (int frame = 0; frame < 100; ++frame) {
        Paced(20ms);
        const float delta = guest->GameWorld.Time().DeltaTime;
        const float step = Distance(copy->Position(), shown), runnerStep = Distance(runner->Position(), ran);
        largestExcess = std::max(largestExcess, step - 1.2f * runnerStep - CopyMotion::MaxCatchUp * delta);
        shown = copy->Position();
        ran = runner->Position();
    }
    input.Release(KeyCode::W);
    input.Release(KeyCode::LeftShift);
    const int relayed = copy->playerNetwork->networkSnapshotCount - before, running = *runningSnapshots;
    // 2.5 s of running: a few snapshots, not 50, and the copy went there in frames of a runner's step. The server
    // forwards at its rate by the wall's time, which a loaded machine's frames make longer than the clients' 2.5 s.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LE(running, std::max(2.5, wall) * rates.FarRate + 2) << "the far rate, not the middle one";
    EXPECT_GE(running, 2);
    EXPECT_GE(relayed, running);
    // Metres less than a snapshot at this rate would move it at once.
    EXPECT_LT(largestExcess, 0.3f);
    EXPECT_LT(copy->playerNetwork->Motion().LargestCorrection(), CopyMotion::LargeCorrection);
    EXPECT_TRUE(Paced([&] { return Distance(copy->Position(), runner->Position()) < 0.5f; }, 2s));
}

TEST_F(PlayerProgramTest, AWalkerIsFollowedAForgedJumpDroppedAndAHeadShotCreditedByTheServer) {
    zv_PlayerReferences* walker = Own(*host);
    zv_PlayerReferences* copy = CopyOfHost();
    ASSERT_NE(copy, nullptr);
    const int before = copy->playerNetwork->networkSnapshotCount;
    host->GameWorld.Service<Input>().Press(KeyCode::W);
    const auto started = std::chrono::steady_clock::now();
    Paced(3s);
    host->GameWorld.Service<Input>().Release(KeyCode::W);
    const int relayed = copy->playerNetwork->networkSnapshotCount - before;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Paced(300ms);
    EXPECT_TRUE(Paced([&] { return Distance(copy->Position(), walker->Position()) < 0.5f; }, 1s));
    // At most the near rate's 20 a second, by the wall's time that the server forwards by: a loaded machine's frames
    // make it longer than the clients' 3 s.
    EXPECT_LE(relayed, std::max(3.0, wall) * 20 + 1);
    // The copy settles where the walker stopped before the forgery, so what it does next is the forgery's alone. The
    // far rate forwards one of his snapshots in many, and the copy goes on at the velocity of the last it got: one
    // taken while he slowed down carries it past him, close by on its way, and on until the next. Settled is a
    // snapshot of him at rest received, and the copy beside him.
    EXPECT_TRUE(Paced(
        [&] {
            return copy->playerNetwork->networkVelocity.Length() < 0.1f &&
                   Distance(copy->Position(), walker->Position()) < 0.05f;
        },
        3s));

    // A snapshot 50 m on goes no further than the server.
    const Vec3 there = walker->Position();
    walker->playerNetwork->SetEnabled(false);
    for (int i = 0; i < 3; ++i) {
        PropertyTable forged = walker->playerNetwork->BuildSnapshot();
        WriteVector3(forged, "p", there + Vec3{0, 0, 50});
        host->Session->Transport.SendEvent(EventCode::PlayerSnapshotEvent, forged);
        Paced(60ms);
    }
    Paced(200ms);
    walker->playerNetwork->SetEnabled(true);
    EXPECT_LT(Distance(copy->Position(), there), 0.2f);
    EXPECT_TRUE(Paced([&] { return Printed("Dropped a snapshot beyond its speed"); }, 2s));
    EXPECT_EQ(TimesPrinted("Dropped a snapshot beyond its speed"), 1);

    // The host's head shot kills the guest; the server keeps the counters.
    zv_LiteNetView* victim = host->Runtime.FindView(Own(*guest)->ViewId());
    ASSERT_NE(victim, nullptr);
    DamageData hit;
    hit.Damage = 100;
    hit.isHeadShot = true;
    hit.From = host->Runtime.LocalNickName();
    hit.ZORVActor.Name = hit.From;
    hit.ZORVActor.Team = Team::Team1;
    // The server takes a hit on another only after a shot of that gun: the rifle fires first.
    walker->playerNetwork->ReplicateFire(GunType::Machinegun, hit.GunID, victim->Object().Position(), {0, 0, 1},
                                         walker->Position());
    Paced(100ms);
    victim->Object().GetComponent<zv_PlayerHealthManager>()->DoDamage(hit);
    auto property = [&](int32_t actor, const char* key) {
        const PlayerPtr player = guest->Session->RoomState.GetPlayer(actor);
        return player ? player->CustomProperties->ReadInt32(key, 0) : -1;
    };
    ASSERT_TRUE(Paced([&] { return property(host->Actor(), PropertiesKeys::KillsKey) == 1; }, 3s));
    EXPECT_EQ(property(host->Actor(), PropertiesKeys::ScoreKey), 125);
    EXPECT_EQ(property(guest->Actor(), PropertiesKeys::DeathsKey), 1);
    EXPECT_TRUE(Own(*guest)->IsDeath());
}

}  // namespace
}  // namespace pelmix::shooter
