// Hosts a game of chess in a room: judges every move by the rules, runs both clocks and ends the game.
#pragma once

#include <optional>

#include "games/board/chess/rules.h"
#include "games/kit/server/keyed_timers.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::chess {

GameServerEntry ServerEntry();

class ChessServer final : public IGameServer {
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

    const ChessGame& State() const { return CurrentGame; }

private:
    void Tick();
    // Why a game ended: "Meat" (mate), "Time" (a flag fell) or "Pat" (a draw).
    void EndWith(std::string_view reason);
    // To every person of the room, spectators too; `only` limits it to one.
    void SendState(const std::string& only = "");
    bool IsPlayer(std::string_view userId) const;

    ActiveRoomSession* Session = nullptr;
    std::optional<KeyedTimers> _timers;
    ChessGame CurrentGame;
};

}  // namespace pelmix::chess
