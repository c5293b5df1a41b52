// Where players and bots appear: each point belongs to a team (or to every team) and draws a place near itself on
// the ground; the world's spawn-point manager keeps the scene's points and picks one at random or in turn.
#pragma once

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
};

enum class SpawnMode { Random = 1, Sequential = 2 };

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

private:
    World& _world;
};

// One point object for each of the level's spawns, under a parent of the level's scene.
void CreateSpawnPoints(World& world, const Level& level);

}  // namespace pelmix::shooter
