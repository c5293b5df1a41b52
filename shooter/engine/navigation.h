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

// A way between two points of the mesh that is not walked: a ladder (both ways) or a jump pad (to where it lands).
struct NavLink {
    Vec3 Start, End;
    bool BothWays = true;
};

// How much of the way to a destination a path covers.
enum class PathStatus { None, Complete, Partial };

class Navigation {
public:
    Navigation();
    // Stepping its crowd once in each of the world's physics steps.
    explicit Navigation(World& world);
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // False, with an error logged, when nothing walkable came of the colliders.
    bool Build(const std::vector<Collider*>& solids, Vec3 boundsMin, Vec3 boundsMax,
               const NavigationSettings& settings = {}, const std::vector<NavLink>& links = {});
    // With links for the level's ladders and for its jump pads that say where they land.
    bool Build(const Level& level, const NavigationSettings& settings = {});
    bool IsBuilt() const;
    static std::vector<NavLink> LinksOf(const Level& level);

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
    // The agent walks there until the rest of its way is no longer than the stopping distance. The status says
    // whether a way reaches the destination's mesh point, or only comes as near as it can; None when the agent or
    // the destination is off the mesh.
    PathStatus SetDestination(int agent, Vec3 target, float stoppingDistance = 0);
    // Standing still with the destination kept, and walking on to it.
    void StopAgent(int agent);
    void ResumeAgent(int agent);
    // To the nearest mesh point within that distance, keeping the agent, its number and its destination.
    bool WarpAgent(int agent, Vec3 position, float maxDistance);
    void SetAgentSpeed(int agent, float speed);
    Vec3 AgentPosition(int agent) const;
    Vec3 AgentVelocity(int agent) const;
    // Where the crowd would have it go this step, before it meets the others.
    Vec3 AgentDesiredVelocity(int agent) const;
    bool AgentOnMesh(int agent) const;
    // The corners of the rest of its way, its own position first; the second is where it heads now.
    std::vector<Vec3> AgentCorners(int agent) const;
    // Along those corners; 0 without a destination.
    float AgentRemainingDistance(int agent) const;
    bool AgentHasPath(int agent) const;
    bool AgentStopped(int agent) const;
    PathStatus AgentPathStatus(int agent) const;
    // Moves every agent on by that much time, and holds those that came within their stopping distance.
    void Update(float seconds);

private:
    struct Native;
    std::unique_ptr<Native> _native;
    World* _world = nullptr;
};

// A body that finds its way on the world's navigation: its object follows the crowd agent, or, when it moves itself
// (a bot on its capsule), reads `DesiredVelocity` and keeps the agent with it by `Warp`. The world steps the crowd
// once a physics step, so agents walk alike at any frame rate.
class NavAgent : public Component {
public:
    float Speed = 3.5f;
    float Radius = 0.4f;
    // How near the end of its way the agent stops, for the next destination set.
    float StoppingDistance = 0;
    // When set, the agent places its object each step.
    bool UpdatePosition = true;

    PathStatus SetDestination(Vec3 target);
    // Holds still and walks on, keeping the destination.
    void Stop();
    void Resume();
    bool IsStopped() const;
    // To the nearest mesh point within that distance at once, as after a respawn; false, with the agent where it
    // was, when there is none.
    bool Warp(Vec3 position, float maxDistance = 4);
    void SetSpeed(float speed);
    Vec3 Velocity() const;
    Vec3 DesiredVelocity() const;
    Vec3 Destination() const { return _destination; }
    // Along the path.
    float RemainingDistance() const;
    std::vector<Vec3> Corners() const;
    PathStatus Status() const;
    // A destination is set and not yet reached.
    bool HasPath() const;
    bool IsOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnFixedUpdate() override;

private:
    Navigation& Nav() const;
    int _agent = -1;
    Vec3 _destination;
};

}  // namespace pelmix::shooter
