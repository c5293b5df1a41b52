/*
 * Passes each snapshot or health event through a chain of tests that ends at the first failure,
 * and every failure goes through Drop, which counts it. Snapshots are also measured against a
 * record kept for each view: the last accepted place, its time and the movement still allowed.
 * OnSpawn must therefore be told of each placement, or the jump to the new place would be charged
 * as movement.
 */
#include "shooter/player/event_guard.h"

#include <algorithm>

#include "platform/log/log.h"
#include "shooter/net/keys.h"
#include "shooter/player/health_manager.h"
#include "shooter/runtime/wire_vectors.h"

namespace pelmix::shooter {
namespace {

constexpr int32_t DamageCommand = 0, LastCommand = 2;
constexpr int32_t BotCause = 1;

// Integer division turns a view id into its owner: were there 1000 ids per actor, view 2001 would
// be actor 2's. Negative ids are refused first, since -1 would divide to 0.
bool Owns(int32_t viewId, int32_t sender) {
    return viewId >= 0 && viewId / Keys::ViewIdsPerActor == sender;
}

// Present vectors must be whole; an absent one is the sender's loss.
bool VectorOk(const PropertyTable& table, std::string_view prefix) {
    const std::string base(prefix);
    if (!table.Has(base + "x") && !table.Has(base + "y") && !table.Has(base + "z")) return true;
    return ReadVector3(table, prefix).has_value();
}

}  // namespace

void zv_PlayerEventGuard::SetBounds(Vec3 min, Vec3 max) {
    _hasBounds = true;
    _min = min;
    _max = max;
}

void zv_PlayerEventGuard::OnSpawn(int32_t viewId, Vec3 position, double now) {
    _views[viewId] = {position, now, BudgetCap, true};
}

zv_PlayerEventGuard::Verdict zv_PlayerEventGuard::Drop(const std::string& kind, int32_t sender, int32_t viewId) {
    ++_dropped[kind];
    // The kind's wording is the key for both the count and the log, and the insert succeeds only
    // the first time for a sender and kind.
    if (_logged.insert({sender, kind}).second) {
        Log::Warning("[LiteNetUdp] Dropped {} from actor {} (view {}); further ones are dropped without a word.", kind,
                     sender, viewId);
    }
    return Verdict::Drop;
}

int zv_PlayerEventGuard::Dropped(const std::string& kind) const {
    const auto found = _dropped.find(kind);
    return found == _dropped.end() ? 0 : found->second;
}

zv_PlayerEventGuard::Verdict zv_PlayerEventGuard::CheckSnapshot(const PropertyTable& table, int32_t sender,
                                                                double now) {
    const int32_t viewId = table.ReadInt32("viewId", -1);
    // A snapshot that claims no place moves nothing.
    if (!table.Has("px") && !table.Has("py") && !table.Has("pz")) return Verdict::Relay;
    const auto position = ReadVector3(table, "p");
    const bool rotationOk = !table.Has("rx") || ReadQuaternion(table, "r").has_value();
    if (!position || !rotationOk || !VectorOk(table, "h") || !VectorOk(table, "v")) {
        return Drop("a snapshot with a bad vector", sender, viewId);
    }
    if (_hasBounds) {
        const Vec3 low = _min - Vec3::One() * BoundsMargin, high = _max + Vec3::One() * BoundsMargin;
        const Vec3 p = *position;
        if (p.x < low.x || p.y < low.y || p.z < low.z || p.x > high.x || p.y > high.y || p.z > high.z) {
            return Drop("a snapshot outside the level", sender, viewId);
        }
    }
    ViewBudget& view = _views[viewId];
    if (!view.Placed) {
        // A view whose spawn this server did not see starts where its first snapshot says.
        view = {*position, now, BudgetCap, true};
        return Verdict::Relay;
    }
    // Time and refill are stored before the verdict, so a refused snapshot does not lose or repeat
    // them. From a budget of 10, half a second gives 25; a move of 5 leaves 20. After a refusal
    // the place stays the last accepted one.
    const float budget = std::min(BudgetCap, view.Budget + BudgetRate * static_cast<float>(now - view.Time));
    view.Time = now;
    view.Budget = budget;
    const float moved = Distance(view.Position, *position);
    if (moved > budget) return Drop("a snapshot beyond its speed", sender, viewId);
    view.Budget = budget - moved;
    view.Position = *position;
    return Verdict::Relay;
}

zv_PlayerEventGuard::Verdict zv_PlayerEventGuard::CheckHealth(PropertyTable& table, int32_t sender) {
    const int32_t viewId = table.ReadInt32("viewId", -1);
    const int32_t command = table.ReadInt32("cmd", -1);
    // Missing fields read as values that fail their range: -1 for the command, 0 for health and
    // damage.
    if (command < DamageCommand || command > LastCommand) return Drop("a health event of no command", sender, viewId);
    if (command != DamageCommand) {
        // Setting a health is the owner's alone.
        if (!Owns(viewId, sender)) return Drop("a health value for another's player", sender, viewId);
        const int32_t value = table.ReadInt32("health", 0);
        if (value < 1 || value > zv_PlayerHealthManager::MaxDamage) {
            return Drop("a health value out of range", sender, viewId);
        }
        return Verdict::Relay;
    }
    const int32_t damage = table.ReadInt32("damage", 0);
    if (damage < 1 || damage > zv_PlayerHealthManager::MaxDamage) return Drop("damage out of range", sender, viewId);
    if (table.ReadInt32("cause", 0) == BotCause) return Drop("a bot's damage from a client", sender, viewId);
    if (!VectorOk(table, "d")) return Drop("damage with a bad direction", sender, viewId);
    // Overwrites whatever killer the client named, and only after the last check, so a dropped
    // event's table stays as it came.
    table.Set("killerActor", sender);
    return Verdict::Relay;
}

}  // namespace pelmix::shooter
