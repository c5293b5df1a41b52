#include "shooter/modes/killstreak_handler.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_input.h"
#include "shooter/core/utility.h"
#include "shooter/engine/physics.h"
#include "shooter/engine/scene.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_context.h"
#include "shooter/match/room_settings.h"
#include "shooter/modes/cruise_missile.h"
#include "shooter/modes/mode_camera.h"
#include "shooter/modes/sentry_gun.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/net/relay_rules.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"
#include "shooter/runtime/view.h"
#include "shooter/weapons/explosion.h"
#include "shooter/weapons/gun_manager.h"

namespace pelmix::shooter {
namespace {

constexpr std::string_view SentryTemplate = "SentryGun";
// The missile falls from this high above and behind its executor.
constexpr float MissileAltitude = 400, MissileBackward = 100;
constexpr float MissileRadius = 20;
constexpr int32_t MissileDamage = 1000;
// A bullet in the head counts five times; a hit arrives a frame early or late; a player moves after his last pose.
constexpr int32_t SentryHeadMultiplier = 5;
constexpr double SentryRateSlack = 0.03;
constexpr float SentryReachSlack = 3;

int32_t Command(const PropertyTable& table) {
    return table.ReadInt32("cmd", static_cast<int32_t>(KillStreakNetEvents::Execution));
}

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
        data.Damage = static_cast<float>(MissileDamage);
        data.Position = at;
        data.WeaponID = CruiseMissileWeaponId;
        data.isNetwork = !own;
        data.IsLocalPlayer = own;
        ZORVPlayer actor = own ? manager.LocalActor : ZORVPlayer{};
        data.ActorViewID = own ? manager.LocalPlayerViewID : -1;
        data.ZORVActor = actor;
        burst->SetRadius(MissileRadius);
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
        if (Placement.IsSafe && world.Service<zv_GameInput>().Fire(GameInputType::Down)) Execute(now);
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
        ConsumeAbility();
        LocalExecutionFinish();
        MarkAsFinished();
        Dropped = true;
    }
    void Execute(double now) {
        if (isExecuted) return;
        isExecuted = true;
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
        PlayModeSound(world, "execute");
        ConsumeAbility();
        LocalExecutionFinish();
    }
    // The working time is over or the turret is gone: it bursts where it stood and leaves every peer.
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
    bool _firstLook = true;
    zv_GunManager* Guns() const {
        auto* player = Handler->GetWorld().Service<zv_GameManager>().LocalPlayer;
        return player ? player->GetComponentInChildren<zv_GunManager>(true) : nullptr;
    }
    Vec3 _forward{0, 0, 1};
};

}  // namespace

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
    Handler->Send(EventCode::KillStreakEvent, std::move(finish));
}

void zv_KillStreakAbilityBase::SendEventToNetwork(PropertyTable data) {
    data.Set("cmd", static_cast<int32_t>(KillStreakNetEvents::AbilityEvent));
    data.Set("abilityID", static_cast<int32_t>(AbilityInfo->abilityID));
    data.Set("uId", UniqueID);
    data.Set("ownerId", ExecutorActorNumber);
    Handler->Send(EventCode::KillStreakEvent, std::move(data));
}

void zv_KillStreakAbilityBase::ConsumeAbility() {
    if (!IsFromLocalPlayer() || !AbilityInfo) return;
    AbilityInfo->Available = false;
    AbilityInfo->Used = true;
    Handler->RemoveAbilityFromAvailable(AbilityInfo->abilityID);
}

void zv_KillStreakAbilityBase::LocalExecutionFinish() {
    if (Handler) Handler->IsExecutingAbility = false;
}

// The handler.

zv_KillStreakHandler::zv_KillStreakHandler(World& world) : _world(world) {}

bool zv_KillStreakHandler::IsAuthority() const {
    return MatchContextOf(_world).IsAuthority();
}

int32_t zv_KillStreakHandler::LocalActor() const {
    return MatchContextOf(_world).LocalActor();
}

