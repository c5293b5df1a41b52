// The face of a room that the game it hosts sees.
#pragma once

#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/async/clock.h"
#include "platform/async/executor.h"
#include "platform/async/random.h"
#include "platform/json/record.h"
#include "protocol/game_descriptor.h"
#include "server/rooms/room_roster.h"

namespace pelmix {

class RoomActor;
struct DataHolder;

// What Mafia asks of its room beyond what every game does: its results kept for the players' histories and the clan,
// the exit fine, and credits that need not end the game.
class GameRecords {
public:
    virtual ~GameRecords() = default;

    // Credits the winners on this game's level, and the top gamers; with `finish`, ends the game.
    virtual void Credit(const UserIds& winners, const UserIds& losers, const UserIds& topGamers, bool finish) = 0;
    // Counts an exit from this game against the user, and tells him; once a game.
    virtual void UserFine(const std::string& userId) = 0;
    // Stores the game's result for the players' histories.
    virtual void SaveGame(const std::vector<DataHolder>& winners, const std::vector<DataHolder>& losers,
                          const std::string& clanId) = 0;
    virtual void AddClanLevel(const std::string& clanId, int level) = 0;
};

// Every call is made on the room's queue, and so are the callbacks of timers and tasks made with `Clock` and `Queue`.
//
// Ending or starting something can end the game: `EndGame`, `Cancel`, and a `Send` whose receiver's client has gone
// may take players out of the room and free the game soon after. A game therefore returns right after it ends the game
// or hands over to its next phase, and does nothing more in that call.
class GameHost {
public:
    virtual ~GameHost() = default;

    // ---- Players, seats and settings

    // The room's record, its members and their seats. `Room().room` holds the settings of the creation form.
    virtual const RoomRoster& Room() const = 0;
    virtual const GameDescriptor& Game() const = 0;
    // Everybody in the room who is present: players who have not left, moderators and spectators.
    virtual UserIds Members() const = 0;
    virtual UserIds Spectators() const = 0;
    virtual bool IsConnected(const std::string& userId) const = 0;

    // ---- Chance, time and waiting

    // Never any other: with these a seed replays the game.
    virtual Random& GetRandom() = 0;
    virtual Clock& GetClock() = 0;
    // The room's queue, for timers and scopes.
    virtual Executor& Queue() = 0;
    // The room's phases, countdown and pause.
    virtual RoomActor& Phases() = 0;
    // Where robots think, away from every room's queue (`ThinkOffQueue`).
    virtual Executor& ThinkingPool() = 0;
    // A failure that no action of the room catches, such as that of a task that the game runs itself: it is logged
    // with `place`, and the room is crash-reported and, unless the game keeps it (`KeepsRoomOnFailure`), removed.
    virtual void Fail(std::string_view place, const std::exception_ptr& error) = 0;

    // ---- Sending

    // To those of the receivers who are members and have not left the game, or who watch it. With `keep` it is also
    // what each of them is sent on reconnecting, so keep only whole views.
    virtual void Send(const AnyRecord& data, const UserIds& receivers, bool keep = true) = 0;
    // Each player his own view, kept, one after the other as `Send` sends it; the room is the same for them all.
    virtual void SendEach(std::span<const std::pair<std::string, AnyRecord>> views) {
        for (const auto& [player, view] : views) Send(view, {player});
    }
    // A record outside the game's data, such as a notice, to these users wherever they are.
    virtual void SendOutside(const AnyRecord& data, const UserIds& receivers) = 0;

    // ---- Ending

    // Credits the winners on this game's level and ends the game.
    virtual void EndGame(const UserIds& winners, const UserIds& losers) = 0;
    // Ends the game without a result.
    virtual void Cancel() = 0;
    // Casts the sender's vote to cancel, or withdraws it, and shows that to the room. True when more than half of the
    // players still in the game want it cancelled; robots count among them and never vote.
    [[nodiscard]] virtual bool ToggleCancelVote(const Net_UpdateRoom& request) = 0;

    // What a game of hidden roles keeps beyond the credits.
    virtual GameRecords& Records() = 0;
};

}  // namespace pelmix
