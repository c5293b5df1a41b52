/*
 * Fits a gun's scene object with the attachments, magazine and camo that a loadout's ids name,
 * taking nodes the gun lacks from two player templates. The templates' JSON is read once per world
 * and kept as paths and node chains. FitGunModel runs the sequence for one gun: copy missing
 * nodes, list the weapon's attachments, hide them, show the chosen ones, settle which magazine
 * stays visible, then paint. The order matters because the lists hold pointers to nodes that must
 * exist first, and the magazine step starts from what Apply left showing.
 */
#include "shooter/loadout/fitted_gun.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/scene.h"
#include "shooter/net/diagnostics.h"

namespace pelmix::shooter {
namespace {

// On each attachment node that the operator set-up copied onto a gun.
class FittedNode : public Component {};

// What the world read of the two templates, once.
struct CustomizerTemplates {
    bool Read = false;
    // Each chain holds pointers into the templates' JSON, so that JSON must stay loaded for as
    // long as the world uses this list.
    std::vector<zv_CustomizerOperatorSetup::TemplateNode> Nodes;
    // The further camo renderers of the first template's gun that lists some, by path below the gun.
    std::vector<zv_MultiCamoRenders::RenderInfo> CamoRenders;
};

// Depth first and parent before child, so of two nodes with the same name the one met first in the
// tree wins.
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
        // A child without a name cannot be part of a path, so it is skipped together with
        // everything below it.
        if (name.empty()) continue;
        // The chain is shared by the whole walk: it holds the nodes from the gun's child down to
        // this one, is copied into the list, and is popped after the recursion so that siblings
        // start from the same parent.
        chain.push_back(&child);
        const std::string childPath = path.empty() ? name : path + "/" + name;
        // Names are compared across the whole list, so a repeat inside one template is dropped
        // too. The walk still goes below a dropped node, as its children may have new names.
        const bool known = std::ranges::any_of(
            nodes, [&](const auto& taken) { return taken.Chain.back()->operator[]("name").AsString() == name; });
        if (!known) nodes.push_back({childPath, chain});
        ReadGunNodes(child, chain, childPath, nodes);
        chain.pop_back();
    }
}

// The node names of every attachment that the customiser lists.
std::set<std::string> AttachmentModels(const zv_CustomizerData& data) {
    // A set, because several weapons may list the same model; camos are left out, as they are
    // colours and not nodes.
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

// The last link of a chain is the node itself. Names in the list are unique, so at most one node
// can match.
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

// Names are gathered from the object upwards and joined in reverse: "Scope" then "Rail" gives
// "Rail/Scope". The result is empty both for the root itself and for an object that is not below
// it, so a caller that must tell these apart has to check first.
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

// Takes one name per turn and looks only among direct children: "Rail/Scope" first finds "Rail",
// leaves "Scope", then finds that below it. An empty path gives the root back, a missing step
// gives null, and of children sharing a name the first is taken.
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
    // The flag is set before reading, so a template that cannot be read is not tried again on
    // later calls, which get whatever list the first call built.
    if (std::exchange(templates.Read, true)) return templates.Nodes;
    const zv_GameData& data = GameDataOf(world);
    for (const std::string& name : {data.Player1, data.Player2}) {
        const JsonValue* player = world.Service<Resources>().Json("templates/" + name);
        const JsonValue* gun = player ? FindNode(*player, TemplateGunName) : nullptr;
        if (!gun) continue;
        std::vector<const JsonValue*> chain;
        ReadGunNodes(*gun, chain, {}, templates.Nodes);
        // Camo renderers come from a single template: once one has supplied some, the next adds
        // only its nodes.
        if (!templates.CamoRenders.empty() || !(*gun)["components"].IsList()) continue;
        for (const JsonValue& component : (*gun)["components"].AsList()) {
            if (component["type"].AsString() != "zv_MultiCamoRenders" || !component["renders"].IsList()) continue;
            for (const JsonValue& render : component["renders"].AsList()) {
                templates.CamoRenders.push_back(
                    {.Path = render["path"].AsString(), .MaterialID = static_cast<int>(render["slot"].AsInt())});
            }
        }
    }
    return templates.Nodes;
}

// The template's path is tried first because it names one exact place, while the search by name
// could meet another node called the same. A model that no template has goes straight to the
// search.
GameObject* zv_CustomizerOperatorSetup::ResolveAttachmentModel(GameObject& gun, std::string_view model) {
    if (const TemplateNode* node = TemplateOf(gun.GetWorld(), model)) {
        if (GameObject* found = ResolvePath(gun, node->Path)) return found;
    }
    return gun.Find(model, true);
}

