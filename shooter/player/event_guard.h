// The server's checks of what a client says of its player before it is relayed. A client owns his movement and his
// hits, so the server checks what it can: a snapshot's numbers are finite and near, its view moves no faster than a
// budget allows (refilled at 30 m/s up to 30 m, spent by each snapshot, full again at a spawn) and stays within 5 m
// of the level's bounds; a health event sets only its sender's own health, names its sender as the killer, and
// carries damage of 1 to 10,000, never from a bot. What fails is dropped and logged once for each peer and kind.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "shooter/engine/maths.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

class zv_PlayerEventGuard {
public:
    static constexpr float BudgetRate = 30;
    static constexpr float BudgetCap = 30;
    static constexpr float BoundsMargin = 5;

    enum class Verdict { Relay, Drop };

    // The level's box; without one, only the budget and the numbers are checked.
    void SetBounds(Vec3 min, Vec3 max);
    // A view was placed (spawned): its budget is full again from there.
    void OnSpawn(int32_t viewId, Vec3 position, double now);
    void OnDestroy(int32_t viewId) { _views.erase(viewId); }

    Verdict CheckSnapshot(const PropertyTable& table, int32_t sender, double now);
    // May write the table: the killer's actor is the sender's.
    Verdict CheckHealth(PropertyTable& table, int32_t sender);

    // What was dropped, by kind, for tests and the server's statistics.
    int Dropped(const std::string& kind) const;
    int LoggedLines() const { return static_cast<int>(_logged.size()); }

private:
    struct ViewBudget {
        Vec3 Position;
        double Time = 0;
        float Budget = BudgetCap;
        bool Placed = false;
    };
    Verdict Drop(const std::string& kind, int32_t sender, int32_t viewId);

    bool _hasBounds = false;
    Vec3 _min, _max;
    std::map<int32_t, ViewBudget> _views;
    std::set<std::pair<int32_t, std::string>> _logged;
    std::map<std::string, int> _dropped;
};

}  // namespace pelmix::shooter