void zv_KillStreakHandler::Begin() {
    _world.Service<zv_KillStreakPort>().Handler = this;
    Data().ResetAll();
    auto& context = MatchContextOf(_world);
    if (context.HasNetwork()) {
        const GameMode mode = zv_Extensions::ResolveCurrentRoomGameMode(context.Network());
        isEnable = !Data().IsGameModeWithoutKillStreaks(mode);
        _callback = context.Network().AddCallback(EventCode::KillStreakEvent,
                                                  [this](const PropertyTable& table) { OnNetworkEvent(table); });
        // A turret's aim, as the server passed it on: the peers that only show it turn it.
        _aimCallback = context.Network().AddCallback(EventCode::SentryAimEvent, [this](const PropertyTable& table) {
            if (IsAuthority() || table.Has("request") || table.Has(SenderActorKey)) return;
            auto* turret = _world.Service<zv_SentryRegistry>().Find(table.ReadInt32("actor", -1));
            if (turret) turret->ApplyAim(table);
        });
    }
    auto& hub = _world.Service<zv_EventHandler>();
    _localKill = hub.onLocalKill.Add([this](const KillInfo&) { OnLocalKill(); });
    _localDeath = hub.onLocalPlayerDeath.Add([this] { OnLocalPlayerDeath(); });
}

void zv_KillStreakHandler::End() {
    auto& context = MatchContextOf(_world);
    if (context.HasNetwork() && _callback) context.Network().RemoveCallback(_callback);
    if (context.HasNetwork() && _aimCallback) context.Network().RemoveCallback(_aimCallback);
    _callback = _aimCallback = 0;
    auto& hub = _world.Service<zv_EventHandler>();
    hub.onLocalKill.Remove(_localKill);
    hub.onLocalPlayerDeath.Remove(_localDeath);
    Executions.clear();
    auto& port = _world.Service<zv_KillStreakPort>();
    if (port.Handler == this) port.Handler = nullptr;
}

void zv_KillStreakHandler::Send(uint8_t code, PropertyTable table) {
    // A client asks; only the server's copy is applied, the sender's too.
    if (!IsAuthority()) table.Set("request", true);
    MatchContextOf(_world).Send(code, table);
}

bool zv_KillStreakHandler::IsLocalTeammate(int32_t actor) const {
    if (actor == LocalActor()) return true;
    auto& context = MatchContextOf(_world);
    if (!context.HasNetwork() || zv_Extensions::IsOneTeamModeForCurrentRoom(context.Network())) return false;
    const PlayerPtr other = context.Session->RoomState.GetPlayer(actor);
    const Team local = _world.Service<zv_GameManager>().LocalTeam();
    return other && local != Team::None && zv_Extensions::GetPlayerTeam(*other) == local;
}

// The streak.

void zv_KillStreakHandler::OnLocalKill() {
    if (!isEnable || IsAuthority()) return;
    OnNewKill(++CurrentStreak);
}

void zv_KillStreakHandler::OnNewKill(int killCount) {
    while (auto* ability = Data().CheckKill(killCount)) {
        availableAbilities.push_back(ability->abilityID);
        LastUnlock = ability->AbilityName;
        LastUnlockAt = _world.Time().Time;
        PlayModeSound(_world, "unlock");
        Log::Info("[KillStreak] {} unlocked at {} kills.", ability->AbilityName, killCount);
    }
}

void zv_KillStreakHandler::OnLocalPlayerDeath() {
    if (!isEnable) return;
    CurrentStreak = 0;
    // What is unlocked and unused stays so.
    Data().ResetUsage();
}

void zv_KillStreakHandler::Notify(std::string_view text) {
    LastNotice = text;
    LastNoticeAt = _world.Time().Time;
    ZORVLocalNotification(_world, std::string(text));
}

bool zv_KillStreakHandler::IsAbilityAvailable(AbilityType id) const {
    return std::ranges::find(availableAbilities, id) != availableAbilities.end();
}

void zv_KillStreakHandler::RemoveAbilityFromAvailable(AbilityType id) {
    const auto found = std::ranges::find(availableAbilities, id);
    if (found != availableAbilities.end()) availableAbilities.erase(found);
}

