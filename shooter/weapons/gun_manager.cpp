/*
 * Keeps the player's equipped guns and decides which one is in his hands. Slot keys and next or
 * previous steps go through ChangeCurrentWeaponTo to the ChangeGun routine, which puts the old gun
 * away, waits, and draws the new one. Quick melee and quick grenades borrow a slot and give the
 * earlier gun back through OnReturnWeapon, while pick-ups fill a free slot or replace a gun and
 * throw the old one. The paths share currentWeaponIndex, CurrentGun and PreviousGun, and CanSwich
 * holds off other switches while one is under way.
 */
#include "shooter/weapons/gun_manager.h"

#include "platform/log/log.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/game_input.h"
#include "shooter/engine/input.h"
#include "shooter/weapons/loadout_display.h"

namespace pelmix::shooter {

namespace {
// Indices into PlayerEquip, counted from 0; InputControl asks the input for slot + 1, so these
// answer to weapon slots 3 and 4 there.
constexpr int LethalSlot = 2, PerksSlot = 3;
// Where a dropped gun leaves the player: ahead of the camera, or ahead of and above his root in third person.
constexpr Vec3 ThrowAhead{0, 0, 0.55f}, ThrowAheadThirdPerson{0, 0.55f, 0.55f};

// Counts a switch under way from its routine's start until the routine ends or is stopped.
class SwitchUnderWay {
public:
    // The count is held by shared pointer, so it outlives whichever goes first, the manager or a
    // routine's frame. Living as a local of the routine, the guard also counts down when the frame
    // is destroyed in the middle of a wait.
    explicit SwitchUnderWay(std::shared_ptr<int> count) : _count(std::move(count)) { ++*_count; }
    ~SwitchUnderWay() { --*_count; }
    // A copy would count down a second time for a single count up.
    SwitchUnderWay(const SwitchUnderWay&) = delete;
    SwitchUnderWay& operator=(const SwitchUnderWay&) = delete;

private:
    std::shared_ptr<int> _count;
};
}  // namespace

// Owner and Manager are set before Initialized, so the setup can already use them. The gun joins
// AllGuns, where pick-ups find it by id, but gets no slot.
void zv_GunManager::AddGun(zv_Gun& gun) {
    gun.Owner = Owner;
    gun.Manager = this;
    // Set up now, while hidden, so that its first draw does not fill it again.
    gun.Initialized();
    AllGuns.push_back(&gun);
}

// The guns are set up and hidden before the first is drawn, so a single gun is left showing. An
// empty starting slot draws nothing and sends no weapon event.
void zv_GunManager::OnStart() {
    EquipPickUpMode = GameDataOf(GetWorld()).switchToPickupWeapon;
    for (zv_Gun* gun : PlayerEquip) {
        if (gun) gun->Setup(true);
    }
    HideAll();
    if (auto* strip = zv_WeaponLoadoutUI::Instance(GetWorld())) strip->SetLoadout(PlayerEquip);
    if (currentWeaponIndex < static_cast<int>(PlayerEquip.size())) {
        TakeWeapon(PlayerEquip[currentWeaponIndex], false);
        if (zv_Gun* gun = PlayerEquip[currentWeaponIndex]) {
            GetWorld().Service<zv_EventHandler>().ChangeWeaponEvent(gun->GunID);
        }
    }
}

void zv_GunManager::OnEnable() {
    auto& hub = GetWorld().Service<zv_EventHandler>();
    auto token = hub.onPickUpGun.Add([this](const GunPickUpData& e) { PickUpGun(e); });
    // A shared pointer runs its deleter even when it holds null, so this one serves as a
    // subscription handle: resetting it in OnDisable removes the listener from the hub.
    _pickUp = std::shared_ptr<void>(nullptr, [&hub, token](void*) { hub.onPickUpGun.Remove(token); });
    auto changed = hub.onGameSettingsChange.Add([this] { OnGameSettingsChanged(); });
    _settings = std::shared_ptr<void>(nullptr, [&hub, changed](void*) { hub.onGameSettingsChange.Remove(changed); });
    // Reads the settings once now, since they may have changed while the manager was not
    // listening.
    OnGameSettingsChanged();
}

void zv_GunManager::OnGameSettingsChanged() {
    World& world = GetWorld();
    // The present value doubles as the fallback, so a missing preference leaves the field of view
    // as it was.
    WeaponCameraFOV =
        GameDataOf(world).RuntimeSettings().Get<float>(PreferencesOf(world), "Weapon FOV", WeaponCameraFOV);
}

void zv_GunManager::OnDisable() {
    _pickUp.reset();
    _settings.reset();
}

void zv_GunManager::OnUpdate() {
    if (GetWorld().Service<InputGate>().isCursorLocked) InputControl();
    if (currentWeaponIndex >= 0 && currentWeaponIndex < static_cast<int>(PlayerEquip.size())) {
        // The index leads and CurrentGun follows each frame. During a ChangeGun wait the index has
        // already moved, so the coming gun counts as current while it is still hidden.
        CurrentGun = PlayerEquip[currentWeaponIndex];
    }
}

void zv_GunManager::InputControl() {
    World& world = GetWorld();
    // CanSwich is false during a switch or a quick action and while weapons are blocked, so input
    // cannot start a second one on top.
    if (!CanSwich || world.Service<InputGate>().isChating || isGunRace) return;
    auto& input = world.Service<zv_GameInput>();
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (input.WeaponSlot(slot + 1, GameInputType::Down)) ChangeCurrentWeaponTo(slot);
    }
    // Asks that the slot hold the right type, that it not be in hand already, and that no quick
    // action be running. isFastFire is read at the call, so a melee started above also bars a
    // grenade in the same frame.
    auto allows = [&](int slot, GunType type) {
        zv_Gun* gun = slot < static_cast<int>(PlayerEquip.size()) ? PlayerEquip[slot] : nullptr;
        return gun && gun->Info().Type == type && currentWeaponIndex != slot && !isFastFire;
    };
    if (input.QuickMelee(GameInputType::Down) && allows(PerksSlot, GunType::Knife) &&
        PlayerEquip[PerksSlot]->m_AllowQuickFire) {
        DoFastKnifeShot();
    }
    // Unlike the knife, a grenade must also have one loaded and its fire rate passed, which
    // AllowQuickFire tests.
    if (input.QuickNade(GameInputType::Down) && allows(LethalSlot, GunType::Grenade) &&
        PlayerEquip[LethalSlot]->AllowQuickFire()) {
        DoSingleGrenadeThrow();
    }
    // In a seat the wheel zooms the vehicle's camera: the gun carried on foot stays the one he got in with.
    if (Owner && Owner->State() == PlayerState::InVehicle) return;
    auto& buttons = world.Service<zv_Input>();
    if (buttons.isButtonDown("NextWeapon")) SwitchNext();
    if (buttons.isButtonDown("PreviousWeapon")) SwitchPrevious();
}

