// What most games do alike, for a game's server to build on.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "games/kit/server/keyed_timers.h"
#include "server/rooms/game_host.h"
#include "server/rooms/game_server.h"

namespace pelmix {

// A game of this kind is ended without a result when a player walks out or more than half of those still in play vote
// to cancel it; a spectator is sent `SpectatorView` when he comes, and its timers stop with the game. Override any of
// that. Every failure, of a move, a timer or a phase, is the room's: it is logged with its place and reported.
class GameBase : public IGameServer {
public:
    void OnStartGame(GameHost& host) final;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    // The room has sent him `GetDataForSpectator` already.
    void OnSpectatorJoined(const std::string&) override {}
    void OnSpectatorLeft(const std::string&) override {}
    void DisposeGame() override;
    AnyRecord GetDataForSpectator(const std::string&) override { return SpectatorView(); }

protected:
    // The game begins. `Host()` and `Timers()` are ready.
    virtual void Start() = 0;
    virtual AnyRecord SpectatorView() = 0;

    GameHost& Host() const { return *_host; }
    KeyedTimers& Timers() { return *_timers; }
    // The game has been ended, cancelled or disposed, or its end has begun: no move, timer or robot may change it any
    // more.
    bool HasEnded() const { return _over; }
    // The game's end begins, such as while its last views go out before `EndGame`.
    void BeginEnd() { _over = true; }
    // The room has let the game go: nothing of it may be sent or ended any more.
    bool IsDisposed() const { return _disposed; }

    // Credits the winners on this game's level and ends the game. Return right after it.
    void EndGame(const UserIds& winners, const UserIds& losers);
    // Ends the game without a result. Return right after it.
    void Cancel();
    // The members who are not watching, when there are `fewest` to `most` of them; otherwise none, and the game is
    // cancelled: return right after.
    std::optional<UserIds> PlayersOrCancel(std::size_t fewest, std::size_t most);

    // `viewFor(userId)` for each person among the players who has not left; he gets it again on reconnecting. A view
    // that nobody would receive is never built.
    template <class ViewFor>
    void SendToEachPlayer(const UserIds& players, ViewFor viewFor) {
        std::vector<std::pair<std::string, AnyRecord>> views;
        views.reserve(players.size());
        for (const std::string& player : players) {
            const SessionUser* member = Host().Room().GetUserById(player);
            // One who left and came back to watch is a spectator now.
            if (member && IsPerson(*member) && !member->HasExitedGame) views.emplace_back(player, viewFor(player));
        }
        if (!views.empty()) Host().SendEach(views);
    }
    // One `view()` for all spectators.
    template <class View>
    void SendToSpectators(View view) {
        const UserIds spectators = Host().Spectators();
        if (!spectators.empty()) Host().Send(view(), spectators);
    }

private:
    GameHost* _host = nullptr;
    std::optional<KeyedTimers> _timers;
    bool _over = false;
    bool _disposed = false;
};

}  // namespace pelmix
