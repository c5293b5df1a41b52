// Hosts a game of checkers in a room: judges every move by the rules, moves for robots and idlers, ends the game.
#pragma once

#include <optional>

#include "games/board/checkers/rules.h"
#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::checkers {

GameServerEntry ServerEntry();

class CheckersServer final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    AnyRecord GetCurrentGameData() override { return CurrentGame; }

    const CheckersGame& State() const { return CurrentGame; }

private:
    void Start() override;
    AnyRecord SpectatorView() override { return CurrentGame; }
    void Apply(const CheckersMoveInfo& move);
    void StartTurn();
    void SendToClients(const std::string& only = "");

    CheckersGame CurrentGame;
    int _quietMoves = 0;  // Kings' moves in a row without a capture.
};

}  // namespace pelmix::checkers
