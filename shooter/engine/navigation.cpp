/*
 * Turns the boxes of a level's colliders into a walkable mesh with Recast, then answers path
 * queries and moves a crowd of agents over it with Detour. Build replaces the mesh, the query and
 * the crowd together, so agent indices do not outlive it. An agent is a slot number shared by the
 * crowd and by Errands, which holds its destination, stop and arrival state. Update steps the
 * crowd and then marks arrivals; a Navigation made with a World has this called by the world's
 * step hook. NavAgent holds only such an index, forwards to the Navigation service and copies the
 * crowd's position onto its object.
 */
#include "shooter/engine/navigation.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log/log.h"

namespace pelmix::shooter {

namespace {

// The bit Build sets on walkable polygons and links. The constructor's filter asks for it, so a
// polygon with no flag is invisible to searches.
constexpr unsigned short WalkFlag = 1;
// How far from the mesh a point may lie and still be looked up.
constexpr float SearchExtent[3] = {2, 4, 2};

// Recast objects must go back through Recast's own free functions. These deleters let unique_ptr
// do that on each early return in Build.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* field) const { rcFreeHeightField(field); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* field) const { rcFreeCompactHeightfield(field); }
};
struct ContoursDeleter {
    void operator()(rcContourSet* set) const { rcFreeContourSet(set); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* mesh) const { rcFreePolyMesh(mesh); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* mesh) const { rcFreePolyMeshDetail(mesh); }
};

// The twelve triangles of a collider's box, each wound so that its normal points out.
void AddBox(const Collider& collider, std::vector<float>& vertices, std::vector<int>& triangles) {
    // A box keeps its rotation by sending its local corners through the object's transform. Any
    // other shape is replaced by its axis-aligned world bounds, so a round collider blocks the
    // corners of its bounds as well.
    GameObject& object = collider.Object();
    Vec3 half = collider.Size() * 0.5f;
    Vec3 center = collider.Center();
    if (collider.Shape() != ShapeKind::Box) {
        Vec3 low, high;
        collider.WorldBounds(low, high);
        half = (high - low) * 0.5f;
        center = {};
    }
    // Vertices are stored as three floats each, and this offset makes the corner numbers below
    // refer to this collider's own eight.
    int first = static_cast<int>(vertices.size() / 3);
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the sides: 1 for +x, 2 for +y, 4 for +z. Corner 5 (binary 101) is
        // thus +x, -y, +z.
        Vec3 local{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
        Vec3 world;
        if (collider.Shape() == ShapeKind::Box) {
            world = object.TransformPoint(center + local);
        } else {
            Vec3 low, high;
            collider.WorldBounds(low, high);
            world = (low + high) * 0.5f + local;
        }
        corners[i] = world;
        vertices.insert(vertices.end(), {world.x, world.y, world.z});
    }
    Vec3 middle{};
    for (Vec3 corner : corners) middle += corner * 0.125f;
    // The faces as corner numbers: -x, +x, -y, +y, -z, +z.
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (auto& face : faces) {
        for (int t = 0; t < 2; ++t) {
            int a = face[0], b = face[1 + t], c = face[2 + t];
            Vec3 normal = Cross(corners[b] - corners[a], corners[c] - corners[a]);
            Vec3 centre = (corners[a] + corners[b] + corners[c]) / 3;
            // The table's winding is not uniform, and a mirroring transform would flip it anyway,
            // so each triangle is tested against the box's middle. On an unrotated unit cube the
            // top's first triangle, 2, 3, 7, has the normal (0, -1, 0) and becomes 2, 7, 3. Recast
            // judges slope by the normal's y, so without the swap that top would not be walkable.
            if (Dot(normal, centre - middle) < 0) std::swap(b, c);
            triangles.insert(triangles.end(), {first + a, first + b, first + c});
        }
    }
}

}  // namespace