// May be run again on the same gun: a model that already resolves is skipped, so a second run does
// not duplicate it.
void zv_CustomizerOperatorSetup::CopyAttachments(GameObject& gun, const zv_CustomizerData& data) {
    World& world = gun.GetWorld();
    // The attachments' nodes, and the stock magazines that a fitted magazine takes the place of.
    const std::set<std::string> attachments = AttachmentModels(data);
    std::set<std::string> copied = attachments;
    for (const TemplateNode& node : EnsureTemplates(world)) {
        const std::string name = (*node.Chain.back())["name"].AsString();
        // The parent is the last link but one, and a node directly below the gun counts as having
        // none. So "Mag_01" is taken under "Magazine" but not under "Body".
        const std::string parent = node.Chain.size() > 1 ? (*node.Chain[node.Chain.size() - 2])["name"].AsString() : "";
        if (LooksLikeMagazine(name) || (ToLower(Trim(parent)) == "magazine" && ToLower(name).starts_with("mag"))) {
            copied.insert(name);
        }
    }
    for (const std::string& model : copied) {
        const TemplateNode* node = TemplateOf(world, model);
        if (!node || ResolveAttachmentModel(gun, model)) continue;
        // Only a node with something to draw is worth a copy.
        const JsonValue& source = *node->Chain.back();
        if (source["mesh"].IsNull()) continue;
        GameObject* parent = &gun;
        // Stops before the last link, which is the node to copy. For the chain Rail, Scope only
        // Rail is looked up or made, and Scope is then built under it.
        for (size_t step = 0; step + 1 < node->Chain.size(); ++step) {
            const std::string name = (*node->Chain[step])["name"].AsString();
            GameObject* next = ResolvePath(*parent, name);
            parent = next ? next : &MakeStep(world, *node->Chain[step], *parent);
        }
        GameObject& copy = Build(world, source, parent);
        // An attachment shows once a line chooses it; a stock magazine is there until a fitted one takes its place.
        if (attachments.contains(model)) copy.SetActive(false);
        copy.AddComponent<FittedNode>();
    }
}

// Works once per gun, since an existing component is kept as it is. With no renderers in the
// templates nothing is added, and ApplyCamo then paints the single body renderer.
void zv_CustomizerOperatorSetup::SetupCamoRender(GameObject& gun) {
    if (gun.GetComponent<zv_MultiCamoRenders>()) return;
    EnsureTemplates(gun.GetWorld());
    const auto& renders = gun.GetWorld().Service<CustomizerTemplates>().CamoRenders;
    if (renders.empty()) return;
    // Each of the template's renderers by its path, else the gun's renderer of the same name; one it lacks is left out.
    std::vector<zv_MultiCamoRenders::RenderInfo> found;
    for (const zv_MultiCamoRenders::RenderInfo& render : renders) {
        GameObject* at = ResolvePath(gun, render.Path);
        if (!at || !at->GetComponent<Visual>()) {
            const size_t slash = render.Path.rfind('/');
            // The name is what follows the last slash: "Body/Rail/Cover" is searched for as
            // "Cover".
            at = gun.Find(slash == std::string::npos ? render.Path : render.Path.substr(slash + 1), true);
        }
        // The path is worked out anew from where the renderer was found, since ApplyCammo resolves
        // it on this gun and the template's path may lead nowhere here.
        if (at && at->GetComponent<Visual>())
            found.push_back({.Path = RelativePath(gun, *at), .MaterialID = render.MaterialID});
    }
    gun.AddComponent<zv_MultiCamoRenders>().renders = std::move(found);
}

// Copying comes first because a camo renderer's path may lead to a node that only the copy adds.
void zv_CustomizerOperatorSetup::SetupCustomizerFromTemplate(GameObject& gun, const zv_CustomizerData& data) {
    CopyAttachments(gun, data);
    if (!gun.GetComponent<CustomizerAttachments>()) gun.AddComponent<CustomizerAttachments>();
    SetupCamoRender(gun);
}

void zv_CustomizerOperatorSetup::EnsurePlayerCustomizerWeapons(GameObject& player, const zv_CustomizerData& data) {
    if (GameObject* gun = player.Find(TemplateGunName, true)) SetupCustomizerFromTemplate(*gun, data);
}

// Case and outer spaces do not count. "Magazine" and "Magazine (1)" pass; "Magazine_02" and "Mag"
// do not.
bool LooksLikeMagazine(std::string_view name) {
    const std::string lower = ToLower(Trim(name));
    return lower == "magazine" || lower.starts_with("magazine ") || lower.starts_with("magazine(");
}

