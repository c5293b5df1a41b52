// The executions of the three abilities on each peer: the counter-UAV, the cruise missile its executor steers, and
// the sentry gun its owner places; and the sentry's preview.
#include "shooter/modes/killstreak_executions.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_input.h"
#include "shooter/engine/physics.h"
#include "shooter/engine/scene.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_context.h"
#include "shooter/modes/cruise_missile.h"
#include "shooter/modes/mode_camera.h"
#include "shooter/modes/object_health.h"
#include "shooter/modes/sentry_gun.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"
#include "shooter/runtime/view.h"
#include "shooter/weapons/explosion.h"
#include "shooter/weapons/gun_manager.h"

namespace pelmix::shooter {
namespace {

// The missile falls from this high above and behind its executor.
constexpr float MissileAltitude = 400, MissileBackward = 100;

// The counter-UAV: the enemies' minimaps show noise for its working time.
class zv_CounterAUVExecuter final : public zv_KillStreakAbilityBase {
public:
    void StartExecution() override {
        if (IsFromLocalPlayer()) {
            ConsumeAbility();
            LocalExecutionFinish();
            return;
        }
        // Not on the executor's own minimap, nor, in a team mode, on his team-mates'.
        if (!Handler->IsLocalTeammate(ExecutorActorNumber)) {
            Handler->MinimapJammedUntil = std::max(Handler->MinimapJammedUntil, StartedAt + AliveTime);
        }
    }
    void OnUpdate(double now) override {
        if (now - StartedAt >= AliveTime) MarkAsFinished();
    }
};

// The cruise missile: it falls from high above and behind its executor, who steers it while his player stands and
// the gameplay input is the missile's; his client announces where it burst, and every peer, his included, bursts it
// there.
class zv_CruiseMissileExecuter final : public zv_KillStreakAbilityBase {
public:
    // The view looks this far down from the horizon, and leans this much a unit of steering.
    static constexpr float NosePitch = 75, TiltDegrees = 5;
    zv_CruiseMissile Missile;
    bool Exploded = false;
    float _tiltPitch = 0, _tiltYaw = 0;
    double _nextTargets = 0;

