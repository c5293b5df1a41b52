// Hosts a game of dots and boxes in a room: takes the turn-holder's lines, plays for robots and idlers, keeps the
// 11-second turn, and ends the game.
#pragma once

#include <optional>

#include "games/board/dots/rules.h"
#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::dots {

GameServerEntry ServerEntry();

class DotsServer final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    AnyRecord GetCurrentGameData() override { return currentGame; }

    const Net_DotGameMsg_Server& State() const { return currentGame; }

private:
    void Start() override;
    AnyRecord SpectatorView() override { return currentGame; }
    void UpdateDotGame(const std::string& mover, const Array<int>& line);
    // The turn-holder's timers: a robot's move, and the time after which he is charged a mistake.
    void StartTimers();
    void StartBotTimer(const std::string& userId, int level, Duration delay);
    void ExecuteWaitingTimeout(int moveCounter);
    void GiveTurnTo(int position);
    void EndDotGame();
    void SendGameDataToPlayers(const std::string& only = "");

    Net_DotGameMsg_Server currentGame;
};

}  // namespace pelmix::dots
