// A gun as its owner fitted it in the lobby's customiser. On each of the local player's first-person guns the
// component reads his saved line, gives the gun its attachments' modifiers (damage, rounds, zoom, a suppressor's own
// shot, a sight's aim position) and tells the other players of the line once each time the gun is taken out; a
// player who joins later hears the current line without a reload. On another player's copy it sits on the box gun in
// his hands, shows the line's nodes and camo there and gives the copy's own gun the modifiers, so everybody hears the
// suppressor he fitted.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shooter/core/behaviour.h"
#include "shooter/loadout/customizer.h"
#include "shooter/loadout/fitted_gun.h"

namespace pelmix::shooter {

class zv_Gun;

// Sets the gun's bonuses to the modifier's (not added to them); its aim position and shot only when it overrides them.
void ApplyModifiers(const zv_AttachmentGunModifier& modifier, zv_Gun& targetWeapon);
// The gun as it came: no bonuses, its own shot, aim position and scope.
void SetDefaults(zv_Gun& gun);

class zv_CustomizerWeapon : public zv_KilnBehaviour {
public:
    // The remote call's name on a network path without player commands.
    static constexpr std::string_view CUSTOMIZER_RPC_NAME = "SyncCustomizer";

    // The customiser's entry of the gun (its place in `Weapons`).
    int WeaponID = 0;
    // On a first-person gun; else the box gun of another player's copy.
    bool isFPWeapon = false;
    // The game-data id of the gun last synced or shown; -1 before the first.
    int cachedGunId = -1;
    AttachmentIds AttachmentsIds{};
    // Where the camo goes on the box gun: its body's renderer, with the further ones that it lists.
    CustomizerCamoRender CamoRender;
    // The line was sent since the gun was last taken out.
    bool isSync = false;
    // The gun that takes the modifiers: the first-person gun, or the copy's own gun of the one shown.
    zv_Gun* Gun = nullptr;
    // Hands a line to the owner's replication, which sends it only for the local player.
    std::function<void(int gunId, const std::string& line)> SendCustomizerSync;
    // On the local player's own box gun, seen in the third-person view: the gun in his hands, whose saved fitting
    // it shows (its modifiers are the first-person gun's).
    std::function<int()> HeldGun;

    bool ISFPWeapon() const { return isFPWeapon; }
    // The game data's name of a first-person gun, else the customiser entry's.
    std::string GetResolvedWeaponName() const;
    // The selection saved for this gun: five zeros without one.
    void LoadAttachments();
    // The whole selection: the nodes and camo of the gun model, if it has any, and the gun's modifiers.
    void ApplyAttachments();
    void ApplyAttachments(const AttachmentIds& ids);
    // A line as it came from the owner: nothing changes, and false, for one that is not five ints.
    bool ApplyAttachments(std::string_view line);
    // Shows another gun of the copy's: its entry, its own gun and its line.
    void ShowGun(int gunId, zv_Gun* gun, const AttachmentIds& ids);
    bool RenderIsAttachment(const GameObject& model) const;

    // Reloads and applies the saved selection and tells the others of it.
    void SyncToOthers(int gunId);
    // A player joined: he hears the current line, which is neither reloaded nor applied again.
    void OnNewPlayerEnter();
    // After a spawn: the saved selection is read, applied and, on a first-person gun, sent again.
    void ForceApplySavedAttachments();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    const zv_CustomizerData& Data() const;
    void Send(int gunId);
};

}  // namespace pelmix::shooter