    void StartExecution() override {
        if (!IsFromLocalPlayer()) return;
        World& world = Handler->GetWorld();
        world.Service<zv_GameInput>().InputFocus = ZORVInputFocus::Other;
        Missile.collisionLayers = GameDataOf(world).tagsAndLayersSettings.EnvironmentOnly;
        if (auto* player = world.Service<zv_GameManager>().LocalPlayer) {
            const Vec3 forward = player->Rotation() * Vec3(0, 0, 1);
            Missile.defaultYaw = std::atan2(forward.x, forward.z) * 57.2957795f;
            Missile.Position = player->Position() + Vec3(0, MissileAltitude, 0) -
                               Vec3(forward.x, 0, forward.z).Normalized() * MissileBackward;
        } else {
            Missile.Position = Vec3(0, MissileAltitude, 0);
        }
    }
    void OnUpdate(double /*now*/) override {
        if (!IsFromLocalPlayer() || Exploded) return;
        World& world = Handler->GetWorld();
        auto& input = world.Service<zv_GameInput>();
        const float h = input.MouseX(), v = input.MouseY();
        const auto burst =
            Missile.Step(world, static_cast<float>(world.Time().DeltaTime), h, v, input.Run(GameInputType::Hold));
        if (burst) return Explode(*burst);
        Look(world, h, v);
    }
    // The executor sees from the missile's nose, down its fall, the view leaning with the steering and coming back
    // without it; the enemies that it marks are taken again each second.
    void Look(World& world, float h, float v) {
        const float deltaTime = static_cast<float>(world.Time().DeltaTime);
        const float fraction = std::min(1.f, Missile.cameraReturnSpeed * deltaTime);
        _tiltPitch += (-v * Missile.cameraResponsiveness * TiltDegrees - _tiltPitch) * fraction;
        _tiltYaw += (-h * Missile.cameraResponsiveness * TiltDegrees - _tiltYaw) * fraction;
        auto& camera = world.Service<zv_ModeCamera>();
        camera.Missile =
            zv_CameraPose{Missile.Position, Quat::Euler(NosePitch + _tiltPitch, Missile.defaultYaw - _tiltYaw, 0)};
        const double now = world.Time().Time;
        if (now < _nextTargets) return;
        _nextTargets = now + 1;
        camera.Targets.clear();
        for (const ZORVPlayer& actor : world.Service<zv_GameManager>().OthersActorsInScene) {
            const bool mate = actor.isRealPlayer && Handler->IsLocalTeammate(actor.ActorViewID / Keys::ViewIdsPerActor);
            if (actor.isAlive && actor.Actor && !mate) camera.Targets.push_back(actor.Actor->Position());
        }
    }
    ~zv_CruiseMissileExecuter() override { LeaveView(); }
    void LeaveView() {
        if (!IsFromLocalPlayer()) return;
        auto& camera = Handler->GetWorld().Service<zv_ModeCamera>();
        camera.Missile.reset();
        camera.Targets.clear();
    }
    void Explode(Vec3 at) {
        if (Exploded) return;
        Exploded = true;
        LeaveView();
        PropertyTable event;
        event.Entries[int32_t{0}] = int32_t{0};
        event.Entries[int32_t{1}] = Vector3{at.x, at.y, at.z};
        SendEventToNetwork(std::move(event));
    }
    // The blast on every peer; only the executor's hurts, as his own shot, and the server holds it to its reach.
    void Burst(Vec3 at) {
        World& world = Handler->GetWorld();
        GameObject* blast = Instantiate(world, "Explosion", at, Quat{});
        auto* burst = blast ? blast->GetComponent<zv_ExplosionBase>() : nullptr;
        if (!burst) return;
        auto& manager = world.Service<zv_GameManager>();
        const bool own = IsFromLocalPlayer();
        BulletData data;
        data.WeaponName = "Cruise Missile";
        data.Damage = static_cast<float>(zv_KillStreakHandler::MissileDamage);
        data.Position = at;
        data.WeaponID = CruiseMissileWeaponId;
        data.isNetwork = !own;
        data.IsLocalPlayer = own;
        ZORVPlayer actor = own ? manager.LocalActor : ZORVPlayer{};
        data.ActorViewID = own ? manager.LocalPlayerViewID : -1;
        data.ZORVActor = actor;
        burst->SetRadius(zv_KillStreakHandler::MissileRadius);
        burst->InitExplosion(std::move(data), std::move(actor));
    }
    void OnEventReceived(const PropertyTable& data) override {
        const auto kind = data.Entries.find(int32_t{0});
        const auto where = data.Entries.find(int32_t{1});
        if (kind == data.Entries.end() || ReadInt32(&kind->second, -1) != 0 || where == data.Entries.end()) return;
        const auto at = ReadVector3(&where->second);
        if (!at) return;
        Exploded = true;
        Missile.Position = Vec3(at->x, at->y, at->z);
        Log::Info("[KillStreak] The cruise missile of actor {} burst at ({:.1f}, {:.1f}, {:.1f}).", ExecutorActorNumber,
                  at->x, at->y, at->z);
        Burst(Missile.Position);
        if (!IsFromLocalPlayer()) return;
        // The executor has his player back.
        Handler->GetWorld().Service<zv_GameInput>().InputFocus = ZORVInputFocus::Player;
        MarkAsFinished();
    }
};

// The sentry gun: a preview in front of its owner, his weapons put away while he places it; a turret of his, a
// networked object, where he fires on a free spot. His alone: the others see the turret, not the execution.
class zv_SentryGunExecuter final : public zv_KillStreakAbilityBase {
public:
    zv_SentryGunPlacement Placement;
    bool isExecuted = false;
    // The turret by its view, which leaves the runtime's registry with the object.
    int32_t TurretViewId = 0;
    Vec3 TurretPosition;

