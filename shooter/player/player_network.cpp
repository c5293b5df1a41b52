/*
 * Sends the local player's state and commands, and turns what arrives for another player into a
 * moved, posed and team-marked copy. On each update an owned player with a network link sends a
 * snapshot when one is due, while a copy is moved and posed from the last one received. On a
 * client a snapshot only sets targets that later updates walk to; on the server it places the body
 * at once. The copy's team look hangs on `remoteTeam`, `isFriend` and `remoteTeamVisualApplied`,
 * which the slow update keeps current. `OnCreate` has to run first, since the other methods reach
 * the player's parts through `_references`.
 */
#include "shooter/player/player_network.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/hud_bases.h"
#include "shooter/core/match_facade.h"
#include "shooter/net/frames.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_match.h"
#include "shooter/player/player_network_link.h"
#include "shooter/player/player_references.h"
#include "shooter/player/player_settings.h"
#include "shooter/runtime/wire_vectors.h"

namespace pelmix::shooter {
namespace {

// The highest body state taken off the wire. A state added after Stealth in the enum would arrive
// as Stealth until this moves with it.
constexpr int32_t LastBodyState = static_cast<int32_t>(PlayerState::Stealth);

// `_motion` works in the wire's vector type and the world in `Vec3`; these two convert at that
// border.
Vector3 ToWire(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 FromWire(const Vector3& v) {
    return {v.x, v.y, v.z};
}

}  // namespace

// World time, the one clock shared by the send interval, the log interval and the copy's motion.
double zv_PlayerNetwork::Now() const {
    return GetWorld().Time().Time;
}

void zv_PlayerNetwork::OnCreate() {
    _references = PlayerReferencesOf(Object());
}

// True when the player is this machine's, has a view id, and the world has a network link. The
// command senders ask this before they use `_references` unchecked. The cast is needed because
// `PlayerNetworkOf` takes a mutable world.
bool zv_PlayerNetwork::IsLiteNetMine() const {
    return _references && _references->Mine() && _references->ViewId() >= 0 &&
           PlayerNetworkOf(const_cast<World&>(GetWorld())) != nullptr;
}

int zv_PlayerNetwork::LiteNetViewID() const {
    return _references ? _references->ViewId() : -1;
}

void zv_PlayerNetwork::OnUpdate() {
    if (!_references) return;
    if (IsLiteNetMine()) {
        SendLiteNetSnapshot();
        // The owner's body is posed from the live controller, so it does not wait for the network.
        if (auto* pose = Object().GetComponentInChildren<zv_BodyPose>(true);
            pose && _references->firstPersonController) {
            const auto& controller = *_references->firstPersonController;
            pose->BodyState = controller.State;
            pose->IsGrounded = controller.isGrounded();
            pose->Velocity = controller.Velocity;
        }
        return;
    }
    // A player that is ours but has no view id or link is neither sent nor moved: pulling it to
    // network targets would fight its own controller.
    if (!_references->Mine()) OnRemotePlayerLiteNet();
}

// The look target comes first, then a point one forward vector ahead of the camera, or of the body
// itself when there is no camera.
Vec3 zv_PlayerNetwork::GetHeadLookPosition() const {
    if (_references && _references->HeadLookTarget) return _references->HeadLookTarget->Position();
    const GameObject* head = _references && _references->playerCamera ? _references->playerCamera : &Object();
    return head->Position() + head->Forward();
}

Vec3 zv_PlayerNetwork::GetAuthoritativeCombatPoint() const {
    constexpr float ChestHeight = 1.45f, LookReach = 3.5f, TowardLook = 0.4f;
    Vec3 point = Object().Position();
    const float base = point.y;
    point.y = base + ChestHeight;
    // A look point of exactly zero counts as none, because that is what the field holds before a
    // snapshot brings one.
    const bool looked = m_ReceivedNetworkUpdate && networkHeadLookAt != Vec3{};
    if (looked && std::abs(networkHeadLookAt.y - base) <= LookReach) {
        point.y += (networkHeadLookAt.y - point.y) * TowardLook;
    }
    return point;
}

// Every key is written even without a controller (Idle, not grounded, zero velocity), so the
// receiver gets a whole state from each snapshot and needs no earlier one.
PropertyTable zv_PlayerNetwork::BuildSnapshot() const {
    PropertyTable table;
    const zv_FirstPersonController* controller = _references ? _references->firstPersonController : nullptr;
    const int gun = _references && _references->gunManager ? _references->gunManager->GetCurrentGunID() : -1;
    table.Set("viewId", LiteNetViewID());
    table.Set("state", static_cast<int32_t>(controller ? controller->State : PlayerState::Idle));
    table.Set("grounded", controller && controller->isGrounded());
    // Only the low byte travels: gun 7 goes as 7, and no gun (-1) as 255, the value `networkGunID`
    // also starts from.
    table.Set("gun", static_cast<uint8_t>(gun & 0xFF));
    table.Set("fp", static_cast<int32_t>(FPState));
    WriteVector3(table, "p", Object().Position());
    WriteQuaternion(table, "r", Object().Rotation());
    WriteVector3(table, "h", GetHeadLookPosition());
    WriteVector3(table, "v", controller ? controller->Velocity : Vec3{});
    return table;
}

void zv_PlayerNetwork::SendLiteNetSnapshot() {
    if (LiteNetViewID() < 0) return;
    const double now = Now();
    // After a send at 10.00, a frame at 10.03 returns here; if the next one comes at 10.30, it
    // sends a single snapshot and the following is due at 10.35.
    if (now < nextLiteNetSnapshot) return;
    // Counted from this send: time that a long frame lost is not made up with a burst.
    nextLiteNetSnapshot = now + SnapshotInterval;
    // Sequenced, since the next snapshot repeats the whole state and a late one is of no use. The
    // link is not null on this path because `OnUpdate` has asked `IsLiteNetMine` first.
    PlayerNetworkOf(GetWorld())->SendEvent(EventCode::PlayerSnapshotEvent, BuildSnapshot(), true);
}

// Starts the copy afresh from the pose its object already has, so the object must stand at its
// spawn before this call. Clearing `m_ReceivedNetworkUpdate` holds it there until the first
// snapshot comes.
void zv_PlayerNetwork::ApplyLiteNetRemoteSpawn(shooter::Team team, const std::string& remoteName) {
    remoteTeam = team;
    RemotePlayerName = remoteName;
    Object().SetName(remoteName);
    networkTargetPos = Object().Position();
    networkTargetRot = Object().Rotation();
    _motion.Place(ToWire(networkTargetPos), Now());
    networkSnapshotCount = 0;
    remoteTeamVisualApplied = false;
    m_ReceivedNetworkUpdate = false;
    UpdateNamePlate();
    if (_references && _references->playerSettings) {
        // The team is written before the role is applied, so that the role is set up with the new
        // team in place.
        _references->playerSettings->PlayerTeam = team;
        _references->playerSettings->ApplyNetworkRole(false, true);
    }
    if (_references && _references->playerHealthManager) {
        _references->playerHealthManager->thisPlayerTeam = team;
        // Protection starts on the server's copy alone, as that is the one hits are judged on.
        if (GetWorld().IsServer()) _references->playerHealthManager->BeginSpawnProtection();
    }
    // Comes after the plate is fetched and `remoteTeam` is set, because it uses both to mark the
    // copy as friend or enemy.
    RefreshLiteNetTeamState();
    Log::Info("LiteNet remote player spawned: {} (view {}, team {})", remoteName, LiteNetViewID(),
              static_cast<int>(team));
}

void zv_PlayerNetwork::ApplyLiteNetSnapshot(const PropertyTable& table) {
    // A vector that is not finite, too far or a rotation of no length is ignored; the rest still applies.
    if (const auto head = ReadVector3(table, "h")) networkHeadLookAt = *head;
    // Clamped before the cast, so a number outside the enum cannot reach the pose: -3 becomes 0,
    // and a number past the end becomes Stealth.
    NetworkBodyState = static_cast<PlayerState>(std::clamp(table.ReadInt32("state", 0), 0, LastBodyState));
    networkIsGrounded = table.ReadTrue("grounded");
    const int gun = table.ReadInt32("gun", 0);
    FPState = static_cast<PlayerFPState>(table.ReadInt32("fp", 0));
    // A missing velocity keeps the last one, unlike the state and gun above, which fall back to 0
    // when their key is absent.
    if (const auto velocity = ReadVector3(table, "v")) networkVelocity = *velocity;
    const auto position = ReadVector3(table, "p");
    const auto rotation = ReadQuaternion(table, "r");
    if (position) {
        networkTargetPos = *position;
        // Measured before this snapshot moves the copy. A gap of 3 m at time 20 is logged and
        // counted; another at 21 is neither, since the next log is allowed from 22.
        const float gap = Distance(Object().Position(), *position);
        if (gap > LargeCorrection && Now() >= nextSnapLogTime) {
            nextSnapLogTime = Now() + SnapLogInterval;
            ++SnapLogCount;
            Log::Info("[LiteNetMove] {} snap={:.1f}m count={} started={}", Object().Name(), gap, networkSnapshotCount,
                      PlayerMatchOf(GetWorld()).HaveTimeStarted());
        }
    }
    if (rotation) networkTargetRot = *rotation;
    if (!GetWorld().IsServer()) {
        // A client's copy walks there over the next frames: the server sends a far player's snapshots far apart.
        // A grounded player does not sink: what his controller holds down against the ground is not carried on.
        Vec3 velocity = networkVelocity;
        if (networkIsGrounded) velocity.y = 0;
        if (position) _motion.Receive(ToWire(*position), ToWire(velocity), Now());
    } else if (position || rotation) {
        // The server's copy is where its owner says, at every snapshot: the hits are judged on it.
        ApplyRemoteNetworkTransform(position.value_or(Object().Position()), rotation.value_or(Object().Rotation()));
    }
    // From here on the copy may move, and its look point counts for the pose and for the combat
    // point.
    m_ReceivedNetworkUpdate = true;
    networkGunID = gun;
    ++networkSnapshotCount;
}

// True only for the server's copy of someone else's player. It also proves that the capsule
// exists, which the caller relies on when it dereferences it.
bool zv_PlayerNetwork::RequiresCharacterControllerWarp() const {
    return GetWorld().IsServer() && _references && !_references->Mine() && _references->characterController;
}

// On the server the capsule is off while the pose is set and comes back on afterwards. One that
// was already off stays off, because `warp` is then false.
void zv_PlayerNetwork::ApplyRemoteNetworkTransform(Vec3 position, Quat rotation) {
    CharacterCapsule* capsule = _references ? _references->characterController : nullptr;
    const bool warp = RequiresCharacterControllerWarp() && capsule->Enabled();
    if (warp) capsule->SetEnabled(false);
    Object().SetPose(position, rotation);
    if (warp) capsule->SetEnabled(true);
}

void zv_PlayerNetwork::OnRemotePlayerLiteNet() {
    const bool seated = Object().Parent() && NetworkBodyState == PlayerState::InVehicle;
    // A copy with a parent is not moved here, whatever its body state; its pose and team are still
    // kept current.
    if (m_ReceivedNetworkUpdate && !seated && !Object().Parent()) {
        // The server sets the last target again at each update, so anything else that shifted the
        // copy in between does not last.
        Vec3 position = networkTargetPos;
        Quat rotation = networkTargetRot;
        if (!GetWorld().IsServer()) {
            // On at the last velocity, with what each snapshot corrects taken away at the smoothing rate; a copy more
            // than the large correction away jumps there.
            const float delta = GetWorld().Time().DeltaTime;
            position = FromWire(_motion.Advance(Now(), delta, SmoothingDelay));
            // `SmoothingDelay` is a rate, not a time: at 8, a frame of 0.016 s turns the copy
            // 12.8% of the remaining way. From 0.125 s up the clamp gives 1 and the copy reaches
            // the target in one step, never past it.
            rotation = Slerp(Object().Rotation(), networkTargetRot, Clamp01(delta * SmoothingDelay));
        }
        ApplyRemoteNetworkTransform(position, rotation);
    }
    if (auto* pose = Object().GetComponentInChildren<zv_BodyPose>(true)) {
        pose->BodyState = NetworkBodyState;
        pose->IsGrounded = networkIsGrounded;
        pose->Velocity = networkVelocity;
        pose->HeadLookAt = networkHeadLookAt;
        // Before the first snapshot the look point is only the field's default, so the pose is
        // told that there is none.
        pose->HasLookPoint = m_ReceivedNetworkUpdate;
    }
    // Run at every update and not just on a team change, because a team-mate's plate follows his
    // death.
    ApplyRemoteTeamState();
}

// Catches what may change without a snapshot telling of it: the name's prefix, and the local
// player's own team, which turns friends into enemies and back.
void zv_PlayerNetwork::OnSlowUpdate() {
    if (!_references || _references->Mine()) return;
    if (!RemotePlayerName.empty()) {
        Object().SetName(RemotePlayerName);
        UpdateNamePlate();
    }
    const Team local = GetWorld().Service<zv_ZORV>().LocalPlayer.Team;
    // Two players without a team are not friends, although their teams are equal.
    const bool friendNow = remoteTeam != Team::None && remoteTeam == local;
    // `remoteTeam` wins over the settings' team, but None never overwrites one that is set.
    if (_references->playerSettings && remoteTeam != Team::None &&
        _references->playerSettings->PlayerTeam != remoteTeam) {
        _references->playerSettings->PlayerTeam = remoteTeam;
        remoteTeamVisualApplied = false;
    }
    // Clearing the flag makes the next `ApplyRemoteTeamState` apply the role again with the new
    // friendship.
    if (friendNow != isFriend) remoteTeamVisualApplied = false;
    isFriend = friendNow;
}

// The same friend test as the slow update makes, but shown at once, and with the flag cleared even
// when nothing changed, so the role is applied again after each spawn.
void zv_PlayerNetwork::RefreshLiteNetTeamState() {
    const Team local = GetWorld().Service<zv_ZORV>().LocalPlayer.Team;
    remoteTeamVisualApplied = false;
    isFriend = remoteTeam != Team::None && remoteTeam == local;
    ApplyRemoteTeamState();
}

void zv_PlayerNetwork::ApplyRemoteTeamState() {
    // Keeps the flag as it stood on entry: it is set below before the last test, which would
    // otherwise never see it false.
    const bool applied = remoteTeamVisualApplied;
    // In a one-team mode the copy is marked as an enemy once for each clearing of the flag. In a
    // team match the marking is repeated on each call, so friendly fire switched during play takes
    // hold on the next one.
    if (PlayerMatchOf(GetWorld()).IsOneTeamMode()) {
        if (!applied) OnEnemyPlayer();
    } else if (isFriend) {
        OnTeammatePlayer();
    } else {
        OnEnemyPlayer();
    }
    remoteTeamVisualApplied = true;
    if (!applied && _references && _references->playerSettings) {
        _references->playerSettings->ApplyNetworkRole(false, true);
    }
}

void zv_PlayerNetwork::UpdateNamePlate() {
    // Fetched on first need and kept. With no plate yet, nothing is named and the next call tries
    // again, which the slow update does for a copy with a name.
    if (!DrawName) DrawName = zv_NamePlateBase::For(Object());
    if (!DrawName) return;
    const IPlayerNetwork* network = PlayerNetworkOf(GetWorld());
    const std::string prefix = network && _references ? network->NamePrefix(_references->Owner()) : std::string();
    // A prefix "[A]" and the nick "Rook" show as "[A] Rook"; without a prefix there is no leading
    // space.
    DrawName->SetName(prefix.empty() ? RemotePlayerName : prefix + " " + RemotePlayerName);
}

void zv_PlayerNetwork::OnEnemyPlayer() {
    // Undoes what `OnTeammatePlayer` may have set, so a former team-mate can be hurt again.
    if (_references && _references->playerHealthManager) _references->playerHealthManager->DamageEnabled = true;
    // An enemy's plate stays hidden: only a spectator would see all plates, and the match has no spectators.
    if (DrawName) DrawName->SetActive(false);
}

void zv_PlayerNetwork::OnTeammatePlayer() {
    if (!_references) return;
    // A fallen team-mate's plate goes with him.
    if (DrawName) DrawName->SetActive(!_references->IsDeath());
    if (_references->playerHealthManager) {
        _references->playerHealthManager->DamageEnabled = PlayerMatchOf(GetWorld()).FriendlyFire();
    }
    // Teammates pass through each other.
    if (_references->characterController && !GetWorld().IsServer()) _references->characterController->SetEnabled(false);
}

void zv_PlayerNetwork::ApplyNetworkRole(bool forceLocal, bool forceReapply) {
    if (_references && _references->playerSettings)
        _references->playerSettings->ApplyNetworkRole(forceLocal, forceReapply);
}

// The order matters: the controller is enabled, initialised and refreshed before the spawn event
// goes out, so listeners find it ready. Without a controller there is no event either.
void zv_PlayerNetwork::EnsureLocalControl() {
    zv_FirstPersonController* controller = _references ? _references->firstPersonController : nullptr;
    if (!controller) return;
    controller->SetEnabled(true);
    controller->EnsureLocalInitialized();
    controller->RefreshLocalControl();
    GetWorld().Service<zv_EventHandler>().DispatchPlayerLocalSpawnEvent();
}

void zv_PlayerNetwork::SetControllerEnabled(bool enabled) {
    if (_references && _references->firstPersonController) _references->firstPersonController->SetEnabled(enabled);
}

shooter::Team zv_PlayerNetwork::PlayerTeam() const {
    return _references && _references->playerSettings ? _references->playerSettings->PlayerTeam : Team::None;
}

// The settings and the health manager each hold a team, and both must agree. `remoteTeam` is left
// alone, so on a copy the slow update puts the settings' team back to `remoteTeam` unless that is
// None.
void zv_PlayerNetwork::SetPlayerTeam(shooter::Team team) {
    if (_references && _references->playerSettings) _references->playerSettings->PlayerTeam = team;
    if (_references && _references->playerHealthManager) _references->playerHealthManager->thisPlayerTeam = team;
}

void zv_PlayerNetwork::ReplicateFire(GunType weaponType, int gunId, Vec3 hitPoint, Vec3 inaccuracy, Vec3 origin) {
    if (!IsLiteNetMine()) return;
    // Compared with a squared length, so an origin within 0.00001 of zero counts as not given and
    // its key is left out.
    constexpr float NoOrigin = 1e-10f;
    PropertyTable entries;
    entries.Set("weaponType", static_cast<int32_t>(weaponType));
    WriteVector3(entries, "h", hitPoint);
    WriteVector3(entries, "i", inaccuracy);
    if (gunId >= 0) entries.Set("gunId", int32_t{gunId});
    if (origin.SqrLength() >= NoOrigin) WriteVector3(entries, "o", origin);
    _references->SendPlayerCommand(static_cast<int32_t>(PlayerCommand::Fire), std::move(entries));
}

void zv_PlayerNetwork::IsFireGrenade(float spread, Vec3 position, Quat rotation, Vec3 direction) {
    if (!IsLiteNetMine()) return;
    PropertyTable entries;
    entries.Set("spread", spread);
    WriteVector3(entries, "p", position);
    WriteQuaternion(entries, "r", rotation);
    WriteVector3(entries, "d", direction);
    _references->SendPlayerCommand(static_cast<int32_t>(PlayerCommand::Grenade), std::move(entries));
}

void zv_PlayerNetwork::SyncCustomProjectile(PropertyTable table) {
    if (!IsLiteNetMine()) return;
    _references->SendPlayerCommand(static_cast<int32_t>(PlayerCommand::CustomProjectile), std::move(table));
}

void zv_PlayerNetwork::SetActiveGrenade(bool active) {
    if (!IsLiteNetMine()) return;
    PropertyTable entries;
    entries.Set("active", active);
    _references->SendPlayerCommand(static_cast<int32_t>(PlayerCommand::GrenadeVisibility), std::move(entries));
}

void zv_PlayerNetwork::SendCustomizerSync(int weaponId, const std::string& line) {
    if (!IsLiteNetMine()) return;
    PropertyTable entries;
    entries.Set("gunId", int32_t{weaponId});
    entries.Set("line", line);
    _references->SendPlayerCommand(static_cast<int32_t>(PlayerCommand::Attachments), std::move(entries));
}

void zv_PlayerNetwork::NotifyGrenadeThrowStart() {
    if (!IsLiteNetMine()) return;
    _references->SendPlayerCommand(static_cast<int32_t>(PlayerCommand::GrenadeThrowStart), {});
}

void zv_PlayerNetwork::SetWeaponBlocked(bool blocked) {
    // Stored before the ownership test, so that the state is known even when nothing can be sent,
    // and a later newcomer can be told of it.
    isWeaponBlocked = blocked;
    if (!IsLiteNetMine() || !_references) return;
    PropertyTable entries;
    // Goes as the number 1 or 0 because the receiving side reads an integer and compares it with
    // 1.
    entries.Set("block", int32_t{blocked ? 1 : 0});
    _references->SendPlayerCommand(static_cast<int32_t>(PlayerCommand::WeaponsBlocked), entries);
}

// One receiver for each command: a second call replaces the first, and an empty function makes the
// command ignored. One set for `WeaponsBlocked` is not called, as `ApplyLiteNetRpc` handles that
// command itself.
void zv_PlayerNetwork::SetCommandReceiver(PlayerCommand command, std::function<void(const PropertyTable&)> receiver) {
    _receivers[static_cast<int32_t>(command)] = std::move(receiver);
}

void zv_PlayerNetwork::ApplyLiteNetRpc(const PropertyTable& table) {
    // A table without "cmd" reads as -1, which is no command, and so falls through without effect.
    const int32_t command = table.ReadInt32("cmd", -1);
    if (command == static_cast<int32_t>(PlayerCommand::WeaponsBlocked)) {
        isWeaponBlocked = table.ReadInt32("block", 0) == 1;
        if (_references && _references->playerAnimations) _references->playerAnimations->BlockWeapons(isWeaponBlocked);
        return;
    }
    // Looked up with `find`, so an unknown number from the wire adds no entry to the map.
    const auto receiver = _receivers.find(command);
    if (receiver != _receivers.end() && receiver->second) receiver->second(table);
}

// The block state goes out as an ordinary player command, which names no recipient; a copy that
// already has it just stores the same value again. Health is addressed to the newcomer alone.
void zv_PlayerNetwork::OnRealtimePlayerConnected(int32_t newcomer) {
    if (!IsLiteNetMine() || !_references) return;
    PropertyTable entries;
    entries.Set("block", int32_t{isWeaponBlocked ? 1 : 0});
    _references->SendPlayerCommand(static_cast<int32_t>(PlayerCommand::WeaponsBlocked), entries);
    if (_references->playerHealthManager) _references->playerHealthManager->SendHealthTo(newcomer);
    // And the lines of the fitted guns, as they stand; those that come before his copy of this player wait for it.
    OnNewPlayerEnter();
}

}  // namespace pelmix::shooter
