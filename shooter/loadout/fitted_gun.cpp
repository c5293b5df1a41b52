#include "shooter/loadout/fitted_gun.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "shooter/core/game_data.h"
#include "shooter/engine/scene.h"

namespace pelmix::shooter {
namespace {

// The body's colour before any camo.
class StockColour : public Component {
public:
    std::string Color;
};

// On each attachment node that the operator set-up copied onto a gun.
class FittedNode : public Component {};

// What the world read of the two templates, once.
struct CustomizerTemplates {
    bool Read = false;
    std::vector<zv_CustomizerOperatorSetup::TemplateNode> Nodes;
};

const JsonValue* FindNode(const JsonValue& node, std::string_view name) {
    if (node["name"].AsString() == name) return &node;
    if (!node["children"].IsList()) return nullptr;
    for (const JsonValue& child : node["children"].AsList()) {
        if (const JsonValue* found = FindNode(child, name)) return found;
    }
    return nullptr;
}

// Every node below the template's gun, with the path to it; a name already taken by an earlier template stays its.
void ReadGunNodes(const JsonValue& node, std::vector<const JsonValue*>& chain, std::string path,
                  std::vector<zv_CustomizerOperatorSetup::TemplateNode>& nodes) {
    if (!node["children"].IsList()) return;
    for (const JsonValue& child : node["children"].AsList()) {
        const std::string name = child["name"].AsString();
        if (name.empty()) continue;
        chain.push_back(&child);
        const std::string childPath = path.empty() ? name : path + "/" + name;
        const bool known = std::ranges::any_of(
            nodes, [&](const auto& taken) { return taken.Chain.back()->operator[]("name").AsString() == name; });
        if (!known) nodes.push_back({childPath, chain});
        ReadGunNodes(child, chain, childPath, nodes);
        chain.pop_back();
    }
}

// The node names of every attachment that the customiser lists.
std::set<std::string> AttachmentModels(const zv_CustomizerData& data) {
    std::set<std::string> models;
    for (const CustomizerInfo& weapon : data.Weapons) {
        for (auto type :
             {zv_AttachType::Suppressers, zv_AttachType::Sights, zv_AttachType::Foregrips, zv_AttachType::Magazine}) {
            for (const AttachInfo& info : weapon.Attachments.List(type)) {
                if (!info.Model.empty()) models.insert(info.Model);
            }
        }
    }
    return models;
}

const zv_CustomizerOperatorSetup::TemplateNode* TemplateOf(World& world, std::string_view model) {
    for (const auto& node : zv_CustomizerOperatorSetup::EnsureTemplates(world)) {
        if (node.Chain.back()->operator[]("name").AsString() == model) return &node;
    }
    return nullptr;
}

// A node along the path that the gun lacks: the template's name, layer and local pose, nothing more.
GameObject& MakeStep(World& world, const JsonValue& source, GameObject& parent) {
    GameObject& step = world.CreateObject(source["name"].AsString(), &parent);
    step.SetLayer(static_cast<int>(source["layer"].AsInt(parent.Layer())));
    step.SetLocalPosition(ReadVec3(source["position"]));
    step.SetLocalRotation(ReadEuler(source["rotation"]));
    step.SetLocalScale(ReadVec3(source["scale"], Vec3::One()));
    return step;
}

}  // namespace

std::string RelativePath(const GameObject& root, const GameObject& object) {
    std::vector<std::string_view> names;
    for (const GameObject* at = &object; at && at != &root; at = at->Parent()) {
        if (!at->Parent()) return {};
        names.push_back(at->Name());
    }
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!path.empty()) path += '/';
        path += *name;
    }
    return path;
}

GameObject* ResolvePath(GameObject& root, std::string_view path) {
    GameObject* at = &root;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const auto& children = at->Children();
        const auto child = std::ranges::find_if(children, [&](GameObject* node) { return node->Name() == name; });
        at = child == children.end() ? nullptr : *child;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

const std::vector<zv_CustomizerOperatorSetup::TemplateNode>& zv_CustomizerOperatorSetup::EnsureTemplates(World& world) {
    auto& templates = world.Service<CustomizerTemplates>();
    if (std::exchange(templates.Read, true)) return templates.Nodes;
    const zv_GameData& data = GameDataOf(world);
    for (const std::string& name : {data.Player1, data.Player2}) {
        const JsonValue* player = world.Service<Resources>().Json("templates/" + name);
        const JsonValue* gun = player ? FindNode(*player, TemplateGunName) : nullptr;
        if (!gun) continue;
        std::vector<const JsonValue*> chain;
        ReadGunNodes(*gun, chain, {}, templates.Nodes);
    }
    return templates.Nodes;
}

GameObject* zv_CustomizerOperatorSetup::ResolveAttachmentModel(GameObject& gun, std::string_view model) {
    if (const TemplateNode* node = TemplateOf(gun.GetWorld(), model)) {
        if (GameObject* found = ResolvePath(gun, node->Path)) return found;
    }
    return gun.Find(model, true);
}

void zv_CustomizerOperatorSetup::CopyAttachments(GameObject& gun, const zv_CustomizerData& data) {
    World& world = gun.GetWorld();
    for (const std::string& model : AttachmentModels(data)) {
        const TemplateNode* node = TemplateOf(world, model);
        if (!node || ResolveAttachmentModel(gun, model)) continue;
        // Only a node with something to draw is worth a copy.
        const JsonValue& source = *node->Chain.back();
        if (source["mesh"].IsNull()) continue;
        GameObject* parent = &gun;
        for (size_t step = 0; step + 1 < node->Chain.size(); ++step) {
            const std::string name = (*node->Chain[step])["name"].AsString();
            GameObject* next = ResolvePath(*parent, name);
            parent = next ? next : &MakeStep(world, *node->Chain[step], *parent);
        }
        GameObject& copy = Build(world, source, parent);
        copy.SetActive(false);
        copy.AddComponent<FittedNode>();
    }
}

void zv_CustomizerOperatorSetup::EnsurePlayerCustomizerWeapons(GameObject& player, const zv_CustomizerData& data) {
    if (GameObject* gun = player.Find(TemplateGunName, true)) CopyAttachments(*gun, data);
}

void FitGunModel(GameObject& gun, const zv_CustomizerData& data, int gunId, const AttachmentIds& ids) {
    zv_CustomizerOperatorSetup::CopyAttachments(gun, data);
    const CustomizerInfo* weapon = data.WeaponOfGun(gunId);
    const std::vector<std::string> shown = weapon ? data.ModelsOf(gunId, ids) : std::vector<std::string>{};
    // Another gun's parts go with it.
    for (const std::string& model : AttachmentModels(data)) {
        if (GameObject* node = zv_CustomizerOperatorSetup::ResolveAttachmentModel(gun, model)) {
            node->SetActive(std::ranges::find(shown, model) != shown.end());
        }
    }
    auto* body = gun.GetComponent<Visual>();
    if (!body) return;
    auto* stock = gun.GetComponent<StockColour>();
    if (!stock) {
        stock = &gun.AddComponent<StockColour>();
        stock->Color = body->Color;
    }
    const std::string camo = weapon ? data.CamoColourOf(gunId, ids[static_cast<size_t>(zv_AttachType::Camo)]) : "";
    body->Color = camo.empty() ? stock->Color : camo;
}

}  // namespace pelmix::shooter
