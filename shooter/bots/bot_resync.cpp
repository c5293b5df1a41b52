// What a peer learns of the bots: a newcomer's or an asker's resync from the authority (the book, the poses, each
// body's gun and death), and the authority's bots' events as every other peer applies them.
#include "platform/log/log.h"
#include "shooter/bots/bot_host.h"
#include "shooter/bots/match_link.h"
#include "shooter/net/frames.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"
#include "shooter/runtime/wire_vectors.h"

namespace pelmix::shooter {

// The receiver applies these through OnMatchEvent: both snapshots go into its peer roster, and the
// per-body events find their bot by view id. An actor below 2 is turned away, which also covers
// the 0 that a request without a sender reads as.
void zv_BotsHost::SyncBotsDataToActor(int32_t actor) {
    if (!Authority() || !_manager || actor < 2) return;
    SendToActor(EventCode::BotStatsSnapshotEvent, _manager->Roster().RosterSnapshot(), actor);
    SendToActor(EventCode::BotStatsSnapshotEvent, _manager->Roster().SlotsSnapshot(), actor);
    // What a newcomer missed of each body: the gun in its hand, and its death.
    const bool race = match_link::GunRace(_world) != nullptr;
    for (zv_AIShooterAgent* bot : Bots()) {
        // A body without a positive view id is left out, since the receiver could not match its
        // events to a bot.
        if (bot->ViewId() < 1) continue;
        if (const zv_AIWeapon* weapon = bot->AIWeapon ? bot->AIWeapon->Weapon() : nullptr) {
            PropertyTable event;
            event.Set("viewId", bot->ViewId());
            event.Set("weaponId", int32_t{bot->AIWeapon->WeaponID});
            // The key's presence, not its value, makes the receiver call SyncGunRaceWeapon instead
            // of SyncAIWeapon, so it must stay absent outside a gun race.
            if (race) event.Set("gunRaceGunId", int32_t{weapon->GunID});
            SendToActor(EventCode::BotWeaponEvent, event, actor);
        }
        if (bot->isDeath) {
            auto call = std::make_shared<PropertyTable>();
            // The death travels as the same nested call that a BotShooterRpcEvent carries under
            // "data", so the receiver runs it through RPCShooterBot. The bot's current revive
            // generation goes with it.
            call->Set("type", static_cast<uint8_t>(AIRemoteCallType::DestroyBot));
            call->Set("dieGen", int32_t{bot->liteNetReviveGeneration});
            PropertyTable event;
            event.Set("viewId", bot->ViewId());
            event.Set("data", call);
            SendToActor(EventCode::BotShooterRpcEvent, event, actor);
        }
    }
}

// Poses go out first, in packets of bounded size, then the book, guns and deaths through
// SyncBotsDataToActor. Authority is checked by the caller, OnMatchEvent.
void zv_BotsHost::OnResyncRequest(int32_t actor) {
    // A match without bots has no bots' states to send.
    if (actor < 2 || !_manager || Bots().empty()) return;
    const double now = _world.Time().Time;
    // One answer an actor every 2 s, to him alone.
    if (const auto last = _resyncAnsweredAt.find(actor);
        last != _resyncAnsweredAt.end() && now - last->second < ResyncAnswerSeconds) {
        // A refused request leaves the stored time alone, so asking often does not put the next
        // answer off: answered at 10.0, refused at 11.5, answered again at 12.0.
        return;
    }
    _resyncAnsweredAt[actor] = now;
    // This pass comes before the collecting loop and covers the same bots, those alive with a
    // network part. The dead are told of in SyncBotsDataToActor.
    for (zv_AIShooterAgent* bot : Bots()) {
        if (bot->Network && !bot->isDeath) bot->Network->ForceLiteNetSnapshotDirty();
    }
    PropertyTable batch;
    int inBatch = 0;
    for (zv_AIShooterAgent* bot : Bots()) {
        // The count so far is passed as the bot's place in the packet and rises only when a
        // snapshot was collected, so skipped bots leave no gap between places.
        if (bot->isDeath || !bot->Network || !bot->Network->TryCollectLiteNetSnapshot(batch, inBatch)) continue;
        if (++inBatch == zv_LiteNetBotSyncDiagnostics::MaxBotsPerPacket) {
            batch.Set("count", inBatch);
            SendToActor(EventCode::BotTransformBatchEvent, batch, actor);
            // A fresh table keeps the entries of the packet just sent out of a shorter one that
            // follows. With a cap of 8, say, ten bots make a packet of 8 and one of 2.
            batch = {};
            inBatch = 0;
        }
    }
    if (inBatch > 0) {
        batch.Set("count", inBatch);
        SendToActor(EventCode::BotTransformBatchEvent, batch, actor);
    }
    SyncBotsDataToActor(actor);
    Log::Info("[AIManager] ForceBroadcastAllBotStates — active={} stats={}", Bots().size(),
              _manager->Roster().BotsStatistics.size());
}

// The authority takes just two codes here, a resync request and a client's stat, and drops the
// rest. A peer does the reverse: whatever names a sending actor is refused, then events that need
// no body are handled before those that do.
void zv_BotsHost::OnMatchEvent(uint8_t code, const PropertyTable& table) {
    if (Authority()) {
        if (code == EventCode::BotResyncRequestEvent) return OnResyncRequest(table.ReadInt32(SenderActorKey, 0));
        if (code == EventCode::BotStatEvent && table.Has(SenderActorKey)) return OnClientBotStat(table);
        return;
    }
    // A client takes the bots' events only as the server's own, not his own claim of a bot's kill.
    if (table.Has(SenderActorKey) || table.Has("claim")) return;
    switch (code) {
        case EventCode::BotKillCreditEvent:
            match_link::LocalPlayerKilledBot(_world, table.ReadString("victim"), table.ReadString("weapon"),
                                             table.ReadTrue("head"));
            return;
        case EventCode::BotStatEvent:
            // A stat the roster does not accept ends here, so it neither advances the gun race nor
            // removes an actor.
            if (!_peerRoster.ApplyBotStat(table)) return;
            if (table.ReadInt32("cmd", -1) == static_cast<int32_t>(BotStatKind::Kill)) {
                OnGunRaceKill(table.ReadString("data"));
            } else if (table.ReadInt32("cmd", -1) == static_cast<int32_t>(BotStatKind::Remove)) {
                match_link::RemoveActor(_world, table.ReadString("data"));
            }
            return;
        case EventCode::BotStatsSnapshotEvent: _peerRoster.ApplySnapshot(table); return;
        default: break;
    }
    // The remaining events act on a body. A missing view id reads as 0, and a bot not found drops
    // the event.
    zv_AIShooterAgent* bot = FindBot(table.ReadInt32("viewId", 0));
    if (!bot) return;
    switch (code) {
        case EventCode::BotShooterRpcEvent:
            if (const TablePtr data = table.ReadTable("data")) bot->RPCShooterBot(*data);
            return;
        case EventCode::BotFireEvent:
            if (bot->AIWeapon) {
                bot->AIWeapon->RpcAIFire(ReadVector3(table, "p").value_or(Vec3{}),
                                         ReadVector3(table, "l").value_or(Vec3{}));
            }
            return;
        case EventCode::BotWeaponEvent:
            if (!bot->AIWeapon) return;
            if (table.Has("gunRaceGunId")) {
                bot->AIWeapon->SyncGunRaceWeapon(table.ReadInt32("weaponId", 0), table.ReadInt32("gunRaceGunId", 0));
            } else {
                bot->AIWeapon->SyncAIWeapon(table.ReadInt32("weaponId", 0));
            }
            return;
        case EventCode::BotReloadEvent:
            if (bot->AIWeapon && !bot->isDeath) bot->AIWeapon->RpcReload();
            return;
        case EventCode::BotDamageEvent:
            // The server's damage: the body flinches, and the shooter sees his hit.
            if (bot->isDeath) return;
            bot->PlayHitReaction();
            // The flinch is for all peers, the hit feedback for the one whose view id dealt the
            // damage. A bot's shot is excluded first, and a missing id reads as -1.
            if (!table.ReadTrue("fromBot") &&
                table.ReadInt32("actorViewId", -1) == match_link::LocalPlayerViewId(_world)) {
                match_link::LocalPlayerHitBot(_world, bot->Object(), table.ReadInt32("damage", 0));
            }
            return;
        case EventCode::BotGrenadeEvent:
            if (bot->AIWeapon && !bot->isDeath) {
                bot->AIWeapon->FireGrenadeRPC(ReadVector3(table, "v").value_or(Vec3{}),
                                              ReadVector3(table, "f").value_or(Vec3{}));
            }
            return;
        default: return;
    }
}

}  // namespace pelmix::shooter
