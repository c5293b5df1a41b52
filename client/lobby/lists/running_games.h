// The games of one kind that are being played now, each of which can be watched.
#pragma once

#include "client/core/client_screen.h"
#include "client/lobby/lists/awaited_answer.h"
#include "platform/async/event.h"
#include "platform/ui/list_model.h"

namespace pelmix {

struct Net_SeeData;

class RunningGames : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(pelmix::KeyedListModel* games READ Games CONSTANT)
    Q_PROPERTY(bool loading READ Loading NOTIFY changed)

public:
    explicit RunningGames(ClientCode& client);

    /// While the panel is showing, a further reply only adds the games that it lacks.
    void ShowRunedGames(const Net_SeeData& seeData);

    KeyedListModel* Games() { return &_games; }
    bool Loading() const { return _answer.Loading(); }
    Q_INVOKABLE void SendSeeGame(const QString& roomId);
    Q_INVOKABLE void RemoveSession(const QString& roomId);

private:
    struct Game {
        std::string ID;
        std::string ClanID;
        int Score = 0;
        std::string AdminId;
        DateTime StartGameDate;
        QString Age;  ///< How long ago it began, in words.
        QStringList Gamers;
    };

    Game MakeRow(const Net_SeeData& entry) const;
    void SortRunedGameItems(std::vector<Game>& games) const;

    ListModel<Game> _games;
    AwaitedAnswer _answer{*this};
    Subscription _asked;
};

}  // namespace pelmix