    ~zv_SentryGunExecuter() override {
        HidePreview();
        if (!isExecuted) RestorePlayer();
        auto& spawns = Handler->GetWorld().Service<zv_KillStreakSpawns>();
        if (GameObject* turret = Turret(); turret && spawns.Remove) spawns.Remove(*turret);
    }
    GameObject* Turret() const {
        if (TurretViewId <= 0) return nullptr;
        const zv_LiteNetView* view = zv_LiteNetRuntime::Of(Handler->GetWorld()).FindView(TurretViewId);
        return view && !view->Object().IsBeingDestroyed() ? &view->Object() : nullptr;
    }
    void StartExecution() override {
        if (!IsFromLocalPlayer()) return;
        SetupLocalPlayer();
    }
    void OnUpdate(double now) override {
        World& world = Handler->GetWorld();
        auto& manager = world.Service<zv_GameManager>();
        if (isExecuted) {
            if (!Finished && (now - StartedAt >= AliveTime || !Turret())) return Finish();
            if (GameObject* turret = Turret()) ShowToNewcomers(*turret);
            return;
        }
        auto* player = manager.LocalPlayer;
        if (!player || !manager.HasLiveLocalPlayerInstance()) return OnLocalPlayerDie(now);
        Placement.obstructionMask = GameDataOf(world).tagsAndLayersSettings.EnvironmentOnly;
        _forward = player->Rotation() * Vec3(0, 0, 1);
        Placement.Update(world, player->Position() + Vec3(0, 1.6f, 0), _forward, player->Position());
        ShowPreview(world);
        if (Placement.IsSafe && world.Service<zv_GameInput>().Fire(GameInputType::Down)) Execute(now);
    }
    // The turret's stand-in where it would stand, turned with the player, green on a free spot and red elsewhere.
    // Looked up by name: the object goes with its scene, which may leave before the execution.
    static constexpr const char* PreviewName = "SentryPlacement";
    void ShowPreview(World& world) {
        GameObject* preview = world.Find(PreviewName);
        if (!preview || preview->IsBeingDestroyed()) {
            preview = &world.CreateObject(PreviewName);
            auto& shape = preview->AddComponent<Visual>();
            shape.Kind = Visual::Primitive::Cylinder;
            shape.Size = Vec3(0.9f, 1.1f, 0.9f);
            shape.Offset = Vec3(0, 0.55f, 0);
            shape.CastsShadows = false;
        }
        const float yaw = std::atan2(_forward.x, _forward.z) * 57.2957795f;
        preview->SetPose(Placement.Spot, Quat::Euler(0, yaw, 0));
        preview->GetComponent<Visual>()->Color = Placement.Color() + "90";
    }
    void HidePreview() {
        World& world = Handler->GetWorld();
        if (GameObject* preview = world.Find(PreviewName); preview && !preview->IsBeingDestroyed()) {
            world.Destroy(*preview);
        }
    }
    void SetupLocalPlayer() {
        if (zv_GunManager* guns = Guns()) guns->BlockAllWeapons();
    }
    void RestorePlayer() {
        if (zv_GunManager* guns = Guns()) guns->ReleaseWeapons(true);
    }
    // Dying while placing: a turret on a free spot still stands; on a blocked one the ability is lost.
    void OnLocalPlayerDie(double now) {
        if (Placement.IsSafe) return Execute(now);
        isExecuted = true;
        HidePreview();
        ConsumeAbility();
        LocalExecutionFinish();
        MarkAsFinished();
        Dropped = true;
    }
    void Execute(double now) {
        if (isExecuted) return;
        isExecuted = true;
        HidePreview();
        World& world = Handler->GetWorld();
        auto& manager = world.Service<zv_GameManager>();
        const float yaw = std::atan2(_forward.x, _forward.z) * 57.2957795f;
        GameObject* turret = nullptr;
        if (const auto& spawn = world.Service<zv_KillStreakSpawns>().Spawn) {
            turret = spawn(std::string(zv_SentryGun::TemplateName), Placement.Spot, Quat::Euler(0, yaw, 0),
                           manager.LocalTeam());
        }
        const auto* view = turret ? turret->GetComponent<zv_LiteNetView>() : nullptr;
        RestorePlayer();
        if (!view) {
            // Nothing stands: the player has his weapons back and keeps the ability for another try.
            Log::Warning("[KillStreak] The sentry gun could not be placed; the ability stays.");
            LocalExecutionFinish();
            Handler->GiveBack(*AbilityInfo);
            Finished = true;
            Dropped = true;
            return;
        }
        StartedAt = now;
        TurretViewId = view->ViewID;
        TurretPosition = turret->Position();
        // The match gives a placed turret no way to die: no shot, blast or vehicle takes its health, and nothing calls
        // its `Kill`, so its working time alone ends it. Its health's end is still heard, to end the ability as the
        // working time would, should the turret's object ever be taken out of play; the execution may go first.
        if (auto* health = turret->GetComponent<zv_ObjectHealth>()) {
            health->onDestroy.Add([this, alive = std::weak_ptr<bool>(_alive)] {
                if (alive.lock() && !Finished) Finish();
            });
        }
        // The server hears of a client's turret by its spawn; a listen host's own is its own to note.
        if (MatchContextOf(world).IsListenHost())
            Handler->NoteTurret(ExecutorActorNumber, TurretViewId, TurretPosition);
        PlayModeSound(world, "execute");
        ConsumeAbility();
        LocalExecutionFinish();
    }
    // The working time is over, or the turret is killed or gone: it bursts where it stood and leaves every peer.
    void Finish() {
        World& world = Handler->GetWorld();
        GameObject* turret = Turret();
        if (turret) TurretPosition = turret->Position();
        Instantiate(world, "Explosion", TurretPosition, Quat{});
        MarkAsFinished();
        auto& spawns = world.Service<zv_KillStreakSpawns>();
        if (turret && spawns.Remove) spawns.Remove(*turret);
        TurretViewId = 0;
    }

