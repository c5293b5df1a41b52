/*
 * Checks the settings parser, the NUL escape filter, and the connections and their pool against a
 * running PostgreSQL server. Each Database test works in a fresh database through a pool of one
 * connection, so a lease or slot that is not given back makes the next Open fail.
 */
#include "platform/db/db_pool.h"
#include "testing/postgres/postgres_cluster.h"

#include <gmock/gmock.h>

namespace pelmix {
namespace {

using namespace std::literals;
using testing::HasSubstr;
using testing::Not;

TEST(ConnectionSettings, ReadsKeysInAnyCaseAndQuotedValues) {
    // Inside quotes a semicolon ends nothing and a doubled quote stands for one, so 'a;b''c='
    // reads as a;b'c=.
    const auto settings = ConnectionSettings::Parse(
        " HOST = db.local ;Port=6543;User Id=app;Password='a;b''c=' ;Maximum Pool Size=3;pooling=False;;", "fallback");
    EXPECT_EQ(settings.Host, "db.local");
    EXPECT_EQ(settings.Port, 6543);
    EXPECT_EQ(settings.Username, "app");
    EXPECT_EQ(settings.Password, "a;b'c=");
    EXPECT_EQ(settings.Database, "fallback");
    EXPECT_EQ(settings.MaximumPoolSize, 3);
    EXPECT_FALSE(settings.Pooling);
}

TEST(ConnectionSettings, RefusesBadTextWithoutRepeatingIt) {
    // An unquoted semicolon ends the password, so "Password=a;secret" leaves its tail where a key
    // belongs, and a message quoting that key would reveal it.
    for (const char* text :
         {"Password=a;secret", "Password=a;secret=1", "Port=secret", "Port=70000", "Password='secret",
          "Password='a'secret", "Maximum Pool Size=0", "Pooling=secret", "Database="}) {
        EXPECT_THAT([&] { ConnectionSettings::Parse(text, "db"); },
                    testing::ThrowsMessage<std::invalid_argument>(Not(HasSubstr("secret"))))
            << text;
    }
}

TEST(WithoutNulEscapes, KeepsTextThatOnlyLooksLikeOne) {
    EXPECT_EQ(WithoutNulEscapes(R"("a\u0000b\\u0000c\\\u0000")"), R"("ab\\u0000c\\")");
}

class Database : public testing::Test {
protected:
    void SetUp() override { Pool.Open()->Execute("CREATE TABLE notes (id TEXT PRIMARY KEY, data JSONB)"); }

    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        Pool.Open()->Stream("SELECT id FROM notes ORDER BY id", 60s,
                            [&](std::string_view id) { ids.emplace_back(id); });
        return ids;
    }

    void Insert(std::vector<std::string_view> values) {
        Pool.Open()->ExecuteForEach("INSERT INTO notes VALUES (@id, @id2::jsonb)", {"id", "id2"}, values);
    }

    PostgresCluster& Cluster = PostgresCluster::Shared();
    // Must stay declared after Cluster, which its initialiser uses.
    DbPool Pool{ConnectionSettings::Parse(Cluster.FreshDatabase() + ";Maximum Pool Size=1", "")};
};

TEST_F(Database, ParametersAreOnlyEverValues) {
    // The sv suffix keeps the text's full length; as a plain C string it would end at the \0.
    Pool.Open()->Execute("INSERT INTO notes VALUES (@id, NULL)", {{"id", "سلام'\0); DROP TABLE notes; --"sv}});
    EXPECT_THAT(Ids(), testing::ElementsAre("سلام'); DROP TABLE notes; --"));
}

TEST_F(Database, ABatchOrTransactionThatFailsLeavesNothing) {
    // Three rows of two values: the second fails its jsonb cast, and the valid first row must
    // vanish with it.
    EXPECT_THAT([&] { Insert({"a", "1", "b", "not json", "c", "3"}); },
                testing::Throws<DbError>(testing::Property(&DbError::IsOutage, false)));
    {
        // The block ends this lease before Insert below asks for the pool's only connection.
        const DbPool::Lease connection = Pool.Open();
        EXPECT_THROW(connection->InTransaction([&] {
            connection->Execute("INSERT INTO notes VALUES ('d', NULL)");
            throw std::logic_error("changed my mind");
        }),
                     std::logic_error);
    }
    Insert({"e", "5", "f", "6"});
    EXPECT_THAT(Ids(), testing::ElementsAre("e", "f"));
}

TEST_F(Database, ABatchLargerThanTheSocketBuffersGoesThrough) {
    std::vector<std::string> texts;
    for (int row = 0; row < 20'000; ++row) {
        texts.push_back(std::to_string(row));
        texts.push_back('"' + std::string(200, 'x') + '"');
    }
    Insert({texts.begin(), texts.end()});
    EXPECT_EQ(Ids().size(), 20'000u);
}

TEST_F(Database, ThePoolOutlivesARestartOfTheServer) {
    Insert({"a", "1"});
    Cluster.Stop();
    // The failed attempt must also free the only slot, or the read after the restart could not
    // connect.
    EXPECT_THAT([&] { Ids(); }, testing::Throws<DbError>(testing::Property(&DbError::IsOutage, true)));
    Cluster.Start();
    EXPECT_THAT(Ids(), testing::ElementsAre("a"));
}

TEST_F(Database, ASilentServerIsGivenUpOn) {
    // The connection given up on still has a query running, so the next read shows that it is not
    // lent again.
    EXPECT_THROW(Pool.Open()->Stream("SELECT pg_sleep(600)", 1s, [](std::string_view) {}), DbError);
    EXPECT_THAT(Ids(), testing::IsEmpty());
}

TEST_F(Database, EnsureDatabaseCreatesOnceAndTellsARefusedLogin) {
    ConnectionSettings settings = Pool.Settings();
    // Unquoted, PostgreSQL would fold the capitals to lower case, and the quote inside the name
    // has to be doubled.
    settings.Database = "Mixed\"Case";
    EXPECT_TRUE(EnsureDatabase(settings));
    EXPECT_FALSE(EnsureDatabase(settings));
    settings.Username = "nobody";
    EXPECT_THAT([&] { EnsureDatabase(settings); },
                testing::Throws<DbError>(testing::Property(&DbError::IsAuthenticationFailure, true)));
}

}  // namespace
}  // namespace pelmix
