/*
 * Ending and cancelling both set the over flag before they call the host, so whatever that call
 * leads back to already finds the game ended.
 */
#include "games/kit/server/game_base.h"

namespace pelmix {

void GameBase::OnStartGame(GameHost& host) {
    _host = &host;
    _timers.emplace(host);
    Start();
}

void GameBase::OnPlayerExited(const std::string&) {
    Cancel();
}

void GameBase::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (Host().ToggleCancelVote(msg)) Cancel();
}

void GameBase::DisposeGame() {
    _over = _disposed = true;
    // There are no timers until the game has started.
    if (_timers) _timers->CancelAllTimers();
}

void GameBase::EndGame(const UserIds& winners, const UserIds& losers) {
    _over = true;
    Host().EndGame(winners, losers);
}

void GameBase::Cancel() {
    _over = true;
    Host().Cancel();
}

std::optional<UserIds> GameBase::PlayersOrCancel(std::size_t fewest, std::size_t most) {
    UserIds players = Host().Room().UserIdsWhere([](const SessionUser& user) { return !user.IsSpectator; });
    // Both bounds are allowed: for 2 to 4, one player or five cancel the game.
    if (players.size() >= fewest && players.size() <= most) return players;
    Cancel();
    return std::nullopt;
}

}  // namespace pelmix
