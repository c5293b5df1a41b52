/*
 * Joins the kill streaks to the server's bots and decides on the damage that players' streaks
 * report. Callbacks put into the zv_KillStreakBots service look a bot up by its view id at each
 * call, so no bot pointer is kept between calls. A check installed on the session picks out the
 * relayed damage of the sentry gun and the cruise missile and asks the streak handler about it.
 * Both parts hold references to the world, and the callbacks to the runtime as well, so these must
 * outlive them.
 */
#include "shooter/bots/round_mode_server.h"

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
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"
#include "shooter/runtime/view.h"

namespace pelmix::shooter {
namespace {

// None stands for no network as well as for an actor who is no longer in the room.
Team TeamOfActor(World& world, int32_t actor) {
    auto& context = MatchContextOf(world);
    if (!context.HasNetwork()) return Team::None;
    const PlayerPtr player = context.Session->RoomState.GetPlayer(actor);
    return player ? zv_Extensions::GetPlayerTeam(*player) : Team::None;
}

void FillBotInterfaces(World& world, zv_LiteNetRuntime& runtime) {
    auto& streaks = world.Service<zv_KillStreakBots>();
    streaks.Views = [&world] {
        std::vector<int32_t> views;
        for (zv_AIShooterAgent* bot : zv_BotsHost::Of(world).Bots()) {
            if (!bot->isDeath) views.push_back(bot->ViewId());
        }
        return views;
    };
    // Dead bots are refused here too, since one may die after its view id was listed.
    streaks.Position = [&world](int32_t view) -> std::optional<Vec3> {
        zv_AIShooterAgent* bot = zv_BotsHost::Of(world).FindBot(view);
        if (!bot || bot->isDeath) return std::nullopt;
        return bot->Object().Position();
    };
    // The damage of its owner's hand, so that its kill is his.
    streaks.Damage = [&world, &runtime](int32_t view, int32_t damage, int32_t owner, const std::string& weapon) {
        zv_AIShooterAgent* bot = zv_BotsHost::Of(world).FindBot(view);
        const zv_LiteNetView* player = runtime.FindPlayerViewByOwner(owner);
        if (!bot || !bot->AIHealth || !player) return;
        // The health wants the attacker's view id, not his actor number, hence the lookup above;
        // an owner without a player view does no damage. The bot's own position is given as the
        // place the damage came from.
        bot->AIHealth->DoDamage(damage, weapon, bot->Object().Position(), player->ViewID, false,
                                TeamOfActor(world, owner), false);
    };
}

}  // namespace

void InstallRoundModeServer(World& world, zv_LiteNetRuntime& runtime) {
    FillBotInterfaces(world, runtime);
    // A turret's bullet and the missile's blast name no gun of the game data: the kill streaks bound them.
    zv_ShooterSession* session = runtime.Session();
    // Without a session the callbacks stay filled and only the check is left out.
    if (!session) return;
    // Shared, so that copies of the callback keep one set, and each actor is warned about once
    // however much of his damage is dropped.
    auto warned = std::make_shared<std::set<int32_t>>();
    session->Checks.Install(NamedCheck::KillStreakDamage, [&world, warned](const RelayContext& context, uint8_t,
                                                                           PropertyTable& table) {
        const int32_t weapon = table.ReadInt32("weapon", -1);
        // A table without a cmd reads as -1 and passes, as does damage by any other weapon.
        if (table.ReadInt32("cmd", -1) != 0 || (weapon != SentryGunWeaponId && weapon != CruiseMissileWeaponId)) {
            return Verdict::Pass;
        }
        zv_KillStreakHandler* handler = world.Service<zv_KillStreakPort>().Handler;
        // The handler judges by the relay's sender; with no handler in the port the damage is
        // dropped.
        if (handler && handler->AcceptPlayerDamage(table, context.Sender)) return Verdict::Settled;
        if (warned->insert(context.Sender).second) {
            Log::Warning("[KillStreak] Dropped a kill streak's damage from actor {}: no turret or blast of his there.",
                         context.Sender);
        }
        return Verdict::Drop;
    });
}

}  // namespace pelmix::shooter
