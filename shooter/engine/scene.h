// What the world is built from: JSON resources by name, components made by type name, templates of object trees,
// pools of them, and levels loaded as scenes.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/json_value.h"
#include "shooter/engine/physics.h"

namespace pelmix::shooter {

Vec3 ReadVec3(const JsonValue& value, Vec3 fallback = {});
Quat ReadEuler(const JsonValue& value);

// JSON files of the content folder, read once each: "levels/Sangar" is levels/Sangar.json.
class Resources {
public:
    explicit Resources(World& world) : _world(world) {}
    // Null, with an error in the log, when there is no such file or it is no JSON.
    const JsonValue* Json(const std::string& name);
    // For tests and tools: a resource that no file holds.
    void Put(const std::string& name, JsonValue value);

private:
    World& _world;
    std::map<std::string, std::optional<JsonValue>> _loaded;
};

// Makes components by type name for templates and levels. A type that is not known is skipped with a warning, so
// the server can read what only clients make.
class ComponentFactory {
public:
    using Maker = std::function<void(GameObject&, const JsonValue&)>;
    ComponentFactory();
    void Register(std::string type, Maker maker);
    bool Make(GameObject& object, const std::string& type, const JsonValue& settings) const;
    bool Knows(const std::string& type) const { return _makers.contains(type); }

private:
    std::map<std::string, Maker> _makers;
};

// What a client draws of an object; the server keeps none.
class Visual : public Component {
public:
    enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane };
    Primitive Kind = Primitive::Box;
    // In the object's space, before its scale.
    Vec3 Size = Vec3::One();
    Vec3 Offset;
    // "#rrggbb" or "#rrggbbaa".
    std::string Color = "#ffffff";
    std::string Texture;
    // The shared material that it is drawn with, by name, for what paints every surface of it (a team's arms); empty
    // for its own.
    std::string Material;
    bool CastsShadows = true;
};

// An object tree from its description: "name", "tag", "layer", "active", "position", "rotation" (Euler degrees),
// "scale", "shape" with "size", "radius", "height", "center" and "trigger", "mesh" for clients, "components" and
// "children".
GameObject& Build(World& world, const JsonValue& description, GameObject* parent = nullptr);
// From a template resource, "templates/NAME"; null when there is none.
GameObject* Instantiate(World& world, const std::string& templateName, Vec3 position, Quat rotation,
                        GameObject* parent = nullptr);

// Copies of one template made ahead; the oldest is used again when all are out.
class ObjectPool {
public:
    ObjectPool(World& world, std::string templateName, int count, GameObject* parent = nullptr);
    // Null when the template is missing.
    GameObject* Take(Vec3 position, Quat rotation);
    void Return(GameObject& object);
    int Size() const { return static_cast<int>(_objects.size()); }

private:
    World& _world;
    std::string _template;
    GameObject* _parent;
    std::vector<GameObject*> _objects;
    int _next = 0;
};

struct SpawnPoint {
    // "Team1", "Team2" or "All" for free-for-all.
    std::string Team;
    Vec3 Position;
    float Yaw = 0;
};

struct LevelMarker {
    std::string Name;
    std::string Team;
    Vec3 Position;
    Vec3 Size;
    GameObject* Object = nullptr;
};

struct LadderInfo {
    std::string Name;
    Vec3 Bottom, Top;
    // The way a climber faces.
    float Yaw = 0;
    GameObject* Object = nullptr;
    GameObject* BottomTrigger = nullptr;
    GameObject* TopTrigger = nullptr;
};

struct PickUpInfo {
    // "Weapon", "Ammo" or "Medical".
    std::string Kind;
    int GunId = -1;
    int Amount = 0;
    Vec3 Position;
    GameObject* Object = nullptr;
};

struct JumpPadInfo {
    Vec3 Position;
    Vec3 Size;
    float Force = 0;
    GameObject* Object = nullptr;
    // Where a bot that takes the pad comes down, if the level says; the navigation links the two.
    std::optional<Vec3> Landing;
};

// A zone of the level that hurts whoever stands in it: fire, once on the way in or every second while he stays.
struct DamageZoneInfo {
    std::string Name;
    Vec3 Position;
    Vec3 Size;
    int Damage = 5;
    bool Repeating = true;
    GameObject* Object = nullptr;
};

// A vehicle of the level: its template, made at its place when the level loads.
struct VehicleSpawnInfo {
    std::string Template;
    Vec3 Position;
    Quat Rotation;
    GameObject* Object = nullptr;
};

// A level as the match sees it, beside the objects of its scene.
struct Level {
    std::string SceneName;
    std::string DisplayName;
    int Scene = 0;
    Vec3 BoundsMin, BoundsMax;
    std::vector<SpawnPoint> Spawns;
    std::vector<LevelMarker> FlagBases;
    std::vector<LevelMarker> BombZones;
    std::vector<LadderInfo> Ladders;
    std::vector<PickUpInfo> PickUps;
    std::vector<JumpPadInfo> JumpPads;
    std::vector<DamageZoneInfo> DamageZones;
    std::vector<VehicleSpawnInfo> Vehicles;
    // Whether the kill streaks play on this map; a map says so when they do not.
    bool KillStreaksEnabled = true;
    // The colliders the navigation is built from: the level's solid ones.
    std::vector<Collider*> Solids;

    std::vector<const SpawnPoint*> SpawnsOf(std::string_view team) const;
};

// Layer names and the pairs that pass through each other, from the "layers" resource; once per world.
void ApplyLayers(World& world);
int LayerByName(World& world, std::string_view name);

// Loads "levels/NAME" as a scene, single or additive. Null, with an error logged, when it cannot be read.
Level* LoadLevel(World& world, const std::string& name, bool additive = false);
// The level loaded last, or null.
Level* CurrentLevel(World& world);

// What the world attaches to each level it loads, once its objects stand: run in the order added, at the end of every
// `LoadLevel`, by whichever caller loads it. The match's assembly adds the ladders, pick-ups, zones and sounds here.
using LevelAttacher = std::function<void(World&, Level&)>;
void AddLevelAttacher(World& world, LevelAttacher attacher);

}  // namespace pelmix::shooter
