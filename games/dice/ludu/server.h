// Hosts a game of Ludu in a room: passes the turn, rolls, offers the pawns that may move, moves them, sends pawns
// back to base, and ends the game when a player has all four home.
#pragma once

#include <functional>
#include <string>

#include "games/dice/ludu/rules.h"
#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::ludu {

GameServerEntry ServerEntry();

class LuduGameServer final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    AnyRecord GetCurrentGameData() override;

    const Table& State() const { return _table; }
    Table& StateForTest() { return _table; }
    int ClientTurn() const { return _clientTurn; }
    // The view built for this player, his entry first.
    ServerActionData View(int client, ServerAction action) const;

private:
    using Fill = std::function<void(ServerActionData&)>;

    void Start() override;
    AnyRecord SpectatorView() override;
    void OnClientAction(const ClientActionData& action);
    void RollDice(int client);
    void SelectPawn(int client, int pawn, bool teammatePawn);
    void MovePawn(int client, int pawn, int steps, bool noRoll);
    void BringTeammatePawnIn(int teammate, int pawn);
    void NextClientTurn(bool clientDisposed);
    void AutomaticChoice();
    void SendToAll(ServerAction action, const Fill& fill = {});
    // Runs the step unless the turn has changed by then; the main timer at most once at a time.
    void SetMainTimer(Duration delay, std::function<void()> action);
    void RobotStep(Duration delay, std::function<void()> action);
    int IndexOf(const std::string& id) const;

    Table _table;
    int _clientTurn = 0;
    int _turnId = 0;
    int _lostTurns = 0;  // In a row, to the turn timer.
    AnyRecord _lastSpectatorData;
};

}  // namespace pelmix::ludu
