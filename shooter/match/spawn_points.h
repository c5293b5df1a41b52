// Where players and bots appear: each point belongs to a team (or to every team) and draws a place near itself on
// the ground; the world's spawn-point manager keeps the scene's points and picks one at random or in turn.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "shooter/core/properties.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/world.h"

namespace pelmix::shooter {

class zv_SpawnPointBase : public Component {
public:
    Team team = Team::All;
    // Registers the point with the world's manager.
    virtual void Initialize();
    virtual void GetSpawnPosition(Vec3& position, Quat& rotation) = 0;
    void OnEnable() override { Initialize(); }
};

class zv_SpawnPoint final : public zv_SpawnPointBase {
public:
    enum class Shape { Cube = 0, Dome = 1 };
    Shape shape = Shape::Dome;
    // Metres: the radius of the dome, and how far above and below the drawn place the ground is sought.
    float SpawnSpace = 3.0f;
    float groundSnapLimit = 1.5f;
    bool randomRotation = false;

    void GetSpawnPosition(Vec3& position, Quat& rotation) override;
    // The same draw within that radius of a dome.
    void DrawWithin(float space, Vec3& position, Quat& rotation);
};

enum class SpawnMode { Random = 1, Sequential = 2 };

// What a person's own spawn heeds beside the point's draw. The room's people who spawn on the same points share them
// out, in an order dealt afresh for each match, so that two of them who spawn at once are never sent to one point; and
// a point with another body on it is passed over while one of his is free.
struct SpawnCompany {
    // His place among those people, by actor number, and their count.
    int Rank = 0;
    int People = 1;
    // The deal's seed, the same on every machine of the match.
    uint64_t Deal = 0;
    // Where the living others stand.
    std::vector<Vec3> Bodies;
};

// The same seed from the same text on every machine and platform.
uint64_t DealOf(std::string_view text);

class zv_SpawnPointManager {
public:
    explicit zv_SpawnPointManager(World& world) : _world(world) {}

    SpawnMode spawnMode = SpawnMode::Random;
    std::vector<zv_SpawnPointBase*> spawnPoints;
    // The last place picked in turn; one counter for every team.
    int currentSpawnpoint = -1;

    void AddSpawnPoint(zv_SpawnPointBase& point);
    void RemoveSpawnPoint(zv_SpawnPointBase& point);
    // The origin and no rotation, with a warning, when the team has no point.
    void GetPlayerSpawnPosition(Team team, Vec3& position, Quat& rotation);
    zv_SpawnPointBase* GetSpawnPointForTeam(Team team) { return GetSpawnPointForTeam(team, spawnMode); }
    zv_SpawnPointBase* GetSpawnPointForTeam(Team team, SpawnMode mode);
    zv_SpawnPointBase* GetRandomSpawnPoint(Team team);
    zv_SpawnPointBase* GetSequentialSpawnPoint(Team team);
    std::vector<zv_SpawnPointBase*> GetListOfPointsForTeam(Team team);
    zv_SpawnPointBase* GetSingleRandom();
    // A person's point: alone on these points, one drawn as anybody's unless a body stands on it; else one of his
    // share of them, at random among those that nobody stands on, else the one of them farthest from anybody. Among
    // others his place is drawn within half the way to the nearest other point.
    zv_SpawnPointBase* GetPointForPerson(Team team, const SpawnCompany& company);
    void GetPersonSpawnPosition(Team team, const SpawnCompany& company, Vec3& position, Quat& rotation);

private:
    // The scene's points registered when none is yet; false, with a warning, when it has none.
    bool HasPoints();

    World& _world;
};

// One point object for each of the level's spawns, under a parent of the level's scene.
void CreateSpawnPoints(World& world, const Level& level);

}  // namespace pelmix::shooter
