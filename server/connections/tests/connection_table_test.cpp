#include "server/connections/connection_table.h"

#include <gtest/gtest.h>

#include "testing/hub/fake_peer.h"

namespace pelmix {
namespace {

ConnectionPtr ConnectionOf(const char* userId) {
    return std::make_shared<conection>(std::make_shared<FakePeer>(), Net_Profile{.UserId = userId},
                                       std::vector<std::string>(), "1", DateTime(), DateTime());
}

// A room keeps its members' connections between states; whatever the table did meanwhile, the one found is the one
// that the table holds now, or none.
TEST(HeldConnections, FindWhatTheTableHoldsNow) {
    ConnectionTable table;
    HeldConnections held;
    const ConnectionPtr first = ConnectionOf("ali");
    ASSERT_TRUE(table.Add(first).Added);
    ASSERT_TRUE(table.Add(ConnectionOf("sara")).Added);
    EXPECT_EQ(held.Find(table, "ali"), first);
    EXPECT_EQ(held.Find(table, "ali"), first);
    EXPECT_EQ(held.Find(table, "sara")->userid, "sara");

    // A second login replaces the first.
    const ConnectionPtr second = ConnectionOf("ali");
    ASSERT_TRUE(table.Add(second).Added);
    EXPECT_EQ(held.Find(table, "ali"), second);

    // Gone from the table, and back.
    ASSERT_TRUE(table.Remove(second));
    EXPECT_EQ(held.Find(table, "ali"), nullptr);
    EXPECT_EQ(held.Find(table, "ali"), nullptr);
    ASSERT_TRUE(table.Add(second).Added);
    EXPECT_EQ(held.Find(table, "ali"), second);

    // Never in the table.
    EXPECT_EQ(held.Find(table, "reza"), nullptr);
    EXPECT_EQ(held.Find(table, "sara")->userid, "sara");
}

// Those who came and went are forgotten past a bound, and the rest are found again from the table.
TEST(HeldConnections, ManyUsersComeAndGo) {
    ConnectionTable table;
    HeldConnections held;
    std::vector<ConnectionPtr> connections;
    for (int user = 0; user < 200; ++user) {
        connections.push_back(ConnectionOf(std::to_string(user).c_str()));
        ASSERT_TRUE(table.Add(connections.back()).Added);
        EXPECT_EQ(held.Find(table, connections.back()->userid), connections.back());
    }
    for (const ConnectionPtr& connection : connections) EXPECT_EQ(held.Find(table, connection->userid), connection);
}

}  // namespace
}  // namespace pelmix
