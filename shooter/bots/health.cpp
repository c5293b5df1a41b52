// A bot's health: the authority alone takes damage (a player's shot reaches it only through the server's re-trace),
// turns the bot toward a nearer attacker, and at death tells every peer (220 with the life's number), credits the
// killer and hands the bot to the manager.
#include "platform/log/log.h"
#include "shooter/bots/bot.h"
#include "shooter/bots/bot_host.h"
#include "shooter/bots/match_link.h"
#include "shooter/core/game_data.h"
#include "shooter/net/frames.h"
#include "shooter/runtime/view.h"
#include "shooter/runtime/wire_vectors.h"

namespace pelmix::shooter {
namespace {

// An attacker this much nearer than the target takes the bot's attention.
constexpr float RetargetMargin = 7;

}  // namespace

zv_AIShooterAgent& zv_AIShooterHealth::Brain() const {
    return *Object().GetComponent<zv_AIShooterAgent>();
}

Team zv_AIShooterHealth::PlayerTeam() const {
    return Brain().AITeam;
}

bool zv_AIShooterHealth::IsAlive() const {
    return !Brain().isDeath;
}

void zv_AIShooterHealth::BeginSpawnProtection() {
    ProtectedUntil = GetWorld().Time().Time + GameDataOf(GetWorld()).SpawnProtectedTime;
}

bool zv_AIShooterHealth::SpawnProtected() const {
    return GetWorld().Time().Time < ProtectedUntil;
}

void zv_AIShooterHealth::DoDamage(DamageData damage) {
    const std::string weapon = damage.GunID == 4 ? "Grenade" : GameDataOf(GetWorld()).GetWeapon(damage.GunID).Name;
    DoDamage(damage.Damage, weapon, damage.Direction, damage.ActorViewID, !damage.ZORVActor.isRealPlayer,
             damage.ZORVActor.Team, damage.isHeadShot);
}

void zv_AIShooterHealth::DoDamage(int damage, const std::string& weaponName, Vec3 direction, int viewID, bool fromBot,
                                  Team team, bool ishead) {
    zv_AIShooterAgent& bot = Brain();
    zv_BotsHost& host = zv_BotsHost::Of(GetWorld());
    if (bot.isDeath || SpawnProtected()) return;
    if (!host.OneTeamMode() && !host.FriendlyFire() && team == bot.AITeam) return;
    // Only the authority applies damage; a client's hit is only a claim that the server traces itself.
    if (!host.Authority()) return;
    RpcDoDamage(damage, weaponName, direction, viewID, fromBot, ishead);
    // The others hear of it as the server's own damage event.
    PropertyTable event;
    event.Set("viewId", bot.ViewId());
    event.Set("damage", damage);
    event.Set("weapon", weaponName);
    WriteVector3(event, "d", direction);
    event.Set("actorViewId", viewID);
    event.Set("fromBot", fromBot);
    event.Set("head", ishead);
    host.SendOthers(EventCode::BotDamageEvent, event);
    // A listen host's own player sees his hit as a client does when the server tells it.
    if (host.ListenHost() && !fromBot && viewID == match_link::LocalPlayerViewId(GetWorld())) {
        match_link::LocalPlayerHitBot(GetWorld(), bot.Object(), damage);
    }
}

void zv_AIShooterHealth::RpcDoDamage(int damage, const std::string& weaponName, Vec3 direction, int viewID,
                                     bool fromBot, bool ishead) {
    zv_AIShooterAgent& bot = Brain();
    if (bot.isDeath) return;
    Health -= damage;
    if (viewID != LastActorEnemy) bot.FocusOnSingleTarget = false;
    LastActorEnemy = viewID;
    bot.OnGetHit(direction);
    if (Health < 1) return Die(viewID, fromBot, ishead, weaponName, direction);
    bot.PlayHitReaction();
    zv_BotsHost& host = zv_BotsHost::Of(GetWorld());
    GameObject* attacker = host.ObjectOf(viewID);
    if (!attacker || attacker->Name().find("(die)") != std::string::npos) return;
    const float toAttacker = Distance(bot.Object().Position(), attacker->Position());
    if (!bot.Target || (bot.Target != attacker && bot.TargetDistance() > toAttacker + RetargetMargin)) {
        bot.FocusOnSingleTarget = true;
        bot.SetTarget(attacker);
    }
}

void zv_AIShooterHealth::Die(int viewID, bool fromBot, bool ishead, const std::string& weaponName, Vec3 direction) {
    zv_AIShooterAgent& bot = Brain();
    zv_BotsHost& host = zv_BotsHost::Of(GetWorld());
    World& world = GetWorld();
    std::string killerBot;
    Team killerTeam = Team::None;
    std::string killerName = "Unknown";
    if (GameObject* killer = host.ObjectOf(viewID)) {
        if (auto* other = killer->GetComponent<zv_AIShooterAgent>()) {
            killerName = killerBot = other->AIName;
            killerTeam = other->AITeam;
        } else if (const auto* view = killer->GetComponent<zv_LiteNetView>()) {
            killerName = view->OwnerName;
            if (auto* boxes = killer->GetComponent<zv_HitBoxManager>(); boxes && boxes->healthManager) {
                killerTeam = boxes->healthManager->PlayerTeam();
            }
        }
    }
    const int gunId = GameDataOf(world).GetWeaponID(weaponName);
    // A bot's kill is the bot's whatever its damage said: its view belongs to the host's actor, which on a listen
    // host is the host's own player.
    if (!fromBot && killerBot.empty()) {
        // The point of the killer's side once, here; the kill itself his own client credits.
        if (host.OneTeamMode()) {
            host.SetPoint(1, GameMode::FFA, Team::All);
        } else if (bot.AITeam != Team::All && bot.AITeam != killerTeam && killerTeam != Team::None) {
            host.SetPoint(1, GameMode::TDM, killerTeam);
        }
        PropertyTable credit;
        credit.Set("victim", bot.AIName);
        credit.Set("botTeam", static_cast<int32_t>(bot.AITeam));
        credit.Set("head", ishead);
        credit.Set("weapon", weaponName);
        const auto* view = host.ObjectOf(viewID) ? host.ObjectOf(viewID)->GetComponent<zv_LiteNetView>() : nullptr;
        const int32_t owner = view ? view->OwnerActorNumber : 0;
        // A listen host's own player counts as a client's, and is told of his kill here.
        const bool hostsOwn = owner > 0 && host.ListenHost() && owner == host.LocalActor();
        if (owner > 1 || hostsOwn) {
            // His counters are the server's to write: an enemy bot counts as a kill and scores.
            const bool enemy = host.OneTeamMode() || (bot.AITeam != Team::All && bot.AITeam != killerTeam);
            if (enemy) match_link::CreditPlayerBotKill(world, owner, ishead);
            if (hostsOwn) {
                match_link::LocalPlayerKilledBot(world, bot.AIName, weaponName, ishead);
            } else {
                host.SendToActor(EventCode::BotKillCreditEvent, credit, owner);
            }
        }
    } else {
        if (killerBot == bot.AIName) {
            // Its own grenade: a death, never a kill.
        } else if (!killerBot.empty()) {
            host.CreditBotKill(killerBot);
        } else {
            Log::Info("Bot who kill this bot can't be found");
        }
    }
    match_link::FeedKill(world, killerName, bot.AIName, killerTeam, gunId, ishead);
    PropertyTable call;
    call.Set("type", static_cast<uint8_t>(AIRemoteCallType::DestroyBot));
    WriteVector3(call, "direction", direction);
    call.Set("dieGen", bot.liteNetReviveGeneration);
    if (weaponName.find("Grenade") != std::string::npos) call.Set("explosion", true);
    // The death here first, then on every other peer; the manager's respawn comes after the respawn time.
    bot.RPCShooterBot(call);
    host.OnBotDied(bot, killerBot);
    PropertyTable event;
    event.Set("viewId", bot.ViewId());
    event.Set("data", std::make_shared<PropertyTable>(std::move(call)));
    host.SendOthers(EventCode::BotShooterRpcEvent, event);
}

void zv_AIShooterBurn::DoDamage(const DamageData& damage) {
    auto* health = Object().GetComponent<zv_AIShooterHealth>();
    if (!health) return;
    health->DoDamage(damage.Damage, "[Burn]", damage.Direction, damage.ActorViewID, !damage.ZORVActor.isRealPlayer,
                     damage.ZORVActor.Team, false);
}

void zv_AIShooterBurn::DoRepetingDamage(int damage, float rate, const std::optional<DamageData>& information) {
    StopRoutine(_repeat);
    DamageData hit = information.value_or(DamageData{.Cause = DamageCause::Map});
    hit.Damage = damage;
    _repeat = StartRoutine(Repeat(damage, std::max(rate, 0.05f), hit));
}

void zv_AIShooterBurn::CancelRepetingDamage() {
    StopRoutine(_repeat);
}

Routine zv_AIShooterBurn::Repeat(int, float rate, DamageData information) {
    while (true) {
        DoDamage(information);
        co_await WaitSeconds(rate);
    }
}

void zv_AIShooterHealth::DestroyEntity() {
    zv_AIShooterAgent& bot = Brain();
    PropertyTable call;
    call.Set("type", static_cast<uint8_t>(AIRemoteCallType::DestroyBot));
    call.Set("instant", true);
    PropertyTable event;
    event.Set("viewId", bot.ViewId());
    event.Set("data", std::make_shared<PropertyTable>(std::move(call)));
    zv_BotsHost::Of(GetWorld()).Send(EventCode::BotShooterRpcEvent, event);
}

}  // namespace pelmix::shooter
