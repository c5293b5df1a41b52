// Copies what has changed in memory to the database.
#pragma once

#include "server/store/store_state.h"

namespace pelmix::store {

/// Its operations wait for the database. They take the store's lock for one chunk at a time, never while they wait.
/// What could not be written stays marked for the next flush.
class Flush {
public:
    explicit Flush(StoreState& state) : _state(state) {}

    WriteOutcome SaveAllDirtyToDB();
    WriteOutcome SaveClanToDB();

private:
    /// The documents of one table that are to be written. Both functions run under the store's lock.
    struct Source {
        Table Target;
        const char* DoneLine;  ///< Logged with the number of rows written.
        std::size_t Count;
        /// The document of that number, from now on counted as stored; nothing when it has gone meanwhile.
        std::function<std::optional<Row>(std::size_t)> Take;
        std::function<void(const std::string& key)> GiveBack;
    };

    WriteOutcome Write(const Source& source);
    template <class Map>
    WriteOutcome SaveFlagged(Map& documents, Table table, const char* doneLine);

    WriteOutcome SaveUsersToDB();
    WriteOutcome SaveGroupsToDB();
    WriteOutcome SaveConversationsToDB();
    WriteOutcome SaveBlocksToDB();
    WriteOutcome SaveWeekMonthChatToDB();
    WriteOutcome SaveSavedGamesToDB();

    StoreState& _state;
    std::mutex _oneAtATime;
};

}  // namespace pelmix::store
