/*
 * Gathers what the games tab shows and passes a tile's taps on to the screens that handle them.
 * GameSathRefresh rebuilds everything at once, on each showing and after a change of profile, a
 * login or a disconnection; the view reads only the results kept here.
 */
#include "client/shell/home/game_manager_parent.h"

#include "client/core/client_code.h"
#include "client/shell/home/auto_play_manager_client.h"
#include "client/shell/home/game_properties.h"
#include "protocol/game_types.h"

namespace pelmix {

GameManagerParent::GameManagerParent(ClientCode& client, AutoPlayManagerClient& quickMatch)
    : ClientScreen(client, "gamesTab", ViewUrl("Pelmix.Shell", "GamesView")), _quickMatch(quickMatch) {
    // The three events on which the levels, the name or the online mark may change.
    for (const Event<>* event :
         {&client.Events.MyProfileChanged, &client.Events.LoggedIn, &client.Events.Disconnected}) {
        _subscriptions += event->Subscribe([this] { GameSathRefresh(); });
    }
}

void GameManagerParent::GameSathRefresh() {
    const Net_Profile& me = _client.MyProfile;
    std::vector<std::string> all;
    std::vector<std::string> queued;
    for (const GameBank& game : _client.GameBankList()) {
        all.push_back(game.Type);
        if (game.QuickMatch) queued.push_back(game.Type);
    }
    _games.Show(_client, all, me);
    _quickMatches.Show(_client, queued, me);
    // The favourites come from the profile as bare types, so Show may leave out some that this
    // client has no game for.
    _favorites.Show(_client, me.FavoritesGame, me);
    // The buttons' Visible conditions are asked only at a Refresh, so they have to be asked again
    // here.
    Buttons.Refresh();
    _myId = ToQt(me.UserId);
    _myName = ToQt(me.Name);
    _online = _client.ConecctetComplet;
    emit changed();
}

void GameManagerParent::OpenMenu(const QString& type) {
    // A type that the client does not know opens nothing; OpenRunedGames and OpenAutoPlayPanel
    // keep the same rule.
    if (const GameBank* game = _client.GameBankShoter(ToStd(type))) GameProperties(_client, *game).Run();
}

void GameManagerParent::OpenRoomView(const QString& type) {
    _client.RoomBrowser().OpenRoomView(ToStd(type));
}

void GameManagerParent::RoomCrate(const QString& type) {
    _client.RoomBrowser().RoomCrate(ToStd(type));
}

bool GameManagerParent::ListsLiveGames(const QString& type) const {
    const GameDescriptor* game = _client.DescribeGame(ToStd(type));
    // An unknown game counts as one that lists none.
    return game && game->ListsLiveGames;
}

void GameManagerParent::OpenRunedGames(const QString& type) {
    if (const GameBank* game = _client.GameBankShoter(ToStd(type))) GameProperties(_client, *game).OpenRunedGames();
}

void GameManagerParent::OpenAutoPlayPanel(const QString& type) {
    if (const GameBank* game = _client.GameBankShoter(ToStd(type))) _quickMatch.Open(*game);
}

}  // namespace pelmix
