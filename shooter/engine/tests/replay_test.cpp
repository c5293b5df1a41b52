#include <gtest/gtest.h>

#include <bit>
#include <ctime>

#include "shooter/engine/character.h"
#include "shooter/engine/navigation.h"
#include "shooter/engine/tests/arena.h"

namespace pelmix::shooter {
namespace {

using testing::Arena;

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

// Walks its capsule along paths of the navigation mesh to spawns picked by the world's chance, as a bot would.
class PathWalker : public Component {
public:
    void OnCreate() override { _capsule = Object().GetComponent<CharacterCapsule>(); }
    void OnFixedUpdate() override {
        World& world = GetWorld();
        float step = world.Time().DeltaTime;
        if (_next >= _path.size()) {
            const Level& level = *CurrentLevel(world);
            Vec3 goal = level.Spawns[world.Chance().Next(static_cast<int>(level.Spawns.size()))].Position;
            _path = world.Service<Navigation>().FindPath(Object().Position(), goal);
            _next = 1;
            ++Paths;
        }
        Vec3 move;
        if (_next < _path.size()) {
            Vec3 to = _path[_next] - Object().Position();
            to.y = 0;
            if (to.Length() < 0.3f) ++_next;
            move = to.Normalized() * 4.f;
        }
        _fall = _capsule->IsGrounded() ? -2.f : _fall - 9.81f * step;
        _capsule->Move({move.x * step, _fall * step, move.z * step});
        // A walker that meets another on a narrow way goes on to a new goal after a while.
        if (++_stepsOnPath > 50 * 20) {
            _path.clear();
            _stepsOnPath = 0;
        }
    }
    int Paths = 0;

private:
    CharacterCapsule* _capsule = nullptr;
    std::vector<Vec3> _path;
    size_t _next = 0;
    float _fall = 0;
    int _stepsOnPath = 0;
};

// The poses of every walker after so many steps, as bits.
std::vector<uint32_t> Walk(uint64_t seed, int steps, double* seconds = nullptr, int* paths = nullptr) {
    Arena arena(Role::Server, seed);
    EXPECT_TRUE(arena.world.Service<Navigation>().Build(*arena.level));
    std::vector<GameObject*> walkers;
    for (int i = 0; i < 16; ++i) {
        const SpawnPoint& spawn = arena.level->Spawns[i % arena.level->Spawns.size()];
        GameObject& walker = arena.world.CreateObject("Walker" + std::to_string(i));
        walker.SetLayer(arena.Layer("RemotePlayer"));
        walker.SetPosition(spawn.Position + Vec3{0, 0.05f, 0});
        walker.AddComponent<CharacterCapsule>().SetCapsule(0.4f, 1.8f, {0, 0.9f, 0});
        walker.AddComponent<PathWalker>();
        walkers.push_back(&walker);
    }
    std::clock_t start = std::clock();
    arena.Steps(steps);
    if (seconds) *seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    std::vector<uint32_t> bits;
    for (GameObject* walker : walkers) {
        Vec3 p = walker->Position();
        for (float value : {p.x, p.y, p.z}) bits.push_back(std::bit_cast<uint32_t>(value));
        if (paths) *paths += walker->GetComponent<PathWalker>()->Paths;
    }
    return bits;
}

TEST(Replay, SixteenCapsulesWalkTenMinutesQuicklyAndTheSameSeedReplaysThemBitForBit) {
    // Ten minutes of game time at 50 steps a second; a minute under the sanitizers, which are many times slower.
    int steps = Sanitized ? 50 * 60 : 50 * 600;
    double seconds = 0;
    int paths = 0;
    auto first = Walk(11, steps, &seconds, &paths);
    if (!Sanitized) EXPECT_LT(seconds, 10);
    // They went somewhere, many times over.
    EXPECT_GT(paths, 16 * 3);
    EXPECT_EQ(Walk(11, steps), first);
    EXPECT_NE(Walk(12, steps / 10), Walk(11, steps / 10));
    RecordProperty("cpu_seconds", std::to_string(seconds));
}

TEST(Replay, OneProcessHoldsAServerAndThreeClients) {
    Arena server(Role::Server, 1);
    std::vector<std::unique_ptr<Arena>> clients;
    for (int i = 0; i < 3; ++i) clients.push_back(std::make_unique<Arena>(Role::Client, 2 + i));
    // Each has its own level, physics and services.
    GameObject& crate = server.world.CreateObject("Crate");
    crate.SetPosition({0, 3, 0});
    Collider::Box(crate, {1, 1, 1});
    crate.AddComponent<RigidBody>();
    server.Steps(100);
    for (auto& client : clients) {
        client->Steps(100);
        EXPECT_EQ(client->world.Find("Crate"), nullptr);
        ASSERT_NE(client->world.Find("Ground"), nullptr);
        EXPECT_NE(client->world.Find("Ground")->GetComponent<Visual>(), nullptr);
        RaycastHit hit;
        EXPECT_TRUE(client->world.Physics().Raycast({0, 5, 0}, Vec3::Down(), 10, hit));
        EXPECT_EQ(hit.Object->Name(), "Ground");
    }
    // The server draws nothing.
    EXPECT_EQ(server.world.Find("Ground")->GetComponent<Visual>(), nullptr);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace pelmix::shooter