// CurrentGun comes first; the index serves while CurrentGun is null, as before the first update.
// The answer may be null.
zv_Gun* zv_GunManager::GetCurrentWeapon() const {
    if (CurrentGun) return CurrentGun;
    if (currentWeaponIndex >= 0 && currentWeaponIndex < static_cast<int>(PlayerEquip.size())) {
        return PlayerEquip[currentWeaponIndex];
    }
    return nullptr;
}

int zv_GunManager::GetCurrentGunID() const {
    zv_Gun* gun = GetCurrentWeapon();
    return gun ? gun->GunID : -1;
}

float zv_GunManager::WeaponWeight() const {
    zv_Gun* gun = GetCurrentWeapon();
    return gun ? gun->WeaponWeight() : 0;
}

void zv_GunManager::ChangeCurrentWeaponTo(int nextSlotID) {
    if (nextSlotID == currentWeaponIndex || nextSlotID < 0 || nextSlotID >= static_cast<int>(PlayerEquip.size()))
        return;
    zv_Gun* next = PlayerEquip[nextSlotID];
    // A gun without any ammunition is refused when its canBeTakenWhenIsEmpty is off.
    if (!next || !CanSwich || GetWorld().Service<InputGate>().isChating || !next->CanBeTaken()) return;
    PreviousGun = currentWeaponIndex;
    // The old index goes in by value, so the routine still finds the outgoing gun after the next
    // line moves currentWeaponIndex.
    StartRoutine(ChangeGun(currentWeaponIndex, next, nextSlotID));
    currentWeaponIndex = nextSlotID;
}

