// Hosts a game of the code-breaker in a room: judges guesses, answers them with pins, plays for the robot and for an
// idle player, and ends the game.
#pragma once

#include <optional>

#include "games/kit/server/game_base.h"
#include "games/puzzle/codebreaker/robot.h"
#include "games/puzzle/codebreaker/rules.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::codebreaker {

GameServerEntry ServerEntry();

class fekrbekr_server final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    void OnSpectatorJoined(const std::string& spectatorID) override;
    void OnReturned(const std::string& userID) override;
    AnyRecord GetCurrentGameData() override { return CurrentGame; }

    const fekrbekr_Game& State() const { return CurrentGame; }
    fekrbekr_Game& MutableState() { return CurrentGame; }

private:
    void Start() override;
    AnyRecord SpectatorView() override;
    void Guess(const std::string& player, const std::optional<Code>& colors);
    void StartNewRound();
    void HandleGameEnd();
    void BroadcastToPlayers();
    // The time left of the running turn, as the players' clocks show it, to one who has just been sent the state.
    void SendTurnLeft(const std::string& userId);

    fekrbekr_Game CurrentGame;
    std::optional<CodeBreakerRobot> robot;
    Duration _turnStarted{};
};

}  // namespace pelmix::codebreaker
