// Hosts a game of checkers in a room: judges every move by the rules, moves for robots and idlers, ends the game.
#pragma once

#include <optional>

#include "games/board/checkers/rules.h"
#include "games/kit/server/keyed_timers.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::checkers {

GameServerEntry ServerEntry();

class CheckersServer final : public IGameServer {
public:
    void OnStartGame(ActiveRoomSession& session) override;
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    void OnSpectatorJoined(const std::string&) override {}
    void OnSpectatorLeft(const std::string&) override {}
    void DisposeGame() override;
    AnyRecord GetDataForSpectator(const std::string&) override { return CurrentGame; }
    AnyRecord GetCurrentGameData() override { return CurrentGame; }

    const CheckersGame& State() const { return CurrentGame; }

private:
    void Apply(const CheckersMoveInfo& move);
    void StartTurn();
    void SendToClients(const std::string& only = "");

    ActiveRoomSession* Session = nullptr;
    std::optional<KeyedTimers> _timers;
    CheckersGame CurrentGame;
    bool _ended = false;
    int _quietMoves = 0;  // Kings' moves in a row without a capture.
};

}  // namespace pelmix::checkers
