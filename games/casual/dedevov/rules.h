// The rules of Dedevov, a 75-number bingo: cards, calls, markings and the win. No clock, no network.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "games/casual/dedevov/records.h"
#include "platform/async/random.h"

namespace pelmix::dedevov {

// Five distinct numbers a column from its range, in the order drawn; the centre is free and marked.
Paper NewPaper(const std::string& userId, Random& chance);
DedevovGame NewGame(const std::vector<std::string>& players, const std::string& roomId, int speed, Random& chance);

bool AllCalled(const DedevovGame& game);
// Calls a number not called before and makes it the last call. Only while `AllCalled` is false.
int CallNumber(DedevovGame& game, Random& chance);

// The player's card, or null.
Paper* PaperOf(DedevovGame& game, const std::string& userId);
const Paper* PaperOf(const DedevovGame& game, const std::string& userId);

// Marks the house when it holds the number, the number was called (at any time) and the house is not marked yet.
bool Mark(DedevovGame& game, const DedevovMove& move);

// A row, a column or a diagonal wholly marked; the free house counts.
bool CheckWin(const Paper& paper);

// The unmarked house holding the last call on the card: a robot's marking.
std::optional<int> HouseOfLastCall(const DedevovGame& game, const Paper& paper);

}  // namespace pelmix::dedevov