// What the crowd does not keep of an agent's errand.
struct AgentErrand {
    // Stays true after arrival; it takes Arrived as well to tell whether the agent is still under
    // way.
    bool HasDestination = false;
    // The point on the mesh nearest to what was asked for, not the raw target. TargetRef is its
    // polygon.
    Vec3 Target;
    dtPolyRef TargetRef = 0;
    float Stopping = 0;
    // Outlasts a new destination, which is then only recorded until ResumeAgent.
    bool Stopped = false;
    bool Arrived = false;
    // Found once by SetDestination; Update does not revise it.
    PathStatus Status = PathStatus::None;
};

struct Navigation::Native {
    dtNavMesh* Mesh = nullptr;
    dtNavMeshQuery* Query = nullptr;
    dtCrowd* Crowd = nullptr;
    dtQueryFilter Filter;
    NavigationSettings Settings;
    // Indexed by crowd slot and sized to MaxAgents like the crowd itself, so an index the crowd
    // accepts is valid here too.
    std::vector<AgentErrand> Errands;

    ~Native() { Clear(); }
    // The crowd and the query refer to the mesh, so they are freed before it. Nulling the pointers
    // makes a second call harmless and turns IsBuilt false.
    void Clear() {
        if (Crowd) dtFreeCrowd(Crowd);
        if (Query) dtFreeNavMeshQuery(Query);
        if (Mesh) dtFreeNavMesh(Mesh);
        Crowd = nullptr;
        Query = nullptr;
        Mesh = nullptr;
        Errands.clear();
    }
    // Null before a build, for an index out of range, which includes -1, and for an empty slot.
    // The public methods that take an index rely on this, so callers may pass -1 and get a neutral
    // answer.
    dtCrowdAgent* Agent(int agent) const {
        if (!Crowd || agent < 0 || agent >= Crowd->getAgentCount()) return nullptr;
        dtCrowdAgent* found = Crowd->getEditableAgent(agent);
        return found && found->active ? found : nullptr;
    }
    // Resetting the move target does not clear vel, and the crowd would only brake it at the
    // agent's maximum acceleration. Zeroing the velocities stops the agent where it is.
    static void Halt(dtCrowdAgent& agent) {
        dtVset(agent.vel, 0, 0, 0);
        dtVset(agent.dvel, 0, 0, 0);
        dtVset(agent.nvel, 0, 0, 0);
        agent.desiredSpeed = 0;
    }
    // The corners of a way over those polygons, from the first point to the second.
    std::vector<Vec3> Straight(const float* from, const float* to, const dtPolyRef* path, int count) const {
        // A way with more corners than this is returned cut short, since Detour reports a full
        // buffer as a success with a detail bit.
        constexpr int MaxCorners = 512;
        float straight[MaxCorners * 3];
        int straightCount = 0;
        std::vector<Vec3> corners;
        if (dtStatusFailed(
                Query->findStraightPath(from, to, path, count, straight, nullptr, nullptr, &straightCount, MaxCorners)))
            return corners;
        // The first corner is the starting point itself, which AgentRemainingDistance counts on
        // when it sums the pieces.
        for (int i = 0; i < straightCount; ++i)
            corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
        return corners;
    }
    // A full search from a point on a polygon to another; the polygons of the way, which end short of the goal when
    // it cannot be reached.
    int Search(dtPolyRef start, const float* from, dtPolyRef end, const float* to, dtPolyRef* path,
               int capacity) const {
        // Zero means the search failed outright. A goal out of reach still counts as success, so
        // callers must compare the last polygon with the goal's.
        int count = 0;
        if (dtStatusFailed(Query->findPath(start, end, from, to, &Filter, path, &count, capacity))) return 0;
        return count;
    }
    bool Nearest(Vec3 point, const float* extent, dtPolyRef& ref, Vec3& on) const {
        float centre[3] = {point.x, point.y, point.z};
        float found[3];
        // Detour succeeds with a zero ref when nothing lies in the search box, hence both tests.
        // The extent is a half-size per axis, so with 1 on each a hit may be up to about 1.73
        // away; callers that mean a radius measure again.
        if (dtStatusFailed(Query->findNearestPoly(centre, extent, &Filter, &ref, found)) || ref == 0) return false;
        on = {found[0], found[1], found[2]};
        return true;
    }
};

