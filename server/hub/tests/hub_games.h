// The games that the hub's tests host: descriptors of the kinds of game whose rules the hub applies, with no game of
// the list behind them. The rooms that the tests make never start.
#pragma once

#include <string>
#include <vector>

#include "server/rooms/game_catalog.h"
#include "testing/protocol/placed_type.h"

namespace pelmix {

// A card game in fours, whose room list waits while the server is busy, shown second to a newcomer.
inline constexpr char CardGame[] = "foursome";
// A game of hidden roles, served when the server is busy, whose level is a player's standing, shown first: it has a
// place of its own in a profile's levels, so that a level read there is its own.
inline const std::string RolesGame{PlacedType().Key};

inline GameCatalog HubGames() {
    std::vector<GameServerEntry> games;
    games.push_back({.Game = {.Key = CardGame, .Seats = 4, .NewcomerPlace = 2}});
    games.push_back({.Game = {.Key = RolesGame,
                              .StartedByHand = true,
                              .HiddenRoles = true,
                              .ServedWhenBusy = true,
                              .StandingLevel = true,
                              .NewcomerPlace = 1}});
    return GameCatalog(std::move(games));
}

}  // namespace pelmix
