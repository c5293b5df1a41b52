// One drivable vehicle of a match scene: its manager at the root with the seats, the entry triggers, the driver's
// messages and snapshots, its health and respawn, the replay of its pose on the machines that do not drive it, and
// what a player's body does in a seat. Every machine has the same vehicles; the motion belongs to the driver's
// machine, then for a settle period to his predecessor's, and never to the dedicated server.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "shooter/core/behaviour.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/records.h"
#include "shooter/core/structures.h"
#include "shooter/engine/physics.h"
#include "shooter/vehicles/vehicle_calls.h"
#include "shooter/vehicles/vehicle_network.h"
#include "shooter/weapons/bullet.h"

namespace pelmix::shooter {

class zv_VehicleManager;
class zv_VehicleSeats;
class zv_VehicleHealth;
class zv_VehicleTransformView;

// The drive model of one kind of vehicle.
class zv_Vehicle : public zv_KilnBehaviour {
public:
    zv_VehicleManager* Manager();
    bool IsMine();
    virtual void GetVehicleInput(float& acceleration, float& steering, Vec3& velocity) = 0;
    // A remote driver's inputs replayed.
    virtual void SetVehicleInput(float acceleration, float steering, Vec3 velocity) = 0;
    virtual void SetVehicleInput(float /*acceleration*/, float /*steering*/, bool /*isRemote*/) {}
    virtual void OnEnterVehicle() {}
    virtual void OnExitVehicle() {}
    // Whether a slow vehicle rests where it is: one in the air (a hovering helicopter) only falls on.
    virtual bool RestsWhereItIs() { return true; }

private:
    zv_VehicleManager* _manager = nullptr;
};

// A component that works only for the local driver.
class IVehicleUpdate {
public:
    virtual ~IVehicleUpdate() = default;
    virtual void WhenInsideUpdateVehicle() {}
    virtual void WhenInsideFixedUpdateVehicle() {}
};

class zv_PlayerVehicle;

class zv_VehicleCameraHolder;

class zv_VehicleSeat : public zv_KilnBehaviour {
public:
    Vec3 ExitPoint;
    Vec3 remoteBodyOffset{-0.05f, -0.37f, -0.3f};
    // Where the local player's body sits in a seat from which he shoots in first person.
    static constexpr Vec3 LocalShooterBodyOffset{-0.05f, -0.37f, -0.3f};
    bool PlayerVisible = true;
    bool PlayerCanShoot = true;
    bool IsDriver = false;
    bool cameraFaceSeatDirection = true;
    float viewAngle = 120;
    float viewDirectionAngle = 0;
    // The seat's own camera, held while the local player sits in it; none for most.
    zv_VehicleCameraHolder* cameraHolder = nullptr;

    bool isUtilized = false;
    zv_PlayerVehicle* PlayerInSeat = nullptr;
    int32_t PlayerInSeatActorNumber = -1;

    void SitPlayer(zv_PlayerVehicle& player, bool remote);
    void GetPlayerOut(GameObject* player);
    Vec3 GetExitPoint() const { return Object().TransformPoint(ExitPoint); }
    bool IsPlayerInSeat(int32_t actor) const { return actor != -1 && actor == PlayerInSeatActorNumber; }
    bool IsSeatOccuped() const { return PlayerInSeat != nullptr; }
    // (min yaw, max yaw) in the vehicle's space.
    std::pair<float, float> GetViewAngleLimits() const;
};

// Extra goals of a body's limbs: a hand held on a point, faded in from nothing.
struct BodyBoneIK {
    enum class Goal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
    enum class Offset { None = 0, World = 1, AlongRight = 2, AgainstRight = 3 };
    GameObject* Target = nullptr;
    Goal avatarIK = Goal::LeftHand;
    float Weight = 0;
    bool DoPosition = true, DoRotation = true;
    float WeightTarget = 1;
    Vec3 PositionOffset;
    Offset offsetType = Offset::None;
    float Space = 0;
    // Where the limb's end goes, in the world.
    Vec3 GoalPosition() const;
};

class zv_BodyIKHandler {
public:
    std::vector<BodyBoneIK> allBones;
    // Seconds for a goal to fade in fully.
    static constexpr float FadeSeconds = 0.3f;
    BodyBoneIK& Add(GameObject& target, BodyBoneIK::Goal goal);
    // The right axis's offset: the target's right times the space, against it when negative.
    static void SetRightOffset(BodyBoneIK& bone, float space, bool negative);
    void Fade(float dt);
};

// What a player's body does in a seat: parented and placed, its capsule and controls off while inside; a driver's
// hands on the steering wheel.
class zv_PlayerVehicle : public zv_KilnBehaviour {
public:
    zv_VehicleManager* CurrentVehicle = nullptr;
    zv_VehicleSeat* CurrentSeat = nullptr;
    // The hands on the steering wheel while driving, none otherwise.
    std::unique_ptr<zv_BodyIKHandler> armsIK;