Navigation::Navigation() : _native(std::make_unique<Native>()) {
    _native->Filter.setIncludeFlags(WalkFlag);
    _native->Filter.setExcludeFlags(0);
}

// The hook captures this object's address and is registered under it, so the destructor has to
// remove it while the world still exists.
Navigation::Navigation(World& world) : Navigation() {
    _world = &world;
    world.AddStepHook(this, [this](float seconds) { Update(seconds); });
}

Navigation::~Navigation() {
    if (_world) _world->RemoveStepHooks(this);
}

// Query is set only once the mesh has opened, and Clear nulls it, so a failed Build leaves this
// false.
bool Navigation::IsBuilt() const {
    return _native->Query != nullptr;
}

bool Navigation::Build(const Level& level, const NavigationSettings& settings) {
    return Build(level.Solids, level.BoundsMin, level.BoundsMax, settings, LinksOf(level));
}

std::vector<NavLink> Navigation::LinksOf(const Level& level) {
    std::vector<NavLink> links;
    for (const LadderInfo& ladder : level.Ladders) {
        // A climber faces the ladder; its foot and the ledge lie either side of it.
        constexpr float Step = 0.7f;
        // The ladder's facing reversed and flattened. With Yaw 0, Bottom (0, 0, 0) and Top (0, 4,
        // 0), away is (0, 0, -1), so the link runs from (0, 0, -0.7) to (0, 4, 0.7): in front of
        // the foot, then past the top onto the ledge.
        Vec3 away = Quat::Euler({0, ladder.Yaw, 0}) * Vec3::Forward() * -1.f;
        away.y = 0;
        away = away.Normalized();
        links.push_back({ladder.Bottom + away * Step, ladder.Top - away * Step, true});
    }
    for (const JumpPadInfo& pad : level.JumpPads) {
        if (!pad.Landing) continue;
        // Starts at the underside of the pad, half its height below Position, and goes one way
        // only, as nothing carries an agent back. A pad at y 1 with a height of 0.4 starts its
        // link at 0.8.
        links.push_back({pad.Position - Vec3{0, pad.Size.y * 0.5f, 0}, *pad.Landing, false});
    }
    return links;
}

