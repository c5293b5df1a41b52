/*
 * Shows a ranking of players as the server sends it and asks for another period when a tab is
 * pressed. The constructor subscribes to Net_BestGamer, so each such answer fills the list and
 * opens the screen. The asked and the shown period are kept apart: Ask changes the first, and only
 * an answer changes the second.
 */
#include "client/social/lists/user_list_view_manager.h"

#include "client/core/client_code.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix {

UserListViewManager::UserListViewManager(ClientCode& client)
    : ClientScreen(client, "bestPlayers", ViewUrl("Pelmix.Social", "BestPlayersView")) {
    client.AddOverlay(*this);
    client.On<Net_BestGamer>([this](const Net_BestGamer& answer) { ShowBestUserList(answer); });
}

void UserListViewManager::ShowBestUserList(const Net_BestGamer& bestGamerData) {
    Log::Debug("ShowBestUserList {}", bestGamerData.lp.size());
    _gameIndex = bestGamerData.index;
    _askedPeriod = bestGamerData.type;
    // A type that is neither Month nor Week is shown as Full.
    _shownPeriod = _askedPeriod == Month || _askedPeriod == Week ? Period(_askedPeriod) : Full;

    const auto games = _client.GameBankList();
    const auto game = std::ranges::find(games, _gameIndex, &GameBank::index);
    _gameName = game == games.end() ? QString() : ToQt(game->Name);
    _gameIcon = game == games.end() ? QString() : ToQt(game->Icon);

    std::vector<BestGamer> players;
    for (const Net_Profile& profile : bestGamerData.lp) {
        // The rank is the place in the answer, which is not sorted here: the list is still empty
        // for the first player, so he gets 0 + 1 = 1.
        players.push_back({.Rank = static_cast<int>(players.size()) + 1,
                           .UserId = profile.UserId,
                           .Name = profile.Name,
                           .Sath = StaticProfileManager::GetLevel(profile, _gameIndex),
                           .IsMe = profile.UserId == _client.MyId()});
    }
    // Emptied first, so that every list starts at its top and makes its entrance.
    _players.Clear();
    _players.Assign(std::move(players));
    emit changed();
    Show();
}

void UserListViewManager::Ask(Period period) {
    // exchange stores the new period and returns the old one, so pressing the same tab twice sends
    // one request.
    if (std::exchange(_askedPeriod, period) == period) return;
    _client.SendDataToServer(Net_BestGamer{.userid = _client.MyId(), .index = _gameIndex, .type = period});
}

void UserListViewManager::OpenProfile(const QString& userId) {
    if (!userId.isEmpty()) _client.ProfileViewOpen(ToStd(userId));
}

}  // namespace pelmix
