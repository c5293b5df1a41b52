// Hosts a game of Atallo in a room: judges placements and passes, plays for robots and idlers, ends the game.
#pragma once

#include <optional>

#include "games/board/atallo/rules.h"
#include "games/kit/server/keyed_timers.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::atallo {

GameServerEntry ServerEntry();

class Atallo_Server final : public IGameServer {
public:
    void OnStartGame(ActiveRoomSession& session) override;
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    void OnSpectatorJoined(const std::string&) override {}
    void OnSpectatorLeft(const std::string&) override {}
    void DisposeGame() override;
    AnyRecord GetDataForSpectator(const std::string&) override { return ViewOf(CurrentGame, true); }
    AnyRecord GetCurrentGameData() override { return CurrentGame; }

    const Atallo_Game& State() const { return CurrentGame; }

private:
    void After(Result result);
    void StartTurn();
    void PlayFor(const std::string& player, bool greedy);
    void BroadcastGameState();

    ActiveRoomSession* Session = nullptr;
    std::optional<KeyedTimers> _timers;
    Atallo_Game CurrentGame;
};

}  // namespace pelmix::atallo