bool Navigation::Build(const std::vector<Collider*>& solids, Vec3 boundsMin, Vec3 boundsMax,
                       const NavigationSettings& settings, const std::vector<NavLink>& links) {
    // The old mesh goes before anything is checked, so a failed build leaves no navigation at all,
    // and existing agents are lost either way.
    _native->Clear();
    _native->Settings = settings;
    std::vector<float> vertices;
    std::vector<int> triangles;
    for (Collider* collider : solids) {
        // Inactive colliders are left out. The mesh is a snapshot: enabling or moving one later
        // needs another Build.
        if (collider->IsActiveAndEnabled()) AddBox(*collider, vertices, triangles);
    }
    int triangleCount = static_cast<int>(triangles.size() / 3);
    int vertexCount = static_cast<int>(vertices.size() / 3);
    if (triangleCount == 0) {
        Log::Error("[Navigation] No colliders to build a mesh from");
        return false;
    }

    rcConfig config{};
    config.cs = settings.CellSize;
    config.ch = settings.CellHeight;
    config.walkableSlopeAngle = settings.MaxSlope;
    // Recast wants whole cells. Height and radius round up and climb rounds down, so the mesh
    // never promises more than the agent can do. With cells 0.25 high, a height of 1.8 gives 8
    // cells and a climb of 0.4 gives 1.
    config.walkableHeight = static_cast<int>(std::ceil(settings.AgentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.AgentClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.AgentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12 / config.cs);
    config.maxSimplificationError = 1.3f;
    // Region areas count cells, not world units. Isolated regions under 64 cells are dropped, and
    // those under 400 are merged into neighbours where possible, so changing CellSize changes how
    // large an island must be to survive.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    // Detour stores at most six vertices in a polygon and refuses to pack a mesh made with more.
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = config.cs * 6;
    config.detailSampleMaxError = config.ch;
    const float low[3] = {boundsMin.x, boundsMin.y, boundsMin.z};
    const float high[3] = {boundsMax.x, boundsMax.y, boundsMax.z};
    rcVcopy(config.bmin, low);
    rcVcopy(config.bmax, high);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    rcContext context(false);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                             config.ch)) {
        Log::Error("[Navigation] Could not make the height field");
        return false;
    }
    // Zero is Recast's unwalkable area, and the marking below only sets triangles that are flat
    // enough. Steep ones are still rasterized, so walls take up space and block.
    std::vector<unsigned char> areas(triangleCount, 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices.data(), vertexCount, triangles.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, vertices.data(), vertexCount, triangles.data(), areas.data(), triangleCount,
                              *solid, config.walkableClimb)) {
        Log::Error("[Navigation] Could not trace the colliders");
        return false;
    }
    // This filter can make spans walkable again, so it must come before the ledge filter or it
    // would override that one's work.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    // Each stage reads the result of the one before, and the chain stops at the first failure.
    // Erosion pulls the walkable area in by the agent's radius before regions are made, so a path
    // can treat the agent as a point.
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *compact) || !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        Log::Error("[Navigation] Could not find the walkable regions");
        return false;
    }
    std::unique_ptr<rcContourSet, ContoursDeleter> contours(rcAllocContourSet());
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polygons(rcAllocPolyMesh());
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons) ||
        !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist, config.detailSampleMaxError,
                               *detail)) {
        Log::Error("[Navigation] Could not make the polygons");
        return false;
    }
    if (polygons->npolys == 0) {
        Log::Error("[Navigation] Nothing is walkable");
        return false;
    }
    for (int i = 0; i < polygons->npolys; ++i) {
        // Recast leaves the polygon flags to the caller. Without this step the query filter would
        // reject the whole mesh.
        polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? WalkFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // World units here, whereas the config above held the same sizes in cells.
    params.walkableHeight = settings.AgentHeight;
    params.walkableRadius = settings.AgentRadius;
    params.walkableClimb = settings.AgentClimb;
    // A link's ends must lie within this of the mesh, across and no more than a step up or down.
    const int linkCount = static_cast<int>(links.size());
    // params only borrows pointers to these arrays, so they must stay alive and unresized until
    // dtCreateNavMeshData has copied them.
    std::vector<float> linkVertices;
    std::vector<float> linkRadii(linkCount, 1.f);
    std::vector<unsigned char> linkDirections, linkAreas(linkCount, RC_WALKABLE_AREA);
    std::vector<unsigned short> linkFlags(linkCount, WalkFlag);
    std::vector<unsigned int> linkIds;
    for (int i = 0; i < linkCount; ++i) {
        const NavLink& link = links[i];
        linkVertices.insert(linkVertices.end(),
                            {link.Start.x, link.Start.y, link.Start.z, link.End.x, link.End.y, link.End.z});
        linkDirections.push_back(link.BothWays ? DT_OFFMESH_CON_BIDIR : 0);
        linkIds.push_back(static_cast<unsigned int>(i));
    }
    if (linkCount > 0) {
        params.offMeshConVerts = linkVertices.data();
        params.offMeshConRad = linkRadii.data();
        params.offMeshConDir = linkDirections.data();
        params.offMeshConAreas = linkAreas.data();
        params.offMeshConFlags = linkFlags.data();
        params.offMeshConUserID = linkIds.data();
        params.offMeshConCount = linkCount;
    }
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::Error("[Navigation] Could not pack the mesh");
        return false;
    }
    _native->Mesh = dtAllocNavMesh();
    // With this flag the mesh owns the data once init succeeds and frees it with itself. On
    // failure it has not taken it, so it is freed here.
    if (dtStatusFailed(_native->Mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        _native->Clear();
        Log::Error("[Navigation] Could not open the mesh");
        return false;
    }
    _native->Query = dtAllocNavMeshQuery();
    // The node count bounds each search. One that runs out returns the best way found so far,
    // which then looks like a partial path.
    _native->Query->init(_native->Mesh, 4096);
    _native->Crowd = dtAllocCrowd();
    _native->Crowd->init(settings.MaxAgents, settings.AgentRadius * 2, _native->Mesh);
    _native->Errands.assign(settings.MaxAgents, {});
    return true;
}

