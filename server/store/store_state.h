// What all of the store's units work on: the tables in memory, the one lock over them, and their collaborators.
#pragma once

#include "platform/async/clock.h"
#include "platform/async/random.h"
#include "server/store/memory/clan_table.h"
#include "server/store/memory/group_chat.h"
#include "server/store/memory/user_table.h"
#include "server/store/outbox.h"
#include "server/store/storage/write_queue.h"
#include "server/store/store_rooms.h"
#include "server/store/store_settings.h"

namespace pelmix::store {

struct StoreState {
    StoreState(StoreSettings settings, Hub& hub, StoreRooms& rooms, Clock& clock, Random random)
        : Settings(std::move(settings)), Server(hub), Rooms(rooms), Time(clock), Chance(random) {}

    DateTime Now() const { return Time.UtcNow(); }
    /// A number from `min` up to, not including, `max`, as text.
    std::string DrawNumber(int min, int max) { return std::to_string(Chance.Next(min, max)); }

    // Usable without the lock.
    const StoreSettings Settings;
    Hub& Server;
    StoreRooms& Rooms;
    Clock& Time;
    DocumentDatabase Database{Settings.pgConnectionString};
    WriteQueue Writes{Database, Settings.OutageRetryDelay};

    // Under the lock: see `Turn`.
    std::mutex Mutex;
    Random Chance;
    Outbox Replies{Server};
    UserTable Users;
    ClanTable Clans;
    SortedMap<GroupChat> Groups;
    SortedMap<Model_Conversation> Conversations;
    SortedMap<Model_Block> Blocks;
    SortedMap<std::vector<Model_WeekMonthLevel>> WeekMonth;  ///< Each user's ranking entries.
    std::deque<Model_SavedGame> SavedGames;                  ///< Those that are in the database.
    std::deque<Model_SavedGame> NewSavedGames;
    HashSet BannedIps;
    std::vector<std::string> AdminList = Settings.AdminList;
};

/// Holds the store's lock; when it ends, it lets the lock go and then carries out what was put into the outbox.
class Turn {
public:
    explicit Turn(StoreState& state) : _state(state), _lock(state.Mutex) {}
    ~Turn() {
        const std::vector<Action> replies = _state.Replies.Take();
        _lock.unlock();
        for (const Action& reply : replies) {
            RunLogged(reply, "[Store] reply failed");
        }
    }

private:
    StoreState& _state;
    std::unique_lock<std::mutex> _lock;
};

}  // namespace pelmix::store
