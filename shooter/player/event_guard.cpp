#include "shooter/player/event_guard.h"

#include <algorithm>

#include "platform/log/log.h"
#include "shooter/runtime/wire_vectors.h"

namespace pelmix::shooter {
namespace {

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
    const float budget = std::min(BudgetCap, view.Budget + BudgetRate * static_cast<float>(now - view.Time));
    view.Time = now;
    view.Budget = budget;
    const float moved = Distance(view.Position, *position);
    if (moved > budget) return Drop("a snapshot beyond its speed", sender, viewId);
    view.Budget = budget - moved;
    view.Position = *position;
    return Verdict::Relay;
}

}  // namespace pelmix::shooter