    void SetArmsIkToSteer(zv_VehicleManager& vehicle);
    void ClearArmsIk();
    // Seated, the head looks at the vehicle camera's look point, which the body's snapshots carry to the others.
    void SetHeadLookTarget(bool seated);
    void OnLateUpdate() override;
    void OnDestroy() override;

    void LocalEnterInVehicle(zv_VehicleManager& vehicle, zv_VehicleSeat& seat);
    // Whether the local player sits in that seat seen from behind: in third person, unless the settings put a
    // passenger in first person.
    bool SeatedInThirdPerson(const zv_VehicleSeat& seat);
    // The mouse's look of a player who shoots from his seat, once a frame while he sits there.
    void UpdatePlayerInside();
    void LocalExitVehicle(zv_VehicleManager& vehicle, zv_VehicleSeat& seat);
    void RemoteEnterInVehicle(zv_VehicleManager& vehicle, zv_VehicleSeat& seat);
    void RemoteExitVehicle(zv_VehicleManager& vehicle, zv_VehicleSeat& seat);
    int32_t ViewId() const;
    int32_t ActorNumber() const;

    static zv_PlayerVehicle& On(GameObject& player);

private:
    void EnterInSeat(zv_VehicleSeat& seat, GameObject& parent, bool remote);
    void ExitSeat(zv_VehicleSeat& seat);
    // Whether the body's limbs push what they meet: not while it is seated.
    void LimbsPush(bool push);
    // The body's state on the controller, the received snapshot and the pose: in the vehicle, or standing again.
    void SetBodyState(PlayerState state);
    // The body's own colliders and controls, off while seated, and the local player's first-person objects but in a
    // seat that he shoots from.
    void SetActiveObject(bool active, const zv_VehicleSeat* seat = nullptr);
    // An arm of the body (its upper and lower part) aimed at the goal by the goal's weight, from its pose at rest.
    struct Arm {
        GameObject* Upper = nullptr;
        GameObject* Lower = nullptr;
        Vec3 UpperRest, LowerRest;
        Quat UpperTurn, LowerTurn;
    };
    std::vector<Arm> _arms;
    void PoseArm(Arm& arm, const BodyBoneIK& goal);
};

class zv_VehicleSeatTrigger : public zv_KilnBehaviour {
public:
    VehicleEnterTriggerType seatTarget = VehicleEnterTriggerType::Passenger;
    int32_t seatID = 0;

    bool IsDriverSeat() const { return seatTarget == VehicleEnterTriggerType::Driver; }
    int32_t GetPassengerSeatID() const { return seatTarget == VehicleEnterTriggerType::AutomaticSeat ? -1 : seatID; }
    void SetActive(bool active, bool fromArea);
    zv_VehicleManager* Manager();

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool IsLocalPlayerCollider(Collider& other);
    zv_VehicleManager* _manager = nullptr;
};

class zv_VehicleSeats : public zv_KilnBehaviour {
public:
    std::vector<zv_VehicleSeat*> seats;
    int32_t CurrentSeatID = -1;

