// When a game is over, who has won it, and what that earns them; also what a player's exit does to it.
#pragma once

#include <optional>

#include "games/mafia/server/context.h"

namespace pelmix::mafia {

// Nothing while the game goes on; `Group::None` when it is over and no side has won.
std::optional<Group> FindWinner(const MafiaGame& game);

// Stores and rates the game, and hands the room back.
void EndGame(MafiaContext& ctx, Group winner);
void EndGameWithoutResult(MafiaContext& ctx);

// The Joker wins by being thrown out. He is rated once, and the game goes on.
void RateJokerWin(MafiaContext& ctx, const std::string& jokerId);

// A player or moderator has left for good.
void DisConnect(MafiaContext& ctx, const std::string& userId);

}  // namespace pelmix::mafia
