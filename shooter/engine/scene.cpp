/*
 * Turns JSON descriptions into live objects, from a single tree up to a whole level. Resources
 * caches the parsed descriptions, Build makes an object and its children from one, and
 * ComponentFactory adds the components that it names. Instantiate and ObjectPool make copies of
 * templates through the same path, and LoadLevel uses it for level objects, markers and vehicles.
 * Resources, component makers, layer names and loaded levels are kept as services of the world, so
 * each world has its own. Layer names must be applied before they are looked up, and level
 * attachers run only after the level is complete and current.
 */
#include "shooter/engine/scene.h"

#include <filesystem>

#include "platform/files/files.h"
#include "platform/json/json.h"
#include "platform/log/log.h"
#include "shooter/engine/character.h"
#include "shooter/engine/navigation.h"

namespace pelmix::shooter {

// Only a list of exactly three entries is read; [1, 2] gives the whole fallback, not a partly
// filled vector.
Vec3 ReadVec3(const JsonValue& value, Vec3 fallback) {
    if (!value.IsList() || value.AsList().size() != 3) return fallback;
    return {static_cast<float>(value.At(0).AsDouble()), static_cast<float>(value.At(1).AsDouble()),
            static_cast<float>(value.At(2).AsDouble())};
}

Quat ReadEuler(const JsonValue& value) {
    return Quat::Euler(ReadVec3(value));
}

// A failed read is stored too, as an empty optional, so a missing or broken file is tried and
// logged once and then gives null from the cache. Map entries do not move, so a returned pointer
// stays good while other resources load.
const JsonValue* Resources::Json(const std::string& name) {
    auto found = _loaded.find(name);
    if (found == _loaded.end()) {
        std::optional<JsonValue> value;
        auto path = std::filesystem::path(_world.ContentFolder()) / (name + ".json");
        if (auto text = ReadFile(path)) {
            try {
                value = JsonValue::Parse(*text);
            } catch (const JsonError& error) {
                Log::Error("[Resources] {} is no JSON: {}", name, error.what());
            }
        } else {
            Log::Error("[Resources] There is no resource {}", name);
        }
        found = _loaded.emplace(name, std::move(value)).first;
    }
    return found->second ? &*found->second : nullptr;
}

// Replaces whatever is cached, even a failed read, and a name put here before its first use is
// never looked for on disk. Do not hold references into the old value across this call.
void Resources::Put(const std::string& name, JsonValue value) {
    _loaded[name] = std::move(value);
}

namespace {

// Any other name, "box" included, gives a box.
Visual::Primitive PrimitiveByName(std::string_view name) {
    if (name == "sphere") return Visual::Primitive::Sphere;
    if (name == "capsule") return Visual::Primitive::Capsule;
    if (name == "cylinder") return Visual::Primitive::Cylinder;
    if (name == "plane") return Visual::Primitive::Plane;
    return Visual::Primitive::Box;
}

void MakeCollider(GameObject& object, const JsonValue& settings) {
    std::string shape = settings["shape"].AsString("box");
    Vec3 center = ReadVec3(settings["center"]);
    auto& collider = object.AddComponent<Collider>();
    collider.SetTrigger(settings["trigger"].AsBool());
    if (shape == "sphere") {
        collider.SetSphere(static_cast<float>(settings["radius"].AsDouble(0.5)), center);
    } else if (shape == "capsule") {
        collider.SetCapsule(static_cast<float>(settings["radius"].AsDouble(0.5)),
                            static_cast<float>(settings["height"].AsDouble(2)), center);
    } else {
        // This branch takes every shape name other than sphere and capsule, so a "cylinder" or
        // "plane" collides as a box even where its visual is drawn differently.
        collider.SetBox(ReadVec3(settings["size"], Vec3::One()), center);
    }
}

void MakeVisual(GameObject& object, const JsonValue& settings) {
    auto& visual = object.AddComponent<Visual>();
    visual.Kind = PrimitiveByName(settings["primitive"].AsString("box"));
    visual.Size = ReadVec3(settings["size"], Vec3::One());
    visual.Offset = ReadVec3(settings["offset"]);
    visual.Color = settings["color"].AsString("#ffffff");
    visual.Texture = settings["texture"].AsString();
    visual.Material = settings["material"].AsString();
    visual.CastsShadows = settings["shadows"].AsBool(true);
}

void MakeBody(GameObject& object, const JsonValue& settings) {
    auto& body = object.AddComponent<RigidBody>();
    body.SetMass(static_cast<float>(settings["mass"].AsDouble(1)));
    body.SetDrag(static_cast<float>(settings["drag"].AsDouble(0)));
    body.SetKinematic(settings["kinematic"].AsBool());
    body.SetContinuous(settings["continuous"].AsBool());
}

void MakeCapsule(GameObject& object, const JsonValue& settings) {
    auto& capsule = object.AddComponent<CharacterCapsule>();
    // The default center lies 1 above the object's origin, half of the default height of 2.
    capsule.SetCapsule(static_cast<float>(settings["radius"].AsDouble(0.5)),
                       static_cast<float>(settings["height"].AsDouble(2)), ReadVec3(settings["center"], {0, 1, 0}));
    // The component's present value serves as the fallback, so a setting left out keeps the
    // default that the class declares. MakeAgent does the same.
    capsule.StepOffset = static_cast<float>(settings["stepOffset"].AsDouble(capsule.StepOffset));
    capsule.SlopeLimit = static_cast<float>(settings["slopeLimit"].AsDouble(capsule.SlopeLimit));
}

void MakeAgent(GameObject& object, const JsonValue& settings) {
    auto& agent = object.AddComponent<NavAgent>();
    agent.Speed = static_cast<float>(settings["speed"].AsDouble(agent.Speed));
    agent.Radius = static_cast<float>(settings["radius"].AsDouble(agent.Radius));
    agent.UpdatePosition = settings["updatePosition"].AsBool(agent.UpdatePosition);
    agent.SetEnabled(settings["enabled"].AsBool(true));
}

}  // namespace

ComponentFactory::ComponentFactory() {
    Register("Collider", MakeCollider);
    Register("Visual", MakeVisual);
    Register("RigidBody", MakeBody);
    Register("CharacterCapsule", MakeCapsule);
    Register("NavAgent", MakeAgent);
}

// Registering a type again replaces its maker, which also allows the built-in ones to be
// overridden.
void ComponentFactory::Register(std::string type, Maker maker) {
    _makers[std::move(type)] = std::move(maker);
}

// Returns false for an unknown type and leaves the object as it was. Build ignores the result, so
// one unknown component does not stop the rest of the tree.
bool ComponentFactory::Make(GameObject& object, const std::string& type, const JsonValue& settings) const {
    auto found = _makers.find(type);
    if (found == _makers.end()) {
        Log::Warning("[Resources] No component is made by the name {}", type);
        return false;
    }
    found->second(object, settings);
    return true;
}

// Position, rotation and scale are local, so a child's are relative to its parent. Absent fields
// take defaults, so an empty description still gives a bare object.
GameObject& Build(World& world, const JsonValue& description, GameObject* parent) {
    GameObject& object = world.CreateObject(description["name"].AsString("GameObject"), parent);
    // Hooks run once the object is whole.
    bool active = description["active"].AsBool(true);
    object.SetActive(false);
    object.SetTag(description["tag"].AsString("Untagged"));
    object.SetLayer(static_cast<int>(description["layer"].AsInt(0)));
    object.SetLocalPosition(ReadVec3(description["position"]));
    object.SetLocalRotation(ReadEuler(description["rotation"]));
    object.SetLocalScale(ReadVec3(description["scale"], Vec3::One()));
    auto& factory = world.Service<ComponentFactory>();
    // The collider reads its size, radius, center and trigger flag from the object's own
    // description, beside "shape", not from a nested block.
    if (!description["shape"].IsNull()) {
        JsonValue settings = description;
        settings.Set("shape", description["shape"]);
        MakeCollider(object, settings);
    }
    const JsonValue& mesh = description["mesh"];
    if (!mesh.IsNull() && !world.IsServer()) {
        // Works on a copy, as the description may belong to the resource cache. What the mesh
        // leaves out is taken from the collision shape: a box of size [2, 1, 2] with a mesh that
        // gives only a color is drawn as a box of that size, at the collider's center.
        JsonValue settings = mesh;
        // Only a box, or an object with no shape, hands its "size" on. For a sphere or capsule the
        // visual falls back to MakeVisual's size of one.
        if (settings["size"].IsNull() && description["shape"].AsString("box") == "box") {
            settings.Set("size", description["size"]);
        }
        if (settings["primitive"].IsNull()) settings.Set("primitive", description["shape"].AsString("box"));
        if (settings["offset"].IsNull()) settings.Set("offset", description["center"]);
        MakeVisual(object, settings);
    }
    if (description["components"].IsList()) {
        for (const JsonValue& component : description["components"].AsList()) {
            factory.Make(object, component["type"].AsString(), component);
        }
    }
    if (description["children"].IsList()) {
        // Children are built while this object is still inactive, and each sets its own active
        // state before the parent does.
        for (const JsonValue& child : description["children"].AsList()) Build(world, child, &object);
    }
    // Has to stay last, after the components and children are in place, so that activation finds
    // the finished tree.
    object.SetActive(active);
    return object;
}

// The given pose replaces the position and rotation written in the template; its scale is kept.
GameObject* Instantiate(World& world, const std::string& templateName, Vec3 position, Quat rotation,
                        GameObject* parent) {
    const JsonValue* description = world.Service<Resources>().Json("templates/" + templateName);
    if (!description) return nullptr;
    GameObject& object = Build(world, *description, parent);
    object.SetPose(position, rotation);
    return &object;
}

ObjectPool::ObjectPool(World& world, std::string templateName, int count, GameObject* parent)
    : _world(world), _template(std::move(templateName)), _parent(parent) {
    for (int i = 0; i < count; ++i) {
        GameObject* object = Instantiate(world, _template, {}, {}, parent);
        // A template that cannot be read will fail for every copy, so the first failure ends the
        // loop. The pool is then empty and Take returns null.
        if (!object) break;
        object->SetActive(false);
        _objects.push_back(object);
    }
}

// Hands the objects out in a fixed circle and does not check whether they were returned. With 3
// objects the slots go 0, 1, 2, 0, so the fourth call takes back the first object even if it is
// still in use.
GameObject* ObjectPool::Take(Vec3 position, Quat rotation) {
    if (_objects.empty()) return nullptr;
    // A reference to the slot, so that a replacement for a destroyed object is stored in the pool
    // as well.
    GameObject*& slot = _objects[_next];
    _next = (_next + 1) % static_cast<int>(_objects.size());
    if (slot->IsBeingDestroyed()) {
        slot = Instantiate(_world, _template, {}, {}, _parent);
        if (!slot) return nullptr;
    }
    // Switching off before the move and on after it makes an object that is still in use start
    // afresh at its new place.
    slot->SetActive(false);
    slot->SetPose(position, rotation);
    slot->SetActive(true);
    return slot;
}

// Puts the object back under the pool's parent, in case its user attached it elsewhere. The order
// of reuse does not change.
void ObjectPool::Return(GameObject& object) {
    object.SetParent(_parent, false);
    object.SetActive(false);
}

// Matches the team exactly, so spawns marked "All" are not included for "Team1". The pointers lead
// into Spawns and hold only while that list is unchanged.
std::vector<const SpawnPoint*> Level::SpawnsOf(std::string_view team) const {
    std::vector<const SpawnPoint*> found;
    for (const SpawnPoint& spawn : Spawns) {
        if (spawn.Team == team) found.push_back(&spawn);
    }
    return found;
}

namespace {

// Names is indexed by layer number. Applied marks that the resource has been tried, whether or not
// it was found.
struct Layers {
    std::array<std::string, 32> Names;
    bool Applied = false;
};

// Loaded owns the levels by scene number. Each sits behind its own pointer, so its address stays
// the same as the map grows; Last merely points at one of them.
struct Levels {
    std::map<int, std::unique_ptr<Level>> Loaded;
    Level* Last = nullptr;
    std::vector<LevelAttacher> Attachers;
};

// Places a trigger box by writing a description and passing it to Build, so markers follow the
// same rules as authored objects. Build carries the size over to the mesh. With a null color there
// is no mesh and the trigger is not drawn.
GameObject& Marker(World& world, const std::string& name, const std::string& tag, int layer, Vec3 position, Vec3 size,
                   const char* color) {
    JsonValue description = JsonValue::Object();
    description.Set("name", name);
    description.Set("tag", tag);
    description.Set("layer", layer);
    description.Set("position", JsonValue::List({position.x, position.y, position.z}));
    description.Set("shape", "box");
    description.Set("size", JsonValue::List({size.x, size.y, size.z}));
    description.Set("trigger", true);
    if (color) {
        JsonValue mesh = JsonValue::Object();
        mesh.Set("color", color);
        mesh.Set("shadows", false);
        description.Set("mesh", std::move(mesh));
    }
    return Build(world, description);
}

}  // namespace

void ApplyLayers(World& world) {
    auto& layers = world.Service<Layers>();
    if (layers.Applied) return;
    // Set before the resource is read, so a world without one does not try again at every level
    // load.
    layers.Applied = true;
    const JsonValue* description = world.Service<Resources>().Json("layers");
    if (!description) return;
    for (auto& [name, index] : (*description)["names"].AsObject()) {
        int layer = static_cast<int>(index.AsInt(-1));
        // Indexes outside 0 to 31 are ignored, which also keeps the write inside the array.
        if (layer >= 0 && layer < 32) layers.Names[layer] = name;
    }
    // Runs after the names are filled, because LayerByName searches them. A pair with an unknown
    // name is skipped.
    for (const JsonValue& pair : (*description)["passThrough"].AsList()) {
        int a = LayerByName(world, pair.At(0).AsString());
        int b = LayerByName(world, pair.At(1).AsString());
        if (a >= 0 && b >= 0) world.Physics().SetLayerCollision(a, b, false);
    }
}

// Returns -1 for an unknown name, and for every name not yet read by ApplyLayers. If two layers
// share a name, the lower number wins.
int LayerByName(World& world, std::string_view name) {
    auto& layers = world.Service<Layers>();
    for (int i = 0; i < 32; ++i) {
        if (layers.Names[i] == name) return i;
    }
    return -1;
}

Level* LoadLevel(World& world, const std::string& name, bool additive) {
    const JsonValue* description = world.Service<Resources>().Json("levels/" + name);
    // Returns before BeginScene and before the list of levels is touched, so a failed load leaves
    // the current level in place.
    if (!description) return nullptr;
    ApplyLayers(world);
    auto level = std::make_unique<Level>();
    level->SceneName = name;
    level->DisplayName = (*description)["displayName"].AsString(name);
    level->Scene = world.BeginScene(name, additive);
    level->BoundsMin = ReadVec3((*description)["boundsMin"], {-30, -1, -30});
    level->BoundsMax = ReadVec3((*description)["boundsMax"], {30, 20, 30});
    // A project without this layer name gets -1, which is raised to 0 so that the markers still
    // have a valid layer.
    int interactable = std::max(0, LayerByName(world, "Interactable"));

    for (const JsonValue& object : (*description)["objects"].AsList()) {
        GameObject& built = Build(world, object);
        for (Collider* collider : built.GetComponentsInChildren<Collider>()) {
            // Triggers do not block the way, so they stay out. Only "objects" are gathered:
            // markers and vehicles never become part of what navigation is built from.
            if (!collider->IsTrigger()) level->Solids.push_back(collider);
        }
    }
    for (const JsonValue& spawn : (*description)["spawns"].AsList()) {
        level->Spawns.push_back(
            {spawn["team"].AsString("All"), ReadVec3(spawn["position"]), static_cast<float>(spawn["yaw"].AsDouble())});
    }
    // Shared by flag bases and bomb zones, which differ only in list, tag and color. The tag
    // doubles as the name when a marker has none.
    auto markers = [&](const char* list, const char* tag, const char* color, std::vector<LevelMarker>& into) {
        for (const JsonValue& marker : (*description)[list].AsList()) {
            LevelMarker placed{marker["name"].AsString(tag), marker["team"].AsString(), ReadVec3(marker["position"]),
                               ReadVec3(marker["size"], {2, 2, 2}), nullptr};
            placed.Object = &Marker(world, placed.Name, tag, interactable, placed.Position, placed.Size, color);
            into.push_back(placed);
        }
    };
    markers("flagBases", "FlagBase", "#f0c04080", level->FlagBases);
    markers("bombZones", "BombZone", "#e0404040", level->BombZones);
    for (const JsonValue& ladder : (*description)["ladders"].AsList()) {
        LadderInfo info{ladder["name"].AsString("Ladder"),
                        ReadVec3(ladder["bottom"]),
                        ReadVec3(ladder["top"]),
                        static_cast<float>(ladder["yaw"].AsDouble()),
                        nullptr,
                        nullptr,
                        nullptr};
        float width = static_cast<float>(ladder["width"].AsDouble(1));
        // The body is centered between the ends and as tall as their difference in height: from y
        // 0 to y 4 the middle is at 2 and the height is 4.
        Vec3 middle = (info.Bottom + info.Top) * 0.5f;
        float length = info.Top.y - info.Bottom.y;
        Quat facing = Quat::Euler(0, info.Yaw, 0);
        GameObject& body = Marker(world, info.Name, "Ladder", interactable, middle, {width, length, 0.3f}, "#8a6a3a");
        body.SetRotation(facing);
        info.Object = &body;
        // The climber enters from the bottom in front of the ladder and leaves over its top.
        info.BottomTrigger = &Marker(world, info.Name + "Bottom", "LadderBottom", interactable,
                                     info.Bottom + Vec3::Up() + facing * Vec3{0, 0, -0.6f}, {width, 2, 1}, nullptr);
        // With a yaw of 0 the triggers lie 0.6 before the bottom and 0.6 beyond the top along z.
        // Each is 2 high and raised by 1, so its underside is level with its end of the ladder.
        info.TopTrigger = &Marker(world, info.Name + "Top", "LadderTop", interactable,
                                  info.Top + Vec3::Up() + facing * Vec3{0, 0, 0.6f}, {width, 2, 1}, nullptr);
        level->Ladders.push_back(info);
    }
    for (const JsonValue& pickUp : (*description)["pickUps"].AsList()) {
        PickUpInfo info{pickUp["kind"].AsString(), static_cast<int>(pickUp["gun"].AsInt(-1)),
                        static_cast<int>(pickUp["amount"].AsInt(0)), ReadVec3(pickUp["position"]), nullptr};
        // Any kind other than these two gets the third color. The kind also forms the tag: "Ammo"
        // becomes "AmmoPickUp".
        const char* color = info.Kind == "Medical" ? "#e04848" : info.Kind == "Ammo" ? "#4a7a3a" : "#3a3a44";
        info.Object = &Marker(world, pickUp["name"].AsString(info.Kind + "PickUp"), info.Kind + "PickUp", interactable,
                              info.Position, ReadVec3(pickUp["size"], {0.8f, 0.5f, 0.8f}), color);
        level->PickUps.push_back(info);
    }
    for (const JsonValue& vehicle : (*description)["vehicles"].AsList()) {
        VehicleSpawnInfo info{vehicle["template"].AsString(), ReadVec3(vehicle["position"]),
                              Quat::Euler(0, static_cast<float>(vehicle["yaw"].AsDouble()), 0), nullptr};
        info.Object = Instantiate(world, info.Template, info.Position, info.Rotation);
        // The entry is still added with a null Object, so readers of Vehicles must check it before
        // use.
        if (!info.Object) Log::Error("[Resources] The level's vehicle template {} is missing", info.Template);
        level->Vehicles.push_back(info);
    }
    for (const JsonValue& pad : (*description)["jumpPads"].AsList()) {
        JumpPadInfo info{ReadVec3(pad["position"]), ReadVec3(pad["size"], {2, 0.5f, 2}),
                         static_cast<float>(pad["force"].AsDouble(14)), nullptr};
        // Landing stays empty unless the level gives a list, so a pad without one can be told from
        // a pad that lands at the origin.
        if (pad["landing"].IsList()) info.Landing = ReadVec3(pad["landing"]);
        info.Object = &Marker(world, pad["name"].AsString("JumpPad"), "JumpPad", interactable, info.Position, info.Size,
                              "#40c0e0");
        level->JumpPads.push_back(info);
    }

    for (const JsonValue& zone : (*description)["damageZones"].AsList()) {
        // Every type except "OneTime" makes a repeating zone, including a type left out.
        DamageZoneInfo info{zone["name"].AsString("DamageZone"),
                            ReadVec3(zone["position"]),
                            ReadVec3(zone["size"], {2, 1, 2}),
                            static_cast<int>(zone["damage"].AsInt(5)),
                            zone["type"].AsString("Repeating") != "OneTime",
                            nullptr};
        info.Object = &Marker(world, info.Name, "DamageZone", interactable, info.Position, info.Size, "#ff6a1ca0");
        level->DamageZones.push_back(info);
    }
    level->KillStreaksEnabled = (*description)["killStreaksEnabled"].AsBool(true);

    auto& levels = world.Service<Levels>();
    // A single load destroys all earlier Level records, so pointers from previous LoadLevel or
    // CurrentLevel calls must not be kept across it. The new level is added after the clear, or it
    // would be lost too.
    if (!additive) levels.Loaded.clear();
    Level* loaded = level.get();
    levels.Loaded[loaded->Scene] = std::move(level);
    // Set before the attachers run, so CurrentLevel already gives them this level. While the
    // objects above are being built it still gives the one before.
    levels.Last = loaded;
    // Read by index: an attacher may add another.
    for (size_t i = 0; i < levels.Attachers.size(); ++i) levels.Attachers[i](world, *loaded);
    return loaded;
}

// Applies to loads that reach their attachers from now on; levels that are already loaded are not
// visited.
void AddLevelAttacher(World& world, LevelAttacher attacher) {
    world.Service<Levels>().Attachers.push_back(std::move(attacher));
}

Level* CurrentLevel(World& world) {
    return world.Service<Levels>().Last;
}

}  // namespace pelmix::shooter