std::optional<Vec3> Navigation::NearestPoint(Vec3 point, float radius) const {
    if (!IsBuilt()) return std::nullopt;
    const float extent[3] = {radius, radius, radius};
    dtPolyRef ref;
    Vec3 on;
    // The search box reaches past the radius at its corners, so the distance is checked again.
    if (!_native->Nearest(point, extent, ref, on) || Distance(on, point) > radius) return std::nullopt;
    return on;
}

std::vector<Vec3> Navigation::FindPath(Vec3 from, Vec3 to) const {
    std::vector<Vec3> corners;
    if (!IsBuilt()) return corners;
    dtPolyRef start, end;
    Vec3 startOn, endOn;
    if (!_native->Nearest(from, SearchExtent, start, startOn) || !_native->Nearest(to, SearchExtent, end, endOn)) {
        return corners;
    }
    // A longer way is cut at this many polygons. Its last one then differs from the goal's, so it
    // is handled below like a partial way.
    constexpr int MaxPolygons = 512;
    dtPolyRef path[MaxPolygons];
    float a[3] = {startOn.x, startOn.y, startOn.z}, b[3] = {endOn.x, endOn.y, endOn.z};
    int count = _native->Search(start, a, end, b, path, MaxPolygons);
    if (count == 0) return corners;
    // A partial way ends at the nearest point of its last polygon.
    float last[3];
    rcVcopy(last, b);
    if (path[count - 1] != end) _native->Query->closestPointOnPoly(path[count - 1], b, last, nullptr);
    return _native->Straight(a, last, path, count);
}

bool Navigation::Reaches(Vec3 from, Vec3 to, float tolerance) const {
    auto path = FindPath(from, to);
    if (path.empty()) return false;
    // Measures against the goal's point on the mesh rather than the raw point. A target floating
    // 1.5 above a floor is judged from the floor, so a path ending right beneath it has distance
    // 0.
    auto end = NearestPoint(to, SearchExtent[1]);
    return end && Distance(path.back(), *end) <= tolerance;
}

std::optional<Vec3> Navigation::RandomPoint(Random& chance) const {
    if (!IsBuilt()) return std::nullopt;
    dtPolyRef ref;
    float point[3];
    // Detour asks for a plain function; the chance rides along in a slot of this thread.
    static thread_local Random* current = nullptr;
    current = &chance;
    auto plain = []() -> float { return static_cast<float>(current->NextDouble()); };
    if (dtStatusFailed(_native->Query->findRandomPoint(&_native->Filter, plain, &ref, point))) return std::nullopt;
    return Vec3{point[0], point[1], point[2]};
}

int Navigation::AddAgent(Vec3 position, float speed, float radius) {
    if (!IsBuilt()) return -1;
    dtPolyRef ref;
    Vec3 on;
    // The agent starts at the nearest point of the mesh, which may differ from position. The
    // result is -1 when there is no mesh, none near enough, or no free slot in the crowd.
    if (!_native->Nearest(position, SearchExtent, ref, on)) return -1;
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = _native->Settings.AgentHeight;
    params.maxAcceleration = 20;
    params.maxSpeed = speed;
    // Both ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and
    // walls and 15 along the path for shortcuts.
    params.collisionQueryRange = radius * 12;
    params.pathOptimizationRange = radius * 30;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // An index into the crowd's avoidance presets. The crowd fills them all alike at init and
    // nothing here changes them, so the number matters only once one is set.
    params.obstacleAvoidanceType = 3;
    float at[3] = {on.x, on.y, on.z};
    int agent = _native->Crowd->addAgent(at, &params);
    // Slots are reused, so the errand is reset for the newcomer.
    if (agent >= 0) _native->Errands[agent] = {};
    return agent;
}

void Navigation::RemoveAgent(int agent) {
    if (!_native->Agent(agent)) return;
    _native->Crowd->removeAgent(agent);
    _native->Errands[agent] = {};
}

