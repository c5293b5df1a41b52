// Hosts a backgammon match in a room: rolls the dice, judges every move by the rules, plays for robots and idlers,
// scores rounds up to the match's goal.
#pragma once

#include <array>
#include <string>

#include "games/dice/backgammon/rules.h"
#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::backgammon {

GameServerEntry ServerEntry();

class BackgammonServerManager final : public GameBase {
public:
    struct Client {
        std::string clientId;
        ClientColor clientColor = ClientColor::White;
        int turnState = 0;  // 0 must roll, 1 has rolled and is moving.
        std::vector<int> attackedInBase;
        Positions checkers{};
        std::vector<int> remainingDices;
        int score = 0;
    };

    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    AnyRecord GetCurrentGameData() override { return View(0, ServerAction::SetTurn); }

    const std::array<Client, 2>& Clients() const { return _clients; }
    std::array<Client, 2>& ClientsForTest() { return _clients; }
    int ClientTurn() const { return _clientTurn; }
    int GoalScore() const { return _goalScore; }
    bool BetweenRounds() const { return _betweenRounds; }
    // The record for this seat, mirrored for Black.
    Net_BackgammonData View(int seat, ServerAction action) const;

private:
    void Start() override;
    AnyRecord SpectatorView() override;
    void OnClientAction(const ClientActionData& action);
    void ThrowDice();
    void MoveChecker(int checker, int die);
    void AfterMove();
    void NextClientTurn();
    void CheckForRoundEnd();
    void HandleSurrender(const std::string& id);
    void EndMatch(int winner);
    float SurrenderUnlockRemaining() const;
    void Broadcast(ServerAction action);
    void Later(Duration delay, std::function<void()> action);
    void RobotOrTimeout(Duration robotDelay);
    bool PlayForMover();
    Turn CurrentTurn() const;
    void Store(const Turn& turn);
    bool IsRobot(int seat) const;
    int SeatOf(const std::string& id) const;
    double Chance();

    std::array<Client, 2> _clients;
    int _clientTurn = 1;  // The first hand-over gives the turn to White.
    int _goalScore = 1;
    int _turnCounter = 0;
    Duration _startTime{};
    bool _betweenRounds = false;  // A round is won and the next is not dealt yet.
};

}  // namespace pelmix::backgammon
