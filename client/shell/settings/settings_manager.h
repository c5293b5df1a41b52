// The settings tab: the user's account, four switches and the quick messages.
#pragma once

#include "client/core/client_screen.h"
#include "client/shell/action_list.h"
#include "platform/async/event.h"

namespace pelmix {

// Two signals divide its properties: changed goes with the account and the messages, formChanged
// with the form. A profile update therefore refreshes the account without undoing what the user is
// typing.
class SettingsManager : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the shell")
    Q_PROPERTY(QVariantMap account READ Account NOTIFY changed)
    Q_PROPERTY(QStringList messages READ Messages NOTIFY changed)
    // What the user edits; it takes effect with SetSettings.
    Q_PROPERTY(QString userName MEMBER _name NOTIFY formChanged)
    Q_PROPERTY(bool friendAddQuestion MEMBER _friendAddQuestion NOTIFY formChanged)
    Q_PROPERTY(bool addToGameQuestion MEMBER _addToGameQuestion NOTIFY formChanged)
    Q_PROPERTY(bool avatarLoader MEMBER _avatarLoader NOTIFY formChanged)
    Q_PROPERTY(bool makeRoomNotification MEMBER _makeRoomNotification NOTIFY formChanged)
    Q_PROPERTY(pelmix::KeyedListModel* accountRows READ AccountModel CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* developerRows READ DeveloperModel CONSTANT)

public:
    explicit SettingsManager(ClientCode& client);

    // Needs a name of at least two characters, or nothing is saved.
    Q_INVOKABLE void SetSettings();
    Q_INVOKABLE void AskForMessage();
    // Goes by the text, not by its position, and asks first.
    Q_INVOKABLE void AskToRemoveMessage(const QString& text);
    Q_INVOKABLE void Press(const QString& rowId);
    // Does nothing while ChangeAvatar is unset.
    Q_INVOKABLE void PressAvatar() const;

    ActionList AccountRows;
    ActionList DeveloperRows;  ///< Shown only with the developer setting.
    /// With this set, the user's picture is a button.
    Callback ChangeAvatar;

signals:
    void formChanged();

private:
    // The device id in it is left empty without the developer setting.
    QVariantMap Account() const;
    // Leaves out empty texts, so a row's position can differ from that in the stored list.
    QStringList Messages() const;
    KeyedListModel* AccountModel() { return &AccountRows; }
    KeyedListModel* DeveloperModel() { return &DeveloperRows; }

    void OnShown() override;
    void AddAccountRows();
    void AddDeveloperRows();
    void AskForRestoreText(const char* type, const char* prompt);
    void ChangeName(const QString& newName);
    // Puts the profile's name back, as when the user declines the change.
    void ResetName();
    void TextAdderToMsgList(const std::string& text);
    void TextRemover(const std::string& text);

    QString _name;
    // These values last until OnShown first copies the settings over them.
    bool _friendAddQuestion = true;
    bool _addToGameQuestion = true;
    bool _avatarLoader = true;
    bool _makeRoomNotification = true;
    Subscription _profileChanged;
};

}  // namespace pelmix
