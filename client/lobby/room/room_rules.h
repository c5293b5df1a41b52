// The waiting room's rules that depend on the game: when the moderator may start it, who may add robots and what a free
// seat is called. They are facts of the game's descriptor: a listed game's, or else that of a game still to come
// (`GamesToCome`).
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
/// never offer it. `game` is null for a type that no listed game has, which is looked up among the games to come.
bool CanStartGame(const GameDescriptor* game, std::string_view roomType, int capacity,
                  const std::vector<TakenSeat>& seats);

bool HasRobots(const GameDescriptor* game, std::string_view roomType);

/// What a ready player's game waits for: the others to get ready, somebody in a seat that the start needs, the
/// moderator (`moderatorName`, unless it is the player himself) to start it, or more players.
std::string WaitingFor(const GameDescriptor* game, std::string_view roomType, int capacity,
                       const std::vector<TakenSeat>& seats, const std::string& moderatorName);

struct SeatLabel {
    std::string_view Text;
    /// The seat of somebody who runs the game instead of playing it.
    bool IsSpecial = false;
};

SeatLabel FreeSeatLabel(const GameDescriptor* game, std::string_view roomType, int seat);

}  // namespace pelmix
