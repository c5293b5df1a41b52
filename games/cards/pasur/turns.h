// A game of Pasur as the kit's turn loop plays it: the deals, the turns, every play judged and applied, the rounds'
// scores, the moves made for a robot and an idler, and what each player and the spectators are shown.
#pragma once

#include <optional>

#include "games/cards/pasur/rules.h"
#include "games/kit/rules/pace.h"
#include "games/kit/server/hidden_hands.h"

namespace pelmix {
struct TurnStart;
}

namespace pelmix::pasur {

struct PasurTurns : PacedRules<PasurTurns> {
    static constexpr Hooks Optional{Hook::Advance,  Hook::Audience,   Hook::Hands,   Hook::Opening, Hook::Seated,
                                    Hook::SeatView, Hook::RecordView, Hook::Joining, Hook::Refused};
    // What the pause that runs ends in.
    enum class Step { Middle, Turn, Deal, ScoreRound, Finish, NextRound };
    // What the views tell of: the event, the card played and the round's score.
    struct Event {
        ServerAction What = ServerAction::UpdateCardsInHand;
        std::optional<PlayedCardData> Played;
        std::optional<std::pair<ClientRoundData, ClientRoundData>> Scored;
    };
    struct State {
        Table Table;
        Cards Deck;  // The cards not dealt yet.
        std::string RoomId;
        int PlayedInRound = 0;
        int TotalRounds = 1;
        int Round = 1;
        bool NextRoundOpensWithSecond = true;
        bool SecondMoves = false;  // Of the turn that the pause leads to.
        Paced<Event, Step> Pace;
        UserIds Seats;  // The first player's and the second's.
    };
    using Move = Net_PlayPasur4Barg;

    static constexpr Duration TurnTime = pasur::TurnTime;

    static std::optional<State> Start(const TurnStart& start);
    // The first cards of the game, once its players are seated.
    static void FirstDeal(State& state, Random& chance);
    // The deal is shown for a while, then the middle, then the first turn.
    static MoveOutcome Opening(State&) { return MoveOutcome::Paused(2s, /*shown=*/true); }
    static std::string ToMove(const State& state);
    // A card out of turn or not held brings the sender back to the table alone.
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move);
    // What a card played comes to: the next turn, or the end of a deal.
    static MoveOutcome AfterPlay(State& state, const ServersClient* player, std::optional<PlayedCardData> played);
    static MoveOutcome Advance(State& state, Step step, Random& chance);
    // An idler plays his first card; a robot the rules' choice.
    static std::optional<Move> IdleMove(const State& state, Random&);
    static std::optional<Duration> RobotDelay(const State&, Random& chance);
    static std::optional<Move> RobotMove(const State& state, Random&);
    static const UserIds& Audience(const State& state) { return state.Seats; }
    static const UserIds& Seated(const State& state) { return state.Seats; }
    // Each player sees his own hand and the count of the other's; spectators no hand; the record every card.
    static AnyRecord SeatView(const State& state, std::optional<int> seat);
    static AnyRecord RecordView(const State& state);
    // A spectator who joins sees the table without the last event; a refused mover his table again.
    static AnyRecord View(const State& state, const Viewer& viewer);
    // What is hidden: each player's hand. (The deck, which nobody sees, is of cards and not of slots.)
    static std::vector<OwnedHand<Slots>> Hands(State& state);
};

}  // namespace pelmix::pasur
