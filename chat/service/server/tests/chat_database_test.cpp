/*
 * Runs the chat database against a real PostgreSQL cluster while time passes on a virtual loop, so
 * delays of minutes cost nothing. A test changes the memory through Write or the database's own
 * methods, lets the loop advance or shuts down, and then looks at the tables through Query, which
 * uses a connection of its own and so sees only what was really stored. Opening again stands for a
 * restart, and stopping the cluster for an outage.
 */
#include "chat/service/server/chat_database.h"

#include <gmock/gmock.h>

#include "chat/service/server/media_blob_store.h"
#include "platform/async/virtual_loop.h"
#include "platform/files/files.h"
#include "platform/log/log_capture.h"
#include "testing/postgres/postgres_cluster.h"

namespace pelmix::chat {
namespace {

// Takes two virtual seconds over each action.
struct SlowWriter final : Executor {
    explicit SlowWriter(VirtualLoop& loop) : Loop(loop) {}
    // The delay grows with each action and counts from the moment of posting: five posted at once
    // run after 2, 4, 6, 8 and 10 seconds.
    void Post(Action action) override { Loop.PostAfter(Backlog += 2s, Loop, std::move(action)); }

    VirtualLoop& Loop;
    Duration Backlog{};
};

struct Store : testing::Test {
    // The cluster is shared between tests, so one that stopped it must not leave it down for the
    // next, even when it fails halfway.
    ~Store() override { Cluster.Start(); }

    // emplace destroys the former database before it builds the next one, so references taken from
    // the former must not be used after a second call.
    ChatDatabase& Open(Executor* writer = nullptr) {
        Db.emplace(Settings, Loop, Loop, writer ? *writer : Loop).Open();
        return *Db;
    }
    // The answer comes through the loop, which has to be driven until then. No answer within a
    // virtual hour fails the test and counts as false.
    bool Shutdown() {
        std::optional<bool> saved;
        Db->Shutdown([&](bool result) { saved = result; });
        EXPECT_TRUE(Loop.AdvanceUntil([&] { return saved.has_value(); }, 1h));
        return saved.value_or(false);
    }
    void Write(const std::string& from, const std::string& to, const std::string& text) {
        Conversation& conversation = Db->GetOrCreateConversation(from, to);
        // The id lies next to the smallest 64-bit value. Passed through a double it would be
        // rounded to INT64_MIN, so loading it unchanged shows that all its digits are kept.
        conversation.Messages.push_back({.Id = INT64_MIN + 1, .Text = text, .FromUserId = from});
        conversation.IsDirty = true;
    }
    std::string Query(const std::string& statement) {
        const DbResult rows = DbConnection(Settings).Execute(statement);
        return rows.RowCount() > 0 ? std::string(rows.Value(0, 0)) : "";
    }
    // Texts are ordered by the key of their conversation, not by time. With no rows string_agg
    // gives a single NULL, which the tests expect to read as an empty string.
    std::string StoredTexts() {
        return Query(
            "SELECT string_agg(m->>'Text', ',' ORDER BY id) FROM conversations, "
            "jsonb_array_elements(data->'Messages') m");
    }

