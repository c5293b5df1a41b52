// Hosts a game of Atallo in a room: judges placements and passes, plays for robots and idlers, ends the game.
#pragma once

#include <optional>

#include "games/board/atallo/rules.h"
#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::atallo {

GameServerEntry ServerEntry();

class Atallo_Server final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    AnyRecord GetCurrentGameData() override { return CurrentGame; }

    const Atallo_Game& State() const { return CurrentGame; }

private:
    void Start() override;
    AnyRecord SpectatorView() override { return ViewOf(CurrentGame, true); }
    void After(Result result);
    void StartTurn();
    void PlayFor(const std::string& player, bool greedy);
    void BroadcastGameState();

    Atallo_Game CurrentGame;
};

}  // namespace pelmix::atallo
