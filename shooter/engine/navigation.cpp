#include "shooter/engine/navigation.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstring>

#include "platform/log/log.h"

namespace pelmix::shooter {

namespace {

constexpr unsigned short WalkFlag = 1;
// How far from the mesh a point may lie and still be looked up.
constexpr float SearchExtent[3] = {2, 4, 2};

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
    GameObject& object = collider.Object();
    Vec3 half = collider.Size() * 0.5f;
    Vec3 center = collider.Center();
    if (collider.Shape() != ShapeKind::Box) {
        Vec3 low, high;
        collider.WorldBounds(low, high);
        half = (high - low) * 0.5f;
        center = {};
    }
    int first = static_cast<int>(vertices.size() / 3);
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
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
            if (Dot(normal, centre - middle) < 0) std::swap(b, c);
            triangles.insert(triangles.end(), {first + a, first + b, first + c});
        }
    }
}

}  // namespace

struct Navigation::Native {
    dtNavMesh* Mesh = nullptr;
    dtNavMeshQuery* Query = nullptr;
    dtCrowd* Crowd = nullptr;
    dtQueryFilter Filter;
    NavigationSettings Settings;

    ~Native() { Clear(); }
    void Clear() {
        if (Crowd) dtFreeCrowd(Crowd);
        if (Query) dtFreeNavMeshQuery(Query);
        if (Mesh) dtFreeNavMesh(Mesh);
        Crowd = nullptr;
        Query = nullptr;
        Mesh = nullptr;
    }
    bool Nearest(Vec3 point, const float* extent, dtPolyRef& ref, Vec3& on) const {
        float centre[3] = {point.x, point.y, point.z};
        float found[3];
        if (dtStatusFailed(Query->findNearestPoly(centre, extent, &Filter, &ref, found)) || ref == 0) return false;
        on = {found[0], found[1], found[2]};
        return true;
    }
};

Navigation::Navigation() : _native(std::make_unique<Native>()) {
    _native->Filter.setIncludeFlags(WalkFlag);
    _native->Filter.setExcludeFlags(0);
}

Navigation::~Navigation() = default;

bool Navigation::IsBuilt() const {
    return _native->Query != nullptr;
}

bool Navigation::Build(const Level& level, const NavigationSettings& settings) {
    return Build(level.Solids, level.BoundsMin, level.BoundsMax, settings);
}

