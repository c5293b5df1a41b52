/*
 * Keeps conversations and groups in memory, indexed by user, and answers lookups from there; the
 * tables are read only on opening. Changed records are marked dirty and an autosave queues them,
 * while deletions, new groups and media are queued without waiting for it. Every write passes
 * Enqueue, which drops it unless loading has succeeded and its row may be overwritten. Failed
 * writes come back through Retry. The records have no lock of their own: media writes, which may
 * come from any thread, are posted to the main executor first.
 */
#include "chat/service/server/chat_database.h"

#include "platform/json/json.h"
#include "platform/log/log_helper.h"
#include "platform/text/unicode.h"

namespace pelmix::chat {
namespace {

// Clients choose the ids. One that an index cannot hold would fail for ever, and one with a NUL would be stored without
// it, in another record's row.
bool IsStorableId(const std::string& id) {
    constexpr std::size_t MaxIdBytes = 2000;
    return id.size() <= MaxIdBytes && id.find('\0') == std::string::npos;
}

// A user whose last value goes loses his entry too, so the index does not fill up with empty sets.
// An unknown user or value changes nothing.
template <class Index>
void RemoveIdx(Index& index, const std::string& userId, const std::string& value) {
    const auto entry = index.find(userId);
    if (entry != index.end() && entry->second.erase(value) > 0 && entry->second.empty()) index.erase(entry);
}

template <class Index, class Records>
auto RecordsOf(const Index& index, const std::string& userId, Records& records) {
    std::vector<typename Records::mapped_type*> found;
    if (const auto entry = index.find(userId); entry != index.end()) {
        // at() throws for a key without a record, so an index and its records must be changed
        // together.
        for (const std::string& key : entry->second) found.push_back(&records.at(key));
    }
    return found;
}

template <class Records>
auto* Find(Records& records, const std::string& key) {
    const auto entry = records.find(key);
    return entry == records.end() ? nullptr : &entry->second;
}

template <class Record>
TableWrite UpsertOf(std::string_view table, const std::string& id, const Record& record) {
    // The record is turned into text here, so later changes to it need a write of their own.
    return {.What = TableWrite::Kind::Upsert, .Table = table, .Id = id, .Data = WriteJson(record, Dialect::Plain)};
}

}  // namespace

ChatDatabase::ChatDatabase(ConnectionSettings settings, Clock& clock, Executor& main, Executor& writer)
    : _tables(std::move(settings)),
      _main(main),
      _writeQueue(_tables, clock, main, writer, [this](std::vector<TableWrite> failed) { Retry(std::move(failed)); }),
      _autoSave(clock, main) {}

void ChatDatabase::Open() {
    if (!_tables.EnsureDatabase())
        return Log::Error("[ChatDB] Running from memory alone: nothing is loaded and nothing will be saved");
    _tables.EnsureTables();
    _tables.EnsureMediaTable();
    try {
        LoadAll();
    } catch (const std::exception& error) {
        throw Error(fmt::format("[ChatDB] LoadAll failed: {}", error.what()));
    }
    // Set only after everything is loaded. If loading throws, this stays false and nothing can be
    // written over the stored rows.
    _dbReady = true;
    _autoSave.Repeat(AutoSaveSeconds, [this] { FlushDirty(); });
}

void ChatDatabase::LoadAll() {
    LoadTable<Conversation>(ConversationsTable, [this](Conversation conversation) {
        if (conversation.UserA.empty() || conversation.UserB.empty()) return false;
        // The unread counts are worked out anew instead of being taken from the row.
        conversation.RecomputeUnread();
        AddConversation(std::move(conversation));
        return true;
    });
    LoadTable<ChatGroup>(GroupsTable, [this](ChatGroup group) {
        if (group.GroupId.empty()) return false;
        // Who was online when the row was saved says nothing about this run.
        group.OnlineMembers.clear();
        ReindexGroup(group);
        _groups[group.GroupId] = group;
        return true;
    });
    Log::Info("[ChatDB] Loaded {} conversations, {} groups", _conversations.size(), _groups.size());
}

// A row that cannot be parsed, or that `accept` refuses, is noted in _unreadRows and loading goes
// on. Enqueue then leaves that row as it is. Any other exception ends the loading and reaches
// Open.
template <class Record>
void ChatDatabase::LoadTable(std::string_view table, const std::function<bool(Record)>& accept) {
    _tables.StreamAll(table, [&](std::string_view id, std::string_view document) {
        try {
            if (accept(ReadJson<Record>(document, Dialect::Plain))) return;
        } catch (const JsonError& error) {
            Log::Warning("[ChatDB] parse error in {}: {}", table, error.what());
        }
        _unreadRows.emplace(table, id);
    });
}

void ChatDatabase::Shutdown(std::function<void(bool)> done) {
    // Stopped first, so that no autosave adds to the queue while it drains.
    _autoSave.Stop();
    _writeQueue.Drain(std::move(done));
}

// The ids are sorted, so both orders give one key: "bob" and "al" make "2:al:3:bob". The lengths
// keep ids with colons apart: "a:b" with "c" gives "3:a:b:1:c", but "a" with "b:c" gives
// "1:a:3:b:c". The key is also the row's id, so another format would no longer match the stored
// rows.
std::string ChatDatabase::ConvKey(const std::string& a, const std::string& b) {
    const auto& [first, second] = std::minmax(a, b);
    return fmt::format("{}:{}:{}:{}", Utf16Length(first), first, Utf16Length(second), second);
}

Conversation* ChatDatabase::GetConversation(const std::string& a, const std::string& b) {
    return Find(_conversations, ConvKey(a, b));
}

Conversation& ChatDatabase::GetOrCreateConversation(const std::string& a, const std::string& b) {
    Conversation* existing = GetConversation(a, b);
    // A new conversation starts dirty, so the next autosave stores it even if nothing else happens
    // to it.
    return existing ? *existing : AddConversation({.UserA = a, .UserB = b, .IsDirty = true});
}

Conversation& ChatDatabase::AddConversation(Conversation conversation) {
    // Taken before the conversation is moved away below.
    const std::string key = ConvKey(conversation.UserA, conversation.UserB);
    _convKeysByUser[conversation.UserA].insert(key);
    _convKeysByUser[conversation.UserB].insert(key);
    return _conversations[key] = std::move(conversation);
}

void ChatDatabase::DeleteConversation(const std::string& a, const std::string& b) {
    const std::string key = ConvKey(a, b);
    RemoveIdx(_convKeysByUser, a, key);
    RemoveIdx(_convKeysByUser, b, key);
    _conversations.erase(key);
    // Queued even when no such conversation is in memory.
    Enqueue({.What = TableWrite::Kind::Delete, .Table = ConversationsTable, .Id = key});
}

std::vector<Conversation*> ChatDatabase::ConversationsOf(const std::string& userId) {
    return RecordsOf(_convKeysByUser, userId, _conversations);
}

ChatGroup* ChatDatabase::GetGroup(const std::string& groupId) {
    return Find(_groups, groupId);
}

// The id of an unreadable row counts as taken, because a group created under it could never be
// saved.
bool ChatDatabase::IsGroupIdTaken(const std::string& groupId) const {
    return _groups.contains(groupId) || _unreadRows.contains({GroupsTable, groupId});
}

ChatGroup& ChatDatabase::CreateGroup(const std::string& groupId, const std::string& name, const std::string& ownerId) {
    ChatGroup& group = _groups[groupId];
    group = {.GroupId = groupId, .Name = name, .Members = {ownerId}, .Admins = {ownerId}, .IsDirty = true};
    ReindexGroup(group);
    // Queued now instead of waiting for the autosave. The group stays dirty, so the next flush
    // writes it again.
    Enqueue(UpsertOf(GroupsTable, groupId, group));
    return group;
}

// Must run after every change of members. The old members come from _indexedGroupMembers, since
// group.Members no longer tells who has left: with {a, b} indexed and {b, c} in the group, a and b
// are taken out, then b and c are put in.
void ChatDatabase::ReindexGroup(const ChatGroup& group) {
    std::set<std::string>& indexed = _indexedGroupMembers[group.GroupId];
    for (const std::string& member : indexed) RemoveIdx(_groupIdsByUser, member, group.GroupId);
    indexed = {group.Members.begin(), group.Members.end()};
    for (const std::string& member : indexed) _groupIdsByUser[member].insert(group.GroupId);
}

std::vector<ChatGroup*> ChatDatabase::GroupsOf(const std::string& userId) {
    return RecordsOf(_groupIdsByUser, userId, _groups);
}

void ChatDatabase::UpsertMediaMeta(const std::string& mediaId, const std::string& mime, std::int64_t size) {
    EnqueueFromAnyThread({.What = TableWrite::Kind::MediaMeta, .Id = mediaId, .Mime = mime, .Size = size});
}

void ChatDatabase::UpsertMedia(const std::string& mediaId, const std::string& base64, const std::string& mime) {
    EnqueueFromAnyThread({.What = TableWrite::Kind::Media, .Id = mediaId, .Data = base64, .Mime = mime});
}

void ChatDatabase::FlushDirty() {
    if (!_dbReady) return;
    int flushed = 0;
    const auto flush = [&](std::string_view table, auto& records) {
        for (auto& [id, record] : records) {
            // The mark is cleared when the write is queued, not when it succeeds; Retry sets it
            // again after a failure.
            if (std::exchange(record.IsDirty, false)) {
                Enqueue(UpsertOf(table, id, record));
                ++flushed;
            }
        }
    };
    flush(ConversationsTable, _conversations);
    flush(GroupsTable, _groups);
    if (flushed > 0) Log::Info("[ChatDB] Flushed {} dirty records", flushed);
}

// A record that is in memory now is written as it is now, whatever the failed write was: a late deletion must not take
// a conversation that has been started anew.
void ChatDatabase::Retry(std::vector<TableWrite> failed) {
    // Writes of media and deletions are queued again as they were. A failed upsert of a
    // conversation that has since been deleted is dropped, or it would bring the row back. No
    // method here removes a group, so at() finds it.
    for (TableWrite& write : failed) {
        if (write.Table == ConversationsTable && _conversations.contains(write.Id))
            _conversations.at(write.Id).IsDirty = true;
        else if (write.Table == GroupsTable)
            _groups.at(write.Id).IsDirty = true;
        else if (write.What != TableWrite::Kind::Upsert)
            Enqueue(std::move(write));
    }
    // Saves the records marked above right away, without waiting for the timer.
    FlushDirty();
}

// Must run on the main thread, as it reads _dbReady and _unreadRows without a lock. Before loading
// has succeeded, writes are dropped silently.
void ChatDatabase::Enqueue(TableWrite write) {
    if (!_dbReady) return;
    if (_unreadRows.contains({write.Table, write.Id}))
        return Log::Error("[ChatDB] {}/{} is not saved: its stored row could not be read", write.Table, write.Id);
    if (!IsStorableId(write.Id))
        return Log::Warning("[ChatDB] A record of {} is not saved: its id cannot be stored", write.Table);
    _writeQueue.Enqueue(std::move(write));
}

void ChatDatabase::EnqueueFromAnyThread(TableWrite write) {
    // The lambda is mutable so that the write can be moved out of it. It holds `this`, so the
    // database must outlive the posted call.
    _main.Post([this, write = std::move(write)]() mutable { Enqueue(std::move(write)); });
}

}  // namespace pelmix::chat