int zv_GunManager::SwitchNext() {
    int count = static_cast<int>(PlayerEquip.size());
    if (count == 0 || isGunRace) return 0;
    // Wraps round: with 4 slots, 3 leads to (3 + 1) % 4 = 0. An empty neighbour ends the step with
    // 0 and is not skipped.
    int next = (currentWeaponIndex + 1) % count;
    if (!PlayerEquip[next]) return 0;
    ChangeCurrentWeaponTo(next);
    return currentWeaponIndex;
}

int zv_GunManager::SwitchPrevious() {
    int count = static_cast<int>(PlayerEquip.size());
    if (count == 0 || isGunRace) return 0;
    // The count is added because % keeps a negative sign in C++: from slot 0 of 4, (0 - 1 + 4) % 4
    // = 3, where -1 % 4 would give -1.
    int previous = (currentWeaponIndex - 1 + count) % count;
    if (!PlayerEquip[previous]) return 0;
    ChangeCurrentWeaponTo(previous);
    return currentWeaponIndex;
}

// Puts away the gun in slot `from`, waits as changeWeaponStyle says, then draws `next`, which must
// not be null. An index outside the slots means there is nothing to put away.
Routine zv_GunManager::ChangeGun(int from, zv_Gun* next, int newID) {
    const SwitchUnderWay underWay(_switches);
    CanSwich = false;
    if (auto* strip = zv_WeaponLoadoutUI::Instance(GetWorld())) strip->SetEquippedSlot(newID);
    zv_Gun* old = from >= 0 && from < static_cast<int>(PlayerEquip.size()) ? PlayerEquip[from] : nullptr;
    // Also stops the old gun's routines and marks a running reload for resuming. The time answered
    // is used by the style that waits for the whole take-out animation.
    float hide = old ? old->DisableWeapon(false) : 0;
    switch (changeWeaponStyle) {
        case ChangeWeaponStyle::HideAndDraw: co_await WaitSeconds(SwichTime); break;
        case ChangeWeaponStyle::HideCompletelyAndThenDraw: co_await WaitSeconds(hide); break;
        case ChangeWeaponStyle::Instant:
            if (old) old->Object().SetActive(false);
            break;
    }
    HideAll();
    CurrentGun = next;
    // Forced, because CanSwich was lowered at the start; TakeWeapon raises it again.
    TakeWeapon(next, true);
    GetWorld().Service<zv_EventHandler>().ChangeWeaponEvent(next->GunID);
}

// Swaps the gun within the current slot, taking an index into AllGuns rather than a slot or a gun
// id. The index and PreviousGun stay as they are.
void zv_GunManager::ChangeTo(int AllWeaponsIndex) {
    if (AllWeaponsIndex < 0 || AllWeaponsIndex >= static_cast<int>(AllGuns.size()) || !AllGuns[AllWeaponsIndex]) return;
    if (currentWeaponIndex < 0 || currentWeaponIndex >= static_cast<int>(PlayerEquip.size())) return;
    zv_Gun* next = AllGuns[AllWeaponsIndex];
    // ChangeGun looks up the outgoing gun in this same slot, so the routine is started before the
    // slot is overwritten.
    StartRoutine(ChangeGun(currentWeaponIndex, next, currentWeaponIndex));
    PlayerEquip[currentWeaponIndex] = next;
}

// Changes in one call, without a take-out animation or a wait, and puts the gun in slot 0. If
// there are no slots, the gun is still drawn and becomes CurrentGun.
void zv_GunManager::ChangeToInstant(int AllWeaponsIndex) {
    if (AllWeaponsIndex < 0 || AllWeaponsIndex >= static_cast<int>(AllGuns.size()) || !AllGuns[AllWeaponsIndex]) {
        Log::Warning("[ZORV-GunRace] ChangeToInstant invalid index {} (guns={}).", AllWeaponsIndex, AllGuns.size());
        return;
    }
    zv_Gun* gun = AllGuns[AllWeaponsIndex];
    HideAll();
    // HideAll goes through AllGuns; an equipped gun that was put in by AddWeaponToSlot need not be
    // in that list.
    for (zv_Gun* equipped : PlayerEquip) {
        if (equipped) equipped->Object().SetActive(false);
    }
    if (!PlayerEquip.empty()) {
        currentWeaponIndex = 0;
        PlayerEquip[0] = gun;
    }
    TakeWeapon(gun, true);
    CurrentGun = gun;
    GetWorld().Service<zv_EventHandler>().ChangeWeaponEvent(gun->GunID);
}