bool Navigation::Build(const std::vector<Collider*>& solids, Vec3 boundsMin, Vec3 boundsMax,
                       const NavigationSettings& settings) {
    _native->Clear();
    _native->Settings = settings;
    std::vector<float> vertices;
    std::vector<int> triangles;
    for (Collider* collider : solids) {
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
    config.walkableHeight = static_cast<int>(std::ceil(settings.AgentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.AgentClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.AgentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12 / config.cs);
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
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
    std::vector<unsigned char> areas(triangleCount, 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices.data(), vertexCount, triangles.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, vertices.data(), vertexCount, triangles.data(), areas.data(), triangleCount,
                              *solid, config.walkableClimb)) {
        Log::Error("[Navigation] Could not trace the colliders");
        return false;
    }
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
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
    params.walkableHeight = settings.AgentHeight;
    params.walkableRadius = settings.AgentRadius;
    params.walkableClimb = settings.AgentClimb;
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
    if (dtStatusFailed(_native->Mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        _native->Clear();
        Log::Error("[Navigation] Could not open the mesh");
        return false;
    }
    _native->Query = dtAllocNavMeshQuery();
    _native->Query->init(_native->Mesh, 4096);
    _native->Crowd = dtAllocCrowd();
    _native->Crowd->init(settings.MaxAgents, settings.AgentRadius * 2, _native->Mesh);
    return true;
}

std::optional<Vec3> Navigation::NearestPoint(Vec3 point, float radius) const {
    if (!IsBuilt()) return std::nullopt;
    const float extent[3] = {radius, radius, radius};
    dtPolyRef ref;
    Vec3 on;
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
    constexpr int MaxPolygons = 512;
    dtPolyRef path[MaxPolygons];
    int count = 0;
    float a[3] = {startOn.x, startOn.y, startOn.z}, b[3] = {endOn.x, endOn.y, endOn.z};
    if (dtStatusFailed(_native->Query->findPath(start, end, a, b, &_native->Filter, path, &count, MaxPolygons)) ||
        count == 0) {
        return corners;
    }
    // A partial way ends at the nearest point of its last polygon.
    float last[3];
    rcVcopy(last, b);
    if (path[count - 1] != end) _native->Query->closestPointOnPoly(path[count - 1], b, last, nullptr);
    float straight[MaxPolygons * 3];
    int straightCount = 0;
    _native->Query->findStraightPath(a, last, path, count, straight, nullptr, nullptr, &straightCount, MaxPolygons);
    for (int i = 0; i < straightCount; ++i)
        corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    return corners;
}

bool Navigation::Reaches(Vec3 from, Vec3 to, float tolerance) const {
    auto path = FindPath(from, to);
    if (path.empty()) return false;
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
    if (!_native->Nearest(position, SearchExtent, ref, on)) return -1;
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = _native->Settings.AgentHeight;
    params.maxAcceleration = 20;
    params.maxSpeed = speed;
    params.collisionQueryRange = radius * 12;
    params.pathOptimizationRange = radius * 30;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 3;
    float at[3] = {on.x, on.y, on.z};
    return _native->Crowd->addAgent(at, &params);
}

void Navigation::RemoveAgent(int agent) {
    if (IsBuilt() && agent >= 0) _native->Crowd->removeAgent(agent);
}

bool Navigation::SetDestination(int agent, Vec3 target) {
    if (!IsBuilt() || agent < 0) return false;
    dtPolyRef ref;
    Vec3 on;
    if (!_native->Nearest(target, SearchExtent, ref, on)) return false;
    float at[3] = {on.x, on.y, on.z};
    return _native->Crowd->requestMoveTarget(agent, ref, at);
}

void Navigation::StopAgent(int agent) {
    if (IsBuilt() && agent >= 0) _native->Crowd->resetMoveTarget(agent);
}

Vec3 Navigation::AgentPosition(int agent) const {
    if (!IsBuilt() || agent < 0) return {};
    const float* p = _native->Crowd->getAgent(agent)->npos;
    return {p[0], p[1], p[2]};
}

Vec3 Navigation::AgentVelocity(int agent) const {
    if (!IsBuilt() || agent < 0) return {};
    const float* v = _native->Crowd->getAgent(agent)->vel;
    return {v[0], v[1], v[2]};
}

void Navigation::UpdateOnce(int64_t frame, float seconds) {
    if (frame == _lastFrame) return;
    _lastFrame = frame;
    Update(seconds);
}

void Navigation::Update(float seconds) {
    if (IsBuilt() && seconds > 0) _native->Crowd->update(seconds, nullptr);
}

bool NavAgent::SetDestination(Vec3 target) {
    _destination = target;
    _hasPath = GetWorld().Service<Navigation>().SetDestination(_agent, target);
    return _hasPath;
}

void NavAgent::Stop() {
    GetWorld().Service<Navigation>().StopAgent(_agent);
    _hasPath = false;
}

bool NavAgent::Warp(Vec3 position) {
    auto& navigation = GetWorld().Service<Navigation>();
    navigation.RemoveAgent(_agent);
    _agent = navigation.AddAgent(position, Speed, Radius);
    if (_agent < 0) return false;
    Object().SetPosition(navigation.AgentPosition(_agent));
    if (_hasPath) SetDestination(_destination);
    return true;
}

Vec3 NavAgent::Velocity() const {
    return GetWorld().Service<Navigation>().AgentVelocity(_agent);
}

float NavAgent::RemainingDistance() const {
    if (!_hasPath) return 0;
    return Distance(Object().Position(), _destination);
}

void NavAgent::OnEnable() {
    _agent = GetWorld().Service<Navigation>().AddAgent(Object().Position(), Speed, Radius);
}

void NavAgent::OnDisable() {
    GetWorld().Service<Navigation>().RemoveAgent(_agent);
    _agent = -1;
    _hasPath = false;
}

void NavAgent::OnUpdate() {
    World& world = GetWorld();
    auto& navigation = world.Service<Navigation>();
    // One crowd update a frame, by whichever agent comes first.
    navigation.UpdateOnce(world.Time().FrameCount, world.Time().DeltaTime);
    if (_agent < 0) return;
    if (UpdatePosition) Object().SetPosition(navigation.AgentPosition(_agent));
    if (_hasPath && RemainingDistance() < Radius) _hasPath = false;
}

}  // namespace pelmix::shooter
