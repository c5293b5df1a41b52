// Where bots take cover: the points that the level places, each with its neighbours and whether a bot crouches
// there, and the one manager a world that answers the brain's questions and spreads the bots over the points (a
// point handed out is reserved for a while, and one of its neighbours offered instead).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shooter/engine/world.h"

namespace pelmix::shooter {

struct zv_AICoverPoint {
    // In the world: points do not move.
    Vec3 Position;
    bool Crouch = false;
    double lastUseTime = 0;
    // Indices into the manager's points.
    std::vector<int> NeighbordPoints;

    bool IsAvailable(double now, double timeSpan) const { return now - lastUseTime > timeSpan; }
    bool HasNeighbords() const { return !NeighbordPoints.empty(); }
};

class zv_AICovertPointManager {
public:
    static constexpr double NoLimit = 100000;
    explicit zv_AICovertPointManager(World& world);

    float MaxDistance = 50;
    float UsageTime = 10;
    bool onlyAllowOneBotPerCover = true;
    std::vector<zv_AICoverPoint> AllCovers;

    // The level's "coverPoints" of that scene, in place of any before.
    void Load(const std::string& sceneName);
    // Each an index into `AllCovers`, or none. Distances are between world positions.
    std::optional<int> GetCloseCover(Vec3 from, std::optional<int> skip = std::nullopt);
    std::optional<int> GetCloseCoverForced(Vec3 from);
    // A random cover within the radius, else any; no reservation.
    std::optional<int> GetCoverOnRadius(Vec3 from, float radius);
    std::optional<int> CheckCoverUsage(std::optional<int> coverSource);
    // The first neighbour of that cover, in its list's order, that is no longer reserved.
    std::optional<int> TryGetAvailableNeighbord(int cover) const;
    const zv_AICoverPoint* Get(std::optional<int> cover) const {
        return cover && *cover >= 0 && *cover < static_cast<int>(AllCovers.size()) ? &AllCovers[*cover] : nullptr;
    }

private:
    std::optional<int> Closest(Vec3 from, float limit, std::optional<int> skip) const;
    bool WarnIfEmpty() const;
    World& _world;
};

}  // namespace pelmix::shooter
