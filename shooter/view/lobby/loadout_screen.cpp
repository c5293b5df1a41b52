/*
 * Shows the class loadouts to the QML on top of a zv_ClassCustomize, which holds the current
 * class, the open slot and the preview. The getters build their lists anew from it and the lobby's
 * content at each read, so a change reaches the view through the changed signal. The invokables
 * pass the player's input on to it and emit that signal. Saving goes from the customiser to the
 * account's metadata and then through the account's own save callback, any of which may be unset.
 */
#include "shooter/view/lobby/loadout_screen.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/ui/qt_text.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/view/lobby/screen_texts.h"

namespace pelmix {

using namespace shooter;
using namespace lobby_screens;

ShooterLoadoutScreen::ShooterLoadoutScreen(Clock& clock, Executor& executor, ZorvLobbyContent& content,
                                           ILobbyPreferences& store, ZorvLobbyAccount account, std::string product)
    : Screen(clock, executor, "shooterLoadouts", ViewUrl(Module, "LoadoutScreen")),
      _content(content),
      _account(std::move(account)),
      _customize(content.Classes, content.Data, content.Customizer, store, std::move(product)) {
    // These ask the account when they are called, not now, so a level gained or an item bought
    // later counts. Without an Owner callback the owner is an empty string.
    _customize.Access = [this] { return _account.Access(_content); };
    _customize.Owner = [this] { return _account.Owner ? _account.Owner() : std::string(); };
}

void ShooterLoadoutScreen::OnShown() {
    // Runs at each showing, so the customiser starts again from the metadata the account has at
    // that time, or from null when there is none.
    _customize.Start(_account.Meta ? _account.Meta() : nullptr);
    emit changed();
}

QStringList ShooterLoadoutScreen::Classes() const {
    QStringList names;
    // The class's value is its place in this list, and changeClass takes that same number back.
    for (int value = 0; value < 4; ++value)
        names.push_back(ToQt(Upper(PlayerClassName(static_cast<PlayerClass>(value)))));
    return names;
}

QString ShooterLoadoutScreen::Title() const {
    return ToQt(Upper(std::string(PlayerClassName(_customize.Current())) + " Class"));
}

namespace {

// The order is that of the slot numbers 0 to 3, by which Cards and SelectorTitle index it.
constexpr std::array<const char*, 4> SlotKeys = {"PRIMARY", "SECONDARY", "KNIFE", "GRENADE"};

}  // namespace

QVariantList ShooterLoadoutScreen::Cards() const {
    const zv_PlayerClassLoadout& loadout = _customize.GetLoadoutClass(_customize.Current());
    QVariantList cards;
    for (int slot = 0; slot < 4; ++slot) {
        const int gunId = loadout.Slot(slot);
        const zv_GunInfo& gun = _content.Data.GetWeapon(gunId);
        cards.push_back(QVariantMap{{"slot", slot},
                                    {"key", SlotKeys[static_cast<size_t>(slot)]},
                                    {"gunId", gunId},
                                    {"name", ToQt(Upper(gun.Name))},
                                    {"icon", GunIcon(gun)},
                                    {"type", ToQt(Upper(GunTypeName(gun.Type)))}});
    }
    return cards;
}

QString ShooterLoadoutScreen::SelectorTitle() const {
    // The slot is negative while the selector is closed; without this test the cast below would
    // turn it into a huge index.
    if (_customize.SelectorSlot() < 0) return {};
    return QString(SlotKeys[static_cast<size_t>(_customize.SelectorSlot())]) + " WEAPON SELECT";
}

QStringList ShooterLoadoutScreen::Categories() const {
    QStringList names;
    for (GunType type : _customize.Categories()) names.push_back(ToQt(Upper(GunTypeName(type))));
    return names;
}

QVariantList ShooterLoadoutScreen::Weapons() const {
    QVariantList cells;
    // Read once before the loop, so the cells are judged by one level and one set of items.
    const LoadoutAccess access = _account.Access(_content);
    // The gun marked as equipped is the one the comparison is measured against, and CompareCaption
    // names the same one.
    const int current = _customize.CompareBase();
    for (const WeaponItemData& item : _customize.CategoryWeapons()) {
        const zv_GunInfo& gun = _content.Data.GetWeapon(item.GunID);
        // A locked weapon stays in the list; the reason found here only sets its flag and the text
        // drawn on it.
        const LockReason reason = gun.Unlockability.GetLockReason(
            access.Level, IsItemPurchased(access.OwnedItems, ShopItemType::Weapon, item.GunID));
        cells.push_back(QVariantMap{{"gunId", item.GunID},
                                    {"name", ToQt(Upper(gun.Name))},
                                    {"icon", GunIcon(gun)},
                                    {"equipped", item.GunID == current},
                                    {"locked", reason != LockReason::None},
                                    {"lockText", ToQt(LockText(gun.Unlockability, reason))}});
    }
    return cells;
}

QVariantList ShooterLoadoutScreen::Compare() const {
    QVariantList bars;
    if (_customize.SelectorSlot() < 0) return bars;
    for (const zv_CompareSlider& bar : _customize.Compare()) {
        bars.push_back(
            QVariantMap{{"name", ToQt(bar.Name)}, {"better", bar.Better}, {"bottom", bar.Bottom}, {"top", bar.Top}});
    }
    return bars;
}

QString ShooterLoadoutScreen::CompareCaption() const {
    if (_customize.SelectorSlot() < 0) return {};
    return "Stats compared to " + ToQt(_content.Data.GetWeapon(_customize.CompareBase()).Name);
}

QString ShooterLoadoutScreen::PreviewShape() const {
    return GunShape(_content.Data.GetWeapon(_customize.Preview().Shown));
}

QStringList ShooterLoadoutScreen::PreviewModels() const {
    return ToQtList(_customize.Preview().Models(_content.Customizer));
}

QString ShooterLoadoutScreen::PreviewCamo() const {
    return ToQt(_customize.Preview().Camo(_content.Customizer));
}

void ShooterLoadoutScreen::changeClass(int value) {
    // The number comes from the QML, so it is checked before it is cast to the enum.
    if (value < 0 || value > 3) return;
    _customize.ChangeClass(static_cast<PlayerClass>(value));
    emit changed();
}

void ShooterLoadoutScreen::openSlot(int slot) {
    _customize.OpenSlot(slot);
    emit changed();
}

void ShooterLoadoutScreen::closeSelector() {
    _customize.CloseSelector();
    emit changed();
}

void ShooterLoadoutScreen::showCategory(int index) {
    _customize.ShowCategory(index);
    emit changed();
}

void ShooterLoadoutScreen::hover(int gunId) {
    _customize.Hover(gunId);
    emit changed();
}

void ShooterLoadoutScreen::choose(int gunId) {
    // The open slot is tested first, so with the selector closed a choice changes nothing. The
    // view is told only when the customiser accepts the gun.
    if (_customize.SelectorSlot() >= 0 && _customize.ChangeSlotClass(gunId, _customize.SelectorSlot())) {
        emit changed();
    }
}

QStringList ShooterLoadoutScreen::Kits() const {
    return ToQtList(_content.Classes.Kits);
}

void ShooterLoadoutScreen::changeKit(int kit) {
    if (_customize.ChangeKit(kit)) emit changed();
}

// The class is written into the metadata before SaveMeta is called, so the save carries the new
// loadout.
void ShooterLoadoutScreen::SaveClass() {
    zv_UserMetaData* meta = _account.Meta ? _account.Meta() : nullptr;
    _customize.SaveClass(meta);
    // Raised before the save starts, because the callback may run at once, as it does below when
    // there is nothing to save to.
    _saving = true;
    emit changed();
    // The result is ignored: success or failure, the saving mark goes one second after the reply.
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
    // The screen leaves at once, without waiting for the reply.
    if (_content.Classes.returnToMenuAfterSave) ReturnToScene();
}

void ShooterLoadoutScreen::ReturnToScene() {
    Log::Info("[Loadouts] Back to the lobby's {}.", _content.Classes.SceneToReturn);
    // Lowered here too, since the screen can be left before the second that follows a reply is
    // over.
    _saving = false;
    Hide();
}

}  // namespace pelmix
