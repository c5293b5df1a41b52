/*
 * Turns the weapon tables in `_content` and the fitting held by `_manager` into lists and strings
 * for the view, and passes the view's actions back to the manager. The getters keep no results:
 * they work out their answer again on each read, so an action has to end in `changed` for the view
 * to see it. `Selection` is the shared base of the cards, options, models, camo and rounds. Slots
 * 0 to 3 are attachments and slot 4 is the camo throughout, while an `_openSlot` of -1 means that
 * no list is open.
 */
#include "shooter/view/lobby/customizer_screen.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/ui/qt_text.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/view/lobby/screen_texts.h"

namespace pelmix {

using namespace shooter;
using namespace lobby_screens;

ShooterCustomizerScreen::ShooterCustomizerScreen(Clock& clock, Executor& executor, ZorvLobbyContent& content,
                                                 ILobbyPreferences& store, ZorvLobbyAccount account,
                                                 std::string product, Random chance)
    : Screen(clock, executor, "shooterCustomizer", ViewUrl(Module, "CustomizerScreen")),
      _content(content),
      _account(std::move(account)),
      _chance(chance),
      _manager(content.Customizer, store, std::move(product)) {
    // Both hooks capture `this` and read `_account` when they are called, not here, so they follow
    // a later change of level or purchases. An account without an owner function gives an empty
    // name.
    _manager.Owner = [this] { return _account.Owner ? _account.Owner() : std::string(); };
    _manager.CamoOpen = [this](int camo) { return _account.Access(_content).IsCamoOpen(_content.Customizer, camo); };
}

// The warning and the open list of an earlier showing are dropped before the manager opens, so the
// view's first read after the signal finds a closed list and the manager's current gun.
void ShooterCustomizerScreen::OnShown() {
    _unsavedWarning = false;
    _openSlot = -1;
    _manager.Open();
    emit changed();
}

const AttachmentIds& ShooterCustomizerScreen::Selection() const {
    // The method returns a reference, so the fallback for no current gun has to be static; a local
    // one would be gone by the time the caller reads it.
    static const AttachmentIds None{};
    return _manager.Current() ? _manager.Current()->AttachmentsIds : None;
}

// Locked guns stay in the list with their reason. A row's position is therefore its index in
// `Customizer.Weapons`, which is what `selectWeapon` takes; leaving rows out here would make it
// select the wrong gun.
QVariantList ShooterCustomizerScreen::Weapons() const {
    QVariantList list;
    const LoadoutAccess access = _account.Access(_content);
    for (const CustomizerInfo& weapon : _content.Customizer.Weapons) {
        const zv_GunInfo& gun = _content.Data.GetWeapon(weapon.GunID);
        // Purchases are looked up by the gun's id, not by its row in the list.
        const LockReason reason = gun.Unlockability.GetLockReason(
            access.Level, IsItemPurchased(access.OwnedItems, ShopItemType::Weapon, weapon.GunID));
        list.push_back(QVariantMap{{"name", ToQt(Upper(weapon.WeaponName))},
                                   {"icon", GunIcon(gun)},
                                   {"locked", reason != LockReason::None},
                                   {"lockText", ToQt(LockText(gun.Unlockability, reason))}});
    }
    return list;
}

QString ShooterCustomizerScreen::WeaponName() const {
    const CustomizerInfo* weapon = _manager.CurrentInfo();
    return weapon ? ToQt(Upper(weapon->WeaponName)) : QString();
}

QString ShooterCustomizerScreen::WeaponShape() const {
    const CustomizerInfo* weapon = _manager.CurrentInfo();
    return weapon ? GunShape(_content.Data.GetWeapon(weapon->GunID)) : QString();
}

// The order of `Names` has to match the slot numbers, since the same number picks the name, the
// attachment list and the entry in the selection. Without a current gun there are no cards at all.
QVariantList ShooterCustomizerScreen::Cards() const {
    static constexpr std::array<const char*, 5> Names = {"SUPPRESSOR", "SIGHT", "FOREGRIP", "MAGAZINE", "CAMO"};
    QVariantList cards;
    if (!_manager.CurrentInfo()) return cards;
    const CustomizerInfo& weapon = *_manager.CurrentInfo();
    const AttachmentIds& ids = Selection();
    for (int slot = 0; slot < 5; ++slot) {
        // Stays empty when the selected id is not in the list. With ids 0, 1 and 2 on offer and 7
        // selected, the search reaches the end and the card shows no chosen name but still 3
        // choices.
        std::string chosen;
        size_t count = 0;
        if (slot < 4) {
            const auto& list = weapon.Attachments.List(static_cast<zv_AttachType>(slot));
            count = list.size();
            const auto found = std::ranges::find(list, ids[static_cast<size_t>(slot)], &AttachInfo::ID);
            if (found != list.end()) chosen = found->Name;
        } else {
            count = weapon.Camos.size();
            const auto found = std::ranges::find(weapon.Camos, ids[4], &CamoInfo::ID);
            if (found != weapon.Camos.end()) chosen = found->Name;
        }
        cards.push_back(QVariantMap{{"slot", slot},
                                    {"name", Names[static_cast<size_t>(slot)]},
                                    {"chosen", ToQt(Upper(chosen))},
                                    {"choices", static_cast<int>(count)}});
    }
    return cards;
}

// Attachments and camos give rows with the same keys, so one delegate can draw either; attachments
// fill the lock and colour keys with fixed values because they are not checked for a lock here.
QVariantList ShooterCustomizerScreen::Options() const {
    QVariantList options;
    if (_openSlot < 0 || !_manager.CurrentInfo()) return options;
    const CustomizerInfo& weapon = *_manager.CurrentInfo();
    const AttachmentIds& ids = Selection();
    if (_openSlot < 4) {
        for (const AttachInfo& entry : weapon.Attachments.List(static_cast<zv_AttachType>(_openSlot))) {
            options.push_back(QVariantMap{{"id", entry.ID},
                                          {"name", ToQt(Upper(entry.Name))},
                                          {"description", ToQt(entry.Description)},
                                          {"selected", entry.ID == ids[static_cast<size_t>(_openSlot)]},
                                          {"locked", false},
                                          {"lockText", QString()},
                                          {"colour", QString()}});
        }
        return options;
    }
    const LoadoutAccess access = _account.Access(_content);
    for (const CamoInfo& camo : weapon.Camos) {
        const auto& globals = _content.Customizer.GlobalCamos;
        // A gun's camo points into the global camos by index, and this check guards both reads of
        // that table. With 10 global camos, a `GlobalID` of -1 or 10 is unknown: the row gets a
        // default unlockability and an empty description.
        const bool known = camo.GlobalID >= 0 && camo.GlobalID < static_cast<int>(globals.size());
        const ZORVItemUnlockability unlock =
            known ? globals[static_cast<size_t>(camo.GlobalID)].Unlockability : ZORVItemUnlockability{};
        // A camo is owned by its `GlobalID` but selected by its own `ID` within the gun, so guns
        // whose camos share a `GlobalID` also share the purchase.
        const LockReason reason = unlock.GetLockReason(
            access.Level, IsItemPurchased(access.OwnedItems, ShopItemType::WeaponCamo, camo.GlobalID));
        options.push_back(QVariantMap{
            {"id", camo.ID},
            {"name", ToQt(Upper(camo.Name))},
            {"description", known ? ToQt(globals[static_cast<size_t>(camo.GlobalID)].Description) : QString()},
            {"selected", camo.ID == ids[4]},
            {"locked", reason != LockReason::None},
            {"lockText", ToQt(LockText(unlock, reason))},
            {"colour", ToQt(_content.Customizer.PreviewOf(weapon, camo.ID))}});
    }
    return options;
}

QStringList ShooterCustomizerScreen::Models() const {
    const CustomizerInfo* weapon = _manager.CurrentInfo();
    return weapon ? ToQtList(_content.Customizer.ModelsOf(weapon->GunID, Selection())) : QStringList();
}

QString ShooterCustomizerScreen::Camo() const {
    const CustomizerInfo* weapon = _manager.CurrentInfo();
    return weapon ? ToQt(_content.Customizer.CamoColourOf(weapon->GunID, Selection()[4])) : QString();
}

// The gun's own magazine plus the bullets that the selected attachments add: 30 with 10 extra
// shows "40".
QString ShooterCustomizerScreen::Rounds() const {
    const CustomizerInfo* weapon = _manager.CurrentInfo();
    if (!weapon) return {};
    const int rounds = _content.Data.GetWeapon(weapon->GunID).Magazine +
                       _content.Customizer.ModifierOf(weapon->GunID, Selection()).ExtraBullets;
    return QString::number(rounds);
}

void ShooterCustomizerScreen::selectWeapon(int index) {
    // A gun that the player has not unlocked cannot be chosen.
    if (index < 0 || index >= static_cast<int>(_content.Customizer.Weapons.size())) return;
    const int gunId = _content.Customizer.Weapons[static_cast<size_t>(index)].GunID;
    // The lock is tested first, so a locked gun never reaches `Show` and the current gun stays.
    // When `Show` refuses, the open list is kept and nothing is signalled.
    if (!_account.Access(_content).IsOpen(_content.Data.GetWeapon(gunId), gunId) || !_manager.Show(index)) return;
    _openSlot = -1;
    emit changed();
}

// A slot outside 0 to 4 closes the list: `open(5)` stores -1. The getters index the selection with
// this value, so it must not be stored unchecked.
void ShooterCustomizerScreen::open(int slot) {
    _openSlot = slot >= 0 && slot < 5 ? slot : -1;
    emit changed();
}

// The camo goes the same way as the attachments, as slot 4 cast to the attachment type. The view
// is told only when the manager reports that it took the choice.
void ShooterCustomizerScreen::choose(int id) {
    if (_openSlot >= 0 && _manager.Choose(static_cast<zv_AttachType>(_openSlot), id)) emit changed();
}

void ShooterCustomizerScreen::randomize() {
    _manager.Randomize(_chance);
    emit changed();
}

// The fitting is handed to the manager at once; the two seconds after it are just how long
// `saving` stays on for the view.
void ShooterCustomizerScreen::save() {
    if (!_manager.CurrentInfo()) return;
    _manager.Save();
    _saving = true;
    emit changed();
    ShownScope().After(2s, [this] {
        _saving = false;
        emit changed();
        // Goes through `exit` and not `forceExit`, so if the manager no longer counts as saved
        // after the wait, the warning comes up and the screen stays.
        if (_content.Customizer.returnToLobbyAfterSave) exit();
    });
}

void ShooterCustomizerScreen::exit() {
    if (!_manager.saved) {
        _unsavedWarning = true;
        emit changed();
        return;
    }
    forceExit();
}

// Also the last step of an ordinary exit. The warning and the list are cleared and signalled
// before the screen hides; the manager's fitting is not touched here.
void ShooterCustomizerScreen::forceExit() {
    _unsavedWarning = false;
    _openSlot = -1;
    emit changed();
    Hide();
}

void ShooterCustomizerScreen::stay() {
    _unsavedWarning = false;
    emit changed();
}

// The first matching prefix decides, so numbered nodes work too: "Magazine_2" opens slot 3.
// "Blade" and "Shell" must match in full. A node that matches nothing leaves the open list as it
// is.
void ShooterCustomizerScreen::pickNode(const QString& node) {
    const std::string name = ToStd(node);
    if (name.starts_with("Suppressor")) return open(0);
    if (name.starts_with("Sight")) return open(1);
    if (name.starts_with("Foregrip")) return open(2);
    if (name.starts_with("Magazine")) return open(3);
    // The camo goes on a gun's body, a knife's blade and a grenade's shell.
    if (name.starts_with("Body") || name == "Blade" || name == "Shell") return open(4);
}

}  // namespace pelmix
