/*
 * Joins players' bodies to the weapons. For the local player it builds the guns, answers their
 * questions about him from his references and sends their shots to his network; for another
 * player's copy it builds hidden guns and receivers that replay the shots arriving as commands.
 * InstallPlayerWeapons chooses between these, and gives copies on the server their hit boxes
 * alone. The fitting of each gun travels beside the shots, as a line that the copies keep for each
 * gun id.
 */
#include "shooter/weapons/player_weapons.h"

#include "platform/log/log.h"
#include "shooter/loadout/customizer.h"
#include "shooter/loadout/fitted_gun.h"
#include "shooter/weapons/body_animation.h"
#include "shooter/weapons/customizer_weapon.h"

#include "shooter/player/first_person_controller.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_network.h"
#include "shooter/player/player_settings.h"
#include "shooter/runtime/wire_vectors.h"
#include "shooter/weapons/grenade_launcher.h"
#include "shooter/weapons/gun_settings.h"
#include "shooter/weapons/hit_boxes.h"
#include "shooter/weapons/pick_ups.h"

namespace pelmix::shooter {

namespace {
// A vector of a received command, zero when it is missing or out of bounds.
Vec3 ReadVector(const PropertyTable& table, const char* prefix) {
    return ReadVector3(table, prefix).value_or(Vec3{});
}
}  // namespace

// The camera, state, speed and view answers each have a stand-by for a body without references, so
// a gun can ask without checking first. Here it is the body itself.
GameObject& zv_PlayerWeapons::PlayerCamera() {
    return References && References->playerCamera ? *References->playerCamera : Object();
}

PlayerState zv_PlayerWeapons::State() const {
    return References && References->firstPersonController ? References->firstPersonController->State
                                                           : PlayerState::Idle;
}

Vec3 zv_PlayerWeapons::Velocity() const {
    return References && References->firstPersonController ? References->firstPersonController->Velocity : Vec3{};
}

float zv_PlayerWeapons::DefaultCameraFOV() const {
    return References ? References->DefaultCameraFOV() : 60;
}

// No view reads as -1, which no actor's view can be mistaken for.
int zv_PlayerWeapons::LocalViewID() const {
    return References ? References->ViewId() : -1;
}

ZORVPlayer zv_PlayerWeapons::LocalActor() const {
    ZORVPlayer actor;
    actor.Name = NickName();
    // The record holds a pointer that may be written through, so the const of this method is cast
    // away; nothing is changed here.
    actor.Actor = &const_cast<zv_PlayerWeapons*>(this)->Object();
    actor.Team = References ? References->PlayerTeam() : Team::None;
    actor.ActorViewID = LocalViewID();
    return actor;
}

std::string zv_PlayerWeapons::NickName() const {
    // The name of the body is the player's nick, so renaming the object changes what others read
    // as the thrower or the taker.
    return Object().Name();
}

// The shot and the throw go out as the player's network writes them.
void zv_PlayerWeapons::ReplicateFire(GunType type, int gunId, Vec3 hitPoint, Vec3 inaccuracy, Vec3 origin) {
    if (References && References->playerNetwork) {
        References->playerNetwork->ReplicateFire(type, gunId, hitPoint, inaccuracy, origin);
    }
}

void zv_PlayerWeapons::NotifyGrenadeThrowStart() {
    // Sent with an empty table: the command itself is the whole news, and the throw follows by
    // IsFireGrenade.
    if (References) References->SendPlayerCommand(static_cast<int32_t>(PlayerCommand::GrenadeThrowStart), {});
}

void zv_PlayerWeapons::IsFireGrenade(float spread, Vec3 origin, Quat rotation, Vec3 direction) {
    if (References && References->playerNetwork) {
        References->playerNetwork->IsFireGrenade(spread, origin, rotation, direction);
    }
}

void zv_PlayerWeapons::SyncCustomProjectile(const PropertyTable& table) {
    if (References) References->SendPlayerCommand(static_cast<int32_t>(PlayerCommand::CustomProjectile), table);
}

void zv_PlayerWeapons::SetWeaponBlocked(int blockState) {
    // Only a state of 1 counts as blocked; every other number clears it.
    if (References && References->playerNetwork) References->playerNetwork->SetWeaponBlocked(blockState == 1);
}

void zv_PlayerWeapons::SetFPState(PlayerFPState state) {
    if (References && References->playerNetwork) References->playerNetwork->FPState = state;
}

void zv_PlayerWeapons::SetRecoil(float amount, float speed) {
    if (Recoil) Recoil->SetRecoil(amount, speed);
}

void zv_PlayerWeapons::WeaponDrawn(GameObject& weapon) {
    if (References && References->playerSettings) {
        References->playerSettings->DoSpawnWeaponRenderEffect(weapon.GetComponentsInChildren<Visual>(true));
    }
}

// Makes a body the local player's. It adds a gun manager each time it runs, so it may run only
// once for a body; the caller checks gunManager, which is set at the end.
zv_GunManager& EquipPlayer(zv_PlayerReferences& references) {
    GameObject& root = references.Object();
    auto* weapons = root.GetComponent<zv_PlayerWeapons>();
    if (!weapons) weapons = &root.AddComponent<zv_PlayerWeapons>();
    weapons->References = &references;
    // No hit boxes on one's own body, but a blast near him reaches his health.
    if (!root.GetComponent<zv_PlayerHitHealth>()) root.AddComponent<zv_PlayerHitHealth>().References = &references;
    auto& manager = root.AddComponent<zv_GunManager>();
    manager.Owner = weapons;
    weapons->Manager = &manager;
    // The guns hang on the weapon camera if there is one, else on the player's camera, else on the
    // body.
    GameObject& camera = references.weaponCamera ? *references.weaponCamera
                                                 : (references.playerCamera ? *references.playerCamera : root);
    // Has to come before the loop below, which fits the guns it finds in AllGuns.
    MakeGunSet(manager, camera);
    // Each gun wears the lobby's fitting: its modifiers now, its line to the others whenever it is taken out.
    for (zv_Gun* gun : manager.AllGuns) {
        auto& custom = gun->Object().AddComponent<zv_CustomizerWeapon>();
        custom.isFPWeapon = true;
        custom.Gun = gun;
        if (auto* network = references.playerNetwork) {
            custom.SendCustomizerSync = [network](int gunId, const std::string& line) {
                network->SendCustomizerSync(gunId, line);
            };
        }
        custom.LoadAttachments();
        custom.ApplyAttachments();
    }
    // His own box gun, seen in the third-person view, shows the fitting of the gun in his hands.
    World& world = root.GetWorld();
    // A server shows no body, so it skips the box gun's fitting.
    if (GameObject* body = world.IsServer() ? nullptr : root.Find("ThirdPersonRifle", true)) {
        zv_CustomizerOperatorSetup::EnsurePlayerCustomizerWeapons(
            root, world.Service<zv_CustomizerSelection>().Data(world.ContentFolder()));
        // Asked whenever it is needed, so a switch of guns needs no call from here; -1 means empty
        // hands. The manager is held by reference, which holds because it sits on the root above
        // this object.
        body->AddComponent<zv_CustomizerWeapon>().HeldGun = [&manager] {
            const zv_Gun* gun = manager.GetCurrentWeapon();
            return gun ? gun->GunID : -1;
        };
    }
    if (auto* network = references.playerNetwork) {
        // The guns as they are then: a pick-up may have changed them.
        const auto each = [&manager](void (zv_CustomizerWeapon::*step)()) {
            for (zv_Gun* gun : manager.AllGuns) {
                if (auto* custom = gun->Object().GetComponent<zv_CustomizerWeapon>()) (custom->*step)();
            }
        };
        network->SendSavedAttachments = [each] { each(&zv_CustomizerWeapon::ForceApplySavedAttachments); };
        network->SendCurrentAttachments = [each] { each(&zv_CustomizerWeapon::OnNewPlayerEnter); };
    }
    references.gunManager = &manager;
    return manager;
}

}  // namespace pelmix::shooter