    void LocalEnterInAvailableSeat();
    void LocalEnterInSeat(int32_t seatID);
    void LocalExitSeat();
    bool IsSeatAvailable(int32_t seatID) const;
    bool HasSeatAvailable() const;
    zv_VehicleSeat* CurrentSeat() const;
    void IntentToExitSeat();
    void OnSeatStateChange(const PropertyTable& table);
    // The server's word that another took the seat first: out without a leave message.
    void OnSeatRefused();
    void OnActorLeft(int32_t actor);
    void OnRemotePlayerDeath(int32_t viewId);
    void FreeAll();

private:
    friend class zv_VehicleManager;
    void SyncSeatState(bool enter);
    // The local player out of that seat, his camera let go; without a player here, the seat emptied when asked.
    void FreeLocalSeat(zv_VehicleSeat& seat, bool emptyWithoutPlayer);
    zv_VehicleManager& Manager();
};

// The player and kill news about vehicles, on this machine.
struct zv_VehicleEvents {
    HubEvent<zv_VehicleManager&> onLocalEnterInVehicle;
    HubEvent<zv_VehicleManager&> onLocalExitInVehicle;
    HubEvent<zv_VehicleManager&> onLocalDestroyVehicle;
};

// The seat the local player holds, for the touch controls: the driver of a car or the pilot of a helicopter, the
// driver of a tank or an armoured car (who also aims its turret), or a passenger, who has no vehicle buttons.
enum class LocalSeatKind { None = 0, Driver = 1, Pilot = 2, Gunner = 3, Passenger = 4 };
LocalSeatKind LocalSeatOf(World& world);

// What the vehicle part of the HUD shows: the prompt near a vehicle, the panel inside one with its health bar.
class zv_VehicleUI {
public:
    explicit zv_VehicleUI(World&) {}
    static constexpr std::string_view PromptInput = "TOUCH";
    static constexpr std::string_view PromptText = "TO ENTER IN VEHICLE";

    zv_VehicleManager* activeVehicleTrigger = nullptr;
    zv_VehicleManager* activeLocalVehicle = nullptr;
    int32_t currentSeatID = -1;
    bool PromptShown = false;
    bool PanelShown = false;
    float HealthFill = 1;
    // The gradient's colour at the fill, as 0xRRGGBB.
    uint32_t HealthColor = 0x40c040;

    void ShowEnterUI(bool active, zv_VehicleManager* vehicle, int32_t seatID);
    void OnEnterVehicleClick();
    void OnExitVehicleClick();
    void UpdateStats(zv_VehicleManager& vehicle);
    void OnLocalEnterInVehicle(zv_VehicleManager& vehicle);
    void OnLocalExitVehicle(zv_VehicleManager& vehicle);
    void OnLocalPlayerDeath();
    // From red at 0 through amber to green at 1.
    static uint32_t healthGradient(float fill);
};

class zv_VehicleManager : public zv_KilnBehaviour {
public:
    zv_Vehicle* vehicle = nullptr;
    // The identity: the kill feed's and the HUD's name, and its kind.
    std::string VehicleName = "Car";
    std::string Category = "Car";
    // The touch canvas's button group for the player who drives, flies or aims it (0 is the group on foot).
    int MobileButtonLayer = 1;
    VehicleSteerWheel steerWheel;
    zv_VehicleSeat* driverSeat = nullptr;
    // On the local driver's machine only, while he drives.
    std::vector<Component*> vehicleScripts;
    // On every machine while somebody drives.
    std::vector<Component*> activeVehicleScripts;
    std::vector<zv_VehicleSeatTrigger*> triggers;
    zv_VehicleSeatTrigger* areaTrigger = nullptr;

    VehicleOwnedBy vehicleOwnedBy = VehicleOwnedBy::None;
    VehicleLocalPlayerState vehiclePlayerState = VehicleLocalPlayerState::Unused;
    zv_PlayerVehicle* DriverPlayer = nullptr;
    float Acceleration = 0, Steering = 0;
    Vec3 Velocity;
    bool Utilizable = true;
    zv_VehicleSeatTrigger* CurrentTrigger = nullptr;
    int32_t NetId = 0;
    bool Registered = false;
    std::vector<IVehicleUpdate*> updateVehicleComponents;
    std::vector<zv_PlayerVehicle*> UpdateList;
    // Raised on this machine whenever a driver enters (true) or leaves.
    HubEvent<bool> onDriverStateChange;
    HubEvent<bool> onDestroyed;

