// A game of monopoly played out move by move and step by step: the turn flow, property, landing and chance, trades,
// leaving and the end. Each play tells the table every event as it comes and starts or calls off the one step that
// waits; the server gives the table and the clock. No network.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "games/board/monopoly/records.h"
#include "games/board/monopoly/robot.h"
#include "platform/async/random.h"
#include "protocol/game_types.h"

namespace pelmix::monopoly {

using UserIds = std::vector<std::string>;

// What the one step waiting comes to, and for whom: each new step replaces the last.
enum class Next {
    None,
    NextTurn,
    TurnTimeout,
    Landing,    // The seat's pawn lands.
    RobotTurn,  // The seat, a robot, chooses.
    RobotFine,  // The seat, a robot in jail, pays or not.
    RobotBuy,   // The seat, a robot, buys the square or not.
    TradeTimeout,
    RobotOffer,   // The seat, a robot, makes his offer.
    RobotAnswer,  // The seat, a robot, answers an offer.
    AnswerTimeout,
};

// The game with what its steps and its views keep beside the board.
struct Match {
    Game Board;
    std::string RoomId;
    // The narrator's last line to everyone, for a table that comes back or starts watching mid-game.
    Text Narration;
    AIConfiguration Robots;
    Next Step = Next::None;
    int Seat = 0;
    int Square = 0;
};

// The match of a room with its maker's settings: each player's id and name, in seat order.
Match NewMatch(std::string roomId, int startBalance, int targetNetWorth, int rounds,
               const std::vector<std::pair<std::string, std::string>>& players);

// Where a play tells what happens and waits: the players' tables and the spectators', and the one step.
class PlayTable {
public:
    virtual void Tell(const std::string& player, const ServerActionDataMonopoly& data) = 0;
    virtual void TellSpectators(const std::function<ServerActionDataMonopoly()>& data) = 0;
    // A person's turn ran out: he is told outside the table what that left undone, or that his lapses have put him
    // out.
    virtual void TimedOut(const std::string& player, const std::string& text) = 0;
    // The step that the match keeps comes after `wait`, in place of any that waits.
    virtual void After(Duration wait) = 0;
    virtual void CallOff() = 0;
    // The game is over: `winners` win and `losers` lose, its last events told already.
    virtual void End(UserIds winners, UserIds losers) = 0;
    virtual void Cancel() = 0;
    virtual bool HasEnded() const = 0;

protected:
    ~PlayTable() = default;
};

// What the state shows: the common part of every record, and the whole board.
class MonopolyLook {
public:
    explicit MonopolyLook(const Match& match) : _seen(match) {}

    // The seat's view of the whole board; the turn's choices only while they are open, so that a table that comes
    // back in the middle of a walk offers nothing that the server would ignore.
    Net_MonopolyData FullState(const Client& client) const;

protected:
    using ServerAction = ServerActionMonopoly;

    ServerActionDataMonopoly PackCommonData(const Client& client, ServerAction action) const;
    // The owner and level of every square.
    void AddBoard(ServerActionDataMonopoly& data) const;

private:
    const Match& _seen;
};

class MonopolyPlay : public MonopolyLook {
public:
    MonopolyPlay(Match& match, Random& chance, PlayTable& table)
        : MonopolyLook(match), _match(match), game(match.Board), _chance(chance), _table(table) {}

    // A player's move, or one that the server makes on his behalf.
    void Act(const ClientActionDataMonopoly& action, Client& client, bool onBehalf);
    // The step that waited is due.
    void TakeStep();
    void Exit(const std::string& playerID);

private:
    using Fill = std::function<void(ServerActionDataMonopoly&)>;

    // ---- Sending
    void BroadcastToClient(const std::string& clientId, const ServerActionDataMonopoly& data);
    // One copy for each player, then one for the spectators packed for the seat `about`.
    void SendToAll(ServerAction action, int about, const Fill& fill, bool spectators = true);
    void SendTo(const Client& client, ServerAction action, const Fill& fill);
    void SendMessage(const Client& client, const std::string& title, const std::string& message);
    void UpdateGroupRent(int index, const std::string& update = "");

    // ---- Steps: one waits at a time.
    void StartStep(Duration wait, Next next, int seat = 0, int square = 0);
    void CancelStep();
    Duration RandomSeconds(int least, int most);
    bool HasEnded() const { return _table.HasEnded(); }

    // ---- Turn flow
    void ProcessClientAction(const ClientActionDataMonopoly& action, Client& client);
    void NextClientTurn() { NextClientTurnInternal(false); }
    void NextClientTurnInternal(bool keepCurrentTurn);
    void OnTurnTimeout();
    void RollDice(Client& client);
    bool InTurn(const Client& client) const;

    // ---- Robots
    void RobotTurn(int seat);
    void RobotAct(int seat, ClientActionMonopoly action, int intData = 0, const std::vector<int>& ints = {});
    void RobotOffer(int seat);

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
    void AnswerTimeout(int partner);
    void EndTradeInternal(const std::string& message);
    void ResetTrade();

    // ---- Leaving and the end
    void CheckForBankruptcy();
    bool CheckForGameEnd();
    void ReleaseTiles(Client& client);
    // True when it ended a trade, which passes the turn itself.
    bool DisposeClientInternal(const std::string& clientId);
    // Whether robots are still in play and no person is: the game is then called off, as every game with robots is
    // once its last person has gone. One robot alone wins.
    bool LeftToRobots() const;
    void EndGameInternal(int winner);

    Match& _match;
    Game& game;
    Random& _chance;
    PlayTable& _table;
};

}  // namespace pelmix::monopoly