void zv_KillStreakHandler::ConsumeAbility(zv_KillstreakAbilityInfo& ability) {
    if (!isEnable || IsAuthority()) return;
    const double now = _world.Time().Time;
    if (IsExecutingAbility && now < _busyUntil) return;
    auto contains = [](const std::vector<AbilityType>& list, AbilityType id) {
        return std::ranges::find(list, id) != list.end();
    };
    if (ability.stackingRule == StackingRule::OnlyOneActiveInGame && contains(gameActiveAbilities, ability.abilityID)) {
        Notify(BusyNotice);
        return;
    }
    if (ability.stackingRule == StackingRule::OnlyOneActivePerPlayer &&
        contains(localActiveAbilities, ability.abilityID)) {
        Notify(WaitNotice);
        return;
    }
    if (!ability.CanBeInterrupted) {
        ability.Available = false;
        ability.Used = true;
        RemoveAbilityFromAvailable(ability.abilityID);
    }
    IsExecutingAbility = true;
    // A trigger the server refuses has no answer: the trigger is free again after the cooldown all the same.
    _busyUntil = now + Data().executionCooldown;
    const std::string key = zv_StringUtility::GenerateKey(_world.Chance(), KeyLength);
    if (ability.syncExecuter) {
        PropertyTable execution;
        execution.Set("cmd", static_cast<int32_t>(KillStreakNetEvents::Execution));
        execution.Set("abilityID", static_cast<int32_t>(ability.abilityID));
        execution.Set("actor", LocalActor());
        execution.Set("viewID", _world.Service<zv_GameManager>().LocalPlayerViewID);
        execution.Set("uId", key);
        Send(EventCode::KillStreakEvent, std::move(execution));
        return;
    }
    PropertyTable local;
    local.Set("abilityID", static_cast<int32_t>(ability.abilityID));
    local.Set("actor", LocalActor());
    local.Set("uId", key);
    StartExecution(ability.abilityID, local);
    if (ability.stackingRule != StackingRule::CanStackUp) localActiveAbilities.push_back(ability.abilityID);
}

// Executions on this peer.

void zv_KillStreakHandler::StartExecution(AbilityType id, const PropertyTable& table) {
    zv_KillstreakAbilityInfo* info = Data().GetAbility(id);
    std::unique_ptr<zv_KillStreakAbilityBase> execution;
    if (info && info->abilityExecuter == "CounterUAV") execution = std::make_unique<zv_CounterAUVExecuter>();
    if (info && info->abilityExecuter == "CruiseMissile") execution = std::make_unique<zv_CruiseMissileExecuter>();
    if (info && info->abilityExecuter == "SentryGun") execution = std::make_unique<zv_SentryGunExecuter>();
    if (!execution) {
        Log::Warning("Ability: {} doesn't have an executer logic.", AbilityTypeName(id));
        return;
    }
    execution->Handler = this;
    execution->AbilityInfo = info;
    execution->AliveTime = info->WorkingTime;
    execution->ExecutorActorNumber = table.ReadInt32("actor", 0);
    execution->UniqueID = table.ReadString("uId");
    execution->IsSynced = info->syncExecuter;
    execution->StartedAt = _world.Time().Time;
    execution->ApplyUniqueName();
    auto* started = execution.get();
    Executions.push_back(std::move(execution));
    started->StartExecution();
    // The announcement: to team-mates and enemies as the ability says, and to its executor only when it says so.
    const bool own = started->IsFromLocalPlayer();
    const bool friendly = IsLocalTeammate(started->ExecutorActorNumber);
    Announce(*info, friendly, own ? info->notifySelf : friendly ? info->notifyTeammates : info->notifyEnemies);
}

void zv_KillStreakHandler::Announce(const zv_KillstreakAbilityInfo& ability, bool friendly, bool shown) {
    if (!shown || ability.notificationText.empty() || IsAuthority()) return;
    LastPopup = std::string(friendly ? "Friendly " : "Enemy ") + ability.notificationText;
    LastPopupFriendly = friendly;
    LastPopupAt = _world.Time().Time;
    PlayModeSound(_world, "execute");
}

