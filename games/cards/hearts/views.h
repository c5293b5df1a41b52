// What each seat and the spectators of a game of Hearts are shown. Every card that leaves the server passes through
// here: a seat's hand goes to that seat alone, and a pass to its giver and its taker.
#pragma once

#include <optional>
#include <string>

#include "games/cards/hearts/turns.h"

namespace pelmix::hearts {

// A message of `action` to the seat, or to the spectators for none, with every seat's name, cards and points.
HeartsServerMessage Message(const HeartsTurns::State& state, HeartsServerAction action, std::string actionData,
                            std::optional<int> seat);
// The whole table as the seat or the spectators find it.
server_data::Initialize InitializeData(const HeartsTurns::State& state, std::optional<int> seat);

// The events of a round, each seat told his own part.
HeartsTurns::Event OpeningEvent(const HeartsTurns::State& state);
HeartsTurns::Event DealEvent(const Game& game);
HeartsTurns::Event PassedEvent(const Game& game);
HeartsTurns::Event TurnEvent(const Game& game);
HeartsTurns::Event TrickWonEvent(const Game& game, int winner, int points);
HeartsTurns::Event LeaderboardEvent(const Game& game);

}  // namespace pelmix::hearts