    bool IsNetworkAuthority() const;
    bool IsMine() const { return IsNetworkAuthority(); }
    bool IsLocalPlayerInside() const {
        return vehiclePlayerState == VehicleLocalPlayerState::PlayerIn ||
               vehiclePlayerState == VehicleLocalPlayerState::PlayerInPassenger;
    }
    bool IsVehicleUsed() const { return vehicleOwnedBy != VehicleOwnedBy::None; }
    bool SettlingAfterExit() const { return _settlingAfterExit; }
    Vec3 SpawnPosition();
    Quat SpawnRotation();
    std::vector<Collider*> AllColliders();
    zv_VehicleHealth* VehicleHealth();
    zv_VehicleSeats* VehicleSeats();
    zv_VehicleTransformView* TransformView();
    RigidBody* Body();
    IVehicleLink* Link() const;

    void AddUpdateComponent(IVehicleUpdate& component);
    void SetCollidersEnable(bool enable);
    void SetActiveVehicleObjects(bool active);
    void SetTriggersActive(bool active, bool fromArea);
    void OnDestroyVehicle(bool fromLocalPlayer);
    void SetVehicleToOrigin();

    void EnterInVehicle();
    void ExitVehicle(bool statesOnly);
    void IntentToEnterInVehicle();
    void IntentToExitVehicle();
    // The local player may take the seat of the trigger he stands in now: the one test of the entry prompt and of the
    // interact key and the prompt's tap that enter.
    bool LocalMayEnter() const;
    bool CanLocalEnterInVehicle(VehicleEnterTriggerType type) const;
    std::optional<VehicleLocalPlayerState> LocalPlayerCanEnterAs(VehicleEnterTriggerType type) const;
    void OnPlayerEnterInTrigger(bool enter, zv_VehicleSeatTrigger& trigger);
    bool IsSeatAvailable(int32_t seatId) const;

    void HandleNetworkRpc(VehicleCall call, const PropertyTable& table);
    void ApplyNetworkSnapshot(const PropertyTable& table);
    void OnDriverStateChange(const PropertyTable& table);
    void OnVehicleRemoteInit(const PropertyTable& table);
    void OnSeatRefused(const PropertyTable& table);
    void OnRespawn();
    void OnActorLeft(int32_t actor);
    void OnLocalPlayerDeath();
    void OnLocalPlayerSpawn();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    void GetDefaults();
    void SyncDriverState(bool enter);
    void SnapshotTick();
    void SendFinalSnapshot();
    void EndSettle();

    bool _defaultsTaken = false;
    Vec3 _spawnPosition;
    Quat _spawnRotation;
    float _netSnapshotTimer = 0;
    bool _settlingAfterExit = false;
    float _settleTimer = 0;
    std::vector<Collider*> _colliders;
    bool _collidersTaken = false;
    std::vector<HubEvent<>::Token> _hubTokens;
    // The local body that stood in `CurrentTrigger` when it offered its seat; only compared, never reached through.
    const GameObject* _triggerBody = nullptr;
};

// A remote vehicle's pose eased towards its authority's last report; on the authority, the pose it reports. The
// stepped target goes its own way to the report, in one report's interval, and the shown pose follows it; a report
// that carries the vehicle's velocity is taken where the vehicle will be once the copy has caught up with it, so a
// copy at speed keeps close to the vehicle rather than a second's fraction behind.
class zv_VehicleTransformView : public zv_KilnBehaviour {
public:
    bool moveUsingRigidbody = true;
    bool controlKinematic = true;
    float positionSmoothness = 12;
    float rotationSmoothness = 16;

    bool IsSynchronizing = true;
    Vec3 networkPosition;
    Quat networkRotation;
    Vec3 projectedDirection;

    void GetNetworkState(Vec3& position, Vec3& direction, Quat& rotation);
    void ApplyNetworkState(Vec3 position, Vec3 direction, Quat rotation, Vec3 velocity = {});
    // How far ahead of a report, in seconds of its velocity, the copy aims: the stepped target's interval and the
    // smoothing's lag behind it.
    float LeadSeconds() const;
    void ResetNetworkState();
    void SetSynchronizationActive(bool active);
    bool IsRemoteControlled();

