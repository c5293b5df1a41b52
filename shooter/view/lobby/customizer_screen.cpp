#include "shooter/view/lobby/customizer_screen.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/ui/qt_text.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/view/lobby/screen_texts.h"

namespace pelmix {

using namespace shooter;
using namespace lobby_screens;

ZorvCustomizerScreen::ZorvCustomizerScreen(Clock& clock, Executor& executor, ZorvLobbyContent& content,
                                           ILobbyPreferences& store, ZorvLobbyAccount account, std::string product,
                                           Random chance)
    : Screen(clock, executor, "zorvCustomizer", ViewUrl(Module, "CustomizerScreen")),
      _content(content),
      _store(store),
      _account(std::move(account)),
      _product(std::move(product)),
      _chance(chance) {}

void ZorvCustomizerScreen::OnShown() {
    _unsavedWarning = false;
    const auto last = _store.GetString(std::string(zv_CustomizerData::LastWeaponKey));
    const int saved = last.empty() ? 0 : std::atoi(last.c_str());
    selectWeapon(saved >= 0 && saved < static_cast<int>(_content.Customizer.Weapons.size()) ? saved : 0);
}

bool ZorvCustomizerScreen::CamoOpen(int globalCamo) const {
    const auto& camos = _content.Customizer.GlobalCamos;
    if (globalCamo < 0 || globalCamo >= static_cast<int>(camos.size())) return false;
    const LoadoutAccess access = _account.Access(_content);
    return camos[static_cast<size_t>(globalCamo)].Unlockability.IsUnlocked(
        access.Level, IsItemPurchased(access.OwnedItems, ShopItemType::WeaponCamo, globalCamo));
}

std::vector<int> ZorvCustomizerScreen::AvailableCamos() const {
    std::vector<int> ids;
    if (_content.Customizer.Weapons.empty()) return ids;
    for (const CamoInfo& camo : _content.Customizer.Weapons[static_cast<size_t>(_weapon)].Camos) {
        if (CamoOpen(camo.GlobalID)) ids.push_back(camo.ID);
    }
    return ids;
}

QVariantList ZorvCustomizerScreen::Weapons() const {
    QVariantList list;
    const LoadoutAccess access = _account.Access(_content);
    for (const CustomizerInfo& weapon : _content.Customizer.Weapons) {
        const zv_GunInfo& gun = _content.Data.GetWeapon(weapon.GunID);
        const LockReason reason = gun.Unlockability.GetLockReason(
            access.Level, IsItemPurchased(access.OwnedItems, ShopItemType::Weapon, weapon.GunID));
        list.push_back(QVariantMap{{"name", ToQt(Upper(weapon.WeaponName))},
                                   {"locked", reason != LockReason::None},
                                   {"lockText", ToQt(LockText(gun.Unlockability, reason))}});
    }
    return list;
}

QString ZorvCustomizerScreen::WeaponName() const {
    if (_content.Customizer.Weapons.empty()) return {};
    return ToQt(Upper(_content.Customizer.Weapons[static_cast<size_t>(_weapon)].WeaponName));
}

QVariantList ZorvCustomizerScreen::Cards() const {
    static constexpr std::array<const char*, 5> Names = {"SUPPRESSOR", "SIGHT", "FOREGRIP", "MAGAZINE", "CAMO"};
    QVariantList cards;
    if (_content.Customizer.Weapons.empty()) return cards;
    const CustomizerInfo& weapon = _content.Customizer.Weapons[static_cast<size_t>(_weapon)];
    for (int slot = 0; slot < 5; ++slot) {
        std::string chosen;
        size_t count = 0;
        if (slot < 4) {
            const auto& list = weapon.Attachments.List(static_cast<zv_AttachType>(slot));
            count = list.size();
            const auto found = std::ranges::find(list, _ids[static_cast<size_t>(slot)], &AttachInfo::ID);
            if (found != list.end()) chosen = found->Name;
        } else {
            count = weapon.Camos.size();
            const auto found = std::ranges::find(weapon.Camos, _ids[4], &CamoInfo::ID);
            if (found != weapon.Camos.end()) chosen = found->Name;
        }
        cards.push_back(QVariantMap{{"slot", slot},
                                    {"name", Names[static_cast<size_t>(slot)]},
                                    {"chosen", ToQt(Upper(chosen))},
                                    {"choices", static_cast<int>(count)}});
    }
    return cards;
}

QVariantList ZorvCustomizerScreen::Options() const {
    QVariantList options;
    if (_openSlot < 0 || _content.Customizer.Weapons.empty()) return options;
    const CustomizerInfo& weapon = _content.Customizer.Weapons[static_cast<size_t>(_weapon)];
    if (_openSlot < 4) {
        for (const AttachInfo& entry : weapon.Attachments.List(static_cast<zv_AttachType>(_openSlot))) {
            options.push_back(QVariantMap{{"id", entry.ID},
                                          {"name", ToQt(Upper(entry.Name))},
                                          {"description", ToQt(entry.Description)},
                                          {"selected", entry.ID == _ids[static_cast<size_t>(_openSlot)]},
                                          {"locked", false},
                                          {"lockText", QString()},
                                          {"colour", QString()}});
        }
        return options;
    }
    const LoadoutAccess access = _account.Access(_content);
    for (const CamoInfo& camo : weapon.Camos) {
        const auto& globals = _content.Customizer.GlobalCamos;
        const bool known = camo.GlobalID >= 0 && camo.GlobalID < static_cast<int>(globals.size());
        const ZORVItemUnlockability unlock =
            known ? globals[static_cast<size_t>(camo.GlobalID)].Unlockability : ZORVItemUnlockability{};
        const LockReason reason = unlock.GetLockReason(
            access.Level, IsItemPurchased(access.OwnedItems, ShopItemType::WeaponCamo, camo.GlobalID));
        options.push_back(QVariantMap{
            {"id", camo.ID},
            {"name", ToQt(Upper(camo.Name))},
            {"description", known ? ToQt(globals[static_cast<size_t>(camo.GlobalID)].Description) : QString()},
            {"selected", camo.ID == _ids[4]},
            {"locked", reason != LockReason::None},
            {"lockText", ToQt(LockText(unlock, reason))},
            {"colour", ToQt(_content.Customizer.PreviewOf(weapon, camo.ID))}});
    }
    return options;
}

QStringList ZorvCustomizerScreen::Models() const {
    if (_content.Customizer.Weapons.empty()) return {};
    return ToQtList(
        _content.Customizer.ModelsOf(_content.Customizer.Weapons[static_cast<size_t>(_weapon)].GunID, _ids));
}

QString ZorvCustomizerScreen::Camo() const {
    if (_content.Customizer.Weapons.empty()) return {};
    return ToQt(
        _content.Customizer.CamoColourOf(_content.Customizer.Weapons[static_cast<size_t>(_weapon)].GunID, _ids[4]));
}

QString ZorvCustomizerScreen::Rounds() const {
    if (_content.Customizer.Weapons.empty()) return {};
    const int gunId = _content.Customizer.Weapons[static_cast<size_t>(_weapon)].GunID;
    const int rounds =
        _content.Data.GetWeapon(gunId).Magazine + _content.Customizer.ModifierOf(gunId, _ids).ExtraBullets;
    return QString::number(rounds);
}

void ZorvCustomizerScreen::selectWeapon(int index) {
    if (index < 0 || index >= static_cast<int>(_content.Customizer.Weapons.size())) return;
    _weapon = index;
    _openSlot = -1;
    const CustomizerInfo& weapon = _content.Customizer.Weapons[static_cast<size_t>(index)];
    _ids = _content.Customizer.LoadAttachmentsForWeapon(_store, _account.Owner ? _account.Owner() : std::string(),
                                                        _product, weapon.WeaponName);
    // A saved camo that the account no longer may use is not shown.
    if (!_content.Customizer.CheckLine(weapon.GunID, _ids, [this](int camo) { return CamoOpen(camo); }).empty()) {
        _ids = {};
    }
    _saved = true;
    emit changed();
}

void ZorvCustomizerScreen::open(int slot) {
    _openSlot = slot >= 0 && slot < 5 ? slot : -1;
    emit changed();
}

void ZorvCustomizerScreen::choose(int id) {
    if (_openSlot < 0 || _content.Customizer.Weapons.empty()) return;
    AttachmentIds next = _ids;
    next[static_cast<size_t>(_openSlot)] = id;
    const int gunId = _content.Customizer.Weapons[static_cast<size_t>(_weapon)].GunID;
    if (!_content.Customizer.CheckLine(gunId, next, [this](int camo) { return CamoOpen(camo); }).empty()) return;
    _ids = next;
    _saved = false;
    emit changed();
}

void ZorvCustomizerScreen::randomize() {
    if (_content.Customizer.Weapons.empty()) return;
    const CustomizerInfo& weapon = _content.Customizer.Weapons[static_cast<size_t>(_weapon)];
    for (int slot = 0; slot < 4; ++slot) {
        const auto& list = weapon.Attachments.List(static_cast<zv_AttachType>(slot));
        _ids[static_cast<size_t>(slot)] = list.empty() ? 0 : _chance.Next(static_cast<int>(list.size()));
    }
    const std::vector<int> camos = AvailableCamos();
    _ids[4] = camos.empty() ? 0 : _chance.Pick(camos);
    _saved = false;
    emit changed();
}

void ZorvCustomizerScreen::save() {
    if (_content.Customizer.Weapons.empty()) return;
    const CustomizerInfo& weapon = _content.Customizer.Weapons[static_cast<size_t>(_weapon)];
    _content.Customizer.SaveAttachmentsForWeapon(_store, _account.Owner ? _account.Owner() : std::string(), _product,
                                                 weapon.WeaponName, _ids);
    Log::Info("Save for {}", weapon.WeaponName);
    _saved = true;
    _saving = true;
    emit changed();
    ShownScope().After(2s, [this] {
        _saving = false;
        emit changed();
        if (_content.Customizer.returnToLobbyAfterSave) exit();
    });
}

void ZorvCustomizerScreen::exit() {
    if (!_saved) {
        _unsavedWarning = true;
        emit changed();
        return;
    }
    forceExit();
}

void ZorvCustomizerScreen::forceExit() {
    _unsavedWarning = false;
    _openSlot = -1;
    emit changed();
    Hide();
}

void ZorvCustomizerScreen::stay() {
    _unsavedWarning = false;
    emit changed();
}

void ZorvCustomizerScreen::pickNode(const QString& node) {
    const std::string name = ToStd(node);
    if (name.starts_with("Suppressor")) return open(0);
    if (name.starts_with("Sight")) return open(1);
    if (name.starts_with("Foregrip")) return open(2);
    if (name.starts_with("Magazine")) return open(3);
    if (name.starts_with("Body")) return open(4);
}

}  // namespace pelmix
