// The home page's first tab: the user, the favourite games and a tile for every game with the user's level in it.
#pragma once

#include "client/core/client_screen.h"
#include "client/shell/action_list.h"
#include "client/shell/game_rows.h"
#include "platform/async/event.h"

namespace pelmix {

class AutoPlayManagerClient;

// Holds three lists over the same games: all of them, the favourites and those with a quick match.
// They are refilled together, so a level reads the same in each.
class GameManagerParent : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the shell")
    Q_PROPERTY(QString myId MEMBER _myId NOTIFY changed)
    Q_PROPERTY(QString myName MEMBER _myName NOTIFY changed)
    Q_PROPERTY(bool online MEMBER _online NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* games READ Games CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* favorites READ Favorites CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* quickMatches READ QuickMatches CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* buttons READ ButtonModel CONSTANT)

public:
    // Keeps a reference to the quick match, which must outlive this screen.
    GameManagerParent(ClientCode& client, AutoPlayManagerClient& quickMatch);

    Q_INVOKABLE void OpenMenu(const QString& type);
    Q_INVOKABLE void OpenRoomView(const QString& type);
    Q_INVOKABLE void RoomCrate(const QString& type);
    // Answers from the game's descriptor and not from the tiles, so it does not depend on a
    // refresh.
    Q_INVOKABLE bool ListsLiveGames(const QString& type) const;
    Q_INVOKABLE void OpenRunedGames(const QString& type);
    Q_INVOKABLE void OpenAutoPlayPanel(const QString& type);
    // Goes by the list's Run, so a button that is not showing does nothing.
    Q_INVOKABLE void Press(const QString& buttonId) { Buttons.Run(buttonId); }

    ActionList Buttons;  ///< Round icons in the header; there is room for three.

signals:
    void ownProfileClicked();

private:
    KeyedListModel* Games() { return &_games; }
    KeyedListModel* Favorites() { return &_favorites; }
    KeyedListModel* QuickMatches() { return &_quickMatches; }
    KeyedListModel* ButtonModel() { return &Buttons; }
    // Brings the tab up to date each time, whatever changed while it was hidden.
    void OnShown() override { GameSathRefresh(); }
    void GameSathRefresh();

    AutoPlayManagerClient& _quickMatch;
    // This and the next two are copies made at the last refresh, so that the view changes them
    // together with the lists.
    QString _myId;
    QString _myName;
    bool _online = false;
    GameRows _games;
    GameRows _favorites;
    GameRows _quickMatches;
    // Declared after the lists that the callbacks refill, and so destroyed before them.
    Subscriptions _subscriptions;
};

}  // namespace pelmix
