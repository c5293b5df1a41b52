/*
 * Joins and leaves the server's queue for one game at a time. Open stores the game, StartGame asks
 * for a place, and each message from the server then replaces the whole list of players. _waiting
 * ties these together: without it messages are ignored and leaving sends nothing.
 */
#include "client/shell/home/auto_play_manager_client.h"

#include "client/core/client_code.h"

namespace pelmix {
AutoPlayManagerClient::AutoPlayManagerClient(ClientCode& client)
    : ClientScreen(client, "quickMatch", ViewUrl("Pelmix.Shell", "QuickMatchView")),
      // The server drops a user from its queues with his connection.
      _disconnected(client.Events.Disconnected.Subscribe([this] { LeaveInAutoPlay(); })) {
    client.AddOverlay(*this);
    client.On<Net_AutoPlayData>([this](const Net_AutoPlayData& queue) { AutoPlayReceiver(queue); });
}

void AutoPlayManagerClient::Open(const GameBank& game) {
    _game = game;
    _level = 0;
    _maxLevel = _client.SathShoterFull(game.Type);
    emit changed();
    Show();
}

Net_AutoPlayData AutoPlayManagerClient::Request(const char* type) const {
    return {
        .Level = _level, .Type = type, .GameType = _game.Type, .UserID = _client.MyId(), .Profile = _client.MyProfile};
}

void AutoPlayManagerClient::StartGame() {
    if (!_client.ConecctetComplet) return _client.TimerWindowseOpen("اتصال به سرور برقرار نیست", 2);
    Net_AutoPlayData request = Request("start");
    // The server fills a queue up to the game's seats.
    const GameDescriptor* game = _client.DescribeGame(_game.Type);
    // Zero stands for a game that is unknown or has no quick match.
    request.MaxUserCount = _seats = game && game->QuickMatch ? game->Seats : 0;
    _client.SendDataToServer(std::move(request));
    _playerCount.clear();
    _waiting = true;
    emit changed();
}

void AutoPlayManagerClient::LeaveInAutoPlay() {
    // The flag is cleared before anything is sent, so hiding the screen after a disconnection does
    // not send a second "remove".
    if (!std::exchange(_waiting, false)) return;
    _client.SendDataToServer(Request("remove"));
    _itemList.Clear();
    emit changed();
}

void AutoPlayManagerClient::AutoPlayReceiver(const Net_AutoPlayData& queue) {
    // A message may still arrive after the player has left; it must not fill the list again.
    if (!_waiting) return;
    std::vector<ItemForAutoPlay> rows;
    for (const AutoPlayUser& user : queue.AutoPlayUsers) {
        _client.AddToProfileList(user.Profile);
        // Inserting at the front turns the server's order round: users A, B, C are listed as C, B,
        // A.
        rows.insert(rows.begin(),
                    {user.UserID, user.Profile.Name, _client.SathShoterFull(queue.GameType, &user.Profile)});
    }
    _itemList.Assign(std::move(rows));
    _playerCount = QString("%1 / %2").arg(queue.AutoPlayUsers.size()).arg(queue.MaxUserCount);
    emit changed();
}

}  // namespace pelmix