    // A player who came after the turret was placed hears of it from its owner.
    void ShowToNewcomers(GameObject& turret) {
        auto& context = MatchContextOf(Handler->GetWorld());
        if (!context.HasNetwork()) return;
        auto& runtime = zv_LiteNetRuntime::Of(Handler->GetWorld());
        const auto* view = turret.GetComponent<zv_LiteNetView>();
        for (const PlayerPtr& player : context.Network().PlayerList()) {
            const int32_t actor = player->ActorNumber;
            if (actor < 2 || actor == ExecutorActorNumber || !_told.insert(actor).second || _firstLook) continue;
            PropertyTable spawn =
                runtime.BuildSpawnPayload(std::string(zv_SentryGun::TemplateName), view->ViewID, ExecutorActorNumber,
                                          view->OwnerName, view->SpawnTeam, false, turret);
            spawn.Set("prop", int32_t{1});
            context.Session->Transport.SendEventToActor(EventCode::SpawnEvent, spawn, actor);
        }
        _firstLook = false;
    }

private:
    // The players who were there at the placement heard of it then.
    std::set<int32_t> _told;
    // Gone with the execution, so that a turret that outlives it calls nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _firstLook = true;
    zv_GunManager* Guns() const {
        auto* player = Handler->GetWorld().Service<zv_GameManager>().LocalPlayer;
        return player ? player->GetComponentInChildren<zv_GunManager>(true) : nullptr;
    }
    Vec3 _forward{0, 0, 1};
};

}  // namespace

std::unique_ptr<zv_KillStreakAbilityBase> MakeKillStreakExecution(const std::string& executer) {
    if (executer == "CounterUAV") return std::make_unique<zv_CounterAUVExecuter>();
    if (executer == "CruiseMissile") return std::make_unique<zv_CruiseMissileExecuter>();
    if (executer == "SentryGun") return std::make_unique<zv_SentryGunExecuter>();
    return nullptr;
}

// The execution's base.

void zv_KillStreakAbilityBase::ApplyUniqueName() {
    Name = AbilityInfo ? fmt::format("Ability_{}_{}", AbilityTypeName(AbilityInfo->abilityID), UniqueID)
                       : fmt::format("Ability_{}", UniqueID);
}

bool zv_KillStreakAbilityBase::IsFromLocalPlayer() const {
    return Handler && ExecutorActorNumber == Handler->LocalActor();
}

void zv_KillStreakAbilityBase::OnEventReceived(const PropertyTable& /*data*/) {
    Log::Warning("This ability doesn't have a network event receiver logic.");
}

void zv_KillStreakAbilityBase::MarkAsFinished() {
    if (Finished) return;
    Finished = true;
    if (!IsFromLocalPlayer()) return;
    PropertyTable finish;
    finish.Set("cmd", static_cast<int32_t>(KillStreakNetEvents::Finishing));
    finish.Set("abilityID", static_cast<int32_t>(AbilityInfo->abilityID));
    finish.Set("ownerId", ExecutorActorNumber);
    finish.Set("uId", UniqueID);
    Handler->Ask(EventCode::KillStreakEvent, std::move(finish));
}

void zv_KillStreakAbilityBase::SendEventToNetwork(PropertyTable data) {
    data.Set("cmd", static_cast<int32_t>(KillStreakNetEvents::AbilityEvent));
    data.Set("abilityID", static_cast<int32_t>(AbilityInfo->abilityID));
    data.Set("uId", UniqueID);
    data.Set("ownerId", ExecutorActorNumber);
    Handler->Ask(EventCode::KillStreakEvent, std::move(data));
}

void zv_KillStreakAbilityBase::ConsumeAbility() {
    if (!IsFromLocalPlayer() || !AbilityInfo) return;
    AbilityInfo->Available = false;
    AbilityInfo->Used = true;
    Handler->RemoveAbilityFromAvailable(AbilityInfo->abilityID);
    Handler->AbilityUI.OnConsumeAbility(*AbilityInfo);
}

void zv_KillStreakAbilityBase::LocalExecutionFinish() {
    if (Handler) Handler->IsExecutingAbility = false;
}

// The sentry's preview.

void zv_SentryGunPlacement::Update(World& world, Vec3 camera, Vec3 bodyForward, Vec3 body) {
    const Vec3 flat = Vec3(bodyForward.x, 0, bodyForward.z).Normalized();
    Vec3 spot = camera + flat * detectionRadius;
    RaycastHit hit;
    auto& physics = world.Physics();
    spot.y = physics.Raycast(Vec3(spot.x, camera.y + 2, spot.z), Vec3(0, -1, 0), 40, hit, {.Mask = obstructionMask})
                 ? hit.Point.y
                 : body.y;
    Spot = spot + positionOffset;
    IsSafe = IsSafeToSpawn(world);
}

bool zv_SentryGunPlacement::IsSafeToSpawn(World& world) const {
    auto& physics = world.Physics();
    const Vec3 centre = Spot + Vec3(0, detectionHeight, 0);
    RaycastHit hit;
    const CastOptions options{.Mask = obstructionMask};
    for (int i = 0; i < precision; ++i) {
        const float angle = static_cast<float>(i) * 2 * 3.14159265f / static_cast<float>(precision);
        if (physics.Raycast(centre, Vec3(std::sin(angle), 0, std::cos(angle)), detectionRadius, hit, options)) {
            return false;
        }
    }
    // Nothing between the centre and the ground, and ground within reach.
    if (physics.Raycast(centre, Vec3(0, -1, 0), detectionHeight * 0.9f, hit, options)) return false;
    return physics.Raycast(centre, Vec3(0, -1, 0), detectionHeight * 1.1f, hit, options);
}

}  // namespace pelmix::shooter
