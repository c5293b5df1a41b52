/*
 * Puts a server and its clients through the networked spawning of players and bots, then through
 * the end of a round and a renaming, and compares what the sides hold. Most tests act on one
 * participant and wait with Until for the effect to show on another before checking it. The copies
 * of one object share a view id, so the sides look them up by that id. A client holds back the
 * players of others until its own player has spawned, so a test that inspects the guest's copies
 * spawns the guest as well.
 */
#include "shooter/engine/character.h"
#include "shooter/engine/navigation.h"
#include "shooter/engine/sound.h"
#include "shooter/net/keys.h"
#include "shooter/runtime/spawn_helper.h"
#include "testing/shooter/runtime_fixture.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

// The "cmd" value under which a PlayerRpcEvent is counted among the pending customizer actions
// below.
constexpr int32_t CustomizerCommand = 5;

// The match is running before a test body begins, but no player has been spawned, so each test
// chooses the order of the spawns itself.
class SpawnTest : public RuntimeTest {
protected:
    SpawnTest() {
        StartMatch();
        host = Clients[0].get();
        guest = Clients[1].get();
    }

    // Borrowed from the smart pointers in Clients, so they hold only as long as those entries do.
    Participant* host = nullptr;
    Participant* guest = nullptr;
};

TEST_F(SpawnTest, APlayerSpawnedHighUpLandsOnTheFloorOnEverySide) {
    // Starting well above the floor makes the landing visible: a spawn that kept its given height
    // would miss the expected value by metres.
    host->Match.SpawnHeight = 10;
    host->Match.SpawnLocalPlayer(Team::Team1);
    guest->Match.SpawnLocalPlayer(Team::Team2);
    const int32_t actor = host->Actor();
    // Actor 1 is the server, as the ids of its bots further down show, so the first client gets 2.
    ASSERT_EQ(actor, 2);
    GameObject* player = host->Match.LocalPlayer();
    ASSERT_NE(player, nullptr);
    const auto* view = player->GetComponent<zv_LiteNetView>();
    // Each actor numbers its views in a range of its own, beginning at 1000: actor 2's first view
    // is 201000.
    EXPECT_EQ(view->ViewID, 100000 * actor + 1000);
    EXPECT_TRUE(view->IsMine());
    // Sangar's floor is at 0; the capsule's bottom rests a hair above it.
    const auto* capsule = player->GetComponent<CharacterCapsule>();
    // The capsule's bottom is at 0.05, so the object's origin depends on where the capsule is
    // centred. A capsule 2 high with its centre at y 1 gives 0.05 + 1 - 1 = 0.05, and one centred
    // on the origin gives 1.05.
    const float expected = 0.05f + capsule->CapsuleHeight() / 2 - capsule->CapsuleCenter().y;
    EXPECT_NEAR(player->Position().y, expected, 1e-3);
    // The fallback of -1 tells a missing entry from one written as 0.
    EXPECT_EQ(host->Runtime.LastLocalSpawnData()->ReadInt32("prop", -1), 0);
    EXPECT_EQ(host->Runtime.LastLocalSpawnData()->ReadString(zv_LiteNetRuntime::TemplateKey), "TestPlayer");

    // Asserted rather than expected, since the loop below dereferences what FindView returns on
    // both sides.
    ASSERT_TRUE(Until([&] { return Server.Runtime.FindView(view->ViewID) && guest->Runtime.FindView(view->ViewID); }));
    for (Participant* side : {&Server, guest}) {
        GameObject& proxy = side->Runtime.FindView(view->ViewID)->Object();
        EXPECT_FALSE(side->Runtime.FindView(view->ViewID)->IsMine());
        EXPECT_TRUE(proxy.ActiveInHierarchy());
        EXPECT_EQ(proxy.Parent(), nullptr) << "out of the staging parent";
        EXPECT_NEAR(proxy.Position().y, expected, 1e-3);
        EXPECT_EQ(proxy.GetComponent<RecordingPlayer>()->RemoteTeamSeen, Team::Team1);
    }
    // Only the server walks bots, on the mesh it built with the scene.
    EXPECT_TRUE(Server.GameWorld.Service<Navigation>().IsBuilt());
    EXPECT_FALSE(guest->GameWorld.Service<Navigation>().IsBuilt());
    // The server simulates the body and its hit boxes, and no gun.
    GameObject& body = Server.Runtime.FindView(view->ViewID)->Object();
    EXPECT_TRUE(body.GetComponent<CharacterCapsule>()->Enabled());
    // The exact count at the end keeps the loop from passing on a body that has lost its hit
    // boxes.
    int hitBoxes = 0;
    for (Collider* collider : body.GetComponentsInChildren<Collider>(true)) {
        // The walking capsule is a Collider too, so it has to be left out of the count.
        if (dynamic_cast<CharacterCapsule*>(collider)) continue;
        EXPECT_TRUE(collider->IsActiveAndEnabled()) << collider->Object().Name();
        ++hitBoxes;
    }
    EXPECT_EQ(hitBoxes, 10);
    EXPECT_FALSE(body.GetComponentInChildren<TestGun>(true)->Enabled());
    // A client's copy keeps its gun but walks on no capsule of its own.
    GameObject& copy = guest->Runtime.FindView(view->ViewID)->Object();
    EXPECT_TRUE(copy.GetComponentInChildren<TestGun>(true)->Enabled());
    EXPECT_FALSE(copy.GetComponent<CharacterCapsule>()->Enabled());
    // The guest's own player reached the host too.
    EXPECT_TRUE(Until([&] { return host->ViewsOf(guest->Actor()).size() == 1; }));
}

