/*
 * Finds where a player appears: a point of his team, a place around that point and a height on the
 * ground. The manager keeps the registered points and chooses among them, either plainly by team
 * or, for a person who spawns along with others, by a share that keeps people apart. The chosen
 * point then draws the exact position and rotation. CreateSpawnPoints builds the point objects
 * from a level, and HasPoints registers them on first need if the list is still empty.
 */
#include "shooter/match/spawn_points.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log/log.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/physics.h"

namespace pelmix::shooter {
namespace {

// Spawned a hair above the ground, so that the capsule starts free of it.
constexpr float GroundClearance = 0.01f;
constexpr float SnapRadius = 0.1f;
// A cube point draws within this share of its scale on each side.
constexpr float CubeExtentShare = 0.45f;
// A body this near a point's draw stands on it.
constexpr float OccupiedReach = 1.5f;
// What a body standing at a drawn place takes of the way to the next point.
constexpr float BodyRoom = 0.5f;

// Draws in the cube from -1 to 1 and tries again until the point falls inside the sphere, which
// gives an even spread. Roughly half of the draws are kept.
Vec3 InsideUnitSphere(Random& chance) {
    while (true) {
        const Vec3 point(static_cast<float>(chance.NextDouble(-1, 1)), static_cast<float>(chance.NextDouble(-1, 1)),
                         static_cast<float>(chance.NextDouble(-1, 1)));
        if (point.x * point.x + point.y * point.y + point.z * point.z <= 1) return point;
    }
}

}  // namespace

void zv_SpawnPointBase::Initialize() {
    GetWorld().Service<zv_SpawnPointManager>().AddSpawnPoint(*this);
}

void zv_SpawnPoint::GetSpawnPosition(Vec3& position, Quat& rotation) {
    DrawWithin(SpawnSpace, position, rotation);
}

// A dome scatters around its centre by up to the given space, while a cube goes by its own scale
// and ignores the space. The height is then corrected by a cast to the ground.
void zv_SpawnPoint::DrawWithin(float space, Vec3& position, Quat& rotation) {
    World& world = GetWorld();
    Random& chance = world.Chance();
    const GameObject& point = Object();
    const Vec3 origin = point.Position();
    if (shape == Shape::Dome) {
        const Vec3 r = InsideUnitSphere(chance);
        // The sphere's height is dropped and just its flat offset used, so places near the middle
        // come up more often than those at the rim.
        position = Vec3(origin.x + r.x * space, origin.y + GroundClearance, origin.z + r.z * space);
    } else {
        // A scale of 10 gives 4.5 to each side, a strip 9 wide in the middle of the cube, turned
        // with the object.
        const Vec3 extents = point.LocalScale() * CubeExtentShare;
        const Vec3 right = point.Right() * extents.x;
        const Vec3 forward = point.Forward() * extents.z;
        position = origin + right * static_cast<float>(chance.NextDouble(-1, 1)) +
                   forward * static_cast<float>(chance.NextDouble(-1, 1));
        position.y = origin.y;
    }
    RaycastHit hit;
    const CastOptions environment{.Mask = GameDataOf(world).TagsAndLayerSettings().EnvironmentOnly};
    // The cast starts one snap limit above the drawn place and goes down two, so it finds ground
    // up to that limit higher or lower. With no hit the drawn height stays.
    const Vec3 from(position.x, position.y + groundSnapLimit, position.z);
    if (world.Physics().SphereCast(from, SnapRadius, Vec3::Down(), 2 * groundSnapLimit, hit, environment) && hit.Hit) {
        position.y = hit.Point.y + GroundClearance;
    }
    rotation = randomRotation ? Quat::Euler(Vec3(0, static_cast<float>(chance.Next(0, 360)), 0)) : point.Rotation();
}

void zv_SpawnPointManager::AddSpawnPoint(zv_SpawnPointBase& point) {
    // A point registers once however often it is initialized, so it does not gain a larger chance
    // in the draw. The list holds plain pointers, so a point must be removed before it is
    // destroyed.
    if (std::ranges::find(spawnPoints, &point) == spawnPoints.end()) spawnPoints.push_back(&point);
}

void zv_SpawnPointManager::RemoveSpawnPoint(zv_SpawnPointBase& point) {
    std::erase(spawnPoints, &point);
}

void zv_SpawnPointManager::GetPlayerSpawnPosition(Team team, Vec3& position, Quat& rotation) {
    if (zv_SpawnPointBase* point = GetSpawnPointForTeam(team)) return point->GetSpawnPosition(position, rotation);
    // Without a point the caller still gets a defined pose, the default one, and the log tells
    // why.
    position = Vec3();
    rotation = Quat();
    Log::Warning("Couldn't found spawnpoint for team {} in this scene.", TeamName(team));
}

// Like GetPlayerSpawnPosition, but for one of several people who spawn together. A person alone,
// or a point that is not a zv_SpawnPoint, gets the ordinary draw.
void zv_SpawnPointManager::GetPersonSpawnPosition(Team team, const SpawnCompany& company, Vec3& position,
                                                  Quat& rotation) {
    if (zv_SpawnPointBase* point = GetPointForPerson(team, company)) {
        auto* dome = dynamic_cast<zv_SpawnPoint*>(point);
        if (!dome || company.People <= 1) return point->GetSpawnPosition(position, rotation);
        // Within half the way to the nearest other point, less a body's room, so that two people on two points never
        // stand in one place.
        const Vec3 at = point->Object().Position();
        float space = dome->SpawnSpace;
        for (const zv_SpawnPointBase* other : spawnPoints) {
            if (other == point) continue;
            const Vec3 there = other->Object().Position();
            // The space can shrink but not grow from one neighbour to the next. Points 4 apart
            // leave each 4 / 2 - 0.5 = 1.5, so two draws stay at least 1 apart; points closer than
            // 1 leave 0, the centre itself.
            space = std::clamp(std::hypot(there.x - at.x, there.z - at.z) / 2 - BodyRoom, 0.f, space);
        }
        return dome->DrawWithin(space, position, rotation);
    }
    position = Vec3();
    rotation = Quat();
    Log::Warning("Couldn't found spawnpoint for team {} in this scene.", TeamName(team));
}

bool zv_SpawnPointManager::HasPoints() {
    // Looks through the whole world just while the list is empty. In a scene without points that
    // search is made again on each call.
    if (spawnPoints.empty()) {
        for (GameObject* root : _world.Roots()) {
            for (auto* point : root->GetComponentsInChildren<zv_SpawnPointBase>()) point->Initialize();
        }
    }
    if (spawnPoints.empty()) Log::Warning("There's not spawnpoints in this scene.");
    return !spawnPoints.empty();
}

zv_SpawnPointBase* zv_SpawnPointManager::GetSpawnPointForTeam(Team team, SpawnMode mode) {
    if (!HasPoints()) return nullptr;
    return mode == SpawnMode::Sequential ? GetSequentialSpawnPoint(team) : GetRandomSpawnPoint(team);
}

// Chooses a point so that people with the same deal and different ranks land on different points
// without talking to each other. This needs them to hold the team's points in the same order.
// Returns null when the team has none.
zv_SpawnPointBase* zv_SpawnPointManager::GetPointForPerson(Team team, const SpawnCompany& company) {
    if (!HasPoints()) return nullptr;
    std::vector<zv_SpawnPointBase*> points = GetListOfPointsForTeam(team);
    if (points.empty()) return nullptr;
    const auto clearance = [&](const zv_SpawnPointBase* point) {
        const Vec3 at = point->Object().Position();
        // With no bodies the distance stays at the largest float, so the point counts as free.
        float nearest = std::numeric_limits<float>::max();
        for (const Vec3& body : company.Bodies) nearest = std::min(nearest, std::hypot(body.x - at.x, body.z - at.z));
        return nearest;
    };
    const auto isFree = [&](const zv_SpawnPointBase* point) {
        const auto* drawn = dynamic_cast<const zv_SpawnPoint*>(point);
        // The body must be out of reach of any place the point may draw: with a space of 2 it has
        // to be more than 3.5 away.
        return clearance(point) > (drawn ? drawn->SpawnSpace : 0) + OccupiedReach;
    };
    // Alone on these points, he draws one as anybody does, unless a body stands on it.
    if (company.People <= 1) {
        if (zv_SpawnPointBase* drawn = _world.Chance().Pick(points); isFree(drawn)) return drawn;
    }
    // Shuffled by the company's own seed and not the world's chance, so that equal deals give
    // equal orders. The draws from the share further down may differ from person to person.
    Random deal(company.Deal);
    deal.Shuffle(points);
    // His share: every so many of the dealt points, or all of them when the people outnumber the points.
    const size_t people = static_cast<size_t>(std::max(1, company.People));
    std::vector<zv_SpawnPointBase*> share;
    for (size_t i = 0; i < points.size(); ++i) {
        // With 6 points and 2 people, rank 0 takes places 0, 2 and 4 and rank 1 takes 1, 3 and 5.
        // If people outnumber points, some ranks would get nothing, so all points are shared; the
        // share is therefore not empty below.
        if (people > points.size() || i % people == static_cast<size_t>(std::max(0, company.Rank)) % people) {
            share.push_back(points[i]);
        }
    }
    std::vector<zv_SpawnPointBase*> free;
    for (zv_SpawnPointBase* point : share) {
        if (isFree(point)) free.push_back(point);
    }
    if (!free.empty()) return _world.Chance().Pick(free);
    // With the whole share occupied, the point whose nearest body is farthest away is taken.
    return *std::ranges::max_element(share, {}, clearance);
}

std::vector<zv_SpawnPointBase*> zv_SpawnPointManager::GetListOfPointsForTeam(Team team) {
    // A player without a team uses the points for all. The match is exact otherwise: a point for
    // all is not offered to team 1 or 2.
    if (team == Team::None) team = Team::All;
    std::vector<zv_SpawnPointBase*> points;
    for (zv_SpawnPointBase* point : spawnPoints) {
        if (point->team == team) points.push_back(point);
    }
    if (points.empty()) {
        Log::Warning("There's not spawnpoints for the team: {}", zv_Extensions::GetTeamName(GameDataOf(_world), team));
    }
    return points;
}

zv_SpawnPointBase* zv_SpawnPointManager::GetRandomSpawnPoint(Team team) {
    const auto points = GetListOfPointsForTeam(team);
    return points.empty() ? nullptr : _world.Chance().Pick(points);
}

zv_SpawnPointBase* zv_SpawnPointManager::GetSequentialSpawnPoint(Team team) {
    const auto points = GetListOfPointsForTeam(team);
    if (points.empty()) return nullptr;
    // One counter serves all teams, and the remainder brings it into the current list: with 3
    // points, 2 is followed by 0.
    currentSpawnpoint = (currentSpawnpoint + 1) % static_cast<int>(points.size());
    return points[currentSpawnpoint];
}

zv_SpawnPointBase* zv_SpawnPointManager::GetSingleRandom() {
    return spawnPoints.empty() ? nullptr : _world.Chance().Pick(spawnPoints);
}

// The 64-bit FNV-1a hash. The same text gives the same deal on every machine, which std::hash does
// not promise.
uint64_t DealOf(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char letter : text) {
        // Through unsigned char, so that bytes above 127 hash alike whether or not char is signed.
        hash ^= static_cast<unsigned char>(letter);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Makes one object per spawn of the level, under a common parent. Just the yaw is taken over, so
// bodies start upright.
void CreateSpawnPoints(World& world, const Level& level) {
    GameObject& parent = world.CreateObject("SpawnPoints");
    int index = 0;
    for (const SpawnPoint& spawn : level.Spawns) {
        GameObject& object = world.CreateObject("SpawnPoint" + std::to_string(index++), &parent);
        object.SetPose(spawn.Position, Quat::Euler(Vec3(0, spawn.Yaw, 0)));
        object.AddComponent<zv_SpawnPoint>().team = TeamFromName(spawn.Team);
    }
}

}  // namespace pelmix::shooter
