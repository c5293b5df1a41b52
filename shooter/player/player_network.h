// The player over the wire. The owner sends his snapshot (203) at most every 0.05 s, sequenced, and his commands
// (204); every other machine places its copy at each snapshot and smooths it between them, shows the copy's team,
// and poses its body from the four replicated values and the head's look point.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "shooter/core/behaviour.h"
#include "shooter/core/records.h"
#include "shooter/net/copy_motion.h"
#include "shooter/net/property_table.h"
#include "shooter/runtime/net_hooks.h"

namespace pelmix::shooter {

class zv_NamePlateBase;
class zv_PlayerReferences;

// The player command event's commands.
enum class PlayerCommand : int32_t {
    Fire = 0,
    Grenade = 1,
    CustomProjectile = 2,
    GrenadeVisibility = 3,
    WeaponsBlocked = 4,
    Attachments = 5,
    GrenadeThrowStart = 6
};

class zv_PlayerNetwork final : public zv_KilnBehaviour, public INetworkedPlayer {
public:
    static constexpr double SnapshotInterval = 0.05;
    // A copy further than this from its target jumps there.
    static constexpr float SnapDistance = CopyMotion::LargeCorrection;
    // A snapshot that moves a copy further than this is logged, once in `SnapLogInterval` at most.
    static constexpr float LargeCorrection = 2;
    static constexpr double SnapLogInterval = 2;

    shooter::Team remoteTeam = shooter::Team::None;
    PlayerFPState FPState = PlayerFPState::Idle;
    float SmoothingDelay = 8;
    bool isWeaponBlocked = false;
    Vec3 networkHeadLookAt;
    bool networkIsGrounded = false;
    std::string RemotePlayerName;
    Vec3 networkVelocity;
    bool m_ReceivedNetworkUpdate = false;
    int networkGunID = 255;
    Vec3 networkTargetPos;
    Quat networkTargetRot;
    int networkSnapshotCount = 0;
    bool remoteTeamVisualApplied = false;
    bool isFriend = false;
    PlayerState NetworkBodyState = PlayerState::Idle;
    // The plate above the copy, where the view draws plates; named and shown or hidden here.
    zv_NamePlateBase* DrawName = nullptr;
    // Large corrections logged, for tests.
    int SnapLogCount = 0;
    // A client's copy between the snapshots that come for it, however far apart the server sends them.
    const CopyMotion& Motion() const { return _motion; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnSlowUpdate() override;

    bool IsLiteNetMine() const;
    int LiteNetViewID() const;
    void SendLiteNetSnapshot();
    // The next frame sends a snapshot whatever the last send's time.
    void PrimeLiteNetSnapshot() override { nextLiteNetSnapshot = 0; }
    PropertyTable BuildSnapshot() const;
    Vec3 GetHeadLookPosition() const;
    // Where bots aim at a copy: its feet's x and z, at chest height, drawn toward the head's look point.
    Vec3 GetAuthoritativeCombatPoint() const;

    void ApplyLiteNetRemoteSpawn(shooter::Team team, const std::string& remoteName) override;
    void ApplyLiteNetSnapshot(const PropertyTable& table) override;
    void ApplyLiteNetRpc(const PropertyTable& table) override;
    // The runtime's set-up of a spawned player.
    void ApplyNetworkRole(bool forceLocal, bool forceReapply) override;
    void EnsureLocalControl() override;
    void SetControllerEnabled(bool enabled) override;
    shooter::Team RemoteTeam() const override { return remoteTeam; }
    shooter::Team PlayerTeam() const override;
    void SetPlayerTeam(shooter::Team team) override;
    void OnRemotePlayerLiteNet();
    void RefreshLiteNetTeamState();
    void ApplyRemoteTeamState();

    // Commands of the owner, each one player command event with "viewId" and "cmd" first. A shot: its weapon type,
    // hit point and spread, the gun's id when it has one and where it left from when that is not the origin.
    void ReplicateFire(GunType weaponType, int gunId, Vec3 hitPoint, Vec3 inaccuracy, Vec3 origin);
    void IsFireGrenade(float spread, Vec3 position, Quat rotation, Vec3 direction);
    // The launcher's own table, to which "viewId" and "cmd" are added.
    void SyncCustomProjectile(PropertyTable table);
    void SetActiveGrenade(bool active);
    void SendCustomizerSync(int weaponId, const std::string& line);
    // After the local player's spawn: his fitted guns' lines go out (the weapons set what is sent).
    std::function<void()> SendSavedAttachments;
    void ApplySavedAttachments() override {
        if (SendSavedAttachments) SendSavedAttachments();
    }
    // A player joined: he hears the lines as they are, without a reload.
    std::function<void()> SendCurrentAttachments;
    void OnNewPlayerEnter() override {
        if (SendCurrentAttachments) SendCurrentAttachments();
    }
    void NotifyGrenadeThrowStart();
    void SetWeaponBlocked(bool blocked);
    // A newcomer learns this player's block state, health and fitted guns.
    void OnRealtimePlayerConnected(int32_t newcomer);
    // What a copy does with a command of the weapons (fire, grenades, attachments); blocking is this component's.
    void SetCommandReceiver(PlayerCommand command, std::function<void(const PropertyTable&)> receiver);

private:
    void ApplyRemoteNetworkTransform(Vec3 position, Quat rotation);
    bool RequiresCharacterControllerWarp() const;
    void OnEnemyPlayer();
    void OnTeammatePlayer();
    // The plate, fetched when missing, named as the match shows the player: the server's prefix, then his nick.
    void UpdateNamePlate();
    double Now() const;

    zv_PlayerReferences* _references = nullptr;
    double nextLiteNetSnapshot = 0;
    double nextSnapLogTime = 0;
    std::map<int32_t, std::function<void(const PropertyTable&)>> _receivers;
    CopyMotion _motion;
};

}  // namespace pelmix::shooter