TEST_F(SpawnTest, ASecondSpawnReplacesTheBodyEverywhere) {
    guest->Match.SpawnLocalPlayer(Team::Team2);
    host->Match.SpawnLocalPlayer(Team::Team1);
    const int32_t actor = host->Actor();
    // Both sides must hold the first body before the second spawn, or a single view at the end
    // would not prove a replacement.
    ASSERT_TRUE(Until([&] { return guest->ViewsOf(actor).size() == 1 && Server.ViewsOf(actor).size() == 1; }));
    // A respawn without destroying the old body first: the new view id is the next, and the old body goes.
    host->Match.SpawnLocalPlayer(Team::Team1);
    const int32_t second = host->Match.LocalPlayer()->GetComponent<zv_LiteNetView>()->ViewID;
    // The second id of the host's range, 201001 for actor 2.
    EXPECT_EQ(second, 100000 * actor + 1001);
    for (Participant* side : {&Server, guest}) {
        ASSERT_TRUE(Until([&] {
            const auto views = side->ViewsOf(actor);
            // The count alone could still be met by the old body and the id alone by a leftover
            // pair, so both are tested on the same snapshot.
            return views.size() == 1 && views.front()->ViewID == second;
        }));
    }
    // A resend of the same spawn creates nothing.
    host->Runtime.ResyncLocalSpawnToActor(guest->Actor());
    // Nothing new is expected, so there is no condition to wait for: the match simply runs on long
    // enough for a duplicate to show.
    Run(300ms);
    EXPECT_EQ(guest->ViewsOf(actor).size(), 1u);
    // A destroy reaches everybody.
    host->Runtime.Destroy(host->Match.LocalPlayer());
    // Comes after Destroy, which still needs the pointer that LocalPlayer returns.
    host->Match.ForgetLocalPlayer();
    EXPECT_TRUE(Until([&] { return guest->ViewsOf(actor).empty() && Server.ViewsOf(actor).empty(); }));
}

TEST_F(SpawnTest, ASpawnBeforeTheLocalPlayerIsInTheMatchWaitsWithItsCustomizerAction) {
    host->Match.SpawnLocalPlayer(Team::Team1);
    const int32_t viewId = host->Match.LocalPlayer()->GetComponent<zv_LiteNetView>()->ViewID;
    PropertyTable customise;
    // The action names its target by view id, which lets it wait for a copy that does not exist
    // yet.
    customise.Set("viewId", viewId);
    customise.Set("cmd", CustomizerCommand);
    customise.Set("attachments", std::string("scope"));
    host->Session->Transport.SendEvent(EventCode::PlayerRpcEvent, customise);
    auto& transport = guest->Session->Transport;
    // Both must be held at the same time before the guest spawns, or the test would not cover
    // their joint release.
    ASSERT_TRUE(Until(
        [&] { return transport.PendingRemoteSpawnCount() == 1 && transport.PendingCustomizerActionCount() == 1; }));
    EXPECT_EQ(guest->Runtime.FindView(viewId), nullptr);
    // The server does not wait: its copy is there already.
    EXPECT_NE(Server.Runtime.FindView(viewId), nullptr);

    guest->Match.SpawnLocalPlayer(Team::Team2);
    // No Until here: the guest's own spawn has to release the held spawn and then its action
    // before the call returns.
    zv_LiteNetView* copy = guest->Runtime.FindView(viewId);
    ASSERT_NE(copy, nullptr);
    const auto& actions = copy->Object().GetComponent<RecordingPlayer>()->Actions;
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions.front().ReadString("attachments"), "scope");
    // Empty queues show that neither entry is left over to be applied a second time.
    EXPECT_EQ(transport.PendingRemoteSpawnCount(), 0u);
    EXPECT_EQ(transport.PendingCustomizerActionCount(), 0u);
}