// Wider than LooksLikeMagazine: a direct child of a "magazine" node also counts when its own name
// starts with "mag", the same rule by which CopyAttachments picks stock magazines.
bool IsStockMagazineMesh(const GameObject& object) {
    if (LooksLikeMagazine(object.Name())) return true;
    const GameObject* parent = object.Parent();
    return parent && ToLower(Trim(parent->Name())) == "magazine" && ToLower(object.Name()).starts_with("mag");
}

// The object and its ancestors are tested, the gun itself is not, so a gun's own name cannot put
// all its parts under the hands. The words match anywhere in a name: "LeftForearm" counts through
// "arm".
bool IsUnderHands(const GameObject& object, const GameObject& gun) {
    for (const GameObject* at = &object; at && at != &gun; at = at->Parent()) {
        for (std::string_view part : {"arm", "hand", "finger"}) {
            if (ContainsIgnoreCase(at->Name(), part)) return true;
        }
    }
    return false;
}

std::vector<CustomizerModelInfo>& CustomizerAttachments::List(zv_AttachType type) {
    switch (type) {
        case zv_AttachType::Suppressers: return Suppressers;
        case zv_AttachType::Sights: return Sights;
        case zv_AttachType::Foregrips: return Foregrips;
        // Any type but the three above ends at the magazines, camo included, so the loops below
        // pass only the four part types.
        default: return Magazines;
    }
}

void CustomizerAttachments::HideAll() {
    for (auto* list : {&Suppressers, &Sights, &Foregrips, &Magazines}) {
        for (CustomizerModelInfo& entry : *list) {
            if (entry.Model) entry.Model->SetActive(false);
        }
    }
}

// Rebuilds the lists only when the weapon changes; for the same id the entries and the nodes they
// point to are kept. An id outside the data leaves the lists empty but is still remembered.
void CustomizerAttachments::Setup(const zv_CustomizerData& data, int weaponId) {
    if (weaponId == WeaponID) return;
    // Must come before the clearing, because the lists are the only way here to reach the previous
    // weapon's models.
    HideAll();
    WeaponID = weaponId;
    for (auto* list : {&Suppressers, &Sights, &Foregrips, &Magazines}) list->clear();
    if (weaponId < 0 || weaponId >= static_cast<int>(data.Weapons.size())) return;
    const CustomizerInfo& weapon = data.Weapons[static_cast<size_t>(weaponId)];
    for (zv_AttachType type :
         {zv_AttachType::Suppressers, zv_AttachType::Sights, zv_AttachType::Foregrips, zv_AttachType::Magazine}) {
        for (const AttachInfo& info : weapon.Attachments.List(type)) {
            GameObject* model =
                info.Model.empty() ? nullptr : zv_CustomizerOperatorSetup::ResolveAttachmentModel(Object(), info.Model);
            // An entry is kept even when its model is null, since Apply can still return its
            // modifier.
            List(type).push_back({.Name = info.Name, .ID = info.ID, .Model = model, .Info = info});
        }
    }
}

// Refreshes the entries' data without touching their nodes. The entry's ID serves as an index into
// the weapon's list, and one out of range keeps the data it had.
void CustomizerAttachments::GetAttachmentInfo(const zv_CustomizerData& data, std::string_view weaponName) {
    const CustomizerInfo* weapon = data.GetWeapon(weaponName);
    if (!weapon) return;
    for (zv_AttachType type :
         {zv_AttachType::Suppressers, zv_AttachType::Sights, zv_AttachType::Foregrips, zv_AttachType::Magazine}) {
        const std::vector<AttachInfo>& infos = weapon->Attachments.List(type);
        for (CustomizerModelInfo& entry : List(type)) {
            if (entry.ID >= 0 && entry.ID < static_cast<int>(infos.size())) entry.Info = infos[entry.ID];
        }
    }
}

// Compares nodes by address, not by name, so a stock magazine named like a fitted one is still
// told apart.
bool CustomizerAttachments::RenderIsAttachment(const GameObject& model) const {
    for (const auto* list : {&Suppressers, &Sights, &Foregrips, &Magazines}) {
        if (std::ranges::any_of(*list, [&](const CustomizerModelInfo& entry) { return entry.Model == &model; })) {
            return true;
        }
    }
    return false;
}

namespace {

// Parents come before their children, and the object itself is left out.
void Descendants(GameObject& object, std::vector<GameObject*>& found) {
    for (GameObject* child : object.Children()) {
        found.push_back(child);
        Descendants(*child, found);
    }
}

}  // namespace

