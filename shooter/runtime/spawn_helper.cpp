/*
 * Places networked objects on the ground and switches their components to suit the side they are
 * on. A foreign object passes through InstantiateRemoteProxy, CompleteForeignSpawn and
 * ActivateRemoteProxy in that order, and a foreign bot then through ConfigureRemoteBot. An own
 * object gets CompleteLocalSpawn or CompleteBotSpawn instead. The view has to be registered
 * between creation and completion, because the local and foreign steps return at once without it.
 * The helper keeps no state of its own: everything is read from and written to the object, the
 * runtime and the world.
 */
#include "shooter/runtime/spawn_helper.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/log/log.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/character.h"
#include "shooter/engine/navigation.h"
#include "shooter/engine/sound.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"
#include "shooter/runtime/wire_vectors.h"

namespace pelmix::shooter {
namespace {

// Every layer but the engine's ignore-raycast one.
constexpr LayerMask AllButIgnoreRaycast = ~LayerBit(2);

// Triggers are skipped because a zone is not something to stand on, and the object itself because
// its own colliders would otherwise count as the ground beneath it.
CastOptions GroundCast(World& world, GameObject* self) {
    return {.Mask = zv_LiteNetSpawnHelper::GroundLayers(world), .IgnoreTriggers = true, .Ignore = self};
}

template <class T>
std::vector<T*> AllIn(GameObject& object) {
    return object.GetComponentsInChildren<T>(true);
}

// An object without a view counts as a player, so on the dedicated server it is stripped and
// placed like one.
bool IsPlayer(const GameObject& object) {
    const auto* view = object.GetComponent<zv_LiteNetView>();
    return !view || view->Kind == NetObjectKind::Player;
}

}  // namespace

LayerMask zv_LiteNetSpawnHelper::GroundLayers(World& world) {
    const LayerMask mask = GameDataOf(world).TagsAndLayerSettings().EnvironmentOnly;
    // With an empty mask the casts would hit nothing and each spawn would stay at the height it
    // was sent with.
    return mask != 0 ? mask : AllButIgnoreRaycast;
}

// From y = 10 the sphere starts at 11.5 and its centre can travel down to -3.5. Ground at 0 gives
// 0.05 without a capsule. A capsule of height 2 centred on the pivot gives 1.05, and one centred 1
// above the pivot gives 0.05 again. Starting above the position also finds ground that the
// position is slightly sunk into. Only y ever changes.
Vec3 zv_LiteNetSpawnHelper::SnapSpawnToGround(World& world, GameObject* object, Vec3 position) {
    RaycastHit hit;
    const Vec3 origin = position + Vec3{0, SnapProbeLift, 0};
    if (!world.Physics().SphereCast(origin, SnapProbeRadius, Vec3{0, -1, 0}, SnapProbeDistance, hit,
                                    GroundCast(world, object))) {
        return position;
    }
    float y = hit.Point.y + SpawnGroundEpsilon;
    if (const auto* capsule = object ? object->GetComponent<CharacterCapsule>() : nullptr) {
        y += capsule->CapsuleHeight() / 2 - capsule->CapsuleCenter().y;
    }
    return {position.x, y, position.z};
}

bool zv_LiteNetSpawnHelper::TryProbeGroundY(World& world, Vec3 position, float& groundY, float castUp,
                                            float castDistance) {
    RaycastHit hit;
    // The ray is lengthened by castUp so that its reach below the position is castDistance
    // whatever the lift: from y = 10 with 2 and 5 it runs from 12 to 5. No capsule is allowed for,
    // so the result is a height for the feet.
    if (world.Physics().Raycast(position + Vec3{0, castUp, 0}, Vec3{0, -1, 0}, castUp + castDistance, hit,
                                GroundCast(world, nullptr))) {
        groundY = hit.Point.y + SpawnGroundEpsilon;
        return true;
    }
    groundY = position.y;
    return false;
}

// Leaves the agents enabled, which undoes DisableNavMeshAgents; it must not be used on a proxy
// that follows the network.
void zv_LiteNetSpawnHelper::WarpAgentToNavMesh(GameObject& object, Vec3 position, float maxDistance) {
    for (NavAgent* agent : AllIn<NavAgent>(object)) {
        if (!agent->Enabled()) agent->SetEnabled(true);
        // Off the mesh the agent cannot follow; its object still goes where it was sent.
        if (!agent->Warp(position, maxDistance)) agent->Object().SetPosition(position);
    }
}

void zv_LiteNetSpawnHelper::DisableNavMeshAgents(GameObject& object) {
    for (NavAgent* agent : AllIn<NavAgent>(object)) agent->SetEnabled(false);
}

GameObject* zv_LiteNetSpawnHelper::InstantiateRemoteProxy(zv_LiteNetRuntime& runtime, const std::string& templateName,
                                                          Vec3 position, Quat rotation,
                                                          const PropertyTable* spawnData) {
    GameObject* object =
        shooter::Instantiate(runtime.GameWorld(), templateName, position, rotation, &runtime.StagingRoot());
    if (!object) return nullptr;
    // Done while the object is still staged, so that no agent steers a body whose pose comes from
    // elsewhere.
    DisableNavMeshAgents(*object);
    if (!spawnData) return object;
    if (auto* bot = object->GetComponent<INetworkedBot>()) {
        if (spawnData->Has("name")) bot->SetBotName(spawnData->ReadString("name"));
        if (spawnData->Has("team")) bot->SetBotTeam(static_cast<Team>(spawnData->ReadInt32("team", 0)));
    }
    if (auto* player = object->GetComponent<INetworkedPlayer>()) {
        // A player without "team" is set to team 0, while a bot without it keeps what its template
        // has.
        player->SetPlayerTeam(static_cast<Team>(spawnData->ReadInt32("team", 0)));
    }
    return object;
}

void zv_LiteNetSpawnHelper::ActivateRemoteProxy(zv_LiteNetRuntime& runtime, GameObject& object, Vec3 position,
                                                Quat rotation) {
    World& world = runtime.GameWorld();
    DisableNavMeshAgents(object);
    // On the dedicated server a player given at y = 10 stays at 10, and one given at -5 is
    // snapped. Everywhere else, and for bots and props, the snap always applies.
    const bool exact = runtime.IsDedicatedServer() && IsPlayer(object) && position.y >= ServerExactPlacementFloor;
    if (runtime.IsDedicatedServer() && IsPlayer(object)) PrepareForDedicatedServer(object);
    // Leaving the hidden parent ends the wait of the object's start-up, so whatever must be off by
    // then has to be switched off above this line.
    object.SetParent(nullptr);
    world.MoveToScene(object, world.CurrentScene());
    object.SetPose(exact ? position : SnapSpawnToGround(world, &object, position), rotation);
    EnsureRemoteProxyVisible(object);
}

void zv_LiteNetSpawnHelper::EnsureRemoteProxyVisible(GameObject& object) {
    object.SetActive(true);
    // Enables every visual found, including those that the template had turned off.
    for (Visual* visual : AllIn<Visual>(object)) visual->SetEnabled(true);
}

void zv_LiteNetSpawnHelper::PrepareForDedicatedServer(GameObject& object) {
    // The server simulates bodies and hit boxes, and fires, animates weapons and plays sound for nobody.
    for (Component* component : AllIn<Component>(object)) {
        // A player's proxy comes through here twice, when it is completed and when it is
        // activated. That is harmless because components are only ever switched off.
        if (dynamic_cast<IWeaponPart*>(component) || dynamic_cast<SoundSource*>(component)) {
            component->SetEnabled(false);
        }
    }
}

void zv_LiteNetSpawnHelper::CompleteLocalSpawn(zv_LiteNetRuntime& runtime, GameObject& object) {
    const auto* view = object.GetComponent<zv_LiteNetView>();
    if (!runtime.IsActive() || !view || !view->IsMine()) return;
    auto* player = object.GetComponent<INetworkedPlayer>();
    if (player) {
        for (GameObject* gun : player->NetworkGuns()) gun->SetActive(false);
        player->EnsureLocalControl();
        player->ApplyNetworkRole(true, true);
    }
    if (const zv_ShooterSession* session = runtime.Session()) {
        zv_LiteNetDiagnostics::LogSpawnFlow(*session, "CompleteLocalSpawn", fmt::format("view={}", view->ViewID));
    }
    if (auto* health = object.GetComponent<INetworkedHealth>()) {
        health->EnsureLocalLiteNetSetup();
        health->SetDamageEnabled(true);
        health->BeginSpawnProtection();
    }
    object.SetPosition(SnapSpawnToGround(runtime.GameWorld(), &object, object.Position()));
    // Comes after the snap, so the position it finds is the final one and not the height the
    // player was sent with.
    if (player) player->PrimeLiteNetSnapshot();
    ApplyLocalCustomizerAttachments(runtime, object);
}

void zv_LiteNetSpawnHelper::CompleteBotSpawn(zv_LiteNetRuntime& runtime, GameObject& object) {
    const Vec3 before = object.Position();
    const Vec3 placed = SnapSpawnToGround(runtime.GameWorld(), &object, before);
    object.SetPosition(placed);
    WarpAgentToNavMesh(object, placed, BotNavMeshDistance);
    // Any owner places the bot, but only the master client takes charge of it and logs the move. A
    // snap from 10 to 1.05 is logged, one from 1.0 to 1.05 is not.
    if (!runtime.IsMasterClient()) return;
    if (auto* bot = object.GetComponent<INetworkedBot>()) bot->ConfigureServerAuthority();
    if (std::abs(placed.y - before.y) > BotSnapLogThreshold) {
        Log::Info("[LiteNetBot] Ground snap for {}: Y {:.2f} -> {:.2f}", object.Name(), before.y, placed.y);
    }
}

void zv_LiteNetSpawnHelper::CompleteForeignSpawn(zv_LiteNetRuntime& runtime, GameObject& object, bool isBot) {
    const auto* view = object.GetComponent<zv_LiteNetView>();
    if (!runtime.IsActive() || !view || view->IsMine()) return;
    DisableNavMeshAgents(object);
    // A foreign body must not listen in place of the player on this side.
    for (SoundListener* listener : AllIn<SoundListener>(object)) listener->SetEnabled(false);
    auto* player = object.GetComponent<INetworkedPlayer>();
    if (player) player->SetControllerEnabled(false);
    // Bots are told apart before the server check, so a foreign bot loses its capsule on a server
    // as well. A foreign player keeps his on the server and loses it on a client.
    if (isBot) {
        if (auto* capsule = object.GetComponent<CharacterCapsule>()) capsule->SetEnabled(false);
    } else if (runtime.Session()->Transport.IsServer()) {
        CompleteServerForeignPlayer(runtime, object);
    } else {
        CompleteClientForeignPlayer(runtime, object);
    }
}

void zv_LiteNetSpawnHelper::CompleteServerForeignPlayer(zv_LiteNetRuntime& runtime, GameObject& object) {
    if (runtime.IsDedicatedServer()) PrepareForDedicatedServer(object);
    auto* player = object.GetComponent<INetworkedPlayer>();
    if (player) player->ApplyNetworkRole(false, true);
    if (runtime.IsDedicatedServer()) {
        // The hit boxes: what the server traces shots against.
        for (Collider* collider : AllIn<Collider>(object)) {
            if (!dynamic_cast<CharacterCapsule*>(collider)) collider->SetEnabled(true);
        }
    }
    if (player) {
        for (GameObject* gun : player->NetworkGuns()) gun->SetActive(false);
        player->SetControllerEnabled(false);
    }
    if (auto* capsule = object.GetComponent<CharacterCapsule>()) capsule->SetEnabled(true);
    // Damage is switched on for a foreign player here but not in CompleteClientForeignPlayer: of
    // the two sides, the server is the one that deals with his health.
    if (auto* health = object.GetComponent<INetworkedHealth>()) {
        health->SetDamageEnabled(true);
        health->BeginSpawnProtection();
    }
}

void zv_LiteNetSpawnHelper::CompleteClientForeignPlayer(zv_LiteNetRuntime& runtime, GameObject& object) {
    if (auto* capsule = object.GetComponent<CharacterCapsule>()) capsule->SetEnabled(false);
    if (runtime.IsDedicatedServer()) return;
    if (auto* player = object.GetComponent<INetworkedPlayer>()) player->EnsureCustomizerWeapons();
}

// Repeats the name and team now that the bot is active, then puts it at the pose from the table,
// which replaces the snapped one. A missing rotation becomes the identity, and without a position
// the bot stays where it is.
void zv_LiteNetSpawnHelper::ConfigureRemoteBot(zv_LiteNetRuntime& runtime, GameObject& object,
                                               const PropertyTable* spawnData) {
    if (!spawnData) return;
    auto* bot = object.GetComponent<INetworkedBot>();
    if (bot && spawnData->Has("name")) bot->SetBotName(spawnData->ReadString("name"));
    if (bot && spawnData->Has("team")) bot->SetBotTeam(static_cast<Team>(spawnData->ReadInt32("team", 0)));
    if (const auto position = ReadVector3(*spawnData, "p")) {
        object.SetPose(*position, ReadQuaternion(*spawnData, "r").value_or(Quat{}));
    }
    if (!bot) return EnsureRemoteProxyVisible(object);
    // Follows the pose change, so that the bot does not blend from where it stood before.
    bot->ResetLiteNetInterpolation();
    // Someone who joins a running match gets the bot as already started; before the start it is
    // only set up as a proxy.
    if (runtime.Match().HaveTimeStarted()) {
        bot->OnLiteNetMatchStarted();
    } else {
        bot->ConfigureClientProxy();
    }
    bot->CheckNamePlate();
    EnsureRemoteProxyVisible(object);
}

void zv_LiteNetSpawnHelper::ApplyLocalCustomizerAttachments(zv_LiteNetRuntime& runtime, GameObject& object) {
    // Nothing for the server, nor in gun race, where the race decides the guns.
    if (runtime.IsDedicatedServer() || !runtime.Session()) return;
    const auto& room = runtime.Session()->RoomState.CurrentRoom();
    // With no current room there is no mode to forbid the attachments, so they are applied.
    if (room && RoomGameMode(room->CustomProperties.get()) == GameMode::GR) return;
    if (auto* player = object.GetComponent<INetworkedPlayer>()) {
        // The weapons have to exist before the saved attachments can go on them.
        player->EnsureCustomizerWeapons();
        player->ApplySavedAttachments();
    }
}

}  // namespace pelmix::shooter
