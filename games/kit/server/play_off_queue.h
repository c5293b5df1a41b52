// A run that would hold its room's queue for milliseconds, such as a strike played to rest, goes to the thinking pool
// with a world of its own and comes back with it.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/async/task.h"
#include "platform/async/wait.h"
#include "server/rooms/game_host.h"

namespace pelmix {

// The world as the run left it, and what the run found.
template <class World, class Outcome>
struct PlayedOff {
    World Played;
    Outcome Found;
};

// The room's world, for a run off the queue; a copy of it takes its place, for what the room reads meanwhile.
template <class World>
std::unique_ptr<World> HandOff(std::unique_ptr<World>& world) {
    auto copy = std::make_unique<World>(std::as_const(*world));
    return std::exchange(world, std::move(copy));
}

// Runs `play(world)` on the host's thinking pool and resumes on the room with the world and what `play` returned; a
// failure of `play` is thrown here, and its world is lost. The room may have moved on meanwhile: the caller compares
// the number of the run that it noted before with the one now, and drops a late world.
//
//     const int strike = ++_strikeNumber;
//     auto run = co_await PlayOffQueue(Host(), HandOff(_board), [](auto& board) { return PlayToRest(*board); });
//     if (_disposed || strike != _strikeNumber) co_return;
//     _board = std::move(run.Played);
template <class World, class Play>
auto PlayOffQueue(GameHost& host, World world, Play play)
    -> Task<PlayedOff<World, std::invoke_result_t<Play&, World&>>> {
    using Outcome = std::invoke_result_t<Play&, World&>;
    co_return co_await RunOn(host.ThinkingPool(), [world = std::move(world), play = std::move(play)]() mutable {
        Outcome found = play(world);
        return PlayedOff<World, Outcome>{std::move(world), std::move(found)};
    });
}

}  // namespace pelmix