namespace pelmix::shooter {

// Damage to a body without a health manager is dropped.
void zv_PlayerHitHealth::DoDamage(DamageData damage) {
    if (References && References->playerHealthManager) References->playerHealthManager->DoDamage(damage);
}

Team zv_PlayerHitHealth::PlayerTeam() const {
    return References ? References->PlayerTeam() : Team::None;
}

bool zv_PlayerHitHealth::IsLocalPlayer() const {
    return References && References->Mine();
}

bool zv_PlayerHitHealth::IsAlive() const {
    // Without references the body counts as alive, while the questions on protection and ownership
    // answer no.
    return !References || !References->IsDeath();
}

bool zv_PlayerHitHealth::SpawnProtected() const {
    return References && References->playerHealthManager && References->playerHealthManager->HasSpawnProtection();
}

// Gives a copy's body its hit boxes and the health they report to. It adds both without looking
// for earlier ones, so it runs once for a body.
void EquipCopyHitBoxes(zv_PlayerReferences& references) {
    GameObject& root = references.Object();
    auto& health = root.AddComponent<zv_PlayerHitHealth>();
    health.References = &references;
    auto& boxes = root.AddComponent<zv_HitBoxManager>();
    boxes.SetupHitboxes();
    boxes.healthManager = &health;
}

// Dresses another player's copy: hit boxes, one hidden gun for each weapon, the gun in his hand,
// and the receivers that replay his commands. The receivers outlive this call, so they hold
// pointers and copies and no reference to its locals.
zv_NetworkGun& EquipCopy(zv_PlayerReferences& references) {
    GameObject& root = references.Object();
    World& world = root.GetWorld();
    EquipCopyHitBoxes(references);
    // The first-person guns of the model, hidden: what the copy's shots are made of.
    GameObject& held = world.CreateObject("CopyGuns", &root);
    // Switched off before the guns are made, so none of them is ever seen.
    held.SetActive(false);
    std::vector<zv_Gun*> guns;
    // Guns are added in the order of their ids, so an id is also an index into the list; gunOf
    // relies on that.
    for (int id = 0; id < static_cast<int>(GameDataOf(world).AllWeapons.size()); ++id) {
        zv_Gun& gun = MakeGun(held, id, nullptr);
        gun.Initialized();
        guns.push_back(&gun);
    }
    GameObject* hand = root.Find("ThirdPersonRifle", true);
    // An operator other than the templates' takes their attachment nodes on his gun as he spawns; the box gun in hand
    // then shows the owner's fitting of the gun he holds, and the copy's own gun takes its modifiers.
    zv_CustomizerWeapon* fitted = nullptr;
    if (hand && !world.IsServer()) {
        zv_CustomizerOperatorSetup::EnsurePlayerCustomizerWeapons(
            root, world.Service<zv_CustomizerSelection>().Data(world.ContentFolder()));
        fitted = &hand->AddComponent<zv_CustomizerWeapon>();
    }
    // Shows the fitting last received for the gun in hand, or none if no line has come for it. The
    // copy's own gun is passed along only when it is that same gun, so modifiers do not land on
    // another.
    const auto fit = [fitted](zv_NetworkGun& copy) {
        if (!fitted) return;
        const int gunId = copy.GetWeaponID();
        const auto line = copy.Attachments.find(gunId);
        fitted->ShowGun(gunId, copy.LocalGun && copy.LocalGun->GunID == gunId ? copy.LocalGun : nullptr,
                        line == copy.Attachments.end() ? AttachmentIds{} : line->second);
    };
    // Tried only after the fitting, which wants the rifle node itself. The arm, and then the root,
    // serve just to carry the network gun.
    if (!hand) hand = root.Find("LowerArmRight", true);
    if (!hand) hand = &root;
    auto& copy = hand->AddComponent<zv_NetworkGun>();
    copy.MuzzleFlash = hand->Find("Muzzle", true);
    copy.LocalGun = guns.empty() ? nullptr : guns.front();
    copy.Actor = {root.Name(), &root, true, true, references.PlayerTeam(), nullptr, references.ViewId()};
    zv_NetworkGun* shown = &copy;
    // The upper body shows the gun in hand, each shot and each hit.
    auto* animations = &root.AddComponent<zv_PlayerAnimations>();
    references.playerAnimations = animations;
    if (copy.LocalGun) animations->SetNetworkGun(copy.LocalGun->Info().Type, shown);
    // Brings the copy to the gun that fired and plays the shot. The animations and the fitting are
    // touched only when the gun changes, and LocalGun is set first because fit compares against
    // it.
    auto fired = [animations, shown, fit](zv_Gun& gun) {
        const GunType type = gun.Info().Type;
        if (shown->LocalGun != &gun) {
            shown->LocalGun = &gun;
            animations->SetNetworkGun(type, shown);
            fit(*shown);
        }
        animations->PlayFireAnimation(type);
    };
    // Takes the gun by id, or by type if the id is missing or out of range: with five guns, id 7
    // falls back to the first gun of the type sent. With neither there is no gun, and the shot is
    // ignored.
    auto gunOf = [guns](const PropertyTable& table) -> zv_Gun* {
        const int32_t id = table.ReadInt32("gunId", -1);
        if (id >= 0 && id < static_cast<int32_t>(guns.size())) return guns[id];
        const auto type = static_cast<GunType>(table.ReadInt32("weaponType", -1));
        for (zv_Gun* gun : guns) {
            if (gun->Info().Type == type) return gun;
        }
        return nullptr;
    };
    if (auto* network = references.playerNetwork) {
        network->SetCommandReceiver(PlayerCommand::Fire, [shown, gunOf, fired](const PropertyTable& table) {
            zv_Gun* gun = gunOf(table);
            if (!gun) return;
            // Before the shot itself, so that LocalGun is already the gun that fired.
            fired(*gun);
            // A knife has no flight to show, so the hit point and the spread are not read.
            if (gun->Info().Type == GunType::Knife) return shown->KnifeFire();
            shown->Fire(ReadVector(table, "h"), ReadVector(table, "i"));
        });
        network->SetCommandReceiver(PlayerCommand::Grenade, [shown, guns, fired](const PropertyTable& table) {
            // This receiver reads no gun id, so the gun is found by its type.
            for (zv_Gun* gun : guns) {
                if (gun->Info().Type == GunType::Grenade) fired(*gun);
            }
            // A missing spread reads as zero and a missing rotation as the default one, so an
            // incomplete command still shows a throw.
            shown->GrenadeFire(table.ReadFloat("spread").value_or(0), ReadVector(table, "p"),
                               ReadQuaternion(table, "r").value_or(Quat{}), ReadVector(table, "d"));
        });
        // Another player's fitted gun: its line, checked by the server, shows its parts and camo on his copy.
        network->SetCommandReceiver(PlayerCommand::Attachments, [shown, fit, fitted](const PropertyTable& table) {
            const auto ids = zv_CustomizerData::DecompileLine(table.ReadString("line"));
            // A line that cannot be read leaves the earlier fitting in place.
            if (!ids) return;
            const int32_t gunId = table.ReadInt32("gunId", -1);
            if (!fitted) Log::Warning("You have not setup the attachments in the TPWeapon: {}", gunId);
            // Kept for every gun, also one not in hand: fired shows it when the copy changes to
            // that gun.
            shown->Attachments[gunId] = *ids;
            if (gunId == shown->GetWeaponID()) fit(*shown);
        });
        network->SetCommandReceiver(PlayerCommand::CustomProjectile, [shown, guns, fired](const PropertyTable& table) {
            for (zv_Gun* gun : guns) {
                if (gun->Info().Type == GunType::Launcher) fired(*gun);
            }
            shown->FireCustomLogic(table);
        });
    }
    return copy;
}

// Call once for a world: each call adds its installers to the lists again, and a copy would then
// be dressed twice.
void InstallPlayerWeapons(World& world) {
    // The players' templates carry the weapons' components (their guns' camo renderers).
    RegisterWeaponComponents(world);
    auto& installers = world.Service<PlayerInstallers>();
    installers.Local.push_back([](zv_PlayerReferences& player) {
        // A player who already has a gun manager is left as he is.
        if (!player.gunManager) EquipPlayer(player);
    });
    if (world.IsServer()) {
        installers.Copy.push_back([](zv_PlayerReferences& copy) { EquipCopyHitBoxes(copy); });
        // Leaves out EquipCopy, which would make guns and animations that only a client shows, and
        // would add the hit boxes a second time.
        return;
    }
    installers.Copy.push_back([](zv_PlayerReferences& copy) { EquipCopy(copy); });
}

}  // namespace pelmix::shooter
