// A player's last finished games, with their winners and losers, under a summary of his week.
#pragma once

#include "client/core/client_screen.h"
#include "client/lobby/lists/awaited_answer.h"
#include "platform/async/event.h"
#include "platform/ui/list_model.h"

namespace pelmix {

class RoomExtras;
struct DataHolder;
struct Net_GetSavedGame;

/// The weekly summary in words, for each side of a game of hidden roles; empty when the reply's `Info` does not have
/// the fields of its game.
std::string DisplayGameInfo(const Net_GetSavedGame& reply, bool hiddenRoles);

class SavedGames : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title MEMBER _title NOTIFY changed)
    Q_PROPERTY(QString info MEMBER _info NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* games READ Games CONSTANT)
    Q_PROPERTY(bool loading READ Loading NOTIFY changed)

public:
    SavedGames(ClientCode& client, const RoomExtras& extras);

    void ShowSavedGameList(const Net_GetSavedGame& reply);

    KeyedListModel* Games() { return &_games; }
    bool Loading() const { return _answer.Loading(); }
    Q_INVOKABLE void OpenProfile(const QString& userId);

private:
    struct SavedGameItem {
        int Position = 0;
        bool Won = false;
        std::string IconGame;
        QString Date;
        QVariantList Winners;  ///< A `userId` and a `role` each.
        QVariantList Losers;
    };

    QVariantList Players(const std::vector<DataHolder>& players, bool isMafia) const;

    const RoomExtras& _extras;
    QString _title;
    QString _info;
    ListModel<SavedGameItem> _games;
    AwaitedAnswer _answer{*this};
    Subscription _asked;
};

}  // namespace pelmix
