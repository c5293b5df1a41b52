// The first-person arms' materials and their textures for each team, a shared settings file of the content
// ("FPArmsMaterial"), and a material's colour as it was, for what tints a material for a while and gives it back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/json_value.h"
#include "shooter/core/properties.h"

namespace pelmix::shooter {

class Visual;
class World;

struct TeamMaterial {
    std::string Material, Team1Texture, Team2Texture;
};

// A material and the colour that it had when the record was made.
struct MaterialColor {
    Visual* Material = nullptr;
    std::string Color;
};

class zv_FPArmsMaterial {
public:
    std::string materialColorPropertyName = "_Color";
    std::vector<TeamMaterial> ArmsMaterials;

    static zv_FPArmsMaterial FromJson(const JsonValue& settings);
    // The content's set, read once a world; none when the content has no file of it.
    static const zv_FPArmsMaterial* Of(World& world);

    // Every surface drawn with one of the arms' materials takes that material's texture for the player's team.
    void SelectTeamMaterial(const std::vector<Visual*>& surfaces, Team playerTeam) const;
    // Team1 and Team2 stay; no team, or all of them, is Team1.
    static Team ResolveTeam(Team playerTeam);
    // None for an index outside the list.
    const std::string* GetTextureForTeam(Team playerTeam, int materialIndex) const;
    const TeamMaterial* FindArmsMaterialEntry(const std::string& material) const;
    // Nothing for a missing material.
    static std::optional<MaterialColor> RememberColor(Visual* material);

private:
    static const std::string& TextureOf(const TeamMaterial& entry, Team playerTeam);
};

}  // namespace pelmix::shooter
