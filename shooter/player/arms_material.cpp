/*
 * Turns the arms' settings into a list of materials, kept once for each world, and uses it to put
 * the right team's texture on surfaces. Surfaces are matched by material name and only their
 * texture is rewritten, so a later call for the other team still finds them.
 */
#include "shooter/player/arms_material.h"

#include <utility>

#include "shooter/engine/scene.h"
#include "shooter/engine/world.h"

namespace pelmix::shooter {

zv_FPArmsMaterial zv_FPArmsMaterial::FromJson(const JsonValue& settings) {
    zv_FPArmsMaterial arms;
    arms.materialColorPropertyName = settings["materialColorPropertyName"].AsString(arms.materialColorPropertyName);
    for (const JsonValue& entry : settings["ArmsMaterials"].AsList()) {
        arms.ArmsMaterials.push_back(
            {entry["Material"].AsString(), entry["Team1Texture"].AsString(), entry["Team2Texture"].AsString()});
    }
    return arms;
}

namespace {

// Read is kept apart from Arms so that a missing settings file is remembered too, and not looked
// up on each call.
struct LoadedArms {
    std::optional<zv_FPArmsMaterial> Arms;
    bool Read = false;
};

}  // namespace

// The result points into the world's own record, so it must not be kept longer than that record
// lives.
const zv_FPArmsMaterial* zv_FPArmsMaterial::Of(World& world) {
    auto& loaded = world.Service<LoadedArms>();
    if (!std::exchange(loaded.Read, true)) {
        if (const JsonValue* settings = world.Service<Resources>().Json("FPArmsMaterial"))
            loaded.Arms = FromJson(*settings);
    }
    return loaded.Arms ? &*loaded.Arms : nullptr;
}

// Any value but Team2 gets the Team1 texture, which agrees with ResolveTeam, so callers need not
// resolve the team first.
const std::string& zv_FPArmsMaterial::TextureOf(const TeamMaterial& entry, Team playerTeam) {
    return playerTeam == Team::Team2 ? entry.Team2Texture : entry.Team1Texture;
}

void zv_FPArmsMaterial::SelectTeamMaterial(const std::vector<Visual*>& surfaces, Team playerTeam) const {
    for (Visual* surface : surfaces) {
        if (!surface || surface->Material.empty()) continue;
        if (const TeamMaterial* entry = FindArmsMaterialEntry(surface->Material)) {
            surface->Texture = TextureOf(*entry, playerTeam);
        }
    }
}

Team zv_FPArmsMaterial::ResolveTeam(Team playerTeam) {
    return playerTeam == Team::Team1 || playerTeam == Team::Team2 ? playerTeam : Team::Team1;
}

const std::string* zv_FPArmsMaterial::GetTextureForTeam(Team playerTeam, int materialIndex) const {
    if (materialIndex < 0 || materialIndex >= static_cast<int>(ArmsMaterials.size())) return nullptr;
    return &TextureOf(ArmsMaterials[static_cast<size_t>(materialIndex)], playerTeam);
}

const TeamMaterial* zv_FPArmsMaterial::FindArmsMaterialEntry(const std::string& material) const {
    // The first of two entries with the same material wins; an empty name matches nothing, even an
    // entry whose own name is empty.
    for (const TeamMaterial& entry : ArmsMaterials) {
        if (!material.empty() && entry.Material == material) return &entry;
    }
    return nullptr;
}

std::optional<MaterialColor> zv_FPArmsMaterial::RememberColor(Visual* material) {
    if (!material) return std::nullopt;
    // The colour is copied but the material is only pointed to, so it must outlive the record.
    return MaterialColor{material, material->Color};
}

}  // namespace pelmix::shooter
