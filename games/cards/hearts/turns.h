// A game of Hearts as the kit's turn loop plays it: the deal, the pass, which waits on everybody at once, and the
// tricks, the rounds' scores, the moves made for robots and idlers, and what each player and the spectators are told.
#pragma once

#include <optional>
#include <string>

#include "games/cards/hearts/rules.h"
#include "games/kit/rules/pace.h"
#include "games/kit/server/hidden_hands.h"

namespace pelmix {
struct TurnStart;
}

namespace pelmix::hearts {

struct HeartsTurns : PacedRules<HeartsTurns> {
    static constexpr Hooks Optional{Hook::Advance,      Hook::Audience,   Hook::Hands,   Hook::Redealable,
                                    Hook::AsksForTable, Hook::Opening,    Hook::Seated,  Hook::SeatView,
                                    Hook::TableView,    Hook::RecordView, Hook::Joining, Hook::Returning,
                                    Hook::Answered,     Hook::Notices};
    // What the pause that runs ends in.
    enum class Step { NewRound, OpenPassing, ProceedPass, NextTrick, NextTurn, CardPlayed, ResolveTrick, Finish };
    // An event as the views tell it: each seat's payload and the spectators'.
    using Event = SeatEvent<HeartsServerAction>;
    struct State {
        Game Game;
        std::string RoomId;
        int TrackNumber = -1;  // Counts the events that a table replays in order.
        bool PassingOpen = false;
        Paced<Event, Step> Pace;
        std::optional<server_data::CardPlayed> Played;  // Shown once the broken hearts are.
        UserIds Players;                                // By seat.
    };
    using Move = HeartsClientMessage;

    // A person's turn shortens while he lets it run out, until he acts himself; the pass has ten seconds.
    static Duration TurnTime(const State& state);

    // Four players, in the order in which they joined.
    static std::optional<State> Start(const TurnStart& start);
    static MoveOutcome Opening(State&) { return MoveOutcome::Paused(1s, /*shown=*/true); }
    // The seats still to pass while the pass waits, or the one to play.
    static UserIds ToMove(const State& state);
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move, Random& chance);
    // The whole table, for a player whose move is answered.
    static AnyRecord View(const State& state, const Viewer& viewer);
    // A spectator may ask for the table, which he is shown as one who joins finds it; nothing else is his to ask.
    static bool AsksForTable(const Move& move) { return move.Action == HeartsClientAction::RequestUpdate; }
    static MoveOutcome Advance(State& state, Step step, Random& chance);
    // The pass's time is up for all who owe theirs at once; an idler plays a random allowed card.
    static std::optional<Move> IdleMove(const State& state, const std::string& player, Random& chance);
    static std::optional<Duration> RobotDelay(const State&, const std::string&, Random& chance);
    static std::optional<Move> RobotMove(const State& state, const std::string& player, Random& chance);
    static const UserIds& Audience(const State& state) { return state.Players; }
    static const UserIds& Seated(const State& state) { return state.Players; }
    static std::vector<OwnedHand<Cards>> Hands(State& state);
    // While the cards are played and no move can end the round, which deals anew.
    static bool Redealable(const State& state, const std::string& player);
    // The last event, as the seat or the spectators are told it; the record holds every hand.
    static HeartsServerMessage SeatView(const State& state, std::optional<int> seat);
    static HeartsServerMessage RecordView(const State& state);
    // A spectator who joins, or a player who returns, is given the whole table, not the last single event.
    static HeartsServerMessage TableView(const State& state, std::optional<int> seat);
    // One who comes in during a turn is told the time that is left of it; one who returns is asked again for his
    // three cards while the pass waits for them.
    static std::vector<Notice> Notices(const State& state, const Viewer& viewer);
};

}  // namespace pelmix::hearts
