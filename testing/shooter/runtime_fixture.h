// A dedicated server and clients, each with its own game world on Sangar, on one virtual clock in the test's
// process; their sockets are real ones on the loopback address.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/async/virtual_loop.h"
#include "shooter/engine/scene.h"
#include "shooter/net/dedicated_server.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"
#include "testing/shooter/operator_ready.h"

namespace pelmix::shooter {

// A player's network component that keeps what reached it.
class RecordingPlayer final : public Component, public INetworkedPlayer {
public:
    void ApplyLiteNetSnapshot(const PropertyTable& table) override { Snapshots.push_back(table); }
    void ApplyLiteNetRpc(const PropertyTable& table) override { Actions.push_back(table); }
    void ApplyLiteNetRemoteSpawn(Team team, const std::string& nickName) override {
        RemoteTeamSeen = team;
        NickSeen = nickName;
    }
    Team RemoteTeam() const override { return RemoteTeamSeen; }
    void ApplySavedAttachments() override { ++AttachmentsApplied; }
    int AttachmentsApplied = 0;
    std::vector<PropertyTable> Snapshots;
    std::vector<PropertyTable> Actions;
    Team RemoteTeamSeen = Team::None;
    std::string NickSeen;
};

// A bot's brain that keeps how it was set up.
class RecordingBot final : public Component, public INetworkedBot {
public:
    std::string BotName() const override { return Name; }
    void SetBotName(const std::string& name) override { Name = name; }
    Team BotTeam() const override { return BotSide; }
    void SetBotTeam(Team team) override { BotSide = team; }
    void ConfigureServerAuthority() override { ServerAuthority = true; }
    void ConfigureClientProxy() override { ClientProxy = true; }
    void OnLiteNetMatchStarted() override { MatchStartPath = true; }
    std::string Name;
    Team BotSide = Team::None;
    bool ServerAuthority = false, ClientProxy = false, MatchStartPath = false;
};

// A gun of the player, which the dedicated server switches off.
class TestGun final : public Component, public IWeaponPart {};

// What the match scene's manager, clock and team deathmatch will do, as far as the runtime needs them.
class TestMatch final : public IShooterMatch {
public:
    explicit TestMatch(zv_LiteNetRuntime& runtime) : _runtime(runtime) {}
    bool Joined() const override { return _joined; }
    GameObject* LocalPlayer() const override { return _player; }
    void ForgetLocalPlayer() override {
        _player = nullptr;
        _joined = false;
    }
    void SpawnLocalPlayer(Team team) override;
    bool HasMatchClock() const override { return true; }
    bool HaveTimeStarted() const override { return TimeStarted; }
    void FinishRound(RoundFinishCause cause) override { FinishedRounds.push_back(static_cast<int32_t>(cause)); }
    void TryFinishAuthoritativeMatch() override { ++GoalChecks; }
    void ApplyReconnectMatchTime(std::optional<float> remaining) override { RestoredTime = remaining; }
    void ShowScores(int32_t team1, int32_t team2) override { ShownScores = {team1, team2}; }

    bool TimeStarted = false;
    std::vector<int32_t> FinishedRounds;
    int GoalChecks = 0;
    std::optional<float> RestoredTime;
    std::optional<std::pair<int32_t, int32_t>> ShownScores;
    // Where the next spawn goes, above the team's first spawn point, and of what.
    float SpawnHeight = 0;
    std::string Template = "TestPlayer";

private:
    zv_LiteNetRuntime& _runtime;
    GameObject* _player = nullptr;
    bool _joined = false;
};

struct Participant {
    Participant(VirtualLoop& loop, bool server, const std::string& nick, const std::string& clientId);
    ~Participant();

    World GameWorld;
    zv_LiteNetRuntime& Runtime;
    TestMatch Match;
    std::unique_ptr<zv_ShooterSession> Session;
    std::unique_ptr<zv_DedicatedServerBootstrap> Bootstrap;

    int32_t Actor() const { return Session->RoomState.LocalActorNumber(); }
    void Frame() {
        Session->Update();
        ConfirmOperatorInRoom(*Session);
        GameWorld.Frame();
    }
    // The registered views of an owner.
    std::vector<zv_LiteNetView*> ViewsOf(int32_t owner) const;
};

// Client worlds on one virtual clock, of a server at some port.
class WorldsTest : public ::testing::Test {
protected:
    Participant& AddClient(const std::string& nick, uint16_t serverPort);
    // Runs everybody's frames, 20 ms of virtual time each, until the condition holds; false after the limit.
    bool Until(const std::function<bool()>& condition, Duration limit = std::chrono::seconds(20));
    // Runs everybody's frames for that long.
    void Run(Duration time);
    // Two clients in a started match on Sangar, the first the room's host, neither spawned yet.
    void StartMatch(uint16_t serverPort, const ZORVRoomInfo& info);
    virtual void ServerFrame() {}

    VirtualLoop Loop;
    std::vector<std::unique_ptr<Participant>> Clients;
};

// The same with the dedicated server in the test's process too.
class RuntimeTest : public WorldsTest {
protected:
    RuntimeTest();

    Participant& AddClient(const std::string& nick) {
        return WorldsTest::AddClient(nick, Server.Session->Transport.Port());
    }
    void StartMatch(const ZORVRoomInfo& info = {.roomName = "Arena", .sceneName = "Sangar"});
    void ServerFrame() override { Server.Frame(); }

    Participant Server;
};

}  // namespace pelmix::shooter
