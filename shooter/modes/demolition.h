// Demolition: rounds around one bomb. The attackers (Team2) take it from their base, carry it into a bomb zone and
// plant it; planted, it goes off after the detonation time unless a defender defuses it. A round also ends when a
// team has nobody left or its time runs out (the defenders' round). The server decides it all: it checks every
// pick-up, plant and defuse (108) against the bomb and the players' places and sends the first valid one to every
// peer, the sender too; it counts the deaths and ends each round (107); every peer applies the server's word alone.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shooter/core/event_hub.h"
#include "shooter/engine/world.h"
#include "shooter/match/game_mode.h"
#include "shooter/modes/bomb_effects.h"
#include "shooter/modes/mode_camera.h"
#include "shooter/modes/room_leavers.h"
#include "shooter/modes/round_countdown.h"
#include "shooter/net/realtime_network.h"

namespace pelmix::shooter {

struct zv_DemolitionBombZone {
    std::string ZoneName;
    Vec3 Center;
    Vec3 Size;
    // Whether the box holds the point, grown by `slack` metres on each side along the floor.
    bool Contains(Vec3 point, float slack = 0) const;
};

class zv_DemolitionBomb {
public:
    enum class BombStatus { Initial = 0, Carried = 1, Droped = 2, Actived = 3, Defused = 4 };

    BombStatus bombStatus = BombStatus::Initial;
    Vec3 InitialPosition;
    Vec3 Position;
    Quat Rotation;
    // The carrier's actor, -1 when nobody carries it.
    int32_t carrierActorNumber = -1;
    std::string PlantedZone;
    // This peer's game time when the plant came, and the seconds left to the blast while it counts.
    double plantedTime = 0;
    float detonationTime = 0;

    void ResetToInit();
    bool isAvailableToPlant() const { return bombStatus == BombStatus::Carried; }
    bool isAvailableToDefuse() const { return bombStatus == BombStatus::Actived; }
};

class zv_Demolition final : public IGameMode {
public:
    enum class DemolitionEventType {
        CarrierAssign = 0,
        RoundFinish = 1,
        StartRound = 2,
        LocalDeath = 3,
        GameSync = 4,
        RequestRoundFinish = 5,
        RequestBombRoundFinish = 6,
        RequestGameSync = 7
    };
    enum class BombEvent { PickUp = 1, Drop = 2, Plant = 3, Defuse = 4 };
    enum class TerroristWinRequire { DefuseBomb = 0, KillAllEnemysOrDefuse = 1 };
    // How the bomb reaches an attacker at a round's start: the server hands it to one at random, or one takes it
    // from the attackers' base.
    enum class BombAssignMethod { AutomaticallyRandom = 0, PlayerPicked = 1 };
    // Why a plant or defuse in progress stops short: the player fell, let go of the key, or the round ended.
    enum class CancelOpCause { PlayerDeath = 0, PlayerInput = 1, GameReset = 2 };
    // Metres between a player and the bomb that count as touching it.
    static constexpr float TouchRange = 3;
    // A random carrier gets the bomb this long after the round's start.
    static constexpr double AssignDelaySeconds = 2;

    explicit zv_Demolition(World& world) : _world(world) {}

    int DetonationTime = 30;
    int plantDuration = 5;
    int defuseDuration = 5;
    int FinishRoundWait = 6;
    Team terroristsTeam = Team::Team2;
    TerroristWinRequire terroristWinRequire = TerroristWinRequire::DefuseBomb;
    BombAssignMethod bombAssignMethod = BombAssignMethod::PlayerPicked;
    // The local defender has the planted bomb in his reach and view: only then may he defuse it.
    bool IsPlayerLookingAtBomb = false;
    // The marker that tells the local player he carries the bomb.
    bool BombCarrierUI = false;

    // Actor numbers of each team alive in this round.
    std::map<int32_t, std::string> Team1AlivePlayers, Team2AlivePlayers;
    int NumberOfRounds = -1;
    int roundWinGoal = 1;
    int roundsRemaining = 1;
    bool InitializatedRound = false;
    bool roundFinishInProgress = false;
    bool roundFinishPublishSent = false;
    bool matchFinalized = false;
    bool subscribed = false;
    bool isTimeUp = false;
    bool localWaitingForNextRound = false;
    bool gameSyncReceived = false;
    bool firstRoundStarted = false;
    int cachedTeam1Score = 0, cachedTeam2Score = 0;
    zv_DemolitionBomb Bomb;
    std::vector<zv_DemolitionBombZone> Zones;
    zv_NextRoundCountdown RoundCountdown;
    // Between rounds: who won the last one and why, and which comes next; empty while a round is played.
    std::string RoundResult;