    LogCapture Logged;
    PostgresCluster& Cluster = PostgresCluster::Shared();
    const ConnectionSettings Settings = ConnectionSettings::Parse(Cluster.UnusedDatabase(), ChatDatabaseName);
    VirtualLoop Loop;
    // Declared after the loop that it refers to, so that it is destroyed first.
    std::optional<ChatDatabase> Db;
};

// Ids are put in order and each is preceded by its length. "a:b" with "c" gives "3:a:b:1:c" and
// "a" with "b:c" gives "1:a:3:b:c"; without lengths both would read "a:b:c".
TEST(ConvKey, IsTheSameBothWaysAndKeepsIdsApart) {
    EXPECT_EQ(ChatDatabase::ConvKey("me", "Alice"), "5:Alice:2:me");
    EXPECT_EQ(ChatDatabase::ConvKey("Alice", "me"), "5:Alice:2:me");
    EXPECT_NE(ChatDatabase::ConvKey("a:b", "c"), ChatDatabase::ConvKey("a", "b:c"));
}

TEST_F(Store, WritesBehindAndLoadsAgain) {
    Open().CreateGroup("g", "گروه", "a").OnlineMembers = {"a"};
    // An id with a zero byte must not be cut down to "g", or this group would replace the real
    // one, whose name is compared after loading.
    Db->CreateGroup(std::string("g\0", 2), "intruder", "x");
    // Eight bytes of Persian text, a zero byte and "!" make ten. The text arrives in the table
    // without the zero byte.
    Write("a", "b", std::string("سلام\0!", 10));
    Loop.Advance(899s);
    EXPECT_EQ(StoredTexts(), "");
    Loop.Advance(1s);
    EXPECT_EQ(StoredTexts(), "سلام!");

    Open();
    EXPECT_EQ(Db->ConversationsOf("b").at(0)->Messages.at(0).Id, INT64_MIN + 1);
    EXPECT_EQ(Db->GetConversation("b", "a")->UnreadFor("b"), 1);
    EXPECT_EQ(Db->GroupsOf("a").at(0)->Name, "گروه");
    EXPECT_EQ(Db->AllGroups().front().Name, "گروه");
    // Presence belongs to the running server and is not restored with the group.
    EXPECT_THAT(Db->GetGroup("g")->OnlineMembers, testing::IsEmpty());
}

TEST_F(Store, NeverOverwritesARowThatItCouldNotRead) {
    // The first opening creates the tables, the second one meets the damaged rows.
    Open();
    Query(
        R"(INSERT INTO conversations VALUES ('1:a:1:b', '{"UserA":"a","UserB":"b","Messages":7}'), ('1:a:1:c', NULL))");
    Query(R"(INSERT INTO groups VALUES ('g', '{"Members":"broken"}'))");
    Open();
    EXPECT_EQ(Logged.Count("[ChatDB] parse error in"), 3);
    EXPECT_TRUE(Db->IsGroupIdTaken("g"));
    Write("a", "b", "new");
    Db->DeleteConversation("a", "c");
    Shutdown();
    // Neither the new message nor the deletion may touch the rows: "7" is the damaged value and
    // "-" stands for the row whose data is NULL.
    EXPECT_EQ(Query("SELECT string_agg(coalesce(data->>'Messages', '-'), '' ORDER BY id) FROM conversations"), "7-");
}

TEST_F(Store, StaysInMemoryForGoodWhenTheDatabaseWasDownAtTheStart) {
    Open();
    Write("a", "b", "history");
    Shutdown();

    Cluster.Stop();
    Open();
    EXPECT_TRUE(Logged.Contains("[ChatDB] Could not connect to PostgreSQL."));
    Cluster.Start();
    Write("a", "b", "would replace it");
    // Longer than the 900 seconds after which changes are otherwise written. A database that never
    // loaded the stored history must not replace it, even once the server is back.
    Loop.Advance(1h);
    Db->DeleteConversation("a", "b");
    Shutdown();
    EXPECT_EQ(StoredTexts(), "history");
}

TEST_F(Store, MakesUpForEveryKindOfWriteThatAnOutageRefused) {
    Open();
    Write("a", "gone", "deleted");
    Write("a", "reborn", "deleted too");
    Loop.Advance(900s);

    Cluster.Stop();
    Write("a", "b", "kept");
    Db->CreateGroup("g", "Group", "a");
    Db->UpsertMediaMeta("file", "image/png", 3);
    Db->DeleteConversation("a", "gone");
    Db->DeleteConversation("a", "reborn");
    // Lets the writes come due and fail while the server is down, the deletions among them.
    Loop.Advance(900s);
    Write("a", "reborn", "anew");

    Cluster.Start();
    // What was refused is made up for within 31 seconds, without waiting for another 900. The old
    // deletion of "reborn" must not take away the conversation begun after it.
    Loop.Advance(31s);
    EXPECT_EQ(StoredTexts(), "kept,anew");
    EXPECT_EQ(Query("SELECT (SELECT id FROM groups) || (SELECT mime FROM media)"), "gimage/png");
}

TEST_F(Store, ShutdownWaitsForAsLongAsWritesSucceed) {
    SlowWriter writer(Loop);
    Open(&writer);
    // With one action per write these need ten seconds, twice the limit of the next test, but no
    // gap between two successes is longer than two.
    for (const char* peer : {"1", "2", "3", "4", "5"}) Write("a", peer, peer);
    EXPECT_TRUE(Shutdown());
    EXPECT_EQ(StoredTexts(), "1,2,3,4,5");
}

TEST_F(Store, ShutdownGivesUpAfterFiveSecondsWithoutProgress) {
    Open();
    Write("a", "b", "lost");
    Cluster.Stop();
    const Duration start = Loop.Now();
    EXPECT_FALSE(Shutdown());
    EXPECT_EQ(Loop.Now() - start, 5s);
    EXPECT_TRUE(Logged.Contains("1 writes are lost"));
}

TEST_F(Store, AFileThatTheDiskRefusesIsKeptInTheDatabase) {
    const TemporaryFolder folder;
    MediaBlobStore blobs(folder.Path(), &Open(), Loop, Loop);
    const std::string onDisk = blobs.Store("YWJj", "image/png").MediaId;
    // Text that cannot be decoded cannot become a file, so it goes to a database row as it stands.
    const std::string inRow = blobs.Store("not base64!", "audio/ogg").MediaId;
    Loop.RunUntilIdle();

    MediaBlobStore restarted(folder.Path(), &*Db, Loop, Loop);
    // The row is known to exist even before WarmUp, while its content is asked for only
    // afterwards.
    EXPECT_TRUE(restarted.Exists(inRow));
    restarted.WarmUp();
    Loop.RunUntilIdle();
    EXPECT_EQ(*restarted.TryGet(inRow).Base64, "not base64!");
    EXPECT_EQ(*restarted.TryGet(onDisk).Base64, "YWJj");
    EXPECT_EQ(restarted.TryGet(onDisk).Mime, "image/png");
    EXPECT_EQ(Db->Tables().GetMediaMime(inRow), "audio/ogg");
    EXPECT_EQ(Db->Tables().GetMediaMime("unknown"), "");
}

}  // namespace
}  // namespace pelmix::chat
