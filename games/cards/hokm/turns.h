// A game of Hokm as the kit's turn loop plays it: the deal, the trump and the cards, each full trick laid out before
// it is scored and cleared, the moves made for robots and idlers, and the views.
#pragma once

#include <optional>

#include "games/cards/hokm/robot.h"
#include "games/cards/hokm/views.h"
#include "games/kit/rules/pace.h"
#include "games/kit/server/hidden_hands.h"

namespace pelmix {
struct TurnStart;
}

namespace pelmix::hokm {

struct HokmTurns {
    static constexpr Hooks Optional{Hook::Advance, Hook::Audience, Hook::Hands,   Hook::Redealable,
                                    Hook::Opening, Hook::Joining,  Hook::Answered};
    // What the pause that runs ends in.
    enum class Step { ScoreTrick, ClearTrick, EndGame, NewHand, HakemsTurn };
    // What the views tell of, and the hands that they show.
    struct Event {
        Moment What = Moment::HandStart;
        std::vector<VaraMonde> Revealed;
    };
    struct State {
        hokmdavar Game;
        Paced<Event, Step> Pace;
        // At a hand's start the spectators are first sent the players' empty table, and the players nothing.
        bool ForSpectatorsOnly = false;
    };
    using Move = HokmMove;

    // The hakem's choice of trump and each card are turns of the same clock.
    static constexpr Duration TurnTime = hokm::TurnTime;

    // The four players in their seats, one of them drawn as the first hakem, and the first cards dealt.
    static std::optional<State> Start(const TurnStart& start);
    // The first cards of the game, once its players are seated.
    static void FirstDeal(State& state, Random& chance);
    // The spectators' empty table, then the hakem's turn.
    static MoveOutcome Opening(State& state);
    static std::string ToMove(const State& state);
    // A trump, a card, or a request for one's hand, which only he is sent, in the order it was dealt.
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move, Random& chance);
    static MoveOutcome Advance(State& state, Step step, Random& chance);
    // An idler names a suit drawn by lot and plays his first legal card.
    static std::optional<Move> IdleMove(const State& state, Random& chance) { return IdleChoice(state.Game, chance); }
    static std::optional<Duration> RobotDelay(const State&) { return 2s; }
    static std::optional<Move> RobotMove(const State& state, Random&) { return RobotChoice(state.Game); }
    static const UserIds& Audience(const State& state);
    static std::vector<OwnedHand<Cards>> Hands(State& state);
    // In the play, while no move can end the hand, which shows the cards that are left.
    static bool Redealable(const State& state, const std::string& player);
    // Each player sees his own hand; the record shows every hand; one who asks for his hand is sent it alone.
    static AnyRecord View(const State& state, const Viewer& viewer);
};

}  // namespace pelmix::hokm