PathStatus Navigation::SetDestination(int agent, Vec3 target, float stoppingDistance) {
    dtCrowdAgent* crowdAgent = _native->Agent(agent);
    if (!crowdAgent) return PathStatus::None;
    AgentErrand& errand = _native->Errands[agent];
    dtPolyRef ref;
    Vec3 on;
    if (!_native->Nearest(target, SearchExtent, ref, on)) {
        // A target off the mesh cancels the earlier destination too, and the whole errand is
        // reset, Stopped included.
        _native->Crowd->resetMoveTarget(agent);
        errand = {};
        return PathStatus::None;
    }
    // The crowd plans in slices over several steps; the status comes of a whole search now.
    constexpr int MaxPolygons = 512;
    dtPolyRef path[MaxPolygons];
    float at[3] = {on.x, on.y, on.z};
    int count = _native->Search(crowdAgent->corridor.getFirstPoly(), crowdAgent->npos, ref, at, path, MaxPolygons);
    errand.HasDestination = true;
    errand.Target = on;
    errand.TargetRef = ref;
    // A negative distance counts as 0, and Update still applies its own minimum.
    errand.Stopping = std::max(0.f, stoppingDistance);
    errand.Arrived = false;
    // Complete only if the way ends on the target's own polygon. Otherwise the agent is still sent
    // off and goes as near as the crowd can bring it.
    errand.Status = count > 0 && path[count - 1] == ref ? PathStatus::Complete : PathStatus::Partial;
    if (!errand.Stopped) _native->Crowd->requestMoveTarget(agent, ref, at);
    return errand.Status;
}

void Navigation::StopAgent(int agent) {
    dtCrowdAgent* crowdAgent = _native->Agent(agent);
    if (!crowdAgent) return;
    // The destination stays in the errand, so ResumeAgent can request it again.
    _native->Crowd->resetMoveTarget(agent);
    Native::Halt(*crowdAgent);
    _native->Errands[agent].Stopped = true;
}

void Navigation::ResumeAgent(int agent) {
    if (!_native->Agent(agent)) return;
    AgentErrand& errand = _native->Errands[agent];
    if (!errand.Stopped) return;
    errand.Stopped = false;
    // An agent that had already arrived stays put until it is given a new destination.
    if (errand.HasDestination && !errand.Arrived) {
        float at[3] = {errand.Target.x, errand.Target.y, errand.Target.z};
        _native->Crowd->requestMoveTarget(agent, errand.TargetRef, at);
    }
}

