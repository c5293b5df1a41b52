/*
 * Brings changed documents from memory to the database, one table after another. Most savers
 * describe their documents as a Source, from which Write takes and queues a chunk of rows under
 * the store's lock; it then waits without the lock and gives back the keys that failed. The week
 * and month entries replace their whole table instead. A full flush first repeats earlier failed
 * writes, and an outage ends it early.
 */
#include "server/store/storage/flush.h"

#include "platform/log/log.h"
#include "server/store/calendar.h"
#include "server/store/storage/document_json.h"

namespace pelmix::store {
namespace {

constexpr std::size_t ChunkRows = 1000;
/// Ends a chunk early: the lock is held while their text is made.
constexpr std::size_t ChunkBytes = 256 << 10;

// Room "17" ending at tick 500 gives "17_500". SaveSavedGamesToDB makes the key again after the
// writing, so the fields used here must not change in between.
std::string KeyOf(const Model_SavedGame& game) {
    return game.RoomID + "_" + std::to_string(game.TimeEnd.Ticks());
}

template <class Document>
const Document& DocumentOf(const Document& document) {
    return document;
}

const Model_GroupChatData& DocumentOf(const GroupChat& group) {
    return group.Document();
}

/// Reads something of the tables under the lock.
auto Locked(StoreState& state, auto read) {
    const Turn turn(state);
    return read();
}

}  // namespace

WriteOutcome Flush::SaveAllDirtyToDB() {
    const std::lock_guard lock(_oneAtATime);
    WriteOutcome worst = _state.Writes.RepeatFailedWrites().get();
    for (const auto step :
         {&Flush::SaveUsersToDB, &Flush::SaveGroupsToDB, &Flush::SaveConversationsToDB, &Flush::SaveBlocksToDB,
          &Flush::SaveClanToDB, &Flush::SaveWeekMonthChatToDB, &Flush::SaveSavedGamesToDB}) {
        // Outcomes run from best to worst, so max keeps the worst. A refusal lets the next tables
        // go on; after an outage the skipped documents keep their marks.
        if (worst != WriteOutcome::Outage) {
            worst = std::max(worst, (this->*step)());
        }
    }
    return worst;
}

WriteOutcome Flush::Write(const Source& source) {
    WriteOutcome worst = WriteOutcome::Stored;
    std::size_t written = 0;
    for (std::size_t next = 0; next < source.Count && worst != WriteOutcome::Outage;) {
        // The texts are taken and queued in one turn of the lock, so a newer text of the same
        // document can only be queued behind them.
        std::future<WriteQueue::ChunkResult> pending = Locked(_state, [&] {
            std::vector<Row> chunk;
            // The size is checked before a document is taken, so even one above the limit goes
            // out. Documents of 200 KiB go two to a chunk.
            for (std::size_t bytes = 0; next < source.Count && chunk.size() < ChunkRows && bytes < ChunkBytes; ++next) {
                if (std::optional<Row> row = source.Take(next)) {
                    bytes += row->Document.size();
                    chunk.push_back(std::move(*row));
                }
            }
            written += chunk.size();
            return _state.Writes.BulkUpsertToPg(source.Target, std::move(chunk));
        });
        const WriteQueue::ChunkResult result = pending.get();
        worst = std::max(worst, result.Outcome);
        written -= result.FailedKeys.size();
        const Turn turn(_state);
        std::ranges::for_each(result.FailedKeys, source.GiveBack);
    }
    if (written > 0) {
        Log::Info("{}: {}", source.DoneLine, written);
    }
    return worst;
}

WriteOutcome Flush::SaveUsersToDB() {
    UserTable& users = _state.Users;
    // Count is fixed at the start, so users who become dirty during the waits cannot prolong the
    // flush. Take ignores the position and asks for some dirty user.
    return Write({
        .Target = Table::Userinformation,
        .DoneLine = "[Save] Users flushed",
        .Count = Locked(_state, [&] { return users.DirtyCount(); }),
        .Take = [&](std::size_t) -> std::optional<Row> {
            const Account* user = users.TakeDirty();
            return user ? std::optional(ToRow(user->userid, *user)) : std::nullopt;
        },
        .GiveBack =
            [&](const std::string& userId) {
                if (Account* user = users.GetUserById(userId)) {
                    users.MarkDirty(*user);
                }
            },
    });
}

template <class Map>
WriteOutcome Flush::SaveFlagged(Map& documents, Table table, const char* doneLine) {
    // Only keys are noted: the map may change between chunks, so each document is looked up again
    // when its turn comes.
    const std::vector<std::string> keys = Locked(_state, [&] {
        std::vector<std::string> dirty;
        for (const auto& [key, document] : documents) {
            if (document.IsDirty) {
                dirty.push_back(key);
            }
        }
        return dirty;
    });
    const auto setFlag = [&](const std::string& key, bool dirty) {
        auto* document = Find(documents, key);
        if (document) {
            document->IsDirty = dirty;
        }
        return document;
    };
    return Write({
        .Target = table,
        .DoneLine = doneLine,
        .Count = keys.size(),
        .Take = [&](std::size_t at) -> std::optional<Row> {
            // The flag goes in the same turn in which the text is made, so a change during the
            // write can set it again for the next flush.
            const auto* document = setFlag(keys[at], false);
            return document ? std::optional(ToRow(keys[at], DocumentOf(*document))) : std::nullopt;
        },
        .GiveBack = [&](const std::string& key) { setFlag(key, true); },
    });
}

WriteOutcome Flush::SaveGroupsToDB() {
    return SaveFlagged(_state.Groups, Table::GroupChatData, "[Save] Groups flushed");
}

WriteOutcome Flush::SaveConversationsToDB() {
    return SaveFlagged(_state.Conversations, Table::Conversation, "[Save] Conversations flushed");
}

WriteOutcome Flush::SaveBlocksToDB() {
    return SaveFlagged(_state.Blocks, Table::Blocks, "[Save] Blocks flushed");
}

// Clans have no flag: every flush writes them all.
WriteOutcome Flush::SaveClanToDB() {
    const std::vector<std::string> ids = Locked(_state, [&] {
        const auto view = _state.Clans.All() | std::views::transform(&Model_Clan::ID);
        return std::vector<std::string>(view.begin(), view.end());
    });
    return Write({
        .Target = Table::ClanData,
        .DoneLine = "[Save] Clans saved",
        .Count = ids.size(),
        .Take = [&](std::size_t at) -> std::optional<Row> {
            const Model_Clan* clan = _state.Clans.GetClan(ids[at]);
            return clan ? std::optional(ToRow(ids[at], *clan)) : std::nullopt;
        },
        .GiveBack = [](const std::string&) {},
    });
}

WriteOutcome Flush::SaveWeekMonthChatToDB() {
    const auto entriesByUser = Locked(_state, [&] {
        const DateTime oldest = OneMonthBefore(_state.Now());
        for (auto& [userId, entries] : _state.WeekMonth) {
            std::erase_if(entries, [&](const Model_WeekMonthLevel& entry) { return entry.EndGameTime < oldest; });
        }
        std::erase_if(_state.WeekMonth, [](const auto& user) { return user.second.empty(); });
        return _state.WeekMonth;
    });
    // Only the flush writes this table, so its rows need not be made under the lock.
    std::vector<Row> rows;
    for (const auto& [userId, entries] : entriesByUser) {
        for (std::size_t position = 0; position < entries.size(); ++position) {
            // Three entries of user "42" get the keys "42_0", "42_1" and "42_2". Once one is
            // pruned the others move up and "42_2" is stale, so the table is replaced, not
            // upserted.
            rows.push_back(ToRow(userId + "_" + std::to_string(position), entries[position]));
        }
    }
    const std::size_t count = rows.size();
    // With no entries the table is left as it is.
    if (count == 0) {
        return WriteOutcome::Stored;
    }
    const WriteOutcome outcome = _state.Writes.ReplaceTable(Table::WeekMonthLevelData, std::move(rows)).get();
    if (outcome == WriteOutcome::Stored) {
        Log::Info("[Save] WeekMonth flushed: {}", count);
    }
    return outcome;
}

// The games stay among the new ones while they are written, so that a request meanwhile finds each exactly once.
WriteOutcome Flush::SaveSavedGamesToDB() {
    std::deque<Model_SavedGame>& newGames = _state.NewSavedGames;
    HashSet written;
    // Take finds games by position over several turns of the lock, so meanwhile newGames may only
    // grow at its back. A key given back leaves written.
    const WriteOutcome outcome = Write({
        .Target = Table::SavedGameData,
        .DoneLine = "[Save] SavedGames inserted",
        .Count = Locked(_state, [&] { return newGames.size(); }),
        .Take = [&](std::size_t at) { return ToRow(*written.insert(KeyOf(newGames[at])).first, newGames[at]); },
        .GiveBack = [&](const std::string& key) { written.erase(key); },
    });
    if (outcome != WriteOutcome::Stored) {
        Log::Error("[Save] SavedGames insert error");
    }

    const Turn turn(_state);
    // Of five games counted at the start one is refused, and two more arrive meanwhile: four move
    // to SavedGames and three stay for the next flush.
    for (Model_SavedGame& game : std::exchange(newGames, {})) {
        (written.contains(KeyOf(game)) ? _state.SavedGames : newGames).push_back(std::move(game));
    }
    // Stops at the first game that is young enough; an older one behind it waits until that one
    // has gone.
    while (!_state.SavedGames.empty() && _state.SavedGames.front().TimeEnd < _state.Now() - Week) {
        _state.SavedGames.pop_front();
    }
    Log::Info("[Save] SavedGames in RAM: {}", _state.SavedGames.size());
    return outcome;
}

}  // namespace pelmix::store
