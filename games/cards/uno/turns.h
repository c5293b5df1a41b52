// A game of Uno as the kit's turn loop plays it: the state, the moves, a card's effect played out in steps of the
// turn, the robots' plays as steps too, the moves made for idlers and what becomes of one who leaves.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "games/cards/uno/rules.h"
#include "games/kit/rules/pace.h"
#include "games/kit/server/hidden_hands.h"

namespace pelmix {
struct TurnStart;
}

namespace pelmix::uno {

struct UnoTurns {
    static constexpr Hooks Optional{Hook::Audience,  Hook::Hands,   Hook::OnExit,  Hook::Opening,
                                    Hook::TurnShown, Hook::Advance, Hook::Joining, Hook::Refused};
    // What the views tell of: the event, the player whose view spectators are shown, and what each view adds.
    struct Event {
        ServerAction What = ServerAction::SetInHandCards;
        std::string SpectatorsFrom;
        std::function<void(const uno::Game&, const Client&, ServerActionData&)> Fill;
        // Spectators are told of a colour named for one who left with nothing but the colour itself.
        bool BareColour = false;
    };
    struct State {
        Game Game;
        UserIds Players;        // Those still in play, in seat order.
        Random RobotChance{0};  // The robots' own, so that their choices draw nothing from the room's.
        Paced<Event> Pace;
        // The card whose effect is the next step, and who played it.
        Card Played;
        std::string PlayedBy;
        std::string Leaver;  // The last who left, whom the views name.
    };
    using Move = ClientActionData;

    static constexpr Duration TurnTime = uno::TurnTime;

    static std::optional<State> Start(const TurnStart& start);
    static MoveOutcome Opening(State& state);
    // The one at turn while he has a card or a colour to give.
    static std::string ToMove(const State& state);
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move, Random& chance);
    static MoveOutcome TurnShown(State& state, Random& chance);
    static MoveOutcome Advance(State& state, const std::string& key, Random& chance);
    // An idler draws for his lost time, or has a colour named for him.
    static std::optional<Move> IdleMove(const State& state, Random& chance);
    // A robot's play and colour are steps of his turn.
    static std::optional<Duration> RobotDelay(const State&) { return std::nullopt; }
    static std::optional<Move> RobotMove(const State&, Random&) { return std::nullopt; }
    // The game goes on without him.
    static MoveOutcome OnExit(State& state, const std::string& player, Random& chance);
    static const UserIds& Audience(const State& state) { return state.Players; }
    static std::vector<OwnedHand<std::vector<Card>>> Hands(State& state);
    // A refused mover is shown his table again with what he may play.
    static AnyRecord View(const State& state, const Viewer& viewer);
};

}  // namespace pelmix::uno
