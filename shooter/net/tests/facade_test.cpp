/*
 * Runs client sessions against the fixture's server and checks how events reach them: by code
 * through the facade's callbacks, held back while a scene loads, and kept to one per owner while
 * the local player is still choosing. The two worlds written here play the client's scene side,
 * one keeping a load's completion for later, the other deciding whether remote spawns wait. A
 * session that a test builds itself is updated inside the condition it waits on.
 */
#include "shooter/net/keys.h"
#include "testing/shooter/session_fixture.h"

namespace pelmix::shooter {
namespace {

TEST_F(ShooterSessionTest, TheFacadeDeliversByCodeInOrderAndToTheSenderToo) {
    ShooterProbe& host = Creator();
    ShooterProbe& guest = Joiner("Guest");
    auto& network = host.Session().Network;
    std::vector<std::string> calls;
    // This handle is kept because the subscription is removed further down. The names pushed into
    // calls record which callbacks ran and in which order.
    const auto first = network.AddCallback(110, [&](const PropertyTable&) { calls.push_back("first"); });
    network.AddCallback(110, [&](const PropertyTable&) { calls.push_back("second"); });
    network.AddCallback(111, [&](const PropertyTable&) { calls.push_back("other code"); });
    int killFeed = 0;
    network.KillFeed = [&](const PropertyTable&) { ++killFeed; };
    network.AddCallback(106, [&](const PropertyTable&) { calls.push_back("kill feed subscriber"); });

    // Nothing is polled between these sends and the checks, so the sender's own callbacks have to
    // run inside the call.
    network.SendDataOverNetwork(110, PropertyTable());
    // Code 106 goes to the KillFeed hook alone: the counter reaches 1, while the callback added
    // for 106 never writes its name.
    network.SendDataOverNetwork(106, PropertyTable());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(killFeed, 1);
    network.RemoveCallback(first);
    // The guest's event has to travel, hence the wait. With the first callback removed it adds one
    // entry, so calls grows from 2 to 3.
    guest.Session().Network.SendDataOverNetwork(110, PropertyTable());
    ASSERT_TRUE(Until([&] { return calls.size() == 3; }));
    EXPECT_EQ(calls.back(), "second");

    EXPECT_TRUE(network.IsConnected());
    EXPECT_TRUE(network.InRoom());
    EXPECT_FALSE(network.IsMasterClient());
    EXPECT_TRUE(Server.Network.IsMasterClient());
    EXPECT_EQ(network.PlayerList().size(), 2u);
    EXPECT_EQ(network.GetPlayerByActor(guest.Actor())->NickName, "Guest");
    EXPECT_GE(network.GetPing(), 0);

    // Leaving ends the guest's own room state at once but keeps his connection. The host learns of
    // it later, so his player list is waited for.
    guest.Leave();
    EXPECT_FALSE(guest.Session().Network.InRoom());
    ASSERT_TRUE(Until([&] { return network.PlayerList().size() == 1; }));
    EXPECT_TRUE(guest.Session().Network.IsConnected());
}

TEST_F(ShooterSessionTest, ASceneLoadHoldsThePollingUntilTheSceneExists) {
    struct SlowWorld final : IShooterWorld {
        // Keeps the load unfinished until the test calls this with a result.
        std::function<void(bool)> Done;
        void LoadScene(const std::string&, std::function<void(bool)> done) override { Done = std::move(done); }
    } world;
    ShooterProbe& host = Creator();
    zv_ShooterSession client(Clock, Random(3), world, {.GameData = {.UsingWaitingRoom = false}, .NickName = "Loader"});
    client.Transport.Connect("127.0.0.1", Server.Transport.Port());
    ASSERT_TRUE(Until([&] {
        client.Update();
        return client.Transport.IsClientRegistered();
    }));
    client.Lobby.SetPendingClientJoin(true);
    client.Lobby.RequestJoinRoom();
    ASSERT_TRUE(Until([&] {
        client.Update();
        return world.Done != nullptr;
    }));
    EXPECT_TRUE(client.Transport.IsPollingPaused());
    // Sent before the callback below exists. The paused client has not read it yet, so the
    // callback still gets it once the polling resumes.
    host.SendEvent(110, PropertyTable());
    int arrived = 0;
    client.Network.AddCallback(110, [&](const PropertyTable&) { ++arrived; });
    Settle();
    client.Update();
    EXPECT_EQ(arrived, 0);
    // A load that fails lets the transport go on all the same.
    world.Done(false);
    EXPECT_FALSE(client.Transport.IsPollingPaused());
    EXPECT_TRUE(Until([&] {
        client.Update();
        return arrived == 1;
    }));
    client.Transport.Stop();
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

// A client still choosing its operator in a running match: remote players' spawns wait for its own.
struct ChoosingWorld final : IShooterWorld {
    bool Choosing = true;
    std::vector<PropertyTable> Spawns;
    bool ShouldDeferRemoteSpawn(int32_t) const override { return Choosing; }
    void OnWorldEvent(uint8_t code, const PropertyTable& table) override {
        // Other world events are dropped, so the size of Spawns counts delivered spawns alone.
        if (code == EventCode::SpawnEvent) Spawns.push_back(table);
    }
};

TEST_F(ShooterSessionTest, OnlyTheLatestSpawnOfEachOwnerWaitsForTheLocalPlayer) {
    ShooterProbe& host = Creator();
    ChoosingWorld world;
    zv_ShooterSession client(Clock, Random(5), world, {.NickName = "Late"});
    client.Transport.Connect("127.0.0.1", Server.Transport.Port());
    const auto until = [&](const std::function<bool()>& condition) {
        return Until([&] {
            client.Update();
            return condition();
        });
    };
    ASSERT_TRUE(until([&] { return client.Transport.IsClientRegistered(); }));
    client.Lobby.SetPendingClientJoin(true);
    client.Lobby.RequestJoinRoom();
    ASSERT_TRUE(until([&] { return client.Lobby.HasJoinedLobbyRoom(); }));
    for (int respawn = 0; respawn < 3; ++respawn) {
        PropertyTable spawn;
        // The three spawns share an owner but have the view ids v, v + 1 and v + 2, which tells
        // later which one was kept.
        spawn.Set("viewId", host.ViewId() + respawn);
        spawn.Set("actor", host.Actor());
        spawn.Set(std::string(Keys::SpawnTemplateKey), std::string("MPlayer"));
        host.SendEvent(EventCode::SpawnEvent, spawn);
    }
    ASSERT_TRUE(until([&] { return client.Transport.PendingRemoteSpawnCount() == 1; }));
    // The first spawn alone already makes the count 1. The settling and one more update bring in
    // the others, so the next check shows that they replace it and do not pile up.
    Settle();
    client.Update();
    EXPECT_EQ(client.Transport.PendingRemoteSpawnCount(), 1u);
    EXPECT_TRUE(world.Spawns.empty());
    world.Choosing = false;
    // Hands the waiting spawn over within the call; of the three ids it is v + 2.
    client.Transport.FlushPendingRemoteSpawns();
    ASSERT_EQ(world.Spawns.size(), 1u);
    EXPECT_EQ(world.Spawns.front().ReadInt32("viewId", 0), host.ViewId() + 2);
    client.Transport.Stop();
}

}  // namespace
}  // namespace pelmix::shooter
