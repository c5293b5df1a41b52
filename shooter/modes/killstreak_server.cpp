// The server's side of the kill streaks: its checks of every 109, 236 and 237, its entries of running executions and
// live turrets, and its bounds on the damage a turret's bullet or the missile's blast may do.
#include <algorithm>

#include "platform/log/log.h"
#include "shooter/core/properties.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_context.h"
#include "shooter/modes/killstreak_handler.h"
#include "shooter/modes/sentry_gun.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/net/relay_rules.h"
#include "shooter/net/session.h"
#include "shooter/runtime/wire_vectors.h"

namespace pelmix::shooter {
namespace {

// A bullet in the head counts five times; a hit arrives a frame early or late; a player moves after his last pose.
constexpr int32_t SentryHeadMultiplier = 5;
constexpr double SentryRateSlack = 0.03;
constexpr float SentryReachSlack = 3;

}  // namespace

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
        // A listen host draws a client's turret as the others do.
        if (sender != LocalActor()) {
            if (auto* turret = _world.Service<zv_SentryRegistry>().Find(sender)) turret->ApplyAim(aim);
        }
        return true;
    }
    if (code == EventCode::SentryDamageEvent) return ServerSentryDamage(table, sender);
    if (code != EventCode::KillStreakEvent) return false;
    if (!isEnable) return false;
    const auto id = static_cast<AbilityType>(table.ReadInt32("abilityID", -1));
    const std::string key = table.ReadString("uId");
    switch (static_cast<KillStreakNetEvents>(CommandOf(table))) {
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
            end.Set("cmd", CommandOf(table));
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
                // A listen host's own blast strikes the bots of its world itself.
                if (sender != LocalActor()) StrikeBots(sender, MissileBlasts[sender]);
            }
            Send(code, std::move(event));
            return true;
        }
    }
    return false;
}

void zv_KillStreakHandler::OnWorldEvent(uint8_t code, const PropertyTable& table) {
    if (!IsAuthority()) return;
    // The server learns of a turret from its spawn, a prop of its owner's.
    if (code == EventCode::SpawnEvent && table.ReadString(Keys::SpawnTemplateKey) == zv_SentryGun::TemplateName) {
        const int32_t owner = table.ReadInt32(SenderActorKey, table.ReadInt32("actor", 0));
        NoteTurret(owner, table.ReadInt32("viewId", 0), ReadVector3(table, "p").value_or(Vec3{}));
    }
    if (code == EventCode::DestroyEvent) {
        const int32_t view = table.ReadInt32("viewId", 0);
        std::erase_if(ServerTurrets, [&](const auto& turret) { return turret.second.ViewId == view; });
    }
}

void zv_KillStreakHandler::NoteTurret(int32_t owner, int32_t viewId, Vec3 at) {
    const auto* sentry = Data().GetAbility(AbilityType::SentryGun);
    // One turret an owner: a newer one takes the entry.
    ServerTurrets[owner] = {viewId, at, _world.Time().Time + (sentry ? sentry->WorkingTime : 45) + EntryGraceSeconds};
    Log::Info("[KillStreak] Actor {} placed a sentry gun at ({:.1f}, {:.1f}, {:.1f}).", owner, at.x, at.y, at.z);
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

}  // namespace pelmix::shooter
