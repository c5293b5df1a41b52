// The chat's store: every conversation and group lives in memory, and changes are written behind to PostgreSQL.
#pragma once

#include "chat/service/server/write_queue.h"
#include "chat/service/wire/records.h"

#include <ranges>
#include <set>
#include <unordered_map>

namespace pelmix::chat {

// Belongs to the main executor. Callers change the records in place and set their `IsDirty`.
class ChatDatabase {
public:
    static constexpr Duration AutoSaveSeconds = 900s;

    // The store keeps to memory until `Open`. `writer` must be serial.
    ChatDatabase(ConnectionSettings settings, Clock& clock, Executor& main, Executor& writer);

    // Creates what is missing and loads everything. When the database cannot be reached, the store keeps to memory for
    // good and never writes, so what is stored stays as it is. Throws when a load breaks off: nobody may be served
    // then.
    void Open();

    // Writes what has changed, then tells whether all of it arrived.
    void Shutdown(std::function<void(bool)> done);

    // The same for either order of the two users.
    static std::string ConvKey(const std::string& a, const std::string& b);

    Conversation* GetConversation(const std::string& a, const std::string& b);
    Conversation& GetOrCreateConversation(const std::string& a, const std::string& b);
    void DeleteConversation(const std::string& a, const std::string& b);
    std::vector<Conversation*> ConversationsOf(const std::string& userId);

    ChatGroup* GetGroup(const std::string& groupId);
    // Also by a stored group that could not be read.
    bool IsGroupIdTaken(const std::string& groupId) const;
    ChatGroup& CreateGroup(const std::string& groupId, const std::string& name, const std::string& ownerId);
    // To be called after every change of the group's members.
    void ReindexGroup(const ChatGroup& group);
    std::vector<ChatGroup*> GroupsOf(const std::string& userId);
    // A view; creating a group ends it.
    auto AllGroups() { return _groups | std::views::values; }

    // Any thread may call these three.
    ChatTables& Tables() { return _tables; }
    void UpsertMediaMeta(const std::string& mediaId, const std::string& mime, std::int64_t size);
    void UpsertMedia(const std::string& mediaId, const std::string& base64, const std::string& mime);

private:
    using Index = std::unordered_map<std::string, std::set<std::string>>;

    void LoadAll();
    template <class Record>
    void LoadTable(std::string_view table, const std::function<bool(Record)>& accept);
    Conversation& AddConversation(Conversation conversation);

    void FlushDirty();
    void Retry(std::vector<TableWrite> failed);
    void Enqueue(TableWrite write);
    void EnqueueFromAnyThread(TableWrite write);

    ChatTables _tables;
    Executor& _main;
    WriteQueue _writeQueue;
    Timer _autoSave;
    bool _dbReady = false;

    std::unordered_map<std::string, Conversation> _conversations;
    std::unordered_map<std::string, ChatGroup> _groups;
    Index _convKeysByUser;
    Index _groupIdsByUser;
    Index _indexedGroupMembers;
    // Table and id of the rows that could not be loaded. They are left for an operator to repair.
    std::set<std::pair<std::string_view, std::string>> _unreadRows;
};

}  // namespace pelmix::chat
