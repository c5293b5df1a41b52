// The shooter lobby's class loadouts.
#pragma once

#include <QVariantList>

#include "platform/ui/screen.h"
#include "shooter/view/lobby/lobby_content.h"

namespace pelmix {

// The class loadouts: the four classes, their slot cards, the weapon selector by gun type and the comparison.
class ZorvLoadoutScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QStringList classes READ Classes CONSTANT)
    Q_PROPERTY(int currentClass READ CurrentClass NOTIFY changed)
    Q_PROPERTY(QString title READ Title NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ Cards NOTIFY changed)
    Q_PROPERTY(int selectorSlot READ SelectorSlot NOTIFY changed)
    Q_PROPERTY(QString selectorTitle READ SelectorTitle NOTIFY changed)
    Q_PROPERTY(QStringList categories READ Categories NOTIFY changed)
    Q_PROPERTY(int category READ Category NOTIFY changed)
    Q_PROPERTY(QVariantList weapons READ Weapons NOTIFY changed)
    Q_PROPERTY(QVariantList compare READ Compare NOTIFY changed)
    Q_PROPERTY(QString compareCaption READ CompareCaption NOTIFY changed)
    Q_PROPERTY(QString previewGun READ PreviewGun NOTIFY changed)
    Q_PROPERTY(QStringList previewModels READ PreviewModels NOTIFY changed)
    Q_PROPERTY(QString previewCamo READ PreviewCamo NOTIFY changed)
    Q_PROPERTY(QStringList kits READ Kits CONSTANT)
    Q_PROPERTY(int kit READ Kit NOTIFY changed)
    Q_PROPERTY(bool saveShown READ SaveShown NOTIFY changed)
    Q_PROPERTY(bool saving READ Saving NOTIFY changed)

public:
    ZorvLoadoutScreen(Clock& clock, Executor& executor, ZorvLobbyContent& content, shooter::ILobbyPreferences& store,
                      ZorvLobbyAccount account, std::string product);

    QStringList Classes() const;
    int CurrentClass() const { return static_cast<int>(_content.Classes.playerClass); }
    QString Title() const;
    QVariantList Cards() const;
    int SelectorSlot() const { return _selectorSlot; }
    QString SelectorTitle() const;
    QStringList Categories() const;
    int Category() const { return _category; }
    QVariantList Weapons() const;
    QVariantList Compare() const;
    QString CompareCaption() const;
    QString PreviewGun() const { return ToQt(_content.Data.GetWeapon(_previewGun).Name); }
    // The soldier's gun as the customiser fitted it: its attachments' nodes and camo.
    QStringList PreviewModels() const;
    QString PreviewCamo() const;
    // The soldier holds that gun, wearing its saved fitting.
    void ShowWeapon(int gunId);
    QStringList Kits() const;
    int Kit() const { return _content.Classes.ClassKit; }
    bool SaveShown() const { return _saveShown; }
    bool Saving() const { return _saving; }

    // The class shown and edited: nothing when it is the current one already.
    void ChangeClass(shooter::PlayerClass value);
    // The slot cards and the soldier from the current class's pool and loadout.
    void TakeCurrentClass();
    // The weapon selector over those guns for that slot, by gun type.
    void PrepareList(std::vector<shooter::WeaponItemData> weapons, int slot);
    // The gun chosen for the slot of the current class; false for one that the class may not carry there.
    bool ChangeSlotClass(int gunId, int slot);
    // The supply kit that the player throws, kept by the save that it offers.
    void ChangeKit(int kit);
    void SaveClass();
    // Back to the lobby's home.
    void ReturnToScene();
    const std::string& Window() const { return _windows.Current(); }

    Q_INVOKABLE void changeClass(int value);
    Q_INVOKABLE void openSlot(int slot);
    Q_INVOKABLE void closeSelector();
    Q_INVOKABLE void showCategory(int index);
    Q_INVOKABLE void hover(int gunId);
    Q_INVOKABLE void choose(int gunId);
    Q_INVOKABLE void changeKit(int kit) { ChangeKit(kit); }
    Q_INVOKABLE void save() { SaveClass(); }

protected:
    void OnShown() override;

private:
    std::vector<shooter::WeaponItemData> SelectorWeapons() const;
    bool OpenWindow(std::string_view name);
    shooter::zv_PlayerClassLoadout& Working();

    ZorvLobbyContent& _content;
    shooter::ILobbyPreferences& _store;
    ZorvLobbyAccount _account;
    std::string _product;
    int _selectorSlot = -1, _category = 0, _compareWith = -1, _previewGun = 0;
    std::vector<shooter::WeaponItemData> _selectorWeapons;
    std::vector<shooter::GunType> _categories;
    shooter::zv_ClassCustomizationUI _windows{{"loadout", "weapon-selector"}};
    shooter::AttachmentIds _previewLine{};
    bool _saveShown = false, _saving = false;
};

}  // namespace pelmix
