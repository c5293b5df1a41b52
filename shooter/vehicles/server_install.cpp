// The server's book joined to its runtime and session: the checks in the chain of the world's question, the level's
// vehicles read at every map, the newcomers answered, the leavers forgotten.
#include <algorithm>

#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "shooter/bots/bot_host.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/core/properties.h"
#include "shooter/engine/scene.h"
#include "shooter/net/frames.h"
#include "shooter/net/session.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_references.h"
#include "shooter/runtime/runtime.h"
#include "shooter/runtime/wire_vectors.h"
#include "shooter/vehicles/helicopter.h"
#include "shooter/vehicles/server_copies.h"
#include "shooter/vehicles/server_vehicles.h"
#include "shooter/vehicles/vehicle_compat.h"
#include "shooter/vehicles/vehicle_parts.h"

namespace pelmix::shooter {

namespace {

constexpr int32_t DestroyedVehicleScore = 50;

// The book's figures of a vehicle from its template's settings, those of its "zv_VehicleParts" entry.
ServerVehicleSpec SpecOf(World& world, const VehicleSpawnInfo& spawn) {
    ServerVehicleSpec spec;
    spec.SpawnPosition = spawn.Position;
    spec.SpawnRotation = spawn.Rotation;
    const JsonValue* description = world.Service<Resources>().Json("templates/" + spawn.Template);
    if (!description) return spec;
    for (const JsonValue& component : (*description)["components"].AsList()) {
        if (component["type"].AsString() != "zv_VehicleParts") continue;
        spec.Seats = static_cast<int>(component["passengerSeats"].AsInt(spec.Seats));
        spec.MaxHealth = static_cast<int>(component["health"].AsInt(spec.MaxHealth));
        spec.MaxBulletDamage = static_cast<int>(component["maxBulletDamage"].AsInt(spec.MaxBulletDamage));
        spec.RespawnTime = static_cast<float>(component["respawnTime"].AsDouble(spec.RespawnTime));
        spec.Respawn = zv_VehicleSettings::Of(world).vehicleRespawn && component["respawn"].AsBool(spec.Respawn);
        spec.MaxNetSpeed = static_cast<float>(component["maxNetSpeed"].AsDouble(spec.MaxNetSpeed));
        const std::string kind = component["kind"].AsString();
        spec.HasGun = kind == "Helicopter";
        spec.Weapon = spec.HasGun             ? VehicleWeapon::HelicopterGun
                      : kind == "ArmouredCar" ? VehicleWeapon::Turret
                      : kind == "Tank"        ? VehicleWeapon::Cannon
                                              : VehicleWeapon::None;
        spec.WeaponRate = static_cast<float>(component["fireRate"].AsDouble(spec.WeaponRate));
        // The cannon's shells last the tank's life: the server counts them whatever a client says.
        spec.Ammunition = static_cast<int>(component["ammunition"].AsInt(spec.Ammunition));
        spec.WeaponDamage = static_cast<int>(
            component[kind == "Tank" ? "maxDamage" : "damage"].AsDouble(kind == "Tank" ? 150 : spec.WeaponDamage));
        spec.BlastRadius = static_cast<float>(component["explosionRadius"].AsDouble(spec.BlastRadius));
        spec.ShellImpulse = static_cast<float>(component["shellVelocity"].AsDouble(spec.ShellImpulse));
        spec.Name = component["identity"].AsString(kind);
        spec.ExplosionDamage = static_cast<int>(component["explosionDamage"].AsInt(spec.ExplosionDamage));
        spec.WeaponId = kind == "Helicopter"    ? VehicleFigures::HelicopterWeaponId
                        : kind == "ArmouredCar" ? VehicleFigures::ArmouredCarWeaponId
                        : kind == "Tank"        ? VehicleFigures::TankWeaponId
                                                : VehicleFigures::CarWeaponId;
        // A helicopter's snapshots carry its engine level, up to its top.
        if (spec.HasGun) spec.MaxAcceleration = zv_Helicopter::DefaultTopEngineForce;
    }
    // The wreck's blast reaches as far as the level's explosion does.
    if (const JsonValue* blast = world.Service<Resources>().Json("templates/Explosion")) {
        for (const JsonValue& component : (*blast)["components"].AsList()) {
            if (component["type"].AsString() != "zv_ExplosionDamage") continue;
            spec.ExplosionRadius = static_cast<float>(component["explosionRadius"].AsDouble(spec.ExplosionRadius));
        }
    }
    return spec;
}

std::optional<Vec3> StandingPlayer(zv_LiteNetRuntime& runtime, int32_t viewId) {
    zv_LiteNetView* view = runtime.FindView(viewId);
    if (!view || view->Kind != NetObjectKind::Player || view->Object().IsBeingDestroyed()) return std::nullopt;
    if (const auto* player = view->Object().GetComponent<zv_PlayerReferences>(); player && player->IsDeath()) {
        return std::nullopt;
    }
    return view->Object().Position();
}

// A wreck's blast on every player who stands in its radius, by its fall-off from full at the centre to nothing at
// the radius, told to every machine as the server's damage; one who sits in a vehicle takes it through the vehicle. The
// attacker's team-mates are spared in a mode of teams, and the attacker himself unless the game's own blasts hurt their
// thrower; the server's bots take it as a shell's.
void BlastPlayers(World& world, zv_LiteNetRuntime& runtime, const zv_ServerVehicleBlast& blast) {
    zv_ShooterSession* session = runtime.Session();
    if (!session || blast.Radius <= 0 || blast.Damage < 1) return;
    auto& state = session->RoomState;
    const PlayerPtr attacker = state.GetPlayer(blast.AttackerView / Keys::ViewIdsPerActor);
    const Team team = attacker ? zv_Extensions::GetPlayerTeam(*attacker) : Team::None;
    const bool teams = team != Team::None && team != Team::All;
    const bool selfDamage = GameDataOf(world).SelfGrenadeDamage;
    for (zv_LiteNetView* view : runtime.Views()) {
        const std::optional<Vec3> at = StandingPlayer(runtime, view->ViewID);
        if (!at || std::ranges::find(blast.Seated, view->ViewID) != blast.Seated.end()) continue;
        const int32_t owner = view->ViewID / Keys::ViewIdsPerActor;
        if (attacker && owner == attacker->ActorNumber) {
            if (!selfDamage) continue;
        } else if (const PlayerPtr victim = state.GetPlayer(owner);
                   teams && victim && zv_Extensions::GetPlayerTeam(*victim) == team) {
            continue;
        }
        const float distance = Distance(*at, blast.Centre);
        const int damage =
            std::clamp(static_cast<int>(static_cast<float>(blast.Damage) * (blast.Radius - distance) / blast.Radius), 0,
                       blast.Damage);
        if (damage < 1) continue;
        const DamageData hurt{
            .Damage = damage,
            .From = blast.Attacker,
            .Cause = blast.Cause == static_cast<int32_t>(DamageCause::Bot) ? DamageCause::Bot : DamageCause::Explosion,
            .Direction = blast.Centre,
            .GunID = blast.WeaponId};
        session->Transport.SendEvent(EventCode::HealthEvent,
                                     HealthDamageTable(view->ViewID, owner, hurt, blast.AttackerView));
    }
    Log::Info("[Vehicles] A wreck blasts at ({:.1f}, {:.1f}, {:.1f}).", blast.Centre.x, blast.Centre.y, blast.Centre.z);
    zv_BotsHost::Of(world).TryApplyVehicleBotDamage({.ShooterView = blast.AttackerView,
                                                     .Damage = blast.Damage,
                                                     .Weapon = blast.Vehicle,
                                                     .Origin = blast.Centre,
                                                     .BlastRadius = blast.Radius});
}

}  // namespace

void InstallVehicleChecks(zv_LiteNetRuntime& runtime, zv_ServerVehicleBook& book) {
    book.PlayerPosition = [&runtime](int32_t viewId) { return StandingPlayer(runtime, viewId); };
    book.NearPlayer = [&runtime](Vec3 centre, float radius) {
        for (zv_LiteNetView* view : runtime.Views()) {
            auto at = StandingPlayer(runtime, view->ViewID);
            if (at && Distance(*at, centre) < radius) return true;
        }
        return false;
    };
    book.Send = [&runtime](const PropertyTable& table, int32_t actor) {
        zv_ShooterSession* session = runtime.Session();
        if (!session) return;
        if (actor < 0) {
            session->Transport.SendEvent(EventCode::VehicleRpcEvent, table);
        } else {
            session->Transport.SendEventToActor(EventCode::VehicleRpcEvent, table, actor, Delivery::Reliable);
        }
    };
    // Destroying a car that an enemy drives scores 50; the score is the server's to write.
    book.DestroyedBy = [&runtime](int32_t attacker, int32_t driver) {
        zv_ShooterSession* session = runtime.Session();
        if (!session || driver < 2 || attacker == driver) return;
        auto& state = session->RoomState;
        const PlayerPtr scorer = state.GetPlayer(attacker);
        const PlayerPtr victim = state.GetPlayer(driver);
        if (!scorer || !victim) return;
        const Team team = zv_Extensions::GetPlayerTeam(*scorer);
        if (team == zv_Extensions::GetPlayerTeam(*victim) && team != Team::All && team != Team::None) return;
        PropertyTable change;
        change.Set(PropertiesKeys::ScoreKey,
                   scorer->CustomProperties->ReadInt32(PropertiesKeys::ScoreKey, 0) + DestroyedVehicleScore);
        state.SetPlayerProperties(scorer, change, true);
    };
    book.WreckBlast = [&runtime](const zv_ServerVehicleBlast& blast) {
        BlastPlayers(runtime.GameWorld(), runtime, blast);
    };
    if (zv_ShooterSession* session = runtime.Session()) {
        const auto accept = [&book](const RelayContext& context, uint8_t code, PropertyTable& table) {
            return book.Accept(code, table, context.Sender) ? Verdict::Pass : Verdict::Drop;
        };
        session->Checks.Install(NamedCheck::VehicleBook, accept);
        session->Checks.Install(NamedCheck::VehicleRunOver, accept);
        // A player who spawned asks for the world; the vehicles answer him after its spawns.
        session->Checks.Install(NamedCheck::VehicleNewcomer,
                                [&book](const RelayContext& context, uint8_t, PropertyTable& table) {
                                    if (table.ReadTrue("world")) book.QueueNewcomer(context.Sender);
                                    return Verdict::Pass;
                                });
    }
    World& world = runtime.GameWorld();
    RegisterVehicleComponents(world);
    // A bullet's damage is its gun's; a blast's the grenade's or the launcher's.
    int bullet = 1, blast = 1;
    for (const zv_GunInfo& gun : GameDataOf(world).AllWeapons) {
        const bool blasts = gun.Type == GunType::Grenade || gun.Type == GunType::Launcher;
        (blasts ? blast : bullet) = std::max(blasts ? blast : bullet, gun.Damage);
    }
    book.SetDamageBounds(bullet, blast);
    InstallServerWeapons(world, runtime, book);
    runtime.SceneLoaded.push_back([&book, &world, bullet, blast](const std::string&) {
        book.Clear();
        Level* level = CurrentLevel(world);
        if (!level) return;
        book.SetBounds(level->BoundsMin, level->BoundsMax);
        // The level's tank shells and wrecks blast the vehicles they reach as hard as a grenade does, or harder.
        int blasts = blast;
        for (const VehicleSpawnInfo& spawn : level->Vehicles) {
            const ServerVehicleSpec spec = SpecOf(world, spawn);
            if (spec.Weapon == VehicleWeapon::Cannon) blasts = std::max(blasts, spec.WeaponDamage);
            blasts = std::max(blasts, spec.ExplosionDamage);
        }
        book.SetDamageBounds(bullet, blasts);
        for (const VehicleSpawnInfo& spawn : level->Vehicles) {
            book.AddVehicle(SpecOf(world, spawn));
            // The dedicated server's copy runs bots over; a listen host's vehicles, the match's own, do it themselves
            // (a guest's judge finds no bots of its own to hurt).
            if (!spawn.Object) continue;
            const int32_t netId = ComputeNetId(spawn.Position);
            if (world.IsServer()) {
                AttachServerCopy(*spawn.Object, book, netId);
            } else {
                AttachRunOverJudge(*spawn.Object, book, netId);
            }
        }
    });
    // Respawns are decided where the match is served: the dedicated server or a listen host, never a guest.
    world.AddStepHook(&book, [&book, &runtime](float) {
        if (zv_ShooterSession* session = runtime.Session(); session && session->Transport.IsServer()) book.Tick();
    });
    if (zv_ShooterSession* session = runtime.Session()) {
        session->Callbacks.PlayerLeftRoom.push_back([&book](const PlayerPtr& player) {
            if (player) book.OnActorLeft(player->ActorNumber);
        });
    }
}

}  // namespace pelmix::shooter
