// A game of Shelem as the kit's turn loop plays it: the bidding, the double phase, the hakem's discard and the
// tricks, each on its own time, the moves made for robots and idlers, and the views.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "games/cards/shelem/robot_play.h"
#include "games/cards/shelem/views.h"
#include "games/kit/rules/pace.h"
#include "games/kit/server/hidden_hands.h"

namespace pelmix {
struct TurnStart;
}

namespace pelmix::shelem {

struct ShelemTurns : PacedRules<ShelemTurns> {
    static constexpr Hooks Optional{Hook::Advance, Hook::Audience, Hook::Hands,      Hook::Redealable, Hook::Opening,
                                    Hook::Seated,  Hook::SeatView, Hook::RecordView, Hook::Joining,    Hook::Refused};
    // What the pause that runs ends in.
    enum class Step {
        FirstTurn,
        Turn,
        SameTurn,
        AfterBid,
        DoubleTurn,
        CardPlayed,
        TakeTrick,
        NewRound,
        NextHand,
        GameEnded
    };
    // What the views tell of.
    struct Event {
        ServerActionShelem Action = ServerActionShelem::DealCards;
        std::optional<int> Target;  // Of an answer in the bidding.
        bool ToSpectators = true;
        bool HakemNamed = false;
        bool Doubled = false;
        std::vector<std::string> Widow;  // Shown to the hakem who takes it.
        std::string Winners;             // Joined by ",", at the end.
    };
    struct State {
        ShelemGameState Game;
        // What this table's robots have seen of the hand, which their choices keep up to date.
        mutable RoundMemory Memory;
        Paced<Event, Step> Pace;
        bool TrickDone = false;  // Of a card whose views come after the trump's.
        UserIds Players;         // By position.
    };
    using Move = ClientActionDataShelem;

    // A bid, a card and the hakem's discard have times of their own.
    static Duration TurnTime(const State& state);

    static std::optional<State> Start(const TurnStart& start);
    // The first cards of the game, once its players are seated.
    static void FirstDeal(State& state, Random& chance);
    static MoveOutcome Opening(State&) { return MoveOutcome::Paused(2s, /*shown=*/true); }
    static std::string ToMove(const State& state);
    // Only the one to move may; a card that the rules refuse brings him back to the table alone, and a robot's
    // refused choice is made as an idler's.
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move, Random& chance);
    static MoveOutcome Advance(State& state, Step step, Random& chance);
    // An idler passes, plays a random legal card, or discards the lowest.
    static std::optional<Move> IdleMove(const State& state, Random& chance) { return IdleChoice(state.Game, chance); }
    static std::optional<Duration> RobotDelay(const State&) { return 2s; }
    // Robots never double.
    static std::optional<Move> RobotMove(const State& state, Random&) { return RobotChoice(state.Game, state.Memory); }
    static const UserIds& Audience(const State& state) { return state.Players; }
    static const UserIds& Seated(const State& state) { return state.Players; }
    static std::vector<OwnedHand<Hand>> Hands(State& state);
    // In the play, with three players or more, while he holds two cards or more.
    static bool Redealable(const State& state, const std::string& player);
    // Each player sees his own hand; spectators and the record only the sizes of the hands.
    static AnyRecord SeatView(const State& state, std::optional<int> seat);
    static AnyRecord RecordView(const State& state) { return SpectatorView(state.Game, ServerActionShelem::SetTurn); }
    // A spectator who joins sees the record's table; a refused mover the table of the one to move.
    static AnyRecord View(const State& state, const Viewer& viewer) {
        switch (viewer.What) {
            case Viewer::Kind::Joining: return SpectatorView(state.Game, ServerActionShelem::SetTurn);
            case Viewer::Kind::Refused:
                return PlayerView(state.Game, state.Game.ClientTurn, ServerActionShelem::Resync);
            default: return PacedRules::View(state, viewer);
        }
    }
};

}  // namespace pelmix::shelem