void zv_KillStreakHandler::AnnounceTurret(int32_t owner) {
    const zv_KillstreakAbilityInfo* sentry = Data().GetAbility(AbilityType::SentryGun);
    if (!sentry) return;
    // Its owner, being his own team-mate, hears the friendly text in a team mode.
    const bool friendly = IsLocalTeammate(owner);
    Announce(*sentry, friendly, friendly ? sentry->notifyTeammates : sentry->notifyEnemies);
}

zv_KillStreakAbilityBase* zv_KillStreakHandler::FindExecution(const std::string& name) {
    const auto found = std::ranges::find(Executions, name, [](const auto& each) { return each->Name; });
    return found == Executions.end() ? nullptr : found->get();
}

void zv_KillStreakHandler::OnNetworkEvent(const PropertyTable& table) {
    // The server's own copy alone: a client's request, or a copy that a client's hand stamped, is nobody's word.
    if (IsAuthority() || table.Has("request") || table.Has(SenderActorKey)) return;
    const auto id = static_cast<AbilityType>(table.ReadInt32("abilityID", -1));
    zv_KillstreakAbilityInfo* info = Data().GetAbility(id);
    const std::string name = fmt::format("Ability_{}_{}", AbilityTypeName(id), table.ReadString("uId"));
    switch (static_cast<KillStreakNetEvents>(Command(table))) {
        case KillStreakNetEvents::Execution: {
            // An id without a record is nothing to run.
            if (!info) {
                Log::Warning("Ability: {} doesn't have an executer logic.", table.ReadInt32("abilityID", -1));
                return;
            }
            if (info->stackingRule != StackingRule::CanStackUp) gameActiveAbilities.push_back(id);
            StartExecution(id, table);
            const bool owner = table.ReadInt32("actor", 0) == LocalActor();
            if (owner && info->stackingRule != StackingRule::CanStackUp) localActiveAbilities.push_back(id);
            if (owner) _busyUntil = _world.Time().Time + Data().executionCooldown;
            return;
        }
        case KillStreakNetEvents::Finishing:
        case KillStreakNetEvents::CancelExecution: {
            if (const auto found = std::ranges::find(gameActiveAbilities, id); found != gameActiveAbilities.end()) {
                gameActiveAbilities.erase(found);
            }
            if (table.ReadInt32("ownerId", 0) == LocalActor()) std::erase(localActiveAbilities, id);
            std::erase_if(Executions, [&](const auto& each) { return each->Name == name; });
            return;
        }
        case KillStreakNetEvents::AbilityEvent: {
            auto* execution = FindExecution(name);
            if (!execution) {
                Log::Warning("Ability: {} with unique ID: {} not found in this client.", AbilityTypeName(id),
                             table.ReadString("uId"));
                return;
            }
            execution->OnEventReceived(table);
            return;
        }
    }
}

void zv_KillStreakHandler::OnLateFrame() {
    const double now = _world.Time().Time;
    if (IsAuthority()) {
        FollowLeavers();
        std::erase_if(ServerEntries, [&](const ServerEntry& entry) { return entry.Expires <= now; });
        std::erase_if(ServerTurrets, [&](const auto& turret) { return turret.second.Expires <= now; });
        return;
    }
    if (IsExecutingAbility && now >= _busyUntil) IsExecutingAbility = false;
    for (size_t i = 0; i < Executions.size(); ++i) Executions[i]->OnUpdate(now);
    std::erase_if(Executions, [](const auto& each) { return each->Dropped; });
    auto& manager = _world.Service<zv_GameManager>();
    if (!isEnable || IsExecutingAbility || !manager.HasLiveLocalPlayerInstance()) return;
    auto& input = _world.Service<zv_Input>();
    for (const AbilityType id : std::vector<AbilityType>(availableAbilities)) {
        zv_KillstreakAbilityInfo* ability = Data().GetAbility(id);
        if (ability && input.isButtonDown(fmt::format("KillStreak {}", ability->Index))) {
            ConsumeAbility(*ability);
            return;
        }
    }
}

// The server's checks.