void zv_GunManager::HideAll() {
    for (zv_Gun* gun : AllGuns) {
        if (gun && gun->Object().ActiveSelf()) gun->Object().SetActive(false);
    }
}

// Activates the gun and opens switching again. An unforced call is refused while CanSwich is
// false, and a null gun leaves CanSwich as it was.
void zv_GunManager::TakeWeapon(zv_Gun* gun, bool forced) {
    if (!(CanSwich || forced) || !gun) return;
    gun->Object().SetActive(true);
    CanSwich = true;
}

void zv_GunManager::DoFastKnifeShot() {
    zv_Gun* knife = PlayerEquip.size() > PerksSlot ? PlayerEquip[PerksSlot] : nullptr;
    if (!knife || knife->Info().Type != GunType::Knife) return;
    isFastFire = true;
    // Saved before the index moves, because OnReturnWeapon goes back to this slot.
    PreviousGun = currentWeaponIndex;
    if (zv_Gun* current = GetCurrentWeapon()) current->Object().SetActive(false);
    currentWeaponIndex = PerksSlot;
    CurrentGun = knife;
    knife->Object().SetActive(true);
    // DisableWeapon leaves m_canFire false on a gun put away earlier, so it is raised here for the
    // swing that follows at once.
    knife->m_canFire = true;
    knife->QuickMelee([this] { OnReturnWeapon(); });
    CanSwich = false;
}

void zv_GunManager::DoSingleGrenadeThrow() {
    zv_Gun* grenade = PlayerEquip.size() > LethalSlot ? PlayerEquip[LethalSlot] : nullptr;
    if (!grenade || grenade->Info().Type != GunType::Grenade) return;
    isFastFire = true;
    PreviousGun = currentWeaponIndex;
    if (zv_Gun* current = GetCurrentWeapon()) current->Object().SetActive(false);
    currentWeaponIndex = LethalSlot;
    CurrentGun = grenade;
    grenade->Object().SetActive(true);
    // The routine runs on the grenade's own component, not on the manager; the callback it is
    // given brings the earlier gun back.
    grenade->StartRoutine(grenade->FastGrenadeFire([this] { OnReturnWeapon(); }));
    CanSwich = false;
}

// Undoes a quick action: hides the borrowed gun, goes back to PreviousGun's slot and frees both
// switching and quick actions. If that slot is empty, CurrentGun becomes null and no weapon event
// is sent.
void zv_GunManager::OnReturnWeapon() {
    if (zv_Gun* current = PlayerEquip[currentWeaponIndex]) current->Object().SetActive(false);
    currentWeaponIndex = PreviousGun;
    zv_Gun* back = PlayerEquip[currentWeaponIndex];
    if (back) back->Object().SetActive(true);
    CurrentGun = back;
    CanSwich = true;
    isFastFire = false;
    if (back) GetWorld().Service<zv_EventHandler>().ChangeWeaponEvent(back->GunID);
}

// Hides the equipped guns but keeps them in their slots with their ammunition, so ReleaseWeapons
// can show one again.
void zv_GunManager::BlockAllWeapons() {
    for (zv_Gun* gun : PlayerEquip) {
        if (gun) gun->Object().SetActive(false);
    }
    CanSwich = false;
    if (Owner) Owner->SetWeaponBlocked(1);
}

void zv_GunManager::ReleaseWeapons(bool takeFirst) {
    // Must precede TakeWeapon below, whose unforced call would be refused while CanSwich is false.
    CanSwich = true;
    if (!HasAWeaponActive()) {
        if (takeFirst) currentWeaponIndex = 0;
        TakeWeapon(PlayerEquip[currentWeaponIndex], false);
    }
    if (Owner) Owner->SetWeaponBlocked(0);
}

void zv_GunManager::UnEquipEverything() {
    for (zv_Gun*& gun : PlayerEquip) {
        if (gun) gun->Object().SetActive(false);
        gun = nullptr;
    }
    CurrentGun = nullptr;
    // -1 stands for no weapon, as in GetCurrentGunID.
    GetWorld().Service<zv_EventHandler>().ChangeWeaponEvent(-1);
}

bool zv_GunManager::HasAWeaponActive() const {
    for (zv_Gun* gun : PlayerEquip) {
        if (gun && gun->Object().ActiveSelf()) return true;
    }
    return false;
}

