// Hosts a game of chess in a room: judges every move by the rules, runs both clocks and ends the game.
#pragma once

#include <optional>

#include "games/board/chess/rules.h"
#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::chess {

GameServerEntry ServerEntry();

class ChessServer final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    AnyRecord GetCurrentGameData() override { return CurrentGame; }
    // The last state he was sent holds the clocks of that moment; the game holds them as they stand.
    AnyRecord GetDataForReturningPlayer(const std::string& /*playerID*/, const AnyRecord& /*lastState*/) override {
        return CurrentGame;
    }

    const ChessGame& State() const { return CurrentGame; }

private:
    void Start() override;
    AnyRecord SpectatorView() override { return CurrentGame; }
    void Tick();
    // Why a game ended: "Meat" (mate), "Time" (a flag fell) or "Pat" (a draw).
    void EndWith(std::string_view reason);
    // To every person of the room, spectators too; `only` limits it to one.
    void SendState(const std::string& only = "");
    bool IsPlayer(std::string_view userId) const;

    ChessGame CurrentGame;
};

}  // namespace pelmix::chess