// Runs once per gun and leaves a mesh that is already set alone. It needs the lists from Setup,
// because RenderIsAttachment is what keeps fitted magazines out of the stock ones. The first match
// in tree order becomes the main mesh.
void CustomizerAttachments::ResolveDefaultMagazineMesh() {
    if (std::exchange(defaultMagazinesResolved, true) || DefaultMagazineMesh) return;
    DefaultMagazineMeshes.clear();
    std::vector<GameObject*> below;
    Descendants(Object(), below);
    for (GameObject* object : below) {
        if (!LooksLikeMagazine(object->Name()) || IsUnderHands(*object, Object()) || RenderIsAttachment(*object) ||
            std::ranges::find(DefaultMagazineMeshes, object) != DefaultMagazineMeshes.end()) {
            continue;
        }
        DefaultMagazineMeshes.push_back(object);
        if (!DefaultMagazineMesh) DefaultMagazineMesh = object;
    }
}

// Hides everything first, so the parts of an earlier choice do not stay on. The ids are indexed by
// attachment type; an id with no entry shows nothing and adds no modifier, while an entry without
// a model still gives its modifier. Modifiers come in the order suppresser, sight, foregrip,
// magazine.
std::vector<zv_AttachmentGunModifier> CustomizerAttachments::Apply(const AttachmentIds& ids) {
    HideAll();
    std::vector<zv_AttachmentGunModifier> modifiers;
    for (zv_AttachType type :
         {zv_AttachType::Suppressers, zv_AttachType::Sights, zv_AttachType::Foregrips, zv_AttachType::Magazine}) {
        auto& list = List(type);
        const auto entry = std::ranges::find(list, ids[static_cast<size_t>(type)], &CustomizerModelInfo::ID);
        if (entry == list.end()) continue;
        if (entry->Model) entry->Model->SetActive(true);
        if (entry->Info.Modifier) modifiers.push_back(*entry->Info.Modifier);
    }
    return modifiers;
}

// Expects Apply to have run, as it turns meshes off around the fitted magazine but does not show
// that one itself.
void CustomizerAttachments::SuppressExtraMagazineMeshes(int magazineId) {
    GameObject* active = nullptr;
    for (const CustomizerModelInfo& entry : Magazines) {
        if (entry.ID == magazineId && entry.Model) {
            active = entry.Model;
            break;
        }
    }
    // The magazine that shows, and the stock one, as the fitting leaves them.
    const auto said = [&] {
        const GameObject* stock = DefaultMagazineMesh;
        zv_LiteNetDiagnostics::LogCustomizerMagazine(Object().Name(), std::to_string(magazineId),
                                                     active ? &active->Name() : nullptr, active && active->ActiveSelf(),
                                                     stock ? &stock->Name() : nullptr, stock && stock->ActiveSelf());
    };
    // The default entry is the stock magazine itself: it shows again, with whatever an earlier fitting hid.
    if (!active && magazineId == 0) {
        for (GameObject* stock : DefaultMagazineMeshes) stock->SetActive(true);
        for (GameObject* hidden : _suppressed) hidden->SetActive(true);
        _suppressed.clear();
        return said();
    }
    // Reached also by id 0 when its entry has a model of its own: that model is then treated like
    // any fitted magazine, and a stock mesh is spared only if it is the very same node.
    for (GameObject* stock : DefaultMagazineMeshes) {
        if (stock != active) stock->SetActive(false);
    }
    if (DefaultMagazineMesh && DefaultMagazineMesh != active) DefaultMagazineMesh->SetActive(false);
    std::vector<GameObject*> below;
    Descendants(Object(), below);
    for (GameObject* object : below) {
        // Nodes already off are passed over, so they are not recorded and will not appear when the
        // stock magazine returns. This also keeps a repeated call from recording a node twice.
        if (!object->ActiveSelf() || object == active || IsUnderHands(*object, Object()) ||
            !IsStockMagazineMesh(*object)) {
            continue;
        }
        // A listed magazine's visibility belongs to Apply. Recording it as suppressed would make
        // it show again beside the stock magazine on id 0.
        const bool fitted =
            std::ranges::any_of(Magazines, [&](const CustomizerModelInfo& entry) { return entry.Model == object; });
        if (fitted) continue;
        object->SetActive(false);
        _suppressed.push_back(object);
        Log::Debug("{} suppress-{} | magazine={} active={} hidden={}", zv_LiteNetDiagnostics::Tag, object->Name(),
                   magazineId, active ? active->Name() : std::string("none"), object->Name());
    }
    said();
}