bool zv_KillStreakHandler::ServerExecution(const PropertyTable& table, int32_t sender) {
    const auto id = static_cast<AbilityType>(table.ReadInt32("abilityID", -1));
    const zv_KillstreakAbilityInfo* info = Data().GetAbility(id);
    const std::string key = table.ReadString("uId");
    // The sender's own actor and view, a key of seven characters, an ability that runs on every peer.
    if (!info || !info->syncExecuter || table.ReadInt32("actor", 0) != sender ||
        table.ReadInt32("viewID", 0) / Keys::ViewIdsPerActor != sender || key.size() != KeyLength) {
        return false;
    }
    const auto active = [&](auto&& match) { return std::ranges::any_of(ServerEntries, match); };
    if (info->stackingRule == StackingRule::OnlyOneActiveInGame &&
        active([&](const ServerEntry& entry) { return entry.Type == id; })) {
        return false;
    }
    if (info->stackingRule == StackingRule::OnlyOneActivePerPlayer &&
        active([&](const ServerEntry& entry) { return entry.Type == id && entry.Owner == sender; })) {
        return false;
    }
    if (active([&](const ServerEntry& entry) { return entry.UniqueId == key; })) return false;
    ServerEntries.push_back({id, sender, key, _world.Time().Time + info->WorkingTime + EntryGraceSeconds});
    PropertyTable execution;
    execution.Set("cmd", static_cast<int32_t>(KillStreakNetEvents::Execution));
    execution.Set("abilityID", static_cast<int32_t>(id));
    execution.Set("actor", sender);
    execution.Set("viewID", table.ReadInt32("viewID", 0));
    execution.Set("uId", key);
    Log::Info("[KillStreak] Actor {} executes {} ({}).", sender, info->AbilityName, key);
    Send(EventCode::KillStreakEvent, std::move(execution));
    return true;
}

bool zv_KillStreakHandler::AcceptMissileDamage(int32_t sender, int32_t victimView, Vec3 victim, int32_t damage) {
    const auto found = MissileBlasts.find(sender);
    if (found == MissileBlasts.end() || damage < 1 || damage > MissileDamage) return false;
    Blast& blast = found->second;
    // Each victim once, within the blast's reach.
    if (Distance(blast.Position, victim) > MissileRadius || !blast.Struck.insert(victimView).second) return false;
    return true;
}

bool zv_KillStreakHandler::AcceptPlayerDamage(const PropertyTable& table, int32_t sender) {
    const int32_t view = table.ReadInt32("viewId", -1);
    const int32_t victim = view / Keys::ViewIdsPerActor;
    // A player's own damage is bounded by his own view's rules.
    if (victim == sender) return true;
    const int32_t damage = table.ReadInt32("damage", -1);
    const int32_t cause = table.ReadInt32("cause", -1);
    const auto at = _world.Service<zv_GameManager>().PositionOfActor(victim);
    if (!at) return false;
    if (table.ReadInt32("weapon", -1) == CruiseMissileWeaponId) {
        return cause == static_cast<int32_t>(DamageCause::Explosion) && AcceptMissileDamage(sender, view, *at, damage);
    }
    const auto turret = ServerTurrets.find(sender);
    const double now = _world.Time().Time;
    if (turret == ServerTurrets.end() || cause != static_cast<int32_t>(DamageCause::Player) || damage < 1 ||
        damage > Sentry.bulletDamage * SentryHeadMultiplier ||
        now - turret->second.LastPlayerHit < Sentry.fireRate - SentryRateSlack ||
        Distance(*at, turret->second.Position) > Sentry.detectionRange + SentryReachSlack) {
        return false;
    }
    turret->second.LastPlayerHit = now;
    return true;
}

void zv_KillStreakHandler::StrikeBots(int32_t executor, Blast& blast) {
    // The server's bots take the blast, falling off to nothing at its reach, credited to its executor.
    auto& bots = _world.Service<zv_KillStreakBots>();
    if (!bots.Views || !bots.Position || !bots.Damage) return;
    for (const int32_t view : bots.Views()) {
        const auto at = bots.Position(view);
        if (!at) continue;
        const float distance = Distance(*at, blast.Position);
        const auto damage = static_cast<int32_t>(MissileDamage * (1 - distance / MissileRadius));
        if (damage < 1 || !blast.Struck.insert(view).second) continue;
        bots.Damage(view, damage, executor, "Cruise Missile");
    }
}

