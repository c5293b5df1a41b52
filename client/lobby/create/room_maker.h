// The room-creation panel. It shows the form of whichever game it was opened for.
#pragma once

#include <map>

#include "client/core/client_screen.h"
#include "client/lobby/create/room_form.h"
#include "platform/ui/list_model.h"

namespace pelmix {

/// The shooter's match-settings panel, which opens from its room's form.
class IShooterRoomConfigPanel {
public:
    virtual ~IShooterRoomConfigPanel() = default;
    /// Writes the player's choices into `config` when he confirms.
    virtual void Open(ZorvRoomConfig& config, int capacity) = 0;
    virtual void CloseImmediate() = 0;
};

class RoomMaker : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title READ Title NOTIFY changed)
    Q_PROPERTY(QString confirmText READ ConfirmText NOTIFY changed)
    Q_PROPERTY(QString icon READ Icon NOTIFY changed)
    Q_PROPERTY(int gamerCount READ GamerCount NOTIFY changed)
    Q_PROPERTY(int levelPosition READ LevelPosition NOTIFY changed)
    Q_PROPERTY(int level READ Level NOTIFY changed)
    Q_PROPERTY(int ownLevel READ OwnLevel NOTIFY changed)
    Q_PROPERTY(bool isPrivate READ IsPrivate WRITE SetPrivate NOTIFY changed)
    Q_PROPERTY(bool hasChat READ HasChat WRITE SetChat NOTIFY changed)
    Q_PROPERTY(bool hasVoice READ HasVoice WRITE SetVoice NOTIFY changed)
    Q_PROPERTY(bool hasGameSettings READ HasGameSettings NOTIFY changed)
    Q_PROPERTY(QString gameSettingsShown READ GameSettingsShown NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* controls READ Controls CONSTANT)

public:
    explicit RoomMaker(ClientCode& client);

    /// `mode` is a RoomMode; the room id is empty for a new room.
    void Open(const RoomFormLayout& layout, int mode, std::string roomId);
    void SetConfigPanel(IShooterRoomConfigPanel& panel) { _configPanel = &panel; }
    const RoomFormList& Forms() const { return _formList; }

    QString Title() const;
    QString ConfirmText() const;
    QString Icon() const;
    int GamerCount() const { return _form->Layout().GamerCount; }
    int LevelPosition() const { return _form->LevelPosition(); }
    int Level() const { return _form->Level(OwnLevel()); }
    int OwnLevel() const;
    bool IsPrivate() const { return _form->IsPrivate; }
    bool HasChat() const { return _form->HasChat; }
    bool HasVoice() const { return _form->HasVoice; }
    bool HasGameSettings() const { return _form->HasMatchSettings(); }
    // The map and mode that the room will be made with, by the names the settings show.
    QString GameSettingsShown() const;
    // The shooter's settings were written into the form.
    void GameSettingsChosen() { emit changed(); }
    KeyedListModel* Controls() { return &_controls; }

    void SetPrivate(bool on);
    void SetChat(bool on);
    void SetVoice(bool on);
    Q_INVOKABLE void SetLevel(int position);
    Q_INVOKABLE void SetValue(int control, int value);
    Q_INVOKABLE void OpenGameSettings();
    Q_INVOKABLE void sendformake();

private:
    struct ControlRow {
        std::string Key;
        FormControl Control;
        int Value;
        QStringList Choices;
        bool Shown = true;
    };

    void OnHidden() override;
    RoomForm& FormOf(const RoomFormLayout& layout);
    void PreloadConfigForEdit();
    void Refresh();

    RoomFormList _formList;
    std::map<std::string_view, RoomForm> _forms;
    RoomForm* _form;
    int _mode = RoomMode::Create;
    std::string _roomidrand;
    IShooterRoomConfigPanel* _configPanel = nullptr;
    ListModel<ControlRow> _controls;
};

}  // namespace pelmix