bool Navigation::WarpAgent(int agent, Vec3 position, float maxDistance) {
    dtCrowdAgent* crowdAgent = _native->Agent(agent);
    if (!crowdAgent) return false;
    const float extent[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref;
    Vec3 on;
    if (!_native->Nearest(position, extent, ref, on) || Distance(on, position) > maxDistance) return false;
    // As the crowd sets up a new agent, in the same slot.
    float at[3] = {on.x, on.y, on.z};
    // The corridor must restart at the new polygon together with npos, or the crowd would steer
    // along polygons the agent is no longer on. Nothing has been changed if the check above
    // failed.
    crowdAgent->corridor.reset(ref, at);
    crowdAgent->boundary.reset();
    crowdAgent->partial = false;
    crowdAgent->topologyOptTime = 0;
    crowdAgent->targetReplanTime = 0;
    crowdAgent->nneis = 0;
    crowdAgent->ncorners = 0;
    Native::Halt(*crowdAgent);
    dtVcopy(crowdAgent->npos, at);
    crowdAgent->state = DT_CROWDAGENT_STATE_WALKING;
    _native->Crowd->resetMoveTarget(agent);
    const AgentErrand& errand = _native->Errands[agent];
    // The reset dropped the crowd's request, so an unfinished errand is requested afresh and
    // planned from the new place. Stopped and arrived agents stay still.
    if (errand.HasDestination && !errand.Stopped && !errand.Arrived) {
        float target[3] = {errand.Target.x, errand.Target.y, errand.Target.z};
        _native->Crowd->requestMoveTarget(agent, errand.TargetRef, target);
    }
    return true;
}

void Navigation::SetAgentSpeed(int agent, float speed) {
    dtCrowdAgent* crowdAgent = _native->Agent(agent);
    if (!crowdAgent) return;
    // The crowd replaces the whole parameter set, so the current one is copied and only the speed
    // changed.
    dtCrowdAgentParams params = crowdAgent->params;
    params.maxSpeed = std::max(0.f, speed);
    _native->Crowd->updateAgentParameters(agent, &params);
}

Vec3 Navigation::AgentPosition(int agent) const {
    const dtCrowdAgent* crowdAgent = _native->Agent(agent);
    // A zero position may also mean there is no such agent; AgentOnMesh tells the two apart.
    if (!crowdAgent) return {};
    const float* p = crowdAgent->npos;
    return {p[0], p[1], p[2]};
}

Vec3 Navigation::AgentVelocity(int agent) const {
    const dtCrowdAgent* crowdAgent = _native->Agent(agent);
    if (!crowdAgent) return {};
    const float* v = crowdAgent->vel;
    return {v[0], v[1], v[2]};
}

Vec3 Navigation::AgentDesiredVelocity(int agent) const {
    const dtCrowdAgent* crowdAgent = _native->Agent(agent);
    if (!crowdAgent) return {};
    // What steering wants before avoidance and acceleration limits; AgentVelocity gives the actual
    // movement.
    const float* v = crowdAgent->dvel;
    return {v[0], v[1], v[2]};
}

bool Navigation::AgentOnMesh(int agent) const {
    const dtCrowdAgent* crowdAgent = _native->Agent(agent);
    // Crossing a link counts as on the mesh, since only the invalid state is excluded.
    return crowdAgent && crowdAgent->state != DT_CROWDAGENT_STATE_INVALID;
}

std::vector<Vec3> Navigation::AgentCorners(int agent) const {
    const dtCrowdAgent* crowdAgent = _native->Agent(agent);
    if (!crowdAgent) return {};
    const AgentErrand& errand = _native->Errands[agent];
    if (!errand.HasDestination) return {};
    const dtPathCorridor& corridor = crowdAgent->corridor;
    // The crowd's own corridor is the way the agent really follows, and reading it is cheaper than
    // a search. It is used only when its plan is settled and the agent is walking, so an agent
    // crossing a link also takes the search below.
    if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID && crowdAgent->state == DT_CROWDAGENT_STATE_WALKING &&
        corridor.getPathCount() > 0) {
        return _native->Straight(crowdAgent->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount());
    }
    // Stopped, arrived or still planned by the crowd: a search of its own.
    return FindPath(AgentPosition(agent), errand.Target);
}

float Navigation::AgentRemainingDistance(int agent) const {
    auto corners = AgentCorners(agent);
    float length = 0;
    // Length along the corners, not straight through walls: (0, 0, 0), (3, 0, 0), (3, 0, 4) gives
    // 3 + 4 = 7. Without corners it is 0, so 0 alone does not prove arrival.
    for (size_t i = 1; i < corners.size(); ++i) length += Distance(corners[i - 1], corners[i]);
    return length;
}

bool Navigation::AgentHasPath(int agent) const {
    if (!_native->Agent(agent)) return false;
    const AgentErrand& errand = _native->Errands[agent];
    // True for a stopped agent as well, as long as it has not arrived.
    return errand.HasDestination && !errand.Arrived;
}

bool Navigation::AgentStopped(int agent) const {
    return _native->Agent(agent) && _native->Errands[agent].Stopped;
}

PathStatus Navigation::AgentPathStatus(int agent) const {
    return _native->Agent(agent) ? _native->Errands[agent].Status : PathStatus::None;
}

