// What each player and the spectators of a game of Uno are shown of an event. Every card that leaves the server
// passes through here: the drawn cards go to their drawer alone, and what he may play to the one at turn.
#pragma once

#include <string>

#include "games/cards/uno/turns.h"

namespace pelmix::uno {

using UnoEvent = UnoTurns::Event;

// `count` penalty cards, `names`, went to `id`, who may play now if `mayPlay`.
UnoEvent PenaltyEvent(const std::string& id, int count, const Names& names, bool mayPlay);
UnoEvent WinnerEvent(const std::string& winner);
UnoEvent TurnEvent(const std::string& player);
UnoEvent PlayedEvent(const std::string& id);
// A colour named by `id`; spectators of a `bare` one, named for one who left, are told the colour alone.
UnoEvent ColourEvent(const std::string& id, CardColor color, const std::string& spectatorsFrom, bool bare = false);
UnoEvent DisposalEvent(const std::string& spectatorsFrom, const std::string& leaver);

}  // namespace pelmix::uno
