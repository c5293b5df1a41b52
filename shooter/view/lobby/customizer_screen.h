// The shooter lobby's weapon customiser.
#pragma once

#include <QVariantList>

#include "platform/ui/screen.h"
#include "shooter/view/lobby/lobby_content.h"

namespace pelmix {

// The weapon customiser: the guns, each gun's five slots, their lists and the gun turned in 3D.
class ShooterCustomizerScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QVariantList weapons READ Weapons NOTIFY changed)
    Q_PROPERTY(int weapon READ Weapon NOTIFY changed)
    Q_PROPERTY(QString weaponName READ WeaponName NOTIFY changed)
    Q_PROPERTY(QString weaponShape READ WeaponShape NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ Cards NOTIFY changed)
    Q_PROPERTY(int openSlot READ OpenSlot NOTIFY changed)
    Q_PROPERTY(QVariantList options READ Options NOTIFY changed)
    Q_PROPERTY(QStringList models READ Models NOTIFY changed)
    Q_PROPERTY(QString camo READ Camo NOTIFY changed)
    Q_PROPERTY(QString line READ Line NOTIFY changed)
    Q_PROPERTY(QString rounds READ Rounds NOTIFY changed)
    Q_PROPERTY(bool saved READ Saved NOTIFY changed)
    Q_PROPERTY(bool saving READ Saving NOTIFY changed)
    Q_PROPERTY(bool unsavedWarning READ UnsavedWarning NOTIFY changed)

public:
    ShooterCustomizerScreen(Clock& clock, Executor& executor, ZorvLobbyContent& content,
                            shooter::ILobbyPreferences& store, ZorvLobbyAccount account, std::string product,
                            Random chance);

    QVariantList Weapons() const;
    int Weapon() const { return _manager.Current() ? _manager.Current()->WeaponID : 0; }
    QString WeaponName() const;
    QString WeaponShape() const;
    QVariantList Cards() const;
    int OpenSlot() const { return _openSlot; }
    QVariantList Options() const;
    QStringList Models() const;
    QString Camo() const;
    QString Line() const { return ToQt(shooter::zv_CustomizerData::CompileArray(Selection())); }
    QString Rounds() const;
    bool Saved() const { return _manager.saved; }
    bool Saving() const { return _saving; }
    const shooter::AttachmentIds& Selection() const;
    shooter::zv_CustomizerManager& Manager() { return _manager; }

    Q_INVOKABLE void selectWeapon(int index);
    Q_INVOKABLE void open(int slot);
    Q_INVOKABLE void closeOptions() { _openSlot = -1, emit changed(); }
    Q_INVOKABLE void choose(int id);
    Q_INVOKABLE void randomize();
    Q_INVOKABLE void save();
    // Leaves once the fitting is saved; otherwise warns of the changes that would be lost.
    Q_INVOKABLE void exit();
    // Leaves without saving, or goes back to the screen from the warning.
    Q_INVOKABLE void forceExit();
    Q_INVOKABLE void stay();
    bool UnsavedWarning() const { return _unsavedWarning; }
    // A 3D button's node was picked: its slot's list opens.
    Q_INVOKABLE void pickNode(const QString& node);

protected:
    void OnShown() override;

private:
    ZorvLobbyContent& _content;
    ZorvLobbyAccount _account;
    Random _chance;
    shooter::zv_CustomizerManager _manager;
    int _openSlot = -1;
    bool _saving = false, _unsavedWarning = false;
};

}  // namespace pelmix