TEST_F(SpawnTest, TheServerPlacesAPlayersCopyAsGivenAndAClientOnTheGround) {
    // Both sides are given the height 2. The server keeps it, while the client puts the copy at
    // 0.05, just above the floor.
    for (const auto& [side, placedY] : {std::pair{&Server, 2.f}, std::pair{guest, 0.05f}}) {
        SCOPED_TRACE(placedY);
        GameObject* copy = zv_LiteNetSpawnHelper::InstantiateRemoteProxy(side->Runtime, "TestPlayer", {3, 2, 0},
                                                                         Quat::Identity(), nullptr);
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->ActiveInHierarchy()) << "it waits under the staging parent";
        // Takes the position again, and the height is checked only after this step has brought the
        // copy out of the staging parent.
        zv_LiteNetSpawnHelper::ActivateRemoteProxy(side->Runtime, *copy, {3, 2, 0}, Quat::Identity());
        EXPECT_TRUE(copy->ActiveInHierarchy());
        EXPECT_NEAR(copy->Position().y, placedY, 1e-3);
    }
}

TEST_F(SpawnTest, TheSavedAttachmentsComeBackExceptInGunRace) {
    host->Match.SpawnLocalPlayer(Team::Team1);
    // The control for the check at the end: outside gun race a spawn applies the attachments once.
    EXPECT_EQ(host->Match.LocalPlayer()->GetComponent<RecordingPlayer>()->AttachmentsApplied, 1);
    PropertyTable race;
    race.Set(std::string(Keys::GameModeKey), std::string("GR"));
    Server.Session->RoomState.SetRoomProperties(race, true);
    // The mode is set on the server, so the guest must have received it before it spawns, or it
    // would spawn under the old one.
    ASSERT_TRUE(Until(
        [&] { return RoomGameMode(guest->Session->RoomState.CurrentRoom()->CustomProperties.get()) == GameMode::GR; }));
    guest->Match.SpawnLocalPlayer(Team::Team2);
    EXPECT_EQ(guest->Match.LocalPlayer()->GetComponent<RecordingPlayer>()->AttachmentsApplied, 0);
}

TEST_F(SpawnTest, ABotStandsOnTheMeshOnTheServerAndTakesTheStartedMatchsPathOnAClient) {
    // The bot's height is measured against this mesh, so the test stops here if the mesh cannot be
    // built.
    ASSERT_TRUE(Server.GameWorld.Service<Navigation>().Build(*CurrentLevel(Server.GameWorld)));
    // Set before the bot exists, so that the guest's copy already finds the match started when it
    // is made.
    guest->Match.TimeStarted = true;
    guest->Match.SpawnLocalPlayer(Team::Team2);
    GameObject* bot = Server.Runtime.Instantiate("TestBot", {4, 10, -20}, Quat::Identity(), Team::Team1,
                                                 {std::string("Bot Sohrab"), int32_t{1}});
    ASSERT_NE(bot, nullptr);
    EXPECT_TRUE(bot->GetComponent<RecordingBot>()->ServerAuthority);
    EXPECT_TRUE(bot->GetComponent<NavAgent>()->Enabled());
    // The bot was asked for at height 10. The tolerance is wider than for players because the mesh
    // only approximates the floor.
    EXPECT_NEAR(bot->Position().y, 0, 0.25) << "on the mesh, which lies on the floor";
    const int32_t viewId = bot->GetComponent<zv_LiteNetView>()->ViewID;
    ASSERT_TRUE(Until([&] { return guest->Runtime.FindView(viewId) != nullptr; }));
    GameObject& copy = guest->Runtime.FindView(viewId)->Object();
    const auto& brain = *copy.GetComponent<RecordingBot>();
    EXPECT_EQ(brain.Name, "Bot Sohrab");
    EXPECT_EQ(brain.BotSide, Team::Team1);
    EXPECT_TRUE(brain.MatchStartPath);
    EXPECT_FALSE(brain.ClientProxy);
    EXPECT_FALSE(brain.ServerAuthority);
    // A client's copy walks neither on a capsule nor on a mesh of its own.
    EXPECT_FALSE(copy.GetComponent<CharacterCapsule>()->Enabled());
    EXPECT_FALSE(copy.GetComponent<NavAgent>()->Enabled());
    EXPECT_NEAR(copy.Position().x, 4, 1e-3);
}

