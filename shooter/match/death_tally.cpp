#include "shooter/match/death_tally.h"

#include <algorithm>

#include "shooter/net/frames.h"
#include "shooter/net/keys.h"

namespace pelmix::shooter {
namespace {

constexpr int32_t DamageCommand = 0;
constexpr int32_t SetHealthCommand = 1;
// One hit does no more than a whole life of damage, whatever a client says.
constexpr int32_t MaxHit = 500;

}  // namespace

int zv_ServerDeathTally::HealthOf(int32_t actor) const {
    const auto found = _lives.find(actor);
    return found == _lives.end() ? MaxHealth : found->second.Health;
}

void zv_ServerDeathTally::OnHealthEvent(const PropertyTable& table, double now) {
    const int32_t sender = table.ReadInt32(SenderActorKey, 0);
    const int32_t viewId = table.ReadInt32("viewId", -1);
    // The player hit is the owner of the view; without one, the event's actor.
    const int32_t victim = viewId > 0 ? viewId / Keys::ViewIdsPerActor : table.ReadInt32("actor", 0);
    if (sender < 2 || victim < 2) return;
    Life& life = _lives[victim];
    if (life.DeadUntil >= 0) {
        if (now < life.DeadUntil) return;
        life = Life{};
    }
    const int32_t command = table.ReadInt32("cmd", -1);
    if (command == SetHealthCommand && sender == victim) {
        life.Health = std::clamp(table.ReadInt32("health", MaxHealth), 1, MaxHealth);
        return;
    }
    if (command != DamageCommand) return;
    life.Health -= std::clamp(table.ReadInt32("damage", 0), 0, MaxHit);
    if (life.Health >= 1) return;
    life.DeadUntil = now + _respawnSeconds;
    life.Health = 0;
    // The hitter is whoever sent the hit; a fall or the map is his own doing.
    if (OnDeath) {
        OnDeath({.VictimActor = victim,
                 .KillerActor = sender,
                 .GunId = table.ReadInt32("weapon", -1),
                 .HeadShot = table.ReadTrue("head")});
    }
}

}  // namespace pelmix::shooter
