// One move, step or exit played out over the state: what it tells the table on the way, and the outcome for the
// kit, with the one step started or called off in the order the play asked.
#pragma once

#include <functional>
#include <vector>

#include "games/board/monopoly/server.h"

namespace pelmix::monopoly {

// What the state shows: the common part of every record, and the whole board.
class MonopolyLook {
public:
    explicit MonopolyLook(const MonopolyTurns::State& state) : _seen(state) {}

    // The seat's view of the whole board.
    Net_MonopolyData FullState(const Client& client) const;

protected:
    using ServerAction = ServerActionMonopoly;

    ServerActionDataMonopoly PackCommonData(const Client& client, ServerAction action) const;
    // The owner and level of every square.
    void AddBoard(ServerActionDataMonopoly& data) const;

private:
    const MonopolyTurns::State& _seen;
};

class MonopolyPlay : public MonopolyLook {
public:
    MonopolyPlay(MonopolyTurns::State& state, Random& chance)
        : MonopolyLook(state), _state(state), game(state.Board), _chance(chance) {}

    // Nothing told and no step touched is a move dropped.
    MoveOutcome Outcome() &&;

    void ProcessClientAction(const ClientActionDataMonopoly& action, Client& client);
    void NextClientTurn() { NextClientTurnInternal(false); }
    void OnTurnTimeout();
    void CheckStandingTile(int seat);
    void RobotTurn(int seat);
    void RobotAct(int seat, ClientActionMonopoly action, int intData = 0, const std::vector<int>& ints = {});
    void EndTradeInternal(const std::string& message);
    void RobotOffer(int seat);
    void AnswerTimeout(int partner);
    void Exit(const std::string& playerID);

private:
    using Fill = std::function<void(ServerActionDataMonopoly&)>;
    using Next = MonopolyTurns::Next;

    // ---- Sending
    void BroadcastToClient(const std::string& clientId, const ServerActionDataMonopoly& data);
    // One copy for each player, then one for the spectators packed for the seat `about`.
    void SendToAll(ServerAction action, int about, const Fill& fill, bool spectators = true);
    void SendTo(const Client& client, ServerAction action, const Fill& fill);
    void SendToSpectators(const std::function<AnyRecord()>& record);
    void SendMessage(const Client& client, const std::string& title, const std::string& message);
    void UpdateGroupRent(int index, const std::string& update = "");

    // ---- Steps: one waits at a time.
    void StartStep(Duration wait, Next next, int seat = 0, int square = 0);
    void CancelStep();
    Duration RandomSeconds(int least, int most);
    bool HasEnded() const { return _end.has_value(); }

    // ---- Turn flow
    void NextClientTurnInternal(bool keepCurrentTurn);
    void RollDice(Client& client);
    bool InTurn(const Client& client) const;

    // ---- Property
    void BuyPlace(Client& client);
    void SellPlace(Client& client, int index);
    void ProceedSellPlace(Client& client, int index);
    void ProceedBuild(Client& client);
    void Build(Client& client, int index);
    void BuildAccept(Client& client, int index);
    void PayFine(Client& client);

    // ---- Landing and chance
    void HandleChanceCard(Client& client);
    void SendToJail(Client& client, bool byCard);
    void MoveCard(Client& client, int index);

    // ---- Trade
    void OpenTrade(Client& client);
    void TradeGetPlayerProperties(Client& client, int partner);
    void TradeSendOffer(Client& client, const std::vector<int>& ints);
    void TradeAccept(Client& client);
    void ResetTrade();

    // ---- Leaving and the end
    void CheckForBankruptcy();
    bool CheckForGameEnd();
    void ReleaseTiles(Client& client);
    // True when it ended a trade, which passes the turn itself.
    bool DisposeClientInternal(const std::string& clientId);
    void EndGameInternal(int winner);
    void CancelGame() { _end = MoveOutcome::Cancelled(); }

    MonopolyTurns::State& _state;
    Game& game;
    Random& _chance;
    bool _told = false;
    std::optional<MoveOutcome> _end;
    // The step started (with its time) or called off, in order.
    std::vector<std::optional<Duration>> _steps;
};

inline constexpr char StepTimer[] = "step";

}  // namespace pelmix::monopoly
