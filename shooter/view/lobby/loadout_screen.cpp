#include "shooter/view/lobby/loadout_screen.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/ui/qt_text.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/view/lobby/screen_texts.h"

namespace pelmix {

using namespace shooter;
using namespace lobby_screens;

ZorvLoadoutScreen::ZorvLoadoutScreen(Clock& clock, Executor& executor, ZorvLobbyContent& content,
                                     ILobbyPreferences& store, ZorvLobbyAccount account, std::string product)
    : Screen(clock, executor, "zorvLoadouts", ViewUrl(Module, "LoadoutScreen")),
      _content(content),
      _store(store),
      _account(std::move(account)),
      _product(std::move(product)) {}

void ZorvLoadoutScreen::OnShown() {
    _content.Classes.Init(_store, _account.Meta ? _account.Meta() : nullptr, _product, _content.Data,
                          _account.Access(_content));
    _saveShown = false;
    TakeCurrentClass();
}

void ZorvLoadoutScreen::TakeCurrentClass() {
    _selectorSlot = -1;
    _windows.OpenWindow("loadout");
    ShowWeapon(Working().Primary);
    emit changed();
}

bool ZorvLoadoutScreen::OpenWindow(std::string_view name) {
    if (!_windows.OpenWindow(name)) return false;
    if (name != "weapon-selector") _selectorSlot = -1;
    emit changed();
    return true;
}

zv_PlayerClassLoadout& ZorvLoadoutScreen::Working() {
    return _content.Classes.Loadouts[static_cast<size_t>(_content.Classes.playerClass)];
}

QStringList ZorvLoadoutScreen::Classes() const {
    QStringList names;
    for (int value = 0; value < 4; ++value)
        names.push_back(ToQt(Upper(PlayerClassName(static_cast<PlayerClass>(value)))));
    return names;
}

QString ZorvLoadoutScreen::Title() const {
    return ToQt(Upper(std::string(PlayerClassName(_content.Classes.playerClass)) + " Class"));
}

QVariantList ZorvLoadoutScreen::Cards() const {
    static constexpr std::array<const char*, 4> Keys = {"PRIMARY", "SECONDARY", "KNIFE", "GRENADE"};
    const zv_PlayerClassLoadout& loadout = _content.Classes.GetLoadoutClass(_content.Classes.playerClass);
    QVariantList cards;
    for (int slot = 0; slot < 4; ++slot) {
        const int gunId = loadout.Slot(slot);
        const zv_GunInfo& gun = _content.Data.GetWeapon(gunId);
        cards.push_back(QVariantMap{{"slot", slot},
                                    {"key", Keys[static_cast<size_t>(slot)]},
                                    {"gunId", gunId},
                                    {"name", ToQt(Upper(gun.Name))},
                                    {"type", ToQt(Upper(GunTypeName(gun.Type)))}});
    }
    return cards;
}

QString ZorvLoadoutScreen::SelectorTitle() const {
    static constexpr std::array<const char*, 4> Keys = {"PRIMARY", "SECONDARY", "KNIFE", "GRENADE"};
    if (_selectorSlot < 0) return {};
    return QString(Keys[static_cast<size_t>(_selectorSlot)]) + " WEAPON SELECT";
}

std::vector<WeaponItemData> ZorvLoadoutScreen::SelectorWeapons() const {
    if (_selectorSlot < 0) return {};
    return _selectorWeapons;
}

QStringList ZorvLoadoutScreen::Categories() const {
    QStringList names;
    for (GunType type : _categories) names.push_back(ToQt(Upper(GunTypeName(type))));
    return names;
}

QVariantList ZorvLoadoutScreen::Weapons() const {
    QVariantList cells;
    if (_categories.empty()) return cells;
    const LoadoutAccess access = _account.Access(_content);
    const int current = _content.Classes.GetLoadoutClass(_content.Classes.playerClass).Slot(_selectorSlot);
    for (const WeaponItemData& item : SelectorWeapons()) {
        const zv_GunInfo& gun = _content.Data.GetWeapon(item.GunID);
        if (item.Type != _categories[static_cast<size_t>(_category)]) continue;
        if (gun.Unlockability.UnlockMethod == UnlockMethod::Hidden) continue;
        const LockReason reason = gun.Unlockability.GetLockReason(
            access.Level, IsItemPurchased(access.OwnedItems, ShopItemType::Weapon, item.GunID));
        cells.push_back(QVariantMap{{"gunId", item.GunID},
                                    {"name", ToQt(Upper(gun.Name))},
                                    {"equipped", item.GunID == current},
                                    {"locked", reason != LockReason::None},
                                    {"lockText", ToQt(LockText(gun.Unlockability, reason))}});
    }
    return cells;
}

QVariantList ZorvLoadoutScreen::Compare() const {
    QVariantList bars;
    if (_selectorSlot < 0) return bars;
    const int current = _content.Classes.GetLoadoutClass(_content.Classes.playerClass).Slot(_selectorSlot);
    const int other = _compareWith < 0 ? current : _compareWith;
    for (const CompareBar& bar :
         CompareWeapons(_content.Data, _content.Data.GetWeapon(current), _content.Data.GetWeapon(other))) {
        bars.push_back(
            QVariantMap{{"name", ToQt(bar.Name)}, {"better", bar.Better}, {"bottom", bar.Bottom}, {"top", bar.Top}});
    }
    return bars;
}

QString ZorvLoadoutScreen::CompareCaption() const {
    if (_selectorSlot < 0) return {};
    const int current = _content.Classes.GetLoadoutClass(_content.Classes.playerClass).Slot(_selectorSlot);
    return "Stats compared to " + ToQt(_content.Data.GetWeapon(current).Name);
}

void ZorvLoadoutScreen::ChangeClass(PlayerClass value) {
    if (value == _content.Classes.playerClass) return;
    _content.Classes.CurrentPlayerClass(value, _store, _product);
    _store.SetString(std::string(zv_ClassManager::ClassIdKey), std::to_string(static_cast<int>(value)));
    TakeCurrentClass();
}

void ZorvLoadoutScreen::changeClass(int value) {
    if (value >= 0 && value <= 3) ChangeClass(static_cast<PlayerClass>(value));
}

void ZorvLoadoutScreen::openSlot(int slot) {
    if (slot < 0 || slot > 3) return;
    PrepareList(_content.Classes.GetSupportedWeaponsForSlot(_content.Classes.playerClass, slot, _content.Data), slot);
}

void ZorvLoadoutScreen::PrepareList(std::vector<WeaponItemData> weapons, int slot) {
    if (!OpenWindow("weapon-selector")) return;
    _selectorSlot = slot;
    _selectorWeapons = std::move(weapons);
    _categories.clear();
    for (const WeaponItemData& item : _selectorWeapons) {
        if (std::ranges::find(_categories, item.Type) == _categories.end()) _categories.push_back(item.Type);
    }
    _category = 0;
    _compareWith = -1;
    // The first gun is compared at once.
    const QVariantList cells = Weapons();
    if (!cells.isEmpty()) _compareWith = cells.front().toMap().value("gunId").toInt();
    emit changed();
}

void ZorvLoadoutScreen::closeSelector() {
    OpenWindow("loadout");
}

void ZorvLoadoutScreen::showCategory(int index) {
    if (index < 0 || index >= static_cast<int>(_categories.size())) return;
    _category = index;
    const QVariantList cells = Weapons();
    if (!cells.isEmpty()) _compareWith = cells.front().toMap().value("gunId").toInt();
    emit changed();
}

void ZorvLoadoutScreen::hover(int gunId) {
    _compareWith = gunId;
    emit changed();
}

void ZorvLoadoutScreen::choose(int gunId) {
    if (_selectorSlot >= 0) ChangeSlotClass(gunId, _selectorSlot);
}

bool ZorvLoadoutScreen::ChangeSlotClass(int gunId, int slot) {
    if (!_content.Classes.CanEquip(_content.Classes.playerClass, slot, gunId, _content.Data,
                                   _account.Access(_content))) {
        return false;
    }
    Working().SetSlot(slot, gunId);
    ShowWeapon(gunId);
    _saveShown = true;
    OpenWindow("loadout");
    return true;
}

QStringList ZorvLoadoutScreen::Kits() const {
    return ToQtList(_content.Classes.Kits);
}

void ZorvLoadoutScreen::ChangeKit(int kit) {
    if (kit == Kit() || !_content.Classes.ChangeKit(kit)) return;
    _saveShown = true;
    emit changed();
}

void ZorvLoadoutScreen::SaveClass() {
    zv_UserMetaData* meta = _account.Meta ? _account.Meta() : nullptr;
    _content.Classes.SaveClass(_store, meta, _product);
    _saveShown = false;
    _saving = true;
    emit changed();
    const auto done = [this](bool) {
        ShownScope().After(1s, [this] {
            _saving = false;
            emit changed();
        });
    };
    if (meta && _account.SaveMeta) {
        _account.SaveMeta(done);
    } else {
        done(true);
    }
    if (_content.Classes.returnToMenuAfterSave) ReturnToScene();
}

void ZorvLoadoutScreen::ReturnToScene() {
    Log::Info("[Loadouts] Back to the lobby's {}.", _content.Classes.SceneToReturn);
    _saving = false;
    Hide();
}

void ZorvLoadoutScreen::ShowWeapon(int gunId) {
    _previewGun = gunId;
    const CustomizerInfo* weapon = _content.Customizer.WeaponOfGun(gunId);
    _previewLine = {};
    if (!weapon) return;
    _previewLine = _content.Customizer.LoadAttachmentsForWeapon(
        _store, _account.Owner ? _account.Owner() : std::string(), _product, weapon->WeaponName);
    // A line that this gun cannot take is not worn, nor a camo that the account may no longer use.
    const LoadoutAccess access = _account.Access(_content);
    const auto camoOpen = [&](int camo) {
        const auto& camos = _content.Customizer.GlobalCamos;
        return camo >= 0 && camo < static_cast<int>(camos.size()) &&
               camos[static_cast<size_t>(camo)].Unlockability.IsUnlocked(
                   access.Level, IsItemPurchased(access.OwnedItems, ShopItemType::WeaponCamo, camo));
    };
    if (!_content.Customizer.CheckLine(gunId, _previewLine, nullptr).empty()) {
        _previewLine = {};
    } else if (!_content.Customizer.CheckLine(gunId, _previewLine, camoOpen).empty()) {
        _previewLine[static_cast<size_t>(zv_AttachType::Camo)] = 0;
    }
}

QStringList ZorvLoadoutScreen::PreviewModels() const {
    QStringList models;
    for (const std::string& model : _content.Customizer.ModelsOf(_previewGun, _previewLine)) models.append(ToQt(model));
    return models;
}

QString ZorvLoadoutScreen::PreviewCamo() const {
    return ToQt(_content.Customizer.CamoColourOf(_previewGun, _previewLine[static_cast<size_t>(zv_AttachType::Camo)]));
}

}  // namespace pelmix