void Navigation::Update(float seconds) {
    if (!IsBuilt() || seconds <= 0) return;
    // The crowd moves first, so arrival is judged from where the agents stand after this step.
    _native->Crowd->update(seconds, nullptr);
    // Less than this from the end counts as there, however near the agent was asked to stop.
    constexpr float Arrival = 0.05f;
    for (int agent = 0; agent < static_cast<int>(_native->Errands.size()); ++agent) {
        dtCrowdAgent* crowdAgent = _native->Agent(agent);
        AgentErrand& errand = _native->Errands[agent];
        if (!crowdAgent || !errand.HasDestination || errand.Stopped || errand.Arrived) continue;
        // While the crowd is still planning, AgentCorners may find no way and the distance would
        // be 0, a false arrival. This also keeps an agent from being halted halfway across a link.
        if (crowdAgent->targetState != DT_CROWDAGENT_TARGET_VALID || crowdAgent->state != DT_CROWDAGENT_STATE_WALKING)
            continue;
        // A stopping distance of 0 becomes 0.05, while 1.5 stays 1.5. For a target out of reach
        // the corridor ends where the partial way does, so the agent arrives there.
        if (AgentRemainingDistance(agent) > std::max(errand.Stopping, Arrival)) continue;
        errand.Arrived = true;
        _native->Crowd->resetMoveTarget(agent);
        Native::Halt(*crowdAgent);
    }
}

Navigation& NavAgent::Nav() const {
    return GetWorld().Service<Navigation>();
}

PathStatus NavAgent::SetDestination(Vec3 target) {
    // Keeps the point as asked, while Navigation's errand keeps the one on the mesh.
    _destination = target;
    return Nav().SetDestination(_agent, target, StoppingDistance);
}

void NavAgent::Stop() {
    Nav().StopAgent(_agent);
}

void NavAgent::Resume() {
    Nav().ResumeAgent(_agent);
}

bool NavAgent::IsStopped() const {
    return Nav().AgentStopped(_agent);
}

bool NavAgent::Warp(Vec3 position, float maxDistance) {
    auto& navigation = Nav();
    // An agent that was enabled off the mesh has none yet.
    if (_agent < 0 && IsActiveAndEnabled()) _agent = navigation.AddAgent(position, Speed, Radius);
    if (_agent < 0 || !navigation.WarpAgent(_agent, position, maxDistance)) return false;
    // Moves the object at once, to the agent's point on the mesh rather than the requested
    // position, instead of waiting for the next fixed tick.
    Object().SetPosition(navigation.AgentPosition(_agent));
    return true;
}

void NavAgent::SetSpeed(float speed) {
    // Stored as well as forwarded: without an agent the call below does nothing, and the next
    // AddAgent reads Speed.
    Speed = speed;
    Nav().SetAgentSpeed(_agent, speed);
}

Vec3 NavAgent::Velocity() const {
    return Nav().AgentVelocity(_agent);
}

Vec3 NavAgent::DesiredVelocity() const {
    return Nav().AgentDesiredVelocity(_agent);
}

float NavAgent::RemainingDistance() const {
    return Nav().AgentRemainingDistance(_agent);
}

std::vector<Vec3> NavAgent::Corners() const {
    return Nav().AgentCorners(_agent);
}

PathStatus NavAgent::Status() const {
    return Nav().AgentPathStatus(_agent);
}

bool NavAgent::HasPath() const {
    return Nav().AgentHasPath(_agent);
}

bool NavAgent::IsOnNavMesh() const {
    return Nav().AgentOnMesh(_agent);
}

void NavAgent::OnEnable() {
    // Gives -1 if the mesh is not built or not near. The component then stays idle until Warp or
    // another enable gets it an agent.
    _agent = Nav().AddAgent(Object().Position(), Speed, Radius);
}

void NavAgent::OnDisable() {
    Nav().RemoveAgent(_agent);
    // The slot may be given to another agent, so the old index must not be kept. The destination
    // is gone with it and must be set again after enabling.
    _agent = -1;
}

// With UpdatePosition off the crowd still moves its agent, but the object is left for other code
// to place.
void NavAgent::OnFixedUpdate() {
    // The world stepped the crowd before the components' fixed ticks.
    if (_agent >= 0 && UpdatePosition) Object().SetPosition(Nav().AgentPosition(_agent));
}

}  // namespace pelmix::shooter
