// A box gun's model as its owner fitted it: each attachment that the customiser lists is a node below the gun, shown
// when the line chooses it, and the camo's colour goes into the body's material slot. The customiser's screen draws
// the same nodes; here they hang on another player's third-person gun.
//
// Only the templates of the game data's `Player1` and `Player2` carry the attachment nodes on their gun. The operator
// set-up copies them onto the gun of any other operator, each by its path below the gun, when the operator spawns or
// when a line comes for a gun that lacks them; a node that no template has is left out, and its choice shows nothing.
#pragma once

#include <string>
#include <vector>

#include "shooter/engine/world.h"
#include "shooter/loadout/customizer.h"

namespace pelmix::shooter {

// The names of the nodes below `root` down to `object`, joined by "/"; empty for the root or an object not below it.
std::string RelativePath(const GameObject& root, const GameObject& object);
// The object at a relative path below `root`, each step a direct child of that exact name; the root for an empty
// path, none when a step is missing.
GameObject* ResolvePath(GameObject& root, std::string_view path);

class zv_CustomizerOperatorSetup {
public:
    // The node of the templates' gun that shows an attachment, by the attachment's node name: its path below the gun
    // and the descriptions of the nodes along it, the last being the node itself.
    struct TemplateNode {
        std::string Path;
        std::vector<const JsonValue*> Chain;
    };
    // The gun's node in the templates, "ThirdPersonRifle".
    static constexpr std::string_view TemplateGunName = "ThirdPersonRifle";

    // Reads the two templates once for the world: the attachment nodes below their gun, `Player1`'s first.
    static const std::vector<TemplateNode>& EnsureTemplates(World& world);
    // Gives `gun` every attachment node of the customiser that it lacks, copied from the templates by its path, the
    // missing nodes along the path made as the template's, the copy hidden.
    static void CopyAttachments(GameObject& gun, const zv_CustomizerData& data);
    // The player's third-person gun takes the attachment nodes that it lacks.
    static void EnsurePlayerCustomizerWeapons(GameObject& player, const zv_CustomizerData& data);
    // The attachment's node below the gun, by the templates' path or else anywhere below it; none when it has none.
    static GameObject* ResolveAttachmentModel(GameObject& gun, std::string_view model);
};

// Shows the nodes of the line's attachments under `gun` (copied from the templates where it lacks them) and hides
// the rest; the body takes the camo's colour, or its stock colour without one.
void FitGunModel(GameObject& gun, const zv_CustomizerData& data, int gunId, const AttachmentIds& ids);

}  // namespace pelmix::shooter
