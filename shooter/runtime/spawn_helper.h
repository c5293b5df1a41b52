// Finishing the spawn of a networked object on each side: onto the ground, bots onto the navigation mesh, remote
// proxies made under a hidden parent so that their own start-up waits, and the components switched for the object's
// role: own player, a remote player on a client or on the server, a bot.
#pragma once

#include "shooter/engine/physics.h"
#include "shooter/engine/world.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

class zv_LiteNetRuntime;

class zv_LiteNetSpawnHelper {
public:
    // The gap left between a snapped object and the ground.
    static constexpr float SpawnGroundEpsilon = 0.05f;
    static constexpr float SnapProbeRadius = 0.25f;
    static constexpr float SnapProbeLift = 1.5f;
    static constexpr float SnapProbeDistance = 15;
    static constexpr float BotNavMeshDistance = 4;
    // A bot moved further than this by its snap is logged.
    static constexpr float BotSnapLogThreshold = 0.25f;
    // A proxy of a player on the dedicated server is placed as given from this height up, snapped below it.
    static constexpr float ServerExactPlacementFloor = -1;

    // The layers of the ground: the game data's environment mask, or every layer but the ignore-raycast one.
    static LayerMask GroundLayers(World& world);
    // The position on the ground below: a sphere cast from above it; the capsule's bottom, not its pivot, rests
    // there. Unchanged when no ground is within reach.
    static Vec3 SnapSpawnToGround(World& world, GameObject* object, Vec3 position);
    // A ray from `castUp` above straight down; the hit's height plus the gap, else the position's own height.
    static bool TryProbeGroundY(World& world, Vec3 position, float& groundY, float castUp, float castDistance);
    static void WarpAgentToNavMesh(GameObject& object, Vec3 position, float maxDistance);

    static GameObject* InstantiateRemoteProxy(zv_LiteNetRuntime& runtime, const std::string& templateName,
                                              Vec3 position, Quat rotation, const PropertyTable* spawnData);
    static void ActivateRemoteProxy(zv_LiteNetRuntime& runtime, GameObject& object, Vec3 position, Quat rotation);
    static void EnsureRemoteProxyVisible(GameObject& object);

    static void CompleteLocalSpawn(zv_LiteNetRuntime& runtime, GameObject& object);
    static void CompleteBotSpawn(zv_LiteNetRuntime& runtime, GameObject& object);
    static void CompleteForeignSpawn(zv_LiteNetRuntime& runtime, GameObject& object, bool isBot);
    static void ConfigureRemoteBot(zv_LiteNetRuntime& runtime, GameObject& bot, const PropertyTable* spawnData);
    static void ApplyLocalCustomizerAttachments(zv_LiteNetRuntime& runtime, GameObject& object);

private:
    static void CompleteServerForeignPlayer(zv_LiteNetRuntime& runtime, GameObject& object);
    static void CompleteClientForeignPlayer(zv_LiteNetRuntime& runtime, GameObject& object);
    static void PrepareForDedicatedServer(GameObject& object);
    static void DisableNavMeshAgents(GameObject& object);
};

}  // namespace pelmix::shooter
