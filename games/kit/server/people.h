// The people among a game's players: robots win and lose nothing, and an account counts once.
#pragma once

#include <string>
#include <vector>

#include "games/kit/server/rules_game.h"
#include "protocol/game_types.h"
#include "server/rooms/room_roster.h"

namespace pelmix {

// The people among `ids`, each once, in their order.
inline UserIds PeopleAmong(const std::vector<std::string>& ids) {
    UserIds people;
    for (const std::string& id : ids) {
        if (!IsRobotId(id)) AddIfMissing(people, id);
    }
    return people;
}

// The end where the people among `winners` win and every other person of `players` loses.
inline MoveOutcome PeopleWonBy(const std::vector<std::string>& winners, const std::vector<std::string>& players) {
    UserIds losers;
    for (const std::string& player : PeopleAmong(players)) {
        if (std::ranges::find(winners, player) == winners.end()) losers.push_back(player);
    }
    return MoveOutcome::Over(PeopleAmong(winners), std::move(losers));
}

}  // namespace pelmix