namespace {

// The body's colour before any camo.
class StockColour : public Component {
public:
    std::string Color;
};

// The colour is saved only on the first painting. With a stock of "#333333", painting "#112233"
// and then "#445566" leaves the saved value alone, so an empty camo brings back "#333333".
void PutCamo(Visual& render, const std::string& camo) {
    auto* stock = render.Object().GetComponent<StockColour>();
    if (!stock) {
        stock = &render.Object().AddComponent<StockColour>();
        stock->Color = render.Color;
    }
    render.Color = camo.empty() ? stock->Color : camo;
}

}  // namespace

// Paths are resolved on every call and no node pointers are kept; a path that leads nowhere, or to
// a node with nothing to draw, is skipped.
void zv_MultiCamoRenders::ApplyCammo(const std::string& camo) {
    for (const RenderInfo& info : renders) {
        GameObject* at = ResolvePath(Object(), info.Path);
        if (auto* render = at ? at->GetComponent<Visual>() : nullptr) PutCamo(*render, camo);
    }
}

// The returned pointer leads into the given data and lasts only as long as its camo list is
// unchanged. Null means nothing was painted and the earlier colours stay.
const CamoInfo* CustomizerCamoRender::ApplyCamo(const zv_CustomizerData& data, std::string_view weaponName,
                                                int camoId) const {
    if (!Render) return nullptr;
    const CustomizerInfo* weapon = data.GetWeapon(weaponName);
    if (!weapon) {
        Log::Warning("Weapon '{}' is not setup in the Customizer data.", weaponName);
        return nullptr;
    }
    const auto camo = std::ranges::find(weapon->Camos, camoId, &CamoInfo::ID);
    if (camo == weapon->Camos.end()) {
        Log::Warning("Camo {} for Weapon '{}' is not setup in the Customizer data.", camoId, weaponName);
        return nullptr;
    }
    auto* multi = Render->Object().GetComponent<zv_MultiCamoRenders>();
    if (!multi || multi->renders.empty()) {
        // With a renderer list the body is painted only if the list names it; without one it is
        // the only thing painted.
        PutCamo(*Render, camo->Camo);
        return &*camo;
    }
    multi->ApplyCammo(camo->Camo);
    return &*camo;
}

// Can be called again whenever the choice changes: copying skips what is there and the lists
// survive for the same weapon. The modifiers are handed back for the caller to use, not applied
// here.
std::vector<zv_AttachmentGunModifier> FitGunModel(GameObject& gun, const zv_CustomizerData& data, int gunId,
                                                  const AttachmentIds& ids, const CustomizerCamoRender* camoRender) {
    zv_CustomizerOperatorSetup::CopyAttachments(gun, data);
    auto* attachments = gun.GetComponent<CustomizerAttachments>();
    if (!attachments) attachments = &gun.AddComponent<CustomizerAttachments>();
    const CustomizerInfo* weapon = data.WeaponOfGun(gunId);
    // A gun the customiser does not know gets -1, which empties the lists, so Apply shows nothing
    // and returns no modifiers.
    attachments->Setup(data, weapon ? data.GetCustomizerID(gunId) : -1);
    // Another gun's parts go with it, the templates' included.
    for (const std::string& model : AttachmentModels(data)) {
        // Must stay before Apply, which turns the chosen models on again. HideAll alone would miss
        // the copied nodes that belong to other weapons, as the lists cover only the current one.
        if (GameObject* node = zv_CustomizerOperatorSetup::ResolveAttachmentModel(gun, model)) node->SetActive(false);
    }
    attachments->ResolveDefaultMagazineMesh();
    std::vector<zv_AttachmentGunModifier> modifiers = attachments->Apply(weapon ? ids : AttachmentIds{});
    // For a gun without customiser data the id 0 finds no entry, so its stock magazine is shown
    // again.
    attachments->SuppressExtraMagazineMeshes(weapon ? ids[static_cast<size_t>(zv_AttachType::Magazine)] : 0);
    // Without a renderer from the caller the one on the gun's own object is used; if it has none
    // either, the painting is skipped.
    const CustomizerCamoRender render =
        camoRender && camoRender->Render ? *camoRender : CustomizerCamoRender{.Render = gun.GetComponent<Visual>()};
    if (Visual* body = render.Render) {
        if (weapon) {
            render.ApplyCamo(data, weapon->WeaponName, ids[static_cast<size_t>(zv_AttachType::Camo)]);
        } else if (auto* multi = body->Object().GetComponent<zv_MultiCamoRenders>(); multi && !multi->renders.empty()) {
            // A gun that takes no camo shows its stock colours.
            multi->ApplyCammo({});
        } else {
            PutCamo(*body, {});
        }
    }
    return modifiers;
}

}  // namespace pelmix::shooter
