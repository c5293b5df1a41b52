/*
 * Loads a scene's cover points from its level JSON and picks one for a bot by distance or at
 * random. Points are passed around as indices into one shared list, so every index is tied to the
 * list as last loaded. The two close-cover searches find the nearest point and pass it through the
 * usage check, which may swap it for a neighbour and stamps the result with the world's time. The
 * radius search reads the same list but leaves the stamps alone.
 */
#include "shooter/bots/cover_points.h"

#include "platform/log/log.h"
#include "shooter/bots/bot_settings.h"
#include "shooter/engine/scene.h"

namespace pelmix::shooter {

// The settings are copied once here, so later changes to them do not reach this manager; the world
// is kept by reference and must outlive it.
zv_AICovertPointManager::zv_AICovertPointManager(World& world) : _world(world) {
    const BotSettings& settings = BotSettingsOf(world);
    MaxDistance = settings.CoverMaxDistance;
    UsageTime = settings.CoverUsageTime;
    onlyAllowOneBotPerCover = settings.OnlyAllowOneBotPerCover;
}

void zv_AICovertPointManager::Load(const std::string& sceneName) {
    // Cleared before the level is looked up, so a scene without cover points ends with an empty
    // list, not the previous scene's.
    AllCovers.clear();
    const JsonValue* level = _world.Service<Resources>().Json("levels/" + sceneName);
    if (!level || !(*level)["coverPoints"].IsList()) return;
    const auto& points = (*level)["coverPoints"].AsList();
    for (const JsonValue& point : points) {
        zv_AICoverPoint cover{.Position = ReadVec3(point["position"]), .Crouch = point["crouch"].AsBool()};
        if (point["neighbours"].IsList()) {
            for (const JsonValue& neighbour : point["neighbours"].AsList()) {
                const auto index = neighbour.AsInt(-1);
                // Entries that name no point are skipped, as empty ones are.
                if (index >= 0 && index < static_cast<int64_t>(points.size())) {
                    cover.NeighbordPoints.push_back(static_cast<int>(index));
                }
            }
        }
        // Each entry adds exactly one cover, in order, which is what keeps the neighbour indices
        // checked against the JSON list valid here.
        AllCovers.push_back(std::move(cover));
    }
}

bool zv_AICovertPointManager::WarnIfEmpty() const {
    if (!AllCovers.empty()) return false;
    Log::Warning("There is no Cover Points for bots in this scene, bots behave will be limited.");
    return true;
}

std::optional<int> zv_AICovertPointManager::Closest(Vec3 from, float limit, std::optional<int> skip) const {
    std::optional<int> best;
    float bestDistance = limit;
    for (int i = 0; i < static_cast<int>(AllCovers.size()); ++i) {
        if (skip && *skip == i) continue;
        const float distance = Distance(from, AllCovers[i].Position);
        // Strictly nearer: a point exactly at the limit is left out, and of two equally near the
        // lower index wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

std::optional<int> zv_AICovertPointManager::GetCloseCover(Vec3 from, std::optional<int> skip) {
    if (WarnIfEmpty()) return std::nullopt;
    return CheckCoverUsage(Closest(from, MaxDistance, skip));
}

std::optional<int> zv_AICovertPointManager::GetCloseCoverForced(Vec3 from) {
    if (WarnIfEmpty()) return std::nullopt;
    return CheckCoverUsage(Closest(from, static_cast<float>(NoLimit), std::nullopt));
}

std::optional<int> zv_AICovertPointManager::GetCoverOnRadius(Vec3 from, float radius) {
    if (WarnIfEmpty()) return std::nullopt;
    std::vector<int> near;
    for (int i = 0; i < static_cast<int>(AllCovers.size()); ++i) {
        if (Distance(from, AllCovers[i].Position) <= radius) near.push_back(i);
    }
    Random& chance = _world.Chance();
    // The list holds at least one point by now, as the empty case has returned.
    if (near.empty()) return chance.Next(static_cast<int>(AllCovers.size()));
    return chance.Pick(near);
}

std::optional<int> zv_AICovertPointManager::TryGetAvailableNeighbord(int cover) const {
    const double now = _world.Time().Time;
    // The caller must pass a valid index, since it is not checked here.
    for (int neighbour : AllCovers[cover].NeighbordPoints) {
        if (AllCovers[neighbour].IsAvailable(now, UsageTime)) return neighbour;
    }
    return std::nullopt;
}

std::optional<int> zv_AICovertPointManager::CheckCoverUsage(std::optional<int> coverSource) {
    if (!coverSource) return std::nullopt;
    const double now = _world.Time().Time;
    std::optional<int> chosen;
    const zv_AICoverPoint& point = AllCovers[*coverSource];
    // With a usage time of 10, a point stamped at 100 is still reserved at 110 and free just
    // after.
    if (point.IsAvailable(now, UsageTime)) {
        chosen = coverSource;
    } else if (point.HasNeighbords()) {
        chosen = TryGetAvailableNeighbord(*coverSource);
        // With every neighbour reserved, a random one is shared, even when only one bot per cover
        // is allowed.
        if (!chosen) chosen = _world.Chance().Pick(point.NeighbordPoints);
    } else if (!onlyAllowOneBotPerCover) {
        chosen = coverSource;
    }
    // The stamp goes on the point handed out, not the one asked for, and restarts its reservation
    // if it was shared.
    if (chosen) AllCovers[*chosen].lastUseTime = now;
    return chosen;
}

}  // namespace pelmix::shooter
