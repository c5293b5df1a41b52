// What games of a shot and its settling share, such as billiard, carrom and AirSoccer: seats that robots of the game's
// own fill, a strike played to rest off the room's queue over the world that it takes from the state, a robot's
// thought within its time, and an end between two sides.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "games/kit/server/robot_thinking.h"
#include "games/kit/server/rules_game.h"

namespace pelmix {

// `players` with a robot of the game's own in each seat left empty up to `seats`, each named by a number drawn.
inline UserIds SeatedWithRobots(UserIds players, std::size_t seats, Random& chance) {
    while (players.size() < seats) players.push_back("robot" + std::to_string(chance.Next(1000, 9999)));
    return players;
}

// The run of `play(world)` on the thinking pool, over `world`, which the state handed over (keeping a copy in its
// place where the room reads one meanwhile); on the room's queue `back(state, chance, world, found)` takes the world
// and what `play` found up again, unless the turn has passed meanwhile.
template <class State, class World, class Play, class Back>
OffQueueRun<State> SettleOff(World world, Play play, Back back) {
    auto taken = std::make_shared<World>(std::move(world));
    return [taken, play = std::move(play), back = std::move(back)]() -> OffQueueBack<State> {
        using Found = std::invoke_result_t<Play&, World&>;
        auto found = std::make_shared<Found>(play(*taken));
        return [taken, found, back](State& state, Random& chance) {
            return back(state, chance, std::move(*taken), std::move(*found));
        };
    };
}

// A robot's thought on the thinking pool over `view`, his own copy of what he may know: `think(view, budget)` within
// `budget` of `clock`, counted from now. On the room's queue `back(state, chance, answer, failure)` takes up his
// answer, or nothing and the failure's text where the thought threw.
template <class State, class View, class Think, class Back>
OffQueueRun<State> ThoughtOff(const Clock& clock, Duration budget, View view, Think think, Back back) {
    const ThinkingBudget limit(clock, budget);
    auto seen = std::make_shared<const View>(std::move(view));
    return [seen, limit, think = std::move(think), back = std::move(back)]() -> OffQueueBack<State> {
        using Answer = std::invoke_result_t<const Think&, const View&, const ThinkingBudget&>;
        std::optional<Answer> answer;
        std::string failure;
        try {
            answer = think(*seen, limit);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        return [answer, failure, back](State& state, Random& chance) { return back(state, chance, answer, failure); };
    };
}

// The end of a game between sides: the players of `winner` win and the others lose, by each seat's side and id.
template <class Seat, class Side, class Id>
MoveOutcome SideWins(const std::vector<Seat>& seats, int winner, Side Seat::* side, Id Seat::* id) {
    UserIds winners, losers;
    for (const Seat& seat : seats) (seat.*side == winner ? winners : losers).push_back(seat.*id);
    return MoveOutcome::Over(std::move(winners), std::move(losers));
}

}  // namespace pelmix
