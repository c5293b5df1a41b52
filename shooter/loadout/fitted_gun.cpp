#include "shooter/loadout/fitted_gun.h"

#include <algorithm>
#include <string_view>

#include "shooter/engine/scene.h"

namespace pelmix::shooter {
namespace {

// Where each attachment sits on a third-person gun of 0.62 m, its box and its colour.
struct NodeShape {
    std::string_view Name;
    Vec3 Position, Size;
    std::string_view Color;
};
constexpr NodeShape Shapes[] = {
    {"Suppressor", {0, 0.01f, 0.40f}, {0.045f, 0.045f, 0.18f}, "#1e2024"},
    {"Sight_RedDot", {0, 0.075f, 0.03f}, {0.035f, 0.045f, 0.08f}, "#8e2e2e"},
    {"Sight_Scope", {0, 0.08f, 0}, {0.045f, 0.045f, 0.24f}, "#202830"},
    {"Foregrip", {0, -0.1f, 0.2f}, {0.035f, 0.11f, 0.035f}, "#2e3a2e"},
    {"Magazine_Fast", {0, -0.1f, 0.05f}, {0.04f, 0.12f, 0.055f}, "#2e6f8e"},
    {"Magazine_Extended", {0, -0.15f, 0.05f}, {0.04f, 0.22f, 0.055f}, "#8e6a2e"},
};

// The body's colour before any camo.
class StockColour : public Component {
public:
    std::string Color;
};

// On each attachment node that the fitting made.
class FittedNode : public Component {};

GameObject& NodeOf(GameObject& gun, const std::string& name) {
    if (GameObject* node = gun.Find(name, true)) return *node;
    GameObject& node = gun.GetWorld().CreateObject(name, &gun);
    const auto shape = std::ranges::find(Shapes, std::string_view(name), &NodeShape::Name);
    node.AddComponent<FittedNode>();
    auto& look = node.AddComponent<Visual>();
    if (shape != std::end(Shapes)) {
        node.SetLocalPosition(shape->Position);
        look.Size = shape->Size;
        look.Color = std::string(shape->Color);
    } else {
        look.Size = {0.04f, 0.04f, 0.08f};
        look.Color = "#3a3d42";
    }
    look.CastsShadows = false;
    return node;
}

}  // namespace

void FitGunModel(GameObject& gun, const zv_CustomizerData& data, int gunId, const AttachmentIds& ids) {
    const CustomizerInfo* weapon = data.WeaponOfGun(gunId);
    const std::vector<std::string> shown = weapon ? data.ModelsOf(gunId, ids) : std::vector<std::string>{};
    for (const std::string& model : shown) NodeOf(gun, model);
    // Another gun's parts go with it.
    for (GameObject* node : gun.Children()) {
        if (node->GetComponent<FittedNode>()) node->SetActive(std::ranges::find(shown, node->Name()) != shown.end());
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
