// Hosts a game of monopoly in a room: takes the players' actions, rolls the die, lands pawns, runs trades, plays for
// robots, times out idlers and ends the game.
#pragma once

#include <functional>
#include <string>

#include "games/board/monopoly/records.h"
#include "games/board/monopoly/robot.h"
#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::monopoly {

GameServerEntry ServerEntry();

class MonopolyServer final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    AnyRecord GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& lastState) override;
    AnyRecord GetCurrentGameData() override;

    const Game& State() const { return game; }
    // For tests that set up a position.
    Game& State() { return game; }
    bool Disposed() const { return HasEnded(); }

private:
    using ServerAction = ServerActionMonopoly;
    using Fill = std::function<void(ServerActionDataMonopoly&)>;

    void Start() override;
    AnyRecord SpectatorView() override;

    // ---- Sending
    ServerActionDataMonopoly PackCommonData(const Client& client, ServerAction action) const;
    void BroadcastToClient(const std::string& clientId, const ServerActionDataMonopoly& data);
    // One copy for each player, then one for the spectators packed for the seat `about`.
    void SendToAll(ServerAction action, int about, const Fill& fill, bool spectators = true);
    void SendTo(const Client& client, ServerAction action, const Fill& fill);
    void SendMessage(const Client& client, const std::string& title, const std::string& message);
    void UpdateGroupRent(int index, const std::string& update = "");
    // The owner and level of every square.
    void AddBoard(ServerActionDataMonopoly& data) const;
    Net_MonopolyData FullState(const Client& client) const;

    // ---- Steps: one alive at a time, dropped when the game is torn down.
    void StartStep(Duration wait, std::function<void()> then);
    void CancelStep();
    Duration RandomSeconds(int least, int most);

    // ---- Turn flow
    void ProcessClientAction(const ClientActionDataMonopoly& action, Client& client);
    void NextClientTurnInternal(bool keepCurrentTurn);
    void NextClientTurn() { NextClientTurnInternal(false); }
    void OnTurnTimeout();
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
    void CheckStandingTile(int seat);
    void HandleChanceCard(Client& client);
    void SendToJail(Client& client, bool byCard);
    void MoveCard(Client& client, int index);

    // ---- Trade
    void OpenTrade(Client& client);
    void TradeGetPlayerProperties(Client& client, int partner);
    void TradeSendOffer(Client& client, const std::vector<int>& ints);
    void TradeAccept(Client& client);
    void EndTradeInternal(const std::string& message);
    void ResetTrade();

    // ---- Robots
    void RobotTurn(int seat);
    void RobotAct(int seat, ClientActionMonopoly action, int intData = 0, const std::vector<int>& ints = {});

    // ---- Leaving and the end
    void CheckForBankruptcy();
    bool CheckForGameEnd();
    void ReleaseTiles(Client& client);
    // True when it ended a trade, which passes the turn itself.
    bool DisposeClientInternal(const std::string& clientId);
    void EndGameInternal(int winner);
    void CancelGame();
    void DisposeGameInternal();

    Game game;
    AIConfiguration _aiConfig;
    std::string roomId;
    // The narrator's last line to everyone, for a table that comes back or starts watching mid-game.
    Text _narration;
};

}  // namespace pelmix::monopoly
