// A store on a real, empty database, with a fake hub and fake rooms, under a virtual clock.
#pragma once

#include <gmock/gmock.h>

#include "platform/async/random.h"
#include "platform/async/virtual_loop.h"
#include "platform/log/log_capture.h"
#include "protocol/notice_records.h"
#include "server/store/documents.h"
#include "server/store/postgres_manager.h"
#include "server/store/storage/document_json.h"
#include "testing/hub/fake_hub.h"
#include "testing/hub/fake_store_rooms.h"
#include "testing/postgres/postgres_cluster.h"

namespace pelmix {

using store::Table;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class StoreTest : public testing::Test {
protected:
    using Id = const std::string&;
    static constexpr char Owner[] = "owner";

    StoreTest();

    /// Starts a new store, after an orderly stop of the running one.
    void Start();

    // Rows for the next start. A seeded user "a" has the name "a", the device "device-a" and the number "phone-a".
    template <class Document>
    void Seed(Table table, std::string key, const Document& document) {
        const store::Row row = store::ToRow(std::move(key), document);
        Tables.Upsert(table, {&row, 1});
    }
    void SeedUser(Id id, Model_userinformation user = {});
    void SeedUsers(std::initializer_list<std::string> ids);

    /// The first column of the rows that the statement gives.
    std::vector<std::string> Sql(const std::string& statement);
    /// Waits in real time until the statement gives that one value.
    bool Eventually(const std::string& statement, const std::string& value);

    // Each of these comes from a new peer, which it returns.
    PeerPtr Login(Id id, const std::string& address = "10.0.0.1");
    PeerPtr LoginBySms(const std::string& phone, const std::string& device);
    /// Gives the new user's id.
    std::string Register(const std::string& name);

    Model_userinformation Account(Id id) { return Db->GetUserById(id).value(); }
    std::string UserOfDevice(const std::string& device);
    std::string LastNotice(Id id);
    void Befriend(Id a, Id b);
    void Ask(Id sender, Id receiver, Id msgId);
    void ClanDo(Id sender, ClanAction action, Id clanId, Id target = "", const std::string& text = "");
    /// Gives the clan's id.
    std::string FoundClan(Id founder, const std::string& name);

    PostgresCluster& Cluster = PostgresCluster::Shared();
    // The favourites of a record that holds none of its own are the app's games', as its list of games gives them.
    StoreSettings Settings{.pgConnectionString = Cluster.FreshDatabase(),
                           .OutageRetryDelay = 1s,
                           .StoredFavourites = {"foursome", "nightly", "plain", "moderated", "quickstart"}};
    store::DocumentDatabase Tables{Settings.pgConnectionString};
    LogCapture Logs;
    VirtualLoop Loop;
    Random Chance{1};
    FakeHub Server{{.OwnerAccounts = {Owner}}};
    FakeStoreRooms Rooms;
    std::optional<PostgresManager> Db;
};

}  // namespace pelmix