    void OnCreate() override;
    void OnEnable() override { _firstPackage = true; }
    void OnFixedUpdate() override;

private:
    zv_VehicleManager* Manager();
    void Place(Vec3 position, Quat rotation);
    bool _firstPackage = true;
    Vec3 _cachedPosition;
    float _deltaPosition = 0, _deltaRotation = 0;
    Vec3 _nextPosition;
    Quat _nextRotation;
    bool _wasRemote = false;
    zv_VehicleManager* _manager = nullptr;
};

class zv_VehicleHealth : public zv_KilnBehaviour {
public:
    int vehicleHealth = 100;
    int maxBulletDamage = 5;
    int respawnTime = 10;
    int explosionDamage = 100;
    float afterExplosionMass = -1;
    bool vehicleRespawn = true;
    // Whether those inside are shown where a hit on the vehicle came from.
    bool showDamageIndicator = false;
    GameObject* vehicleModel = nullptr;
    GameObject* destroyedModel = nullptr;
    // One of them, at random and at full volume, when a player's or a bot's shot lands on the vehicle that the local
    // player is in.
    std::vector<ClipPtr> bulletHitSounds;

    // A particle system as the scene's view draws it: switched on or off, playing or stopped, at a share of its
    // emission rate.
    struct ParticleSystem {
        bool Active = true;
        bool Playing = false;
        float RateOverTimeMultiplier = 1;
    };
    // The smoke that grows as the health drops, and the wreck's fire.
    ParticleSystem damageParticle;
    ParticleSystem destroyParticle;

    float CurrentHealth = 100;
    // The smoke's emission-rate multiplier at set-up.
    float defaultDParticleRate = 1;
    // The body's mass before the wreck's took its place; -1 until then.
    float defaultMass = -1;
    HubEvent<> onDestroyed, onRespawn;

    float GetHealthPercentage() const { return CurrentHealth / static_cast<float>(vehicleHealth); }
    void ReceiveDamage(DamageData damage);
    // A crash that wrecks it whole: the damage is its full health.
    void FullDamage(DamageData damage) {
        damage.Damage = vehicleHealth;
        ReceiveDamage(damage);
    }
    void OnReceiveDamage(const PropertyTable& table);
    // The server's word; with the "respawnIn" of a newcomer's answer, destroyed until then.
    void RespawnVehicle();
    void ShowDestroyed();
    // The smoke's share of its full rate.
    float SmokeRate() const {
        return damageParticle.Active && damageParticle.Playing ? damageParticle.RateOverTimeMultiplier : 0;
    }
    // The wreck burns until the respawn; the blast went off then (long ago for a wreck that a newcomer found).
    bool Burning() const { return destroyParticle.Active && destroyParticle.Playing; }
    double BlastAt() const { return _blastAt; }

    void OnCreate() override;

private:
    zv_VehicleManager& Manager();
    void OnVehicleDestroyed(const DamageData& damage);
    void Explode(const DamageData& damage);
    bool FromLocalPlayer(const DamageData& damage);
    double _blastAt = -1e9;
};

// A part of a vehicle that shots strike: the struck part's share of the damage goes to the vehicle's health.
class zv_VehicleHitBox : public zv_KilnBehaviour, public IZORVDamageable {
public:
    float damageMultiplier = 1;
    float explosionMultiplier = 5;
    void ReceiveDamage(DamageData damage) override;
};

// Rights a driven vehicle that stays tipped over.
class zv_VehicleAntiFlip : public zv_KilnBehaviour, public IVehicleUpdate {
public:
    float flipAngle = 70;
    float antiFlipTorque = 1000;
    float flipDetectionTime = 2;
    zv_VehicleManager* vehicleManager = nullptr;
    void OnStart() override;
    void WhenInsideUpdateVehicle() override;

private:
    float _flipTimer = 0;
};

// The local player's team, and whether a hit names him.
bool IsLocalPlayerDamage(const DamageData& damage, IVehicleLink& link);
// A vehicle's weapon id by its kind, from the fixed table.
int32_t VehicleWeaponId(std::string_view category);

}  // namespace pelmix::shooter