    // The local player's plant or defuse: its progress from 0 to 1, none while he does neither.
    std::optional<float> PlantProgress, DefuseProgress;
    // The panel's texts: the guide, the planted message; empty while hidden. The guide is what the interact key does
    // where the local player stands and looks, or, near the place of an act that his key does not reach, what to do
    // for it.
    std::string GuideText, PlantedText;

    GameMode Mode() const override { return GameMode::DM; }
    void Initialize() override;
    void End() override;
    void OnLocalPlayerDeath() override;
    void OnOtherPlayerEnter(const PlayerPtr& player) override;
    void OnOtherPlayerLeave(const PlayerPtr& player) override;
    void OnRoomPropertiesUpdate(const PropertyTable& changed) override;
    void OnServerDeath(const zv_ActorDeath& death) override;
    bool isLocalPlayerWinner() const override;
    void OnFinishTime(bool gameOver) override;
    void OnLateFrame() override;
    bool OnClientRequest(uint8_t code, const PropertyTable& table, int32_t sender) override;
    void OnPlayerDisconnectedDuringMatch(int32_t actor) override;

    void OnModeMessage(const PropertyTable& table);
    void OnBombMessage(const PropertyTable& table);
    // Where a plant puts the bomb: the point the planter looks at within 3 m, else the ground below 1 m ahead of
    // his eyes, else his own feet.
    static Vec3 PlantPoint(World& world, Vec3 eye, Vec3 forward, Vec3 feet);
    // How a defender stands to the planted bomb: out of his reach by more than a step, where nothing tells him of it;
    // a step short of it, where he is told to step up; within
    // his reach but out of his view; or within both, as one reaches for a thing he sees, where his key defuses it.
    // His reach is a few steps along the floor from his feet, within the server's; his view is what his screen shows
    // about its middle up to its edges, and the bomb at his feet while he faces it; nothing of the level may stand
    // between his eyes and it.
    enum class BombReach { Far, Near, OutOfView, Defusable };
    static BombReach ReachOfBomb(World& world, Vec3 feet, Vec3 eye, Vec3 look, Vec3 bomb);
    // The same verdict with the figures it came from and the test that gave it, as the log tells them at a press.
    struct BombReachReading {
        BombReach Verdict = BombReach::Far;
        // Along the floor from his feet, his feet over the bomb, the bomb over his eyes and from his feet in all.
        float Along = 0, Below = 0, Above = 0, Span = 0;
        // From his eyes to the bomb's middle, and how far it lies to one side of his look and above or below it.
        float Distance = 0, Aside = 0, PitchOff = 0;
        std::string_view Why;
    };
    static BombReachReading ReadReachOfBomb(World& world, Vec3 feet, Vec3 eye, Vec3 look, Vec3 bomb);
    // The least look that takes in the bomb, to either side of his view's middle and above or below it, in degrees.
    static constexpr float ViewHalfWidth = 50, ViewHalfHeight = 40;
    // How far along the floor the defender reaches the bomb, how far below his feet and above his eyes (a plant lies
    // where its planter looked, on a wall or a crate's top as well as the floor), and how far from his feet in all; the
    // server allows the rest of its touch range for the time a pose takes to come. A level look shows the floor only
    // from about 2.1 m before his feet: the bomb low in his view, as one stands over a thing and looks at it, lies
    // from there to his reach's end.
    static constexpr float DefuseReach = 2.8f, DefuseReachHeight = 1.5f, DefuseReachAboveEyes = 0.5f, DefuseSpan = 2.9f;
    // The planted message with the whole seconds left to the blast.
    std::string PlantedMessageFor(float secondsLeft) const;
    // Server: the bomb to an attacker chosen at random; none without attackers.
    void AssignBombCarrierToRandomTerrorist();
    // The site whose box holds the point, by that many metres more on each side; null when none does.
    const zv_DemolitionBombZone* ZoneAt(Vec3 point, float slack = 0) const;
    // The site whose box's footprint is nearest that point, within a few metres of it; null when none is.
    const zv_DemolitionBombZone* NearestZone(Vec3 point) const;
    bool ShouldSpectateCurrentRound() const override;
    // A client back in its actor asks for the match's state until it has it (at most 8 times, half a second apart).
    void RequestResyncAfterReconnect() override;
    Team Defenders() const { return terroristsTeam == Team::Team1 ? Team::Team2 : Team::Team1; }
    // The local player's plant and defuse, one step of either kind: the key pressed starts it, which holds him still
    // with his weapons put away until it completes or is cancelled; a cancel by his own hand gives them back (a death
    // or a round's end leaves that to the next spawn) and shows the guide again while it still applies.
    enum class BombOp { Plant, Defuse };
    // What the interact key does where the local player stands and looks, and the guide that says so: the one test of
    // both, so that a guide that shows is always its key's act. Near a site with the bomb on him, or near the planted
    // bomb out of his reach or view, the guide says what to do and the key does nothing.
    struct LocalAct {
        std::optional<BombOp> Op;
        std::string Guide;
    };
    LocalAct LocalActNow() const;
    // One line in the log for a press of the interact key in a site or by the planted bomb: where he stands and looks
    // from, where the bomb lies and is drawn, the reach's figures, its verdict and why.
    void TellPress(const LocalAct& act) const;
    void StartOp(BombOp op);
    void CancelOp(BombOp op, CancelOpCause cause);
    void ShowGuide(BombOp op, bool show);
    void PlantBomb() { StartOp(BombOp::Plant); }
    void CancelPlant(CancelOpCause cause) { CancelOp(BombOp::Plant, cause); }
    void DefuseBomb() { StartOp(BombOp::Defuse); }
    void CancelDefuse(CancelOpCause cause) { CancelOp(BombOp::Defuse, cause); }
    void ShowPlantGuide(bool show) { ShowGuide(BombOp::Plant, show); }
    void ShowDefuseGuide(bool show) { ShowGuide(BombOp::Defuse, show); }
    // A round's end: whatever the local player was doing with the bomb stops.
    void StopAll();
    // The local player's own requests: the bomb taken, and a plant or defuse that he completed, which the server
    // judges.
    void RequestPickUp();
    void OnLocalPlant();
    void OnLocalDefuse();

private:
    bool IsAuthority() const;
    bool _toldWhyNotTaken = false;
    bool RoundLive() const { return InitializatedRound && !roundFinishInProgress && !matchFinalized; }
    void LoadBombAndZones();
    // The server's check of a live round member's bomb request (108), and its word to everybody when it passes.
    bool ServerBombRequest(const PropertyTable& table, int32_t sender, Team team);
    static std::optional<Vec3> ReadPoint(const PropertyTable& table, std::string_view key);
    static Vector3 WirePoint(Vec3 point);
    void StartRound();
    void ReceiveStartRound(bool fastSpawn);
    void RespawnLocalPlayerForNewRound();
    void RefreshAliveLists();
    void ServerDeath(int32_t actor, Team team);
    void ApplyDeath(int32_t actor, Team team);
    void CallRoundFinish();
    bool ValidateBombRoundFinish(Team winner, int finalType) const;
    void NotifyBombRoundEnd(Team winner, int finalType);
    void OnRoundTimeFinish(int cause);
    void PublishRoundFinish(Team winner, int finalType);
    void OnFinishRound(const PropertyTable& table);
    void GameOver();
    void SendGameSync(const PlayerPtr& target);
    void ReceiveGameSync(const PropertyTable& table);
    void ApplyBomb(const PropertyTable& table);
    void AnnounceBomb(PropertyTable table);
    void ServerDrop(Vec3 at);
    void LocalControl();
    std::optional<float>& ProgressOf(BombOp op);
    // A step under way: its bar follows the time held; once full he goes free and the server is asked.
    void RunOp(BombOp op);
    // The local player held still with his weapons away, or given both back.
    void HoldLocalPlayer(bool hold);
    void FollowLeavers();
    Team TeamOfActor(int32_t actor) const;
    std::optional<Vec3> PlaceOf(int32_t actor) const;
    void SendRequest(uint8_t code, PropertyTable table);

    // A dead player watches his living team-mates until the next round.
    zv_TeamSpectator _spectator;
    World& _world;
    std::vector<zv_RealtimeNetwork::CallbackId> _callbacks;
    zv_RoomLeavers _leavers;
    std::set<int32_t> _roundMembers;
    std::set<int32_t> _dead;
    HubEvent<>::Token _matchStart;
    // The request this client waits on the server's answer to.
    std::optional<BombEvent> _asked;
    double _askedAt = 0;
    int _resyncAttempts = 0;
    double _nextResyncAt = 0;
    bool MayAsk(BombEvent request);
    bool _finishCheck = false;
    // When the step under way began.
    double _opStarted = 0;
    // The local player is held by a plant or defuse; the interact key was down in the last frame.
    bool _holdingLocal = false;
    bool _interactWasHeld = false;
    // The blast reported once a plant.
    bool _exploded = false;
    // A client's bomb: its model, light and sounds.
    std::unique_ptr<zv_DemolitionBombView> _view;
    void ShowBomb();
    // Server: when a random carrier gets the bomb; none while nobody is due.
    std::optional<double> _assignAt;
};

}  // namespace pelmix::shooter
