// Hosts a game of carrom in a room: gives the turn from seat to seat with its 30 seconds, takes each strike from the
// player on turn or makes one for a robot, plays it to rest on the thinking pool while the room keeps a copy of the
// board, waits while the tables replay it, applies the rules and passes the turn.
#pragma once

#include "games/board/carrom/rules.h"
#include "games/kit/server/game_base.h"
#include "platform/async/task.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::carrom {

GameServerEntry ServerEntry();

class CarromServer final : public GameBase {
public:
    static constexpr float TurnSeconds = 30, FirstTurnDelay = 0.5f, RobotDelay = 0.25f, AfterRulesSeconds = 2;
    // The batches in which the tables replay a strike, and the most steps that one strike may take.
    static constexpr int Batch = StrikeRun::Batch, MostSteps = StrikeRun::MostSteps;

    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void DisposeGame() override;
    AnyRecord GetDataForSpectator(const std::string& spectatorID) override;
    // Nothing of carrom is hidden: the record is the board as a spectator sees it.
    AnyRecord GetCurrentGameData() override { return GetDataForSpectator(""); }
    // A player who comes back is sent the board as it stands, and the turn again if it is still open.
    AnyRecord GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& lastState) override;
    void OnReturned(const std::string& userID) override;
    // So is a spectator who comes in during a turn: the board alone would show nobody at the striker.
    void OnSpectatorJoined(const std::string& spectatorID) override;

    // For tests and the harness.
    const Match& State() const { return _match; }
    Match& MutableState() { return _match; }
    bool IsDisposed() const { return _disposed; }
    int StepsOfLastStrike() const { return _lastSteps; }

private:
    void Start() override;
    AnyRecord SpectatorView() override { return GetDataForSpectator(""); }

    void OnClientAction(const ClientActionData& data);
    void NextClientTurn();
    Task<> HumanTurn();
    Task<> RobotTurn();
    Task<> StrikePhase();
    // Steps the board until it rests, at most MostSteps, and gives the steps made; a failure of the arithmetic stops
    // it where it is. It touches nothing but the board.
    static int PlayToRest(CarromPhysics& board);
    void EndGame(int winnerTeam);

    ServerActionData PackCommonData(const Client& client, CaromServerAction action) const;
    // To each player with his own id, and the copy made for seat 0 to the spectators; `fill` adds the extras.
    template <class Fill>
    void SendToEveryone(CaromServerAction action, Fill fill);
    void SendCoinsUpdates();
    const Client* ClientOf(const std::string& userId) const;
    // The open turn again, as `viewer` sees it, to this user alone; nothing between turns.
    void SendOpenTurn(const std::string& userId, const Client& viewer);

    Match _match;
    bool _disposed = false;
    int _lastSteps = 0;
};

}  // namespace pelmix::carrom
