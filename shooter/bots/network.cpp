// A bot's pose on every peer: the authority collects it into the batches when it moved or turned enough or is due,
// and a proxy goes on along the bot's velocity between the poses, which the server sends it as often as the bot's
// distance and sight call for, and takes away what each new one corrects over the next frames.
#include <cmath>

#include "shooter/bots/bot.h"
#include "shooter/bots/bot_host.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/relay_rules.h"

namespace pelmix::shooter {
namespace {

// Times the frame's length, at most 1, this is the share of the remaining turn that a frame takes:
// a frame of 0.02 s takes 0.24 of it, one of 0.1 s takes it all.
constexpr float EaseRate = 12;
// Past this a correction is only reported to the diagnostics; whether the copy is placed at once
// is decided by CopyMotion::LargeCorrection.
constexpr float TeleportDistance = 6;
constexpr float TurnDirtyDegrees = 1.5f;
constexpr double StaleSeconds = 2;

Vector3 ToWire(Vec3 v) {
    return {v.x, v.y, v.z};
}

}  // namespace

// Needs a zv_AIShooterAgent on the same object, since the result is dereferenced.
zv_AIShooterAgent& zv_AIShooterNetwork::Brain() const {
    return *Object().GetComponent<zv_AIShooterAgent>();
}

// Writes the bot under keys that end in the index (px0, py0 and so on) and returns true; a false
// leaves both the batch and the marks of the last sync as they were.
bool zv_AIShooterNetwork::TryCollectLiteNetSnapshot(PropertyTable& batch, int index) {
    zv_AIShooterAgent& brain = Brain();
    if (index < 0 || brain.isDeath || brain.ViewId() < 1) return false;
    const double now = GetWorld().Time().Time;
    const Vec3 position = Object().Position();
    const Quat rotation = Object().Rotation();
    // Measured from the last pose collected, not from the last frame, so a slow drift adds up
    // until it passes the threshold.
    const bool moved = (position - lastSyncedPos).SqrLength() > MoveDirtyThreshold * MoveDirtyThreshold;
    const bool due = now - lastForcedSyncAt >= ForceSyncInterval;
    const bool turned = Angle(rotation, lastSyncedRot) > TurnDirtyDegrees;
    if (!moved && !due && !turned) return false;
    lastSyncedPos = position;
    lastSyncedRot = rotation;
    // Only a due collection restarts the interval; those made for a move or a turn in between do
    // not put the next due one off.
    if (due) lastForcedSyncAt = now;
    const Vec3 velocity = brain.Agent ? brain.Agent->Velocity() : Vec3{};
    Velocity = {velocity.x, 0, velocity.z};
    const std::string n = std::to_string(index);
    batch.Set("id" + n, brain.ViewId());
    batch.Set("px" + n, position.x);
    batch.Set("py" + n, position.y);
    batch.Set("pz" + n, position.z);
    batch.Set("rx" + n, rotation.x);
    batch.Set("ry" + n, rotation.y);
    batch.Set("rz" + n, rotation.z);
    batch.Set("rw" + n, rotation.w);
    batch.Set("lx" + n, brain.LookAtPosition.x);
    batch.Set("ly" + n, brain.LookAtPosition.y);
    batch.Set("lz" + n, brain.LookAtPosition.z);
    batch.Set("vx" + n, Velocity.x);
    // The receiver reads the three keys as one vector and drops the height, so zero goes out for
    // it.
    batch.Set("vy" + n, 0.f);
    batch.Set("vz" + n, Velocity.z);
    return true;
}

void zv_AIShooterNetwork::ApplyLiteNetBotSnapshotBatchEntry(const PropertyTable& table, const std::string& key) {
    zv_AIShooterAgent& brain = Brain();
    if (brain.isDeath) return;
    const auto position = ReadVector3(table, "px" + key, "py" + key, "pz" + key);
    if (!position) return;
    const double now = GetWorld().Time().Time;
    // Must run before the commit, which overwrites the position and time measured from here. Going
    // 0.5 m in 0.1 s gives 5 m/s, and a Velocity of 4 the same way becomes 4 + 0.7 * 1 = 4.7. The
    // floor of 0.02 s keeps two entries applied in one frame from dividing by zero.
    if (m_ReceivedNetworkUpdate) {
        const double elapsed = std::max(0.02, now - lastLiteNetSnapshotAt);
        const Vec3 estimate{static_cast<float>((position->x - correctPlayerPos.x) / elapsed), 0,
                            static_cast<float>((position->z - correctPlayerPos.z) / elapsed)};
        if (estimate.SqrLength() > 0.04f) Velocity = Lerp(Velocity, estimate, 0.7f);
    }
    Quat rotation = Object().Rotation();
    if (const auto turned = ReadQuaternion(table, "rx" + key, "ry" + key, "rz" + key, "rw" + key)) {
        rotation = {turned->x, turned->y, turned->z, turned->w};
    }
    const Vec3 at{position->x, position->y, position->z};
    if (const auto look = ReadVector3(table, "lx" + key, "ly" + key, "lz" + key)) {
        networkLookAtPosition = {look->x, look->y, look->z};
    } else {
        // Without a look point the bot's own new position stands in, so that no older point is
        // kept.
        networkLookAtPosition = at;
    }
    if (const auto sent = ReadVector3(table, "vx" + key, "vy" + key, "vz" + key)) {
        const Vec3 flat{sent->x, 0, sent->z};
        if (flat.SqrLength() > 0.04f) Velocity = flat;
    } else if (!m_ReceivedNetworkUpdate) {
        Velocity = {};
    }
    CommitLiteNetSnapshot(at, rotation);
}

void zv_AIShooterNetwork::CommitLiteNetSnapshot(Vec3 position, Quat rotation) {
    zv_AIShooterAgent& brain = Brain();
    if (brain.isDeath) return;
    const float jump = Distance(position, Object().Position());
    if (m_ReceivedNetworkUpdate && jump > TeleportDistance) {
        zv_BotsHost::Of(GetWorld()).Diagnostics().ClientTeleport(brain.AIName, jump);
    }
    correctPlayerPos = position;
    correctPlayerRot = rotation;
    // Has to be worked out before the flag is raised on the next line, which would hide that this
    // is the first pose.
    const bool first = !m_ReceivedNetworkUpdate || !_motion.Received();
    m_ReceivedNetworkUpdate = true;
    lastLiteNetSnapshotAt = GetWorld().Time().Time;
    ++receivePackages;
    // Velocity must already hold this entry's value: _motion takes it together with the position
    // and the time.
    _motion.Receive(ToWire(position), ToWire(Velocity), lastLiteNetSnapshotAt);
    // The first pose, and one too far to walk to, are taken at once; the frames walk the copy to the others.
    if (first || jump > CopyMotion::LargeCorrection) Object().SetPose(position, rotation);
}

void zv_AIShooterNetwork::OnUpdate() {
    zv_AIShooterAgent& brain = Brain();
    // The master is moved by its Agent, so it takes only its velocity from there; everything below
    // is for copies.
    if (brain.isMaster) {
        Velocity = brain.Agent ? brain.Agent->Velocity() : Vec3{};
        return brain.PoseSkin(Velocity);
    }
    brain.PoseSkin(brain.isDeath || !m_ReceivedNetworkUpdate ? Vec3{} : Velocity);
    // A dead copy, or one that has no pose yet, is posed standing still above and is not moved.
    if (brain.isDeath || !m_ReceivedNetworkUpdate) return;
    World& world = GetWorld();
    const double now = world.Time().Time;
    const double age = std::max(0.0, now - lastLiteNetSnapshotAt);
    auto& diagnostics = zv_BotsHost::Of(world).Diagnostics();
    // A bot left behind while batches still come is worth a line, once in 5 s.
    if (age > StaleSeconds && diagnostics.HasRecentClientBatch(0.75, now) && now - _lastStaleSyncLogAt > 5) {
        _lastStaleSyncLogAt = now;
        diagnostics.ClientStale(brain.AIName, brain.ViewId(), age);
        zv_LiteNetDiagnostics::LogBotSyncStale(brain.AIName, brain.ViewId(), age);
    }
    const float t = Clamp01(world.Time().DeltaTime * EaseRate);
    const Vector3 at = _motion.Advance(now, world.Time().DeltaTime, EaseRate);
    // _motion gives the position only; the turn is eased here toward the last rotation received.
    Object().SetPose({at.x, at.y, at.z}, Slerp(Object().Rotation(), correctPlayerRot, t));
    brain.LookAtPosition = networkLookAtPosition;
}

// Starts the copy from where its body now stands. The time is set to now so that the pause does
// not count as age, which OnUpdate would report as stale.
void zv_AIShooterNetwork::ResumeLiteNetMovementSync() {
    _motion.Place(ToWire(Object().Position()), GetWorld().Time().Time);
    correctPlayerPos = Object().Position();
    correctPlayerRot = Object().Rotation();
    networkLookAtPosition = Brain().LookAtPosition;
    lastLiteNetSnapshotAt = GetWorld().Time().Time;
    m_ReceivedNetworkUpdate = true;
    receivePackages = 5;
}

void zv_AIShooterNetwork::StopLiteNetMovementSync() {
    _motion.Place(ToWire(Object().Position()), GetWorld().Time().Time);
    // With the flag down OnUpdate leaves the body alone, until an entry is committed or the sync
    // is resumed.
    m_ReceivedNetworkUpdate = false;
    receivePackages = 0;
    Velocity = {};
}

void zv_AIShooterNetwork::ForceLiteNetSnapshotDirty() {
    // The distance to an infinite point is infinite, so the next collection counts the bot as
    // moved even if it stands still; a dead bot is still skipped.
    lastSyncedPos = {std::numeric_limits<float>::infinity(), 0, 0};
    lastForcedSyncAt = 0;
}

// Clears the marks of both sending and receiving. With the flag down, the next entry is taken as a
// first pose: placed at once, with no speed estimated from the old place.
void zv_AIShooterNetwork::ResetInterpolation() {
    receivePackages = 0;
    m_ReceivedNetworkUpdate = false;
    _motion.Place(ToWire(Object().Position()), GetWorld().Time().Time);
    correctPlayerPos = Object().Position();
    correctPlayerRot = Object().Rotation();
    networkLookAtPosition = Brain().LookAtPosition;
    Velocity = {};
    lastLiteNetSnapshotAt = 0;
    lastSyncedPos = {};
    lastSyncedRot = {};
    lastForcedSyncAt = 0;
}

void zv_AIShooterNetwork::SetRemoteLookAt(Vec3 position) {
    // Both are written because OnUpdate copies this one over the brain's on a living copy, and a
    // point set in the brain alone would be lost there.
    networkLookAtPosition = position;
    Brain().LookAtPosition = position;
}

}  // namespace pelmix::shooter