bool zv_KillStreakHandler::ServerSentryDamage(const PropertyTable& table, int32_t sender) {
    const auto turret = ServerTurrets.find(sender);
    if (turret == ServerTurrets.end() || table.ReadInt32("owner", 0) / Keys::ViewIdsPerActor != sender) return false;
    const double now = _world.Time().Time;
    // Its own damage, no faster than it fires (a frame's slack), at a bot within its reach.
    if (table.ReadInt32("dmg", 0) != Sentry.bulletDamage || now - turret->second.LastShot < Sentry.fireRate - 0.02) {
        return false;
    }
    const int32_t bot = table.ReadInt32("bot", -1);
    auto& bots = _world.Service<zv_KillStreakBots>();
    const auto at = bots.Position ? bots.Position(bot) : std::nullopt;
    if (!at || Distance(*at, turret->second.Position) > Sentry.detectionRange) return false;
    turret->second.LastShot = now;
    if (bots.Damage) bots.Damage(bot, Sentry.bulletDamage, sender, "Sentry Gun");
    return true;
}

bool zv_KillStreakHandler::OnClientRequest(uint8_t code, const PropertyTable& table, int32_t sender) {
    if (!IsAuthority()) return false;
    if (code == EventCode::SentryAimEvent) {
        if (table.ReadInt32("actor", 0) != sender || !ServerTurrets.contains(sender)) return false;
        PropertyTable aim = table;
        aim.Entries.erase(std::string(SenderActorKey));
        aim.Entries.erase(std::string("request"));
        MatchContextOf(_world).Send(code, aim);
        return true;
    }
    if (code == EventCode::SentryDamageEvent) return ServerSentryDamage(table, sender);
    if (code != EventCode::KillStreakEvent) return false;
    if (!isEnable) return false;
    const auto id = static_cast<AbilityType>(table.ReadInt32("abilityID", -1));
    const std::string key = table.ReadString("uId");
    switch (static_cast<KillStreakNetEvents>(Command(table))) {
        case KillStreakNetEvents::Execution: return ServerExecution(table, sender);
        case KillStreakNetEvents::Finishing:
        case KillStreakNetEvents::CancelExecution: {
            if (table.ReadInt32("ownerId", 0) != sender) return false;
            const auto entry = std::ranges::find_if(ServerEntries, [&](const ServerEntry& each) {
                return each.Owner == sender && each.Type == id && (key.empty() || each.UniqueId == key);
            });
            // A local execution (the sentry's) has no entry; its end is news all the same.
            if (entry != ServerEntries.end()) ServerEntries.erase(entry);
            if (id == AbilityType::SentryGun) ServerTurrets.erase(sender);
            PropertyTable end;
            end.Set("cmd", Command(table));
            end.Set("abilityID", static_cast<int32_t>(id));
            end.Set("ownerId", sender);
            end.Set("uId", key);
            Send(EventCode::KillStreakEvent, std::move(end));
            return true;
        }
        case KillStreakNetEvents::AbilityEvent: {
            if (table.ReadInt32("ownerId", 0) != sender) return false;
            const bool running = std::ranges::any_of(
                ServerEntries, [&](const ServerEntry& each) { return each.Owner == sender && each.UniqueId == key; });
            if (!running) return false;
            PropertyTable event = table;
            event.Entries.erase(std::string(SenderActorKey));
            event.Entries.erase(std::string("request"));
            if (id == AbilityType::CruiseMissile) {
                const auto where = table.Entries.find(int32_t{1});
                const auto at = where == table.Entries.end() ? std::nullopt : ReadVector3(&where->second);
                // One blast a missile.
                if (!at || MissileBlasts.contains(sender)) return false;
                MissileBlasts[sender] = {Vec3(at->x, at->y, at->z), _world.Time().Time, {}};
                StrikeBots(sender, MissileBlasts[sender]);
            }
            MatchContextOf(_world).Send(code, event);
            return true;
        }
    }
    return false;
}

