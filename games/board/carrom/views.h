// What the players and spectators of a carrom table are shown: each player the step's record with his own id and his
// own view of the holes, the spectators seat 0's.
#pragma once

#include <optional>
#include <vector>

#include "games/board/carrom/rules.h"
#include "platform/json/record.h"

namespace pelmix::carrom {

// What the next views show.
struct Shown {
    CaromServerAction Action = CaromServerAction::UpdateCoins;
    int IntData = 0;
    BoardStrike Strike;
    // Of a highlighted hole: the seats as they stood when the queen was accepted.
    std::vector<Client> Clients;
    int ClientTurn = 0;
};

// The step's record as `viewer` sees it.
AnyRecord ShownTo(const Match& match, const Shown& shown, const Client& viewer);
// The board as it stands, as `viewer` sees it.
ServerActionData CoinsUpdate(const Match& match, const Client& viewer);
// The open turn, as `viewer` sees it; nothing between turns.
std::optional<AnyRecord> OpenTurn(const Match& match, const Client& viewer);

}  // namespace pelmix::carrom
