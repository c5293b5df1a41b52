// The local player's guns: every gun his model carries, the four equipped slots (primary, secondary, grenade,
// knife), switching between them, the quick knife and quick grenade, guns picked up into slots, the gun dropped at
// death, and blocking all weapons for ladders and the like.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "shooter/player/player_references.h"
#include "shooter/weapons/gun.h"

namespace pelmix::shooter {

// A gun leaving the player's hands for the ground: its id, where and which way, [spare, loaded] and whether the
// dropped gun goes by itself after a while.
struct ThrowData {
    int GunID = 0;
    Vec3 Origin, Direction;
    std::array<int, 2> Data{0, 0};
    bool AutoDestroy = false;
};

// The scene's pick-up manager as the gun manager sees it.
class zv_GunPickUpManagerBase : public zv_KilnBehaviour {
public:
    virtual void ThrowGun(const ThrowData& throwData) = 0;
};

class zv_GunManager : public zv_KilnBehaviour, public IPlayerGunManager {
public:
    static constexpr int SlotCount = 4;

    std::vector<zv_Gun*> AllGuns;
    std::vector<zv_Gun*> PlayerEquip = std::vector<zv_Gun*>(SlotCount, nullptr);
    int currentWeaponIndex = 0;
    float SwichTime = 0.4f;
    float PickUpTime = 0.5f;
    ChangeWeaponStyle changeWeaponStyle = ChangeWeaponStyle::HideAndDraw;
    zv_Gun* CurrentGun = nullptr;
    bool CanSwich = true;
    bool isGameStarted = true;
    AutoChangeOnPickup EquipPickUpMode = AutoChangeOnPickup::OnlyOnEmptySlots;
    int PreviousGun = 0;
    bool isFastFire = false;
    // The room plays gun race: the race gives the gun, and the player neither switches nor takes quick actions.
    bool isGunRace = false;
    IWeaponOwner* Owner = nullptr;

    // Puts a gun under the manager: it knows its owner and manager, and waits hidden.
    void AddGun(zv_Gun& gun);
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    zv_Gun* GetCurrentWeapon() const;
    // A switch or a pick-up's draw is under way: the gun put away may still be the one in his hands. A switch whose
    // routine stops before its end is under way no more.
    bool Switching() const { return *_switches > 0; }
    int GetCurrentGunID() const override;
    void ChangeCurrentWeaponTo(int nextSlotID);
    int SwitchNext();
    int SwitchPrevious();
    void TakeWeapon(zv_Gun* gun, bool forced);
    // The gun of that place among all guns, with the switch's hide and draw; the current slot then holds it.
    void ChangeTo(int AllWeaponsIndex);
    // The same at once, into slot 0, as the gun race does at each level.
    void ChangeToInstant(int AllWeaponsIndex);
    void DoFastKnifeShot();
    void DoSingleGrenadeThrow();
    void OnReturnWeapon();
    void BlockAllWeapons() override;
    void ReleaseWeapons(bool takeFirst) override;
    void UnEquipEverything();
    bool HasAWeaponActive() const;
    void PickUpGun(const GunPickUpData& e);
    void SetUpPickUpWeapon(const GunPickUpData& data, zv_Gun& gun, int slotID);
    void ThrowCurrent(bool autoDestroy, Vec3 throwPosition);
    Vec3 GetThrowPosition() const;
    Vec3 GetThrowDirection() const;
    zv_Gun* GetGunOnListById(int id) const;
    void AddWeaponToSlot(int slot, zv_Gun* weapon, bool addSlotIfNotExist);
    void SetInfinityAmmoToAllEquippeds(bool infinity);
    void HeadAnimation(int state, float speed = 1);
    void PlaySound(int id);
    // The speed that the current gun takes from its holder's walk, in metres a second.
    float WeaponWeight() const;
    float CurrentWeaponWeight() const override { return WeaponWeight(); }

    // The runtime setting "Weapon FOV" for every gun's weapon camera, read again when the settings change.
    void OnGameSettingsChanged();
    float WeaponCameraFOV = 55;

    // The head state that the reloads set: 0 idle, 1 reload begin, 2 reload end, 3 a round inserted.
    int HeadState = 0;

private:
    void InputControl();
    Routine ChangeGun(int from, zv_Gun* next, int newID);
    Routine SwitchToPickUpGun(zv_Gun* currentGun, zv_Gun* nextGun, std::array<int, 2> info, int newSlotID);
    void HideAll();
    void ThrowGun(const ThrowData& data);
    std::shared_ptr<void> _pickUp, _settings;
    // The switches under way, each counted by its routine for as long as the routine lives.
    std::shared_ptr<int> _switches = std::make_shared<int>(0);
};

}  // namespace pelmix::shooter