void zv_KillStreakHandler::OnWorldEvent(uint8_t code, const PropertyTable& table) {
    if (!IsAuthority()) return;
    // The server learns of a turret from its spawn, a prop of its owner's.
    if (code == EventCode::SpawnEvent && table.ReadString(Keys::SpawnTemplateKey) == SentryTemplate) {
        const int32_t owner = table.ReadInt32(SenderActorKey, table.ReadInt32("actor", 0));
        const Vec3 at(table.ReadFloat("px").value_or(0), table.ReadFloat("py").value_or(0),
                      table.ReadFloat("pz").value_or(0));
        const auto* sentry = Data().GetAbility(AbilityType::SentryGun);
        // One turret an owner: a newer one takes the entry.
        ServerTurrets[owner] = {table.ReadInt32("viewId", 0), at,
                                _world.Time().Time + (sentry ? sentry->WorkingTime : 45) + EntryGraceSeconds};
        Log::Info("[KillStreak] Actor {} placed a sentry gun at ({:.1f}, {:.1f}, {:.1f}).", owner, at.x, at.y, at.z);
    }
    if (code == EventCode::DestroyEvent) {
        const int32_t view = table.ReadInt32("viewId", 0);
        std::erase_if(ServerTurrets, [&](const auto& turret) { return turret.second.ViewId == view; });
    }
}

void zv_KillStreakHandler::ForgetActor(int32_t actor) {
    Log::Info("[KillStreak] Actor {} left; his executions end.", actor);
    // A leaver's executions end with him: a one-in-the-game ability is free again.
    for (const ServerEntry& entry : ServerEntries) {
        if (entry.Owner != actor) continue;
        PropertyTable cancel;
        cancel.Set("cmd", static_cast<int32_t>(KillStreakNetEvents::CancelExecution));
        cancel.Set("abilityID", static_cast<int32_t>(entry.Type));
        cancel.Set("ownerId", actor);
        cancel.Set("uId", entry.UniqueId);
        Send(EventCode::KillStreakEvent, std::move(cancel));
    }
    std::erase_if(ServerEntries, [&](const ServerEntry& entry) { return entry.Owner == actor; });
    ServerTurrets.erase(actor);
    MissileBlasts.erase(actor);
}

void zv_KillStreakHandler::FollowLeavers() {
    for (const PlayerPtr& player : _leavers.Gone(_world)) ForgetActor(player->ActorNumber);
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

void zv_KillStreakHandler::GiveBack(zv_KillstreakAbilityInfo& ability) {
    ability.Available = true;
    ability.Used = false;
    if (!IsAbilityAvailable(ability.abilityID)) availableAbilities.push_back(ability.abilityID);
    std::erase(localActiveAbilities, ability.abilityID);
}

void InstallKillStreaks(World& world) {
    RegisterSentryGun(world);
    // The turret is a networked object of its owner's, while the runtime carries the match.
    auto& spawns = world.Service<zv_KillStreakSpawns>();
    if (!spawns.Spawn) {
        spawns.Spawn = [&world](const std::string& name, Vec3 position, Quat rotation, Team team) -> GameObject* {
            auto& runtime = zv_LiteNetRuntime::Of(world);
            if (!runtime.IsActive()) return nullptr;
            return runtime.Instantiate(
                name, position, rotation, team,
                {PropertyValue{static_cast<int32_t>(team)}, PropertyValue{runtime.LocalActorNumber()}}, true);
        };
        spawns.Remove = [&world](GameObject& object) { zv_LiteNetRuntime::Of(world).Destroy(&object); };
    }
    world.Service<zv_GameModeMakers>().Parts.push_back([](World& each) -> std::unique_ptr<IMatchPart> {
        auto handler = std::make_unique<zv_KillStreakHandler>(each);
        handler->Begin();
        return handler;
    });
}

}  // namespace pelmix::shooter
