// Hosts a game of monopoly in a room on the kit's turn loop: the rules tell the table each event as a move or a step
// brings it, and every wait, a pawn's walk, a robot's thought or a person's time, is the rules' one step at a time.
// Its parts: server.cpp the rules' face to the kit, the sending and the turn flow, server_property.cpp property,
// landing and chance, server_trade.cpp trades, server_end.cpp leaving and the end.
#pragma once

#include <optional>
#include <string>

#include "games/board/monopoly/records.h"
#include "games/board/monopoly/robot.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::monopoly {

GameServerEntry ServerEntry();

struct MonopolyTurns {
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
    struct State {
        Game Board;
        std::string RoomId;
        // The narrator's last line to everyone, for a table that comes back or starts watching mid-game.
        Text Narration;
        AIConfiguration Robots;
        Next Step = Next::None;
        int Seat = 0;
        int Square = 0;
        LiveTable* Table = nullptr;
    };
    using Move = Net_MonopolyData;

    static constexpr bool TimedBySteps = true;
    static constexpr Duration TurnTime = TurnWait;

    static std::optional<State> Start(const TurnStart& start);
    // The first turn half a second after the start.
    static MoveOutcome Opening(State& state);
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move, Random& chance);
    static MoveOutcome Step(State& state, const std::string& key, Random& chance);
    // A leaver's tiles go back to the bank and his turn passes at once; the last one in play wins.
    static MoveOutcome OnExit(State& state, const std::string& player, Random& chance);
    // Only those still in play vote, and only their votes count.
    static UserIds Voters(const State& state);

    // The whole board; the turn's choices only while they are open, so that a table that comes back in the middle of
    // a walk offers nothing that the server would ignore. A spectator and the record see it as the turn player does.
    static AnyRecord View(const State& state, const Viewer& viewer);
    static std::optional<AnyRecord> ReturnView(const State& state, const std::string& player);
};

using MonopolyServer = TurnGame<MonopolyTurns>;

}  // namespace pelmix::monopoly
