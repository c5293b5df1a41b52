// The window of a new level that the player's shooter account has reached: it lies over whatever the app shows, the
// lobby or the room that a match came back to, until he closes it.
#pragma once

#include "client/core/client_screen.h"
#include "shooter/loadout/lobby_ui.h"

namespace pelmix {

class ZorvLevelUpWindow : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int number READ Number NOTIFY changed)
    Q_PROPERTY(QString levelName READ LevelName NOTIFY changed)

public:
    explicit ZorvLevelUpWindow(ClientCode& client);

    // Shows the level, its number from 1, with its name; a newer level takes the place of one still shown.
    void ShowLevel(int number, std::string name);
    int Number() const { return _level.Icon; }
    QString LevelName() const;

    Q_INVOKABLE void close() { Hide(); }

private:
    void OnHidden() override;

    shooter::zv_LobbyUI::LevelUI _level;
};

}  // namespace pelmix