TEST_F(SpawnTest, ClientsMakeNothingOfTheServersOwnPlayerButItsBots) {
    guest->Match.SpawnLocalPlayer(Team::Team2);
    // The id 101500 lies in the range of actor 1, the server, and clear of 101000, which the bot
    // is about to take.
    PropertyTable spawn = Server.Runtime.BuildSpawnPayload("TestPlayer", 101500, 1, "Pelmix Server", 1, false,
                                                           *guest->Match.LocalPlayer());
    Server.Session->Transport.SendEvent(EventCode::SpawnEvent, spawn);
    GameObject* bot = Server.Runtime.Instantiate("TestPlayer", {5, 3, 5}, Quat::Identity(), Team::Team2,
                                                 {std::string("Bot Rostam"), int32_t{2}});
    ASSERT_NE(bot, nullptr);
    const int32_t botView = bot->GetComponent<zv_LiteNetView>()->ViewID;
    EXPECT_EQ(botView, 100000 + 1000);
    EXPECT_NEAR(bot->Position().y, 0.05f, 1e-3);
    ASSERT_TRUE(Until([&] { return guest->Runtime.FindView(botView) != nullptr; }));
    // The player's spawn was sent before the bot's, so the test looks for it only once the bot has
    // arrived.
    EXPECT_EQ(guest->Runtime.FindView(101500), nullptr);
    const zv_LiteNetView& copy = *guest->Runtime.FindView(botView);
    // The template is the players' own, so the kind cannot have been told from the template.
    EXPECT_EQ(copy.Kind, NetObjectKind::Bot);
    EXPECT_EQ(copy.OwnerName, "Bot Rostam");
    EXPECT_EQ(copy.InstantiationData, (std::vector<PropertyValue>{std::string("Bot Rostam"), int32_t{2}}));
    // A bot is no player: the local player's spawn data stays unset on the server.
    EXPECT_FALSE(Server.Runtime.LastLocalSpawnData().has_value());
}

TEST_F(SpawnTest, AClientsGoalRequestOnlyAsksTeamDeathmatchToCheck) {
    // Whatever the mode, even the cover-point one whose rounds a request used to end unchecked.
    PropertyTable mode;
    mode.Set(std::string(Keys::GameModeKey), static_cast<int32_t>(GameMode::CP));
    Server.Session->RoomState.SetRoomProperties(mode, true);
    guest->Runtime.RequestAuthoritativeMatchEnd();
    // One check and no finished round: the request makes the server look at the goal, and does not
    // end the round by itself.
    ASSERT_TRUE(Until([&] { return Server.Match.GoalChecks == 1; }));
    EXPECT_TRUE(Server.Match.FinishedRounds.empty());
    // The server's own request goes nowhere; its end of the round reaches the clients.
    Server.Runtime.RequestAuthoritativeMatchEnd();
    Server.Runtime.BroadcastMatchEnd(RoundFinishCause::TimeUp);
    ASSERT_TRUE(Until([&] { return guest->Match.FinishedRounds.size() == 1; }));
    EXPECT_EQ(guest->Match.FinishedRounds.front(), 0);
    EXPECT_TRUE(Server.Match.FinishedRounds.empty());
    // Still 1, the guest's request. The server's own came before the broadcast that the guest has
    // since received, and added nothing.
    EXPECT_EQ(Server.Match.GoalChecks, 1);
}

TEST_F(RuntimeTest, APlayerNamedLikeTheServerIsRenamedAndSeen) {
    StartMatch();
    // Differs from the server's name in case only, so the comparison must ignore case.
    Participant& impostor = AddClient("pelmix SERVER");
    ASSERT_TRUE(Until([&] { return impostor.Session->Transport.IsClientRegistered(); }));
    impostor.Session->Lobby.SetPendingClientJoin(true);
    impostor.Session->Lobby.RequestJoinRoom();
    ASSERT_TRUE(Until([&] { return impostor.Session->Lobby.HasJoinedLobbyRoom(); }));
    const int32_t actor = impostor.Actor();
    // The replacement is built from the actor number, read after the join: actor 4 becomes "Player
    // 4".
    const std::string renamed = fmt::format("Player {}", actor);
    EXPECT_EQ(Server.Session->RoomState.GetPlayer(actor)->NickName, renamed);
    EXPECT_TRUE(Until([&] {
        const PlayerPtr seen = Clients[0]->Session->RoomState.GetPlayer(actor);
        // GetPlayer may give null until the newcomer is known to this client, hence the test
        // before the name is read.
        return seen && seen->NickName == renamed;
    }));
    // Others see his body.
    Clients[0]->Match.SpawnLocalPlayer(Team::Team1);
    impostor.Match.SpawnLocalPlayer(Team::Team2);
    EXPECT_TRUE(Until([&] { return Clients[0]->ViewsOf(actor).size() == 1; }));
    // His own properties do not bring the name back.
    PropertyTable kills;
    kills.Set("Kills", int32_t{1});
    // This time the exact name, sent along with an ordinary property change, which must not carry
    // it past the renaming.
    impostor.Session->Network.SetNickName("Pelmix Server");
    impostor.Session->Network.SetPlayerProperties(impostor.Session->Network.LocalPlayer(), kills);
    Run(300ms);
    EXPECT_EQ(Server.Session->RoomState.GetPlayer(actor)->NickName, renamed);
}

}  // namespace
}  // namespace pelmix::shooter
