// The waiting room's rules that depend on the game: when the moderator may start it, who may add robots and what a free
// seat is called. They are facts of the game's descriptor: a listed game's, or else that of a game still to come
// (`ClientCode::DescribeListedOrToCome`). A room of a type that the client knows neither way has none of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelmix {

struct GameDescriptor;

/// A seated user, as far as the start rule cares.
struct TakenSeat {
    int Index = 0;
    bool IsReady = false;
};

/// Whether the moderator is offered the start button. Games that the server starts by itself once every seat is ready
/// never offer it.
bool CanStartGame(const GameDescriptor* game, int capacity, const std::vector<TakenSeat>& seats);

bool HasRobots(const GameDescriptor* game);

/// What a ready player's game waits for: the others to get ready, somebody in a seat that the start needs, the
/// moderator (`moderatorName`, unless it is the player himself) to start it, or more players.
std::string WaitingFor(const GameDescriptor* game, int capacity, const std::vector<TakenSeat>& seats,
                       const std::string& moderatorName);

struct SeatLabel {
    std::string_view Text;
    /// The seat of somebody who runs the game instead of playing it.
    bool IsSpecial = false;
};

SeatLabel FreeSeatLabel(const GameDescriptor* game, int seat);

}  // namespace pelmix
