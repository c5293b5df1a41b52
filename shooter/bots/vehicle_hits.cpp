// The bots' side of the vehicles: the damage that the match's authority decides for a vehicle's shot, blast or
// contact, by one path each.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "shooter/bots/bot_host.h"
#include "shooter/engine/navigation.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"
#include "shooter/runtime/view.h"

namespace pelmix::shooter {

namespace {
constexpr float VehicleShotReach = 2000;
constexpr double SeenDelay = 0.1;
}  // namespace

void zv_BotsHost::TryApplyVehicleBotDamage(const VehicleHit& hit) {
    // Only the match's authority decides these hits, and only while the match runs; a hit worth
    // less than 1 is dropped before any search.
    if (!Authority() || !_matchRunning || hit.Damage < 1) return;
    zv_LiteNetView* shooter = _runtime ? _runtime->FindView(hit.ShooterView) : nullptr;
    const Team team = shooter ? static_cast<Team>(shooter->SpawnTeam) : Team::None;
    // Contact, blast and ray all end here, so the dead, the viewless and the shooter's own side
    // are sifted in one place. A teammate's bot is spared unless the match has one team or
    // friendly fire is on. A hit without a shooter's view counts as Team::None.
    const auto hurt = [&](zv_AIShooterAgent& bot, int damage) {
        if (bot.isDeath || !bot.AIHealth || bot.ViewId() < 1 || damage < 1) return;
        if (!OneTeamMode() && !FriendlyFire() && team == bot.AITeam) return;
        zv_LiteNetDiagnostics::LogBotCombat(
            "ServerVehicleHit",
            fmt::format("bot={} view={} dmg={} weapon={}", bot.AIName, bot.ViewId(), damage, hit.Weapon));
        bot.AIHealth->DoDamage(damage, hit.Weapon, hit.Origin, hit.ShooterView, false, team, false);
    };
    if (hit.Struck) {
        zv_AIShooterAgent* bot = hit.Struck->Root().GetComponent<zv_AIShooterAgent>();
        if (!bot || bot->isDeath) return;
        // A body run over stops where it was struck.
        if (!OneTeamMode() && team == bot->AITeam) return;
        if (auto* agent = bot->Object().GetComponent<NavAgent>()) agent->SetEnabled(false);
        return hurt(*bot, hit.Damage);
    }
    const int32_t actor = shooter ? shooter->OwnerActorNumber : 0;
    // Half the round trip in seconds plus the fixed delay: 120 ms gives 0.06 + 0.1 = 0.16 s. Blast
    // and ray are judged that far back; the contact above is not.
    const double seen = (_session ? _session->Transport.ActorRoundTripMs(actor) : 0) / 2000.0 + SeenDelay;
    Rewound(seen, [&] {
        if (hit.BlastRadius > 0) {
            // Each bot once, by its nearest body part within the radius.
            std::map<zv_AIShooterAgent*, float> nearest;
            for (Collider* part : _world.Physics().OverlapSphere(hit.Origin, hit.BlastRadius)) {
                GameObject& object = part->Object();
                if (object.Tag() != "BodyPart" && object.Tag() != "AI") continue;
                zv_AIShooterAgent* bot = object.Root().GetComponent<zv_AIShooterAgent>();
                if (!bot) continue;
                const float distance = Distance(hit.Origin, object.Position());
                auto [at, fresh] = nearest.try_emplace(bot, distance);
                if (!fresh) at->second = std::min(at->second, distance);
            }
            for (auto [bot, distance] : nearest) {
                // The fall-off is a straight line: 100 damage with radius 5 gives 60 at distance
                // 2. A part's position can lie beyond the radius though its collider reaches in,
                // and the clamp makes that negative result 0, which hurt drops.
                const int damage = std::clamp(
                    static_cast<int>(static_cast<float>(hit.Damage) * (hit.BlastRadius - distance) / hit.BlastRadius),
                    0, hit.Damage);
                hurt(*bot, damage);
            }
            return;
        }
        CastOptions options;
        options.Mask = ShotLayers;
        options.Ignore = hit.Firer;
        RaycastHit struck;
        // The ray's one hit decides: an object with another tag takes the shot, and no bot behind
        // it is looked for.
        if (!_world.Physics().Raycast(hit.Origin, hit.Direction.Normalized(), VehicleShotReach, struck, options))
            return;
        if (!struck.Object || (struck.Object->Tag() != "BodyPart" && struck.Object->Tag() != "AI")) return;
        if (zv_AIShooterAgent* bot = struck.Object->Root().GetComponent<zv_AIShooterAgent>()) hurt(*bot, hit.Damage);
    });
}

}  // namespace pelmix::shooter
