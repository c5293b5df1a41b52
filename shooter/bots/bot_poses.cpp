// The bots' poses on the match's authority: each bot's recent poses, the batches that carry them to the peers, and a
// player's shot traced again against the bots where its shooter saw them.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "shooter/bots/bot_host.h"
#include "shooter/core/game_data.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/names.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"
#include "shooter/runtime/view.h"
#include "shooter/runtime/wire_vectors.h"

namespace pelmix::shooter {

namespace {

// Used only when the shot's event carries no origin: the ray then starts this far above the
// shooter's position.
constexpr float HeadHeight = 1.55f;
constexpr float TraceDistance = 500;
constexpr float KnifeRadius = 0.2f;
constexpr int KnifeType = 6;
// The damage of a shot whose gun id is not in the weapons table. The hit box's multiplier still
// applies to it.
constexpr int FallbackDamage = 25;

}  // namespace

// Frame calls this once a step while the match runs, so each history is in time order, which
// Rewound relies on. The pose just added has an age of 0 and is never dropped, so no history is
// left empty here.
void zv_BotsHost::RecordBotPoses() {
    const double now = _world.Time().Time;
    for (zv_AIShooterAgent* bot : Bots()) {
        auto& history = _poses[bot->ViewId()];
        history.push_back({now, bot->Object().Position(), bot->Object().Rotation()});
        while (!history.empty() && now - history.front().Time > PoseHistorySeconds) history.pop_front();
    }
}

void zv_BotsHost::Rewound(double secondsAgo, const std::function<void()>& work) {
    // Held to the time the histories cover: a request for 1.4 s ago is answered with 1 s ago, and
    // a negative one with now.
    const double when = _world.Time().Time - std::clamp(secondsAgo, 0.0, PoseHistorySeconds);
    std::vector<std::pair<GameObject*, std::pair<Vec3, Quat>>> kept;
    for (zv_AIShooterAgent* bot : Bots()) {
        const auto found = _poses.find(bot->ViewId());
        if (found == _poses.end() || found->second.empty()) continue;
        const auto& history = found->second;
        // The search starts from the oldest pose, so a bot that appeared after the wanted time is
        // put at its first known place.
        const Pose* pose = &history.front();
        // Takes the last pose not later than the wanted time, with no blending. With poses at
        // 10.00, 10.05 and 10.10 and a wanted time of 10.07, it is the one at 10.05.
        for (const Pose& earlier : history) {
            if (earlier.Time > when) break;
            pose = &earlier;
        }
        GameObject& object = bot->Object();
        kept.push_back({&object, {object.Position(), object.Rotation()}});
        object.SetPose(pose->Position, pose->Rotation);
    }
    // The physics must take over the moved bodies before the work casts its rays, or these would
    // meet the bots where they stand now. The second call does the same for the way back.
    if (!kept.empty()) _world.Physics().SyncTransforms();
    // The work must return normally and leave the kept bodies in existence, because the poses are
    // given back after it through raw pointers. Any move it makes to a rewound bot is overwritten.
    work();
    for (auto& [object, pose] : kept) object->SetPose(pose.first, pose.second);
    if (!kept.empty()) _world.Physics().SyncTransforms();
}

void zv_BotsHost::BroadcastBotTransforms() {
    if (!Authority() || !_session) return;
    if (!_matchRunning) return _diagnostics.ServerBatchSkipped("matchState");
    // Each pose that changed, for the transport to hand each player those that are due for him, a batch at a time.
    std::vector<PropertyTable> poses;
    for (zv_AIShooterAgent* bot : Bots()) {
        if (bot->isDeath || !bot->Network) continue;
        PropertyTable pose;
        if (bot->Network->TryCollectLiteNetSnapshot(pose, 0)) poses.push_back(std::move(pose));
    }
    const int perBatch = zv_LiteNetBotSyncDiagnostics::MaxBotsPerPacket;
    if (_session->Transport.SendBotPoses(poses, perBatch)) {
        // Rounded up, so a part-filled batch counts as a packet: 13 poses at 6 a batch would be
        // (13 + 5) / 6 = 3.
        const int packets = static_cast<int>((poses.size() + perBatch - 1) / perBatch);
        zv_LiteNetDiagnostics::LogBotTransformBatch(static_cast<int>(poses.size()));
        return _diagnostics.ServerBatchSent(static_cast<int>(poses.size()), packets);
    }
    // With no batch sent, the others still get the batch event with a count of 0, so silence does
    // not look like a lost stream.
    _diagnostics.ServerBatchSkipped("noSnapshots");
    PropertyTable heartbeat;
    heartbeat.Set("count", int32_t{0});
    _session->Transport.SendEventToOthers(EventCode::BotTransformBatchEvent, heartbeat, 0, Delivery::Sequenced);
}

void zv_BotsHost::TryApplyPlayerFireBotDamage(GameObject& shooter, const PropertyTable& table) {
    if (!Authority() || !_matchRunning) return;
    const auto hit = ReadVector3(table, "h");
    if (!hit) return;
    const Vec3 origin = ReadVector3(table, "o").value_or(shooter.Position() + Vec3{0, HeadHeight, 0});
    // The limit is squared: a hit closer than 0.1 to the origin gives no dependable direction to
    // trace along.
    if ((*hit - origin).SqrLength() < 0.01f) return;
    const auto* view = shooter.GetComponent<zv_LiteNetView>();
    const int32_t actor = view ? view->OwnerActorNumber : 0;
    const int32_t weaponType = table.ReadInt32("weaponType", -1);
    const int32_t gunId = table.ReadInt32("gunId", -1);
    const zv_GameData& data = GameDataOf(_world);
    // Guards each later index into the weapons table, as the gun id comes from the event and may
    // be missing or out of range.
    const bool known = gunId >= 0 && gunId < static_cast<int32_t>(data.AllWeapons.size());
    // Where the shooter saw the bots: his half round trip and the clients' interpolation ago.
    const double seen =
        (_session ? _session->Transport.ActorRoundTripMs(actor) : 0) / 2000.0 + ClientInterpolationSeconds;
    // With a round trip of 120 ms the bots go back 120 / 2000 + 0.1 = 0.16 s. From 1800 ms on, the
    // sum reaches the 1 s that Rewound allows.
    Rewound(seen, [&] {
        // The reported hit point gives only the direction. What was struck is decided by the
        // authority's own cast, which may run past that point or stop before it.
        const Vec3 direction = (*hit - origin).Normalized();
        CastOptions options;
        options.Mask = ShotLayers;
        options.Ignore = &shooter.Root();
        RaycastHit struck;
        bool found = false;
        if (weaponType == KnifeType) {
            // A knife reaches at least 2: a table range of 1, or an unknown gun, gives 2, and a
            // range of 3 gives 3.
            const float reach = std::max(2.f, known ? static_cast<float>(data.AllWeapons[gunId].Range) : 2.f);
            found = _world.Physics().SphereCast(origin, KnifeRadius, direction, reach, struck, options);
        } else {
            found = _world.Physics().Raycast(origin, direction, TraceDistance, struck, options);
        }
        if (!found || !struck.Object) return;
        auto* box = struck.Object->GetComponent<zv_HitBox>();
        zv_AIShooterAgent* bot = struck.Object->Root().GetComponent<zv_AIShooterAgent>();
        if (!bot || bot->isDeath || !bot->AIHealth) return;
        const Team team = view ? static_cast<Team>(view->SpawnTeam) : Team::None;
        if (!OneTeamMode() && !FriendlyFire() && team == bot->AITeam) return;
        int damage = known ? data.AllWeapons[gunId].Damage : FallbackDamage;
        const std::string weapon = known ? data.AllWeapons[gunId].Name : "Rifle";
        bool head = false;
        if (box) {
            // Rounded down after the multiplier: 25 at 1.5 is 37.5 and deals 37. A struck part
            // without a hit box deals the plain damage and is no head shot.
            damage = static_cast<int>(std::floor(damage * box->hitBoxInfo.DamageMultiplier));
            head = box->hitBoxInfo.Bone == HumanBone::Head;
        }
        if (bot->ViewId() < 1) return;
        zv_LiteNetDiagnostics::LogBotCombat(
            "ServerPlayerFireHit",
            fmt::format("player={} bot={} view={} dmg={} gun={}", view ? LogSafe(view->OwnerName) : "", bot->AIName,
                        bot->ViewId(), damage, weapon));
        // This runs inside Rewound, so the bots still stand at their past poses while the damage
        // is dealt.
        bot->AIHealth->DoDamage(damage, weapon, origin, view ? view->ViewID : -1, false, team, head);
    });
}

}  // namespace pelmix::shooter
