// Capture the flag: each team's flag at its base, taken by an enemy, carried, dropped where its carrier dies, and
// brought home by a team-mate or by the server's timer. A client asks (117 commands 0 and 1); the server checks each
// request against the flags and the players' places, applies the first valid one and sends it to everybody.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "shooter/core/event_hub.h"
#include "shooter/engine/world.h"
#include "shooter/match/game_mode.h"
#include "shooter/match/match_driver.h"
#include "shooter/net/realtime_network.h"

namespace pelmix::shooter {

class zv_CaptureOfFlag;

class zv_FlagPoint {
public:
    enum class FlagState { InHome = 0, PickUp = 1, Captured = 2, Dropped = 3 };
    // A flag lying this close to its base counts as at home.
    static constexpr float HomeRadius = 0.75f;

    zv_FlagPoint(World& world, Team team, Vec3 home, float returnTime);

    // The mode that owns the flag, for its scores, feed and the other flag; none in a bare flag.
    zv_CaptureOfFlag* Mode = nullptr;

    Team flagTeam = Team::None;
    FlagState State = FlagState::InHome;
    float ReturnTime = 0;
    Vec3 originalPos;
    // The carrier's actor, 0 when nobody carries it.
    int32_t Carrier = 0;
    // Each drop's number: the server's return belongs to one drop and to no later one.
    int32_t DropNumber = 0;

    Vec3 Position() const { return _object->Position(); }
    void SetPosition(Vec3 position) { _object->SetPosition(position); }
    bool IsHome() const;
    // At home, only an enemy; away, anybody while nobody carries it.
    bool CanBePickedUpBy(Team team) const;
    void SetFlagToOrigin();
    void SetFlagToCarrier(int32_t actor);
    void DropFlag(Vec3 position);
    // The announced changes, as every peer applies them: back home, taken, brought home by its carrier.
    void Recover(int32_t actor);
    void OnPickup(int32_t actor, int32_t viewID);
    void OnCapture(int32_t actor);
    // The local player's own client: asks the server for a change (once for each change it waits for).
    void ChangeFlagState(FlagState newState);
    // Each frame: the local carrier who has brought it within reach of his own flag at home asks for the capture.
    void HandleFlagCapture();
    GameObject& Object() const { return *_object; }

private:
    GameObject* _object;
    World* _world;
    // The change this client asked for last, and when: unanswered, it is asked again while it still holds (the
    // server judges by its own copy of the player, which comes a little later).
    int _asked = -1;
    double _askedAt = 0;
    static constexpr double AskAgainSeconds = 0.5;
    friend class zv_CaptureOfFlag;
};

class zv_CaptureOfFlag final : public IGameMode {
public:
    enum class Command { StateChange = 0, Drop = 1, Return = 2, Sync = 3 };
    // Metres between a player and a flag that count as touching it, and between the two flags for a capture.
    static constexpr float TouchRange = 3;

    explicit zv_CaptureOfFlag(World& world) : _world(world) {}

    int scorePerCapture = 500;
    int scorePerRecover = 100;
    float captureAreaRange = 3;
    bool isActive = false;
    int CapturesToWin = 3;
    // Raised on the machine of the player who took, captured or brought home a flag, which plays its sound.
    HubEvent<> onPickUp, onCapture, onRecover;
    std::array<std::unique_ptr<zv_FlagPoint>, 2> Flags;
    zv_FlagPoint* Team1Flag() const { return Flags[0].get(); }
    zv_FlagPoint* Team2Flag() const { return Flags[1].get(); }

    GameMode Mode() const override { return GameMode::CTF; }
    void TryRegister();
    void Initialize() override;
    void OnFinishTime(bool gameOver) override;
    void OnOtherPlayerEnter(const PlayerPtr& newPlayer) override;
    void OnRoomPropertiesUpdate(const PropertyTable& changed) override;
    void OnServerDeath(const zv_ActorDeath& death) override;
    bool isLocalPlayerWinner() const override;
    void OnLateFrame() override;
    void End() override;

    zv_FlagPoint& GetFlag(Team team) { return *Flags[team == Team::Team1 ? 0 : 1]; }
    static Team GetOppositeTeam(Team team) { return team == Team::Team1 ? Team::Team2 : Team::Team1; }
    Team GetWinnerTeam() const;
    void CheckScores();
    // A server's answer, applied by every peer.
    void OnFlagEvent(const PropertyTable& table);
    // Server: a client's request; false when it is refused.
    bool OnFlagRequest(const PropertyTable& table, int32_t sender);

private:
    void Announce(PropertyTable table);
    void ApplyStateChange(zv_FlagPoint& flag, zv_FlagPoint::FlagState state, int32_t actor);
    void ServerDrop(zv_FlagPoint& flag, Vec3 position);
    friend class zv_FlagPoint;
    Team TeamOf(int32_t actor) const;
    std::optional<Vec3> PlaceOf(int32_t actor) const;
    void FollowCarriers();
    void DropGoneCarriers();
    void LocalTouches();

    World& _world;
    zv_RealtimeNetwork::CallbackId _callback = 0;
    HubEvent<>::Token _localDeath;
    std::array<zv_MatchDriver::CallId, 2> _returns{};
};

}  // namespace pelmix::shooter
