// Where bots can walk: a navigation mesh built from a level's solid colliders, with nearest points, paths and crowd
// agents on it. Servers build it; clients have no use for it.
#pragma once

#include <memory>
#include <vector>

#include "shooter/engine/scene.h"

namespace pelmix::shooter {

struct NavigationSettings {
    float AgentRadius = 0.4f;
    float AgentHeight = 1.8f;
    // The highest step an agent takes, and the steepest slope it walks.
    float AgentClimb = 0.35f;
    float MaxSlope = 45;
    // The grid the mesh is traced from.
    float CellSize = 0.2f;
    float CellHeight = 0.1f;
    int MaxAgents = 64;
};

class Navigation {
public:
    Navigation();
    ~Navigation();

    // False, with an error logged, when nothing walkable came of the colliders.
    bool Build(const std::vector<Collider*>& solids, Vec3 boundsMin, Vec3 boundsMax,
               const NavigationSettings& settings = {});
    bool Build(const Level& level, const NavigationSettings& settings = {});
    bool IsBuilt() const;

    // The nearest point of the mesh within that distance of the point, if there is one.
    std::optional<Vec3> NearestPoint(Vec3 point, float radius) const;
    // The corners of a walk from one point to the other, both ends included; empty when there is no way or either
    // point is further than a couple of metres from the mesh. A way that stops short ends where it can.
    std::vector<Vec3> FindPath(Vec3 from, Vec3 to) const;
    // Whether FindPath reaches the end itself.
    bool Reaches(Vec3 from, Vec3 to, float tolerance = 0.5f) const;
    // A point of the mesh picked by the chance given.
    std::optional<Vec3> RandomPoint(Random& chance) const;

    // Crowd agents, by the numbers the crowd gives them; -1 when it is full or the point is off the mesh.
    int AddAgent(Vec3 position, float speed, float radius);
    void RemoveAgent(int agent);
    bool SetDestination(int agent, Vec3 target);
    void StopAgent(int agent);
    Vec3 AgentPosition(int agent) const;
    Vec3 AgentVelocity(int agent) const;
    // Moves every agent on by that much time.
    void Update(float seconds);
    // The same, only once for each frame.
    void UpdateOnce(int64_t frame, float seconds);

private:
    struct Native;
    std::unique_ptr<Native> _native;
    int64_t _lastFrame = -1;
};

// A body that finds its way on the world's navigation: its object follows the crowd agent, or, when it moves itself
// (a bot on its capsule), reads `DesiredVelocity` and keeps the agent with it by `Warp`.
class NavAgent : public Component {
public:
    float Speed = 3.5f;
    float Radius = 0.4f;
    // When set, the agent places its object each frame.
    bool UpdatePosition = true;

    bool SetDestination(Vec3 target);
    void Stop();
    // To a new place at once, as after a respawn.
    bool Warp(Vec3 position);
    Vec3 Velocity() const;
    Vec3 Destination() const { return _destination; }
    float RemainingDistance() const;
    bool HasPath() const { return _hasPath; }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    int _agent = -1;
    Vec3 _destination;
    bool _hasPath = false;
};

}  // namespace pelmix::shooter
