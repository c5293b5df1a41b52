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

#include "shooter/engine/scene.h"
#include "shooter/engine/world.h"
#include "shooter/loadout/customizer.h"

namespace pelmix::shooter {

// The name rules of a gun's stock magazine, on lower-cased names. A magazine is named "magazine", "magazine (1)" or
// "magazine(2)"; a stock magazine mesh is one of those, or a "mag..." part right below a "magazine"; an object whose
// name or whose parent's below the gun holds "arm", "hand" or "finger" belongs to the hands and is never a magazine.
bool LooksLikeMagazine(std::string_view name);
bool IsStockMagazineMesh(const GameObject& object);
bool IsUnderHands(const GameObject& object, const GameObject& gun);

// One attachment of the gun shown: its entry of the customiser and the node that shows it (none for a default).
struct CustomizerModelInfo {
    std::string Name;
    int ID = 0;
    GameObject* Model = nullptr;
    AttachInfo Info;
};

// On a gun model: the attachment nodes of the gun it shows, by list, and its stock magazines, which a fitted
// magazine takes the place of.
class CustomizerAttachments : public Component {
public:
    std::vector<CustomizerModelInfo> Suppressers, Sights, Foregrips, Magazines;
    GameObject* DefaultMagazineMesh = nullptr;
    std::vector<GameObject*> DefaultMagazineMeshes;
    bool defaultMagazinesResolved = false;
    // The customiser's entry whose lists these are; -1 before the first.
    int WeaponID = -1;

    // The lists of that entry, each id's node found below the gun (the last gun's nodes hidden first).
    void Setup(const zv_CustomizerData& data, int weaponId);
    // Fills `Info` of each entry from the customiser's lists of that gun, by id.
    void GetAttachmentInfo(const zv_CustomizerData& data, std::string_view weaponName);
    bool RenderIsAttachment(const GameObject& model) const;
    // Finds the stock magazines once: every magazine below the gun that is no attachment and not the hands'.
    void ResolveDefaultMagazineMesh();
    // Hides every node, then shows the chosen one of each list; the modifiers of those shown, in slot order.
    std::vector<zv_AttachmentGunModifier> Apply(const AttachmentIds& ids);
    // Hides the stock magazines that are not the fitted one: all of them under a fitted magazine or an entry without
    // a node, none under the default entry (the stock magazine itself).
    void SuppressExtraMagazineMeshes(int magazineId);

private:
    std::vector<CustomizerModelInfo>& List(zv_AttachType type);
    void HideAll();
    // What the last suppression hid beyond the stock magazines found at first.
    std::vector<GameObject*> _suppressed;
};

// On a renderer of the gun: more renderers, each by its path below this object ("" for itself), that take the camo
// too.
class zv_MultiCamoRenders : public Component {
public:
    struct RenderInfo {
        std::string Path;
        // The slot's index; our renderers have the one material.
        int MaterialID = 0;
    };
    std::vector<RenderInfo> renders;
    // Every listed renderer takes the camo's colour, or its stock colour for none.
    void ApplyCammo(const std::string& camo);
};

// Where a gun's camo goes: the renderer's material slot, or every renderer of its `zv_MultiCamoRenders`. A renderer
// with no camo keeps the colour that it had before the first.
struct CustomizerCamoRender {
    int MaterialID = 0;
    Visual* Render = nullptr;
    // The camo put in, none for a weapon or camo that the data lacks (each logged).
    const CamoInfo* ApplyCamo(const zv_CustomizerData& data, std::string_view weaponName, int camoId) const;
};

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
    // A gun without further camo renderers takes the templates' where it has them, by path or else by name.
    static void SetupCamoRender(GameObject& gun);
    // The gun takes from the templates what its fitting needs: the attachment nodes, the component that lists them
    // and the camo renderers.
    static void SetupCustomizerFromTemplate(GameObject& gun, const zv_CustomizerData& data);
    // The player's third-person gun takes the attachment nodes and camo renderers that it lacks.
    static void EnsurePlayerCustomizerWeapons(GameObject& player, const zv_CustomizerData& data);
    // The attachment's node below the gun, by the templates' path or else anywhere below it; none when it has none.
    static GameObject* ResolveAttachmentModel(GameObject& gun, std::string_view model);
};

// Shows the nodes of the line's attachments under `gun` (copied from the templates where it lacks them) and hides
// the rest, the stock magazine too under a fitted one; the body takes the camo's colour, or its stock colour without
// one. The modifiers of the attachments shown, in slot order.
// The camo goes where `camoRender` says, else into the gun's own body.
std::vector<zv_AttachmentGunModifier> FitGunModel(GameObject& gun, const zv_CustomizerData& data, int gunId,
                                                  const AttachmentIds& ids,
                                                  const CustomizerCamoRender* camoRender = nullptr);

}  // namespace pelmix::shooter
