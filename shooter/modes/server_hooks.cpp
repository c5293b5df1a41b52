/*
 * Wires the server's side of the round modes into a world: bot deaths for the gun race, bot
 * targets for the kill streaks, and a check on the damage that kill streaks claim.
 * InstallRoundModeServer sets up all three. After that, control arrives through callbacks: a step
 * hook polls the bots, the kill streaks call the stored lambdas, and the runtime passes client
 * events to the check. The callbacks hold references to the world and, for damage, the runtime, so
 * both must outlive them.
 */
#include "shooter/modes/server_hooks.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "platform/log/log.h"
#include "shooter/bots/bot.h"
#include "shooter/bots/bot_host.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_context.h"
#include "shooter/modes/elimination.h"
#include "shooter/modes/gun_race.h"
#include "shooter/modes/killstreak_handler.h"
#include "shooter/modes/round_bots.h"
#include "shooter/modes/sentry_gun.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/runtime/runtime.h"
#include "shooter/runtime/view.h"

namespace pelmix::shooter {
namespace {

// The bots' deaths that the gun race counts for the player whose hand it was, frame by frame on the server. The bots'
// own host tells the round modes of each death, gives the bots their step's gun and counts their kills.
class zv_RoundModeBotWatch {
public:
    explicit zv_RoundModeBotWatch(World& world) : _world(world) {}

    void Frame() {
        auto& context = MatchContextOf(_world);
        zv_BotsHost& host = zv_BotsHost::Of(_world);
        if (!context.IsAuthority() || !host.Manager()) {
            // Dropping the remembered states here keeps a bot of an earlier match from lending its
            // state to a later one of the same name.
            _dead.clear();
            return;
        }
        auto* race = dynamic_cast<zv_GunRace*>(_world.Service<zv_GameManager>().GameModeLogic);
        for (zv_AIShooterAgent* bot : host.Bots()) {
            const bool dead = bot->isDeath;
            // Only the change from alive to dead counts. A bot seen alive, dead, dead, alive, dead
            // gives two deaths; a name not seen before reads as alive.
            if (dead && !_dead[bot->AIName] && race) OnDeath(*bot, *race);
            // Recorded even when no gun race runs, so a death from before the race is not counted
            // once it starts.
            _dead[bot->AIName] = dead;
        }
    }

private:
    void OnDeath(zv_AIShooterAgent& bot, zv_GunRace& race) {
        // Integer division drops the view's offset within its actor's block of ids and leaves the
        // actor number; without a health component it is 0, which the test below rejects.
        const int32_t killer = bot.AIHealth ? bot.AIHealth->LastActorEnemy / Keys::ViewIdsPerActor : 0;
        const auto* view =
            bot.AIHealth ? zv_LiteNetRuntime::Of(_world).FindView(bot.AIHealth->LastActorEnemy) : nullptr;
        if (view && view->Kind == NetObjectKind::Player && killer >= 2) {
            race.OnServerDeath({.VictimActor = -1, .KillerActor = killer});
        }
    }

    World& _world;
    std::map<std::string, bool> _dead;
};

// Yields Team::None when there is no network or the actor is not in the room.
Team TeamOfActor(World& world, int32_t actor) {
    auto& context = MatchContextOf(world);
    if (!context.HasNetwork()) return Team::None;
    const PlayerPtr player = context.Session->RoomState.GetPlayer(actor);
    return player ? zv_Extensions::GetPlayerTeam(*player) : Team::None;
}

void FillBotInterfaces(World& world, zv_LiteNetRuntime& runtime) {
    auto& streaks = world.Service<zv_KillStreakBots>();
    // The bots are looked up anew on each call, so no bot pointer outlives the call.
    streaks.Views = [&world] {
        std::vector<int32_t> views;
        for (zv_AIShooterAgent* bot : zv_BotsHost::Of(world).Bots()) {
            if (!bot->isDeath) views.push_back(bot->ViewId());
        }
        return views;
    };
    streaks.Position = [&world](int32_t view) -> std::optional<Vec3> {
        zv_AIShooterAgent* bot = zv_BotsHost::Of(world).FindBot(view);
        if (!bot || bot->isDeath) return std::nullopt;
        return bot->Object().Position();
    };
    // The damage of its owner's hand, so that its kill is his.
    streaks.Damage = [&world, &runtime](int32_t view, int32_t damage, int32_t owner, const std::string& weapon) {
        zv_AIShooterAgent* bot = zv_BotsHost::Of(world).FindBot(view);
        const zv_LiteNetView* player = runtime.FindPlayerViewByOwner(owner);
        // A bot or an owner's view that is gone by now makes the damage a silent no-op.
        if (!bot || !bot->AIHealth || !player) return;
        bot->AIHealth->DoDamage(damage, weapon, bot->Object().Position(), player->ViewID, false,
                                TeamOfActor(world, owner), false);
    };
}

}  // namespace

void InstallRoundModeServer(World& world, zv_LiteNetRuntime& runtime) {
    FillBotInterfaces(world, runtime);
    auto& watch = world.Service<zv_RoundModeBotWatch>();
    world.AddStepHook(&watch, [&watch](float) { watch.Frame(); });
    // A turret's bullet and the missile's blast name no gun of the game data: the kill streaks bound them.
    auto before = std::move(runtime.ClientEventCheck);
    // Shared, so that copies of the stored function keep one set and each sender is warned of
    // once.
    auto warned = std::make_shared<std::set<int32_t>>();
    runtime.ClientEventCheck = [&world, before, warned](uint8_t code, PropertyTable& table, int32_t sender) {
        // A missing field reads as -1 and so fails the tests below, leaving the event to the
        // earlier check.
        const int32_t weapon = table.ReadInt32("weapon", -1);
        if (code == EventCode::HealthEvent && table.ReadInt32("cmd", -1) == 0 &&
            (weapon == SentryGunWeaponId || weapon == CruiseMissileWeaponId)) {
            zv_KillStreakHandler* handler = world.Service<zv_KillStreakPort>().Handler;
            // Accepted streak damage passes at once, without asking the earlier check, which would
            // not know its weapon.
            if (handler && handler->AcceptPlayerDamage(table, sender)) return true;
            if (warned->insert(sender).second) {
                Log::Warning(
                    "[KillStreak] Dropped a kill streak's damage from actor {}: no turret or blast of his "
                    "there.",
                    sender);
            }
            return false;
        }
        // With no earlier check installed, every other event passes.
        return !before || before(code, table, sender);
    };
}

}  // namespace pelmix::shooter
