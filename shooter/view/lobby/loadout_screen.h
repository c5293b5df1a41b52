// The shooter lobby's class loadouts.
#pragma once

#include <QVariantList>

#include "platform/ui/screen.h"
#include "shooter/view/lobby/lobby_content.h"

namespace pelmix {

// The class loadouts: the four classes, their slot cards, the weapon selector by gun type and the comparison.
class ShooterLoadoutScreen : public Screen {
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
    Q_PROPERTY(QString previewShape READ PreviewShape NOTIFY changed)
    Q_PROPERTY(QStringList previewModels READ PreviewModels NOTIFY changed)
    Q_PROPERTY(QString previewCamo READ PreviewCamo NOTIFY changed)
    Q_PROPERTY(QStringList kits READ Kits CONSTANT)
    Q_PROPERTY(int kit READ Kit NOTIFY changed)
    Q_PROPERTY(bool saveShown READ SaveShown NOTIFY changed)
    Q_PROPERTY(bool saving READ Saving NOTIFY changed)

public:
    // The content is kept by reference and must outlive the screen; the account is moved in and
    // becomes the screen's own.
    ShooterLoadoutScreen(Clock& clock, Executor& executor, ZorvLobbyContent& content, shooter::ILobbyPreferences& store,
                         ZorvLobbyAccount account, std::string product);

    QStringList Classes() const;
    int CurrentClass() const { return static_cast<int>(_customize.Current()); }
    QString Title() const;
    QVariantList Cards() const;
    // Negative while no selector is open; the selector's title, the comparison and its caption are
    // then empty.
    int SelectorSlot() const { return _customize.SelectorSlot(); }
    QString SelectorTitle() const;
    QStringList Categories() const;
    int Category() const { return _customize.Category(); }
    QVariantList Weapons() const;
    QVariantList Compare() const;
    QString CompareCaption() const;
    // PreviewGun and PreviewShape look up the same shown id, so the name and the shape belong to
    // one gun.
    QString PreviewGun() const { return ToQt(_content.Data.GetWeapon(_customize.Preview().Shown).Name); }
    QString PreviewShape() const;
    // The soldier's gun as the customiser fitted it: its attachments' nodes and camo.
    QStringList PreviewModels() const;
    QString PreviewCamo() const;
    QStringList Kits() const;
    // The kit is kept in the shared content, not in this screen, so other holders of that content
    // see the same value.
    int Kit() const { return _content.Classes.ClassKit; }
    bool SaveShown() const { return _customize.SaveShown(); }
    // True from the start of a save until one second after its reply, or until ReturnToScene
    // lowers it.
    bool Saving() const { return _saving; }
    // A change made through this reference bypasses the invokables and so emits no changed signal;
    // the QML keeps its old values until the next one.
    shooter::zv_ClassCustomize& Customize() { return _customize; }
    const std::string& Window() const { return _customize.Window(); }

    void SaveClass();
    // Back to the lobby's home.
    void ReturnToScene();

    // Takes 0 to 3; another value is ignored and sends no signal.
    Q_INVOKABLE void changeClass(int value);
    Q_INVOKABLE void openSlot(int slot);
    Q_INVOKABLE void closeSelector();
    Q_INVOKABLE void showCategory(int index);
    Q_INVOKABLE void hover(int gunId);
    // Works on the slot that openSlot opened, so it has no effect before that.
    Q_INVOKABLE void choose(int gunId);
    Q_INVOKABLE void changeKit(int kit);
    Q_INVOKABLE void save() { SaveClass(); }

protected:
    void OnShown() override;

private:
    // The customiser is built on this same object's classes, data and gun customiser, so the
    // getters here and the customiser read one state.
    ZorvLobbyContent& _content;
    ZorvLobbyAccount _account;
    // Declared after the account because its Access and Owner callbacks read the account: members
    // are destroyed in reverse order, so the customiser goes first.
    shooter::zv_ClassCustomize _customize;
    bool _saving = false;
};

}  // namespace pelmix