zv_Gun* zv_GunManager::GetGunOnListById(int id) const {
    for (zv_Gun* gun : AllGuns) {
        if (gun && gun->GunID == id) return gun;
    }
    return nullptr;
}

// Tries in turn: ammunition for a gun already equipped, the first free slot that allows the type,
// then a replacement. Replacing prefers the slot in hand and otherwise looks for the first that
// allows the type.
void zv_GunManager::PickUpGun(const GunPickUpData& e) {
    zv_Gun* gun = GetGunOnListById(e.ID);
    if (!gun) {
        Log::Warning("The weapon with id {} is not part of this player model.", e.ID);
        return;
    }
    for (zv_Gun* equipped : PlayerEquip) {
        if (equipped == gun) {
            gun->OnPickUpAmmo(e.Clips * e.Bullets, 1, gun->GunID);
            return;
        }
    }
    const auto& ruler = GameDataOf(GetWorld()).weaponSlotRuler;
    GunType type = gun->Info().Type;
    zv_Gun* current = GetCurrentWeapon();
    std::array<int, 2> dropped{0, 0};
    // Spare ammunition first, then the magazine. The counts are read now because the gun is thrown
    // later, after the routine's wait.
    if (current) dropped = {current->m_remainingClips, current->bulletsLeft()};
    for (int slot = 0; slot < static_cast<int>(PlayerEquip.size()); ++slot) {
        if (PlayerEquip[slot] || !ruler.CanBeOnSlot(type, slot)) continue;
        SetUpPickUpWeapon(e, *gun, slot);
        // A gun taken into an empty slot is drawn in the modes that switch to pick-ups there.
        if (EquipPickUpMode == AutoChangeOnPickup::Always || EquipPickUpMode == AutoChangeOnPickup::OnlyOnEmptySlots) {
            // The old gun is given as null since it keeps its slot: the routine hides it through
            // HideAll and throws nothing. The index moves afterwards, as the routine compares it
            // with the new slot.
            StartRoutine(SwitchToPickUpGun(nullptr, gun, dropped, slot));
            currentWeaponIndex = slot;
        }
        return;
    }
    int replace = currentWeaponIndex;
    if (!ruler.CanBeOnSlot(type, currentWeaponIndex)) {
        for (int slot = 0; slot < static_cast<int>(PlayerEquip.size()); ++slot) {
            if (!ruler.CanBeOnSlot(type, slot)) continue;
            replace = slot;
            zv_Gun* old = PlayerEquip[slot];
            std::array<int, 2> info = old ? std::array<int, 2>{old->m_remainingClips, old->bulletsLeft()} : dropped;
            SetUpPickUpWeapon(e, *gun, slot);
            if (EquipPickUpMode == AutoChangeOnPickup::OnlyOnReplacements) {
                StartRoutine(SwitchToPickUpGun(old, gun, info, slot));
                currentWeaponIndex = slot;
            } else if (old) {
                ThrowGun({old->GunID, GetThrowPosition(), GetThrowDirection(), info, false});
            }
            return;
        }
    }
    SetUpPickUpWeapon(e, *gun, replace);
    StartRoutine(SwitchToPickUpGun(current, gun, dropped, replace));
    currentWeaponIndex = replace;
}

// Setup fills the magazine, so the pick-up's own counts must be written after it. A grenade
// returns early and keeps what Setup gave, raised to at least 1.
void zv_GunManager::SetUpPickUpWeapon(const GunPickUpData& data, zv_Gun& gun, int slotID) {
    PlayerEquip[slotID] = &gun;
    gun.Setup(true);
    if (gun.Info().Type == GunType::Grenade) {
        if (gun.bulletsLeft() < 1) gun.SetBulletsLeft(1);
        return;
    }
    gun.SetBulletsLeft(data.Bullets);
    if (auto* strip = zv_WeaponLoadoutUI::Instance(GetWorld())) strip->ReplaceSlot(slotID, &gun);
    // A dropped gun carries whole spare magazines; as rounds they are magazines times the magazine's size.
    gun.m_remainingClips = gun.AmmoType == AmmunitionType::Bullets ? data.Clips * gun.BulletsPerMagazine() : data.Clips;
}

