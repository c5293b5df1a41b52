// The quick match: the player picks a level, and waits in the server's queue until the table is full.
#pragma once

#include "client/core/client_screen.h"
#include "client/core/game_client.h"
#include "platform/async/event.h"
#include "platform/ui/list_model.h"

namespace pelmix {

struct Net_AutoPlayData;

// One player in the queue. The level is his in the queue's game, worked out from the profile that
// came with the message.
struct ItemForAutoPlay {
    std::string UserID;
    std::string Name;
    int Level = 0;
};

class AutoPlayManagerClient : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the shell")
    Q_PROPERTY(QString gameName READ GameName NOTIFY changed)
    Q_PROPERTY(QString gameIcon READ GameIcon NOTIFY changed)
    Q_PROPERTY(int level MEMBER _level NOTIFY changed)
    Q_PROPERTY(int maxLevel MEMBER _maxLevel NOTIFY changed)
    Q_PROPERTY(bool waiting MEMBER _waiting NOTIFY changed)
    Q_PROPERTY(int seats MEMBER _seats NOTIFY changed)
    Q_PROPERTY(QString playerCount MEMBER _playerCount NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* players READ Players CONSTANT)

public:
    explicit AutoPlayManagerClient(ClientCode& client);

    // Takes a copy of the game and starts from level 0, with the player's own level as the upper
    // end.
    void Open(const GameBank& game);
    Q_INVOKABLE void StartGame();
    // Does nothing when not waiting, so the view, the hiding of the screen and a lost connection
    // may each call it.
    Q_INVOKABLE void LeaveInAutoPlay();

private:
    QString GameName() const { return ToQt(_game.Name); }
    QString GameIcon() const { return ToQt(_game.Icon); }
    KeyedListModel* Players() { return &_itemList; }
    // Closing the screen by any way gives up the place in the queue.
    void OnHidden() override { LeaveInAutoPlay(); }
    void AutoPlayReceiver(const Net_AutoPlayData& queue);
    // Fills in what "start" and "remove" have in common; StartGame adds the number of seats.
    Net_AutoPlayData Request(const char* type) const;

    GameBank _game;
    // Can be set from QML through its property, and goes into each request as it stands then.
    int _level = 0;
    int _maxLevel = 0;
    bool _waiting = false;
    int _seats = 0;
    QString _playerCount;
    /// The newest first.
    ListModel<ItemForAutoPlay> _itemList{
        {"userId", &ItemForAutoPlay::UserID}, {"name", &ItemForAutoPlay::Name}, {"level", &ItemForAutoPlay::Level}};
    // Declared last and so destroyed first, before the members that its callback uses.
    Subscription _disconnected;
};

}  // namespace pelmix
