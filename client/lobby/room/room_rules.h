// The waiting room's rules that depend on the game: when the moderator may start it, who may add robots and what a free
// seat is called.
#pragma once

#include <string_view>
#include <vector>

namespace pelmix {

/// A seated user, as far as the start rule cares.
struct TakenSeat {
    int Index = 0;
    bool IsReady = false;
};

/// Whether the moderator is offered the start button. Games that the server starts by itself once every seat is ready
/// never offer it.
bool CanStartGame(std::string_view roomType, int capacity, const std::vector<TakenSeat>& seats);

bool HasRobots(std::string_view roomType);

struct SeatLabel {
    std::string_view Text;
    /// The seat of somebody who runs the game instead of playing it.
    bool IsSpecial = false;
};

SeatLabel FreeSeatLabel(std::string_view roomType, int seat);

}  // namespace pelmix