// Puts the old gun away, waits PickUpTime, draws the new one and throws the old. `info` holds the
// old gun's spares and magazine as they were at the pick-up.
Routine zv_GunManager::SwitchToPickUpGun(zv_Gun* currentGun, zv_Gun* nextGun, std::array<int, 2> info, int newSlotID) {
    const SwitchUnderWay underWay(_switches);
    CanSwich = false;
    if (currentGun) currentGun->DisableWeapon(false);
    if (auto* strip = zv_WeaponLoadoutUI::Instance(GetWorld()); strip && newSlotID != currentWeaponIndex) {
        strip->SetEquippedSlot(newSlotID);
    }
    co_await WaitSeconds(PickUpTime);
    HideAll();
    CurrentGun = nextGun;
    TakeWeapon(nextGun, true);
    if (currentGun) {
        int magazine = currentGun->BulletsPerMagazine();
        // Turns spare rounds back into whole magazines, the reverse of SetUpPickUpWeapon: 130
        // rounds at 50 a magazine give 2, and the other 30 are lost. A magazine size of 0 gives
        // none instead of dividing by zero.
        int spare = currentGun->AmmoType == AmmunitionType::Bullets ? (magazine > 0 ? info[0] / magazine : 0) : info[0];
        ThrowGun({currentGun->GunID, GetThrowPosition(), GetThrowDirection(), {spare, info[1]}, false});
    }
    GetWorld().Service<zv_EventHandler>().ChangeWeaponEvent(nextGun->GunID);
    CanSwich = true;
}

// Throws a pick-up with the current gun's counts but leaves the gun itself in its slot and in
// hand. The direction is the manager's own forward, not GetThrowDirection.
void zv_GunManager::ThrowCurrent(bool autoDestroy, Vec3 throwPosition) {
    zv_Gun* gun = GetCurrentWeapon();
    if (!gun) return;
    int magazine = gun->BulletsPerMagazine();
    int spare = gun->AmmoType == AmmunitionType::Bullets ? (magazine > 0 ? gun->m_remainingClips / magazine : 0)
                                                         : gun->m_remainingClips;
    ThrowGun({gun->GunID, throwPosition, Object().Forward(), {spare, gun->bulletsLeft()}, autoDestroy});
}

void zv_GunManager::ThrowGun(const ThrowData& data) {
    // In a world without a pick-up manager nothing is dropped.
    if (auto* manager = GetWorld().FindComponent<zv_GunPickUpManagerBase>()) manager->ThrowGun(data);
}

// The offsets are local to the root or the camera, so they turn with the player. Without an owner
// the manager's own object takes the camera's place.
Vec3 zv_GunManager::GetThrowPosition() const {
    if (Owner && Owner->IsThirdPerson()) return Owner->PlayerRoot().TransformPoint(ThrowAheadThirdPerson);
    return Owner ? Owner->PlayerCamera().TransformPoint(ThrowAhead) : Object().TransformPoint(ThrowAhead);
}

Vec3 zv_GunManager::GetThrowDirection() const {
    if (Owner && Owner->IsThirdPerson()) return Owner->PlayerRoot().Forward();
    return Owner ? Owner->PlayerCamera().Forward() : Object().Forward();
}

void zv_GunManager::AddWeaponToSlot(int slot, zv_Gun* weapon, bool addSlotIfNotExist) {
    if (slot < 0) return;
    if (slot >= static_cast<int>(PlayerEquip.size())) {
        if (!addSlotIfNotExist) {
            Log::Warning("Weapon slot {} has not been preassigned.", slot);
            return;
        }
        // Slots created in between stay empty: with 2 slots, asking for slot 4 gives 5, and slots
        // 2 and 3 hold null.
        PlayerEquip.resize(slot + 1, nullptr);
    }
    // Just fills the slot: the weapon is neither set up nor drawn here, and a gun already there is
    // dropped from the list without being hidden.
    PlayerEquip[slot] = weapon;
}

void zv_GunManager::SetInfinityAmmoToAllEquippeds(bool infinity) {
    for (zv_Gun* gun : PlayerEquip) {
        if (gun) gun->SetInifinityAmmo(infinity);
    }
}

void zv_GunManager::HeadAnimation(int state, float) {
    // In third person the call is ignored, so HeadState keeps its last first-person value.
    if (Owner && Owner->IsThirdPerson()) return;
    HeadState = state;
}

void zv_GunManager::PlaySound(int) {}

}  // namespace pelmix::shooter
