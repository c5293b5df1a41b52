/*
 * Drives the hub through fake peers and checks logins, replaced connections and the presence that
 * friends are told of, then tries the name filter on disguised names. The fixture keeps one user,
 * "friend", connected as a witness of ali's status changes, and collects the ids that the hub
 * reports as gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "testing/hub/fake_hub.h"

namespace pelmix {
namespace {

using enum PelmixPlayerStatus;

struct HubTest : testing::Test {
    HubTest() {
        SC.OnUserGone = [this](const std::string& userId) { Gone.push_back(userId); };
        SC.Connect("friend");
    }

    // Of ali's two friends only "friend" is connected; "absent" covers telling someone who isn't
    // there.
    PeerPtr ConnectAli() { return SC.Connect({.UserId = "ali"}, "1", {"friend", "absent"}); }

    std::vector<PelmixPlayerStatus> SeenByFriend() const {
        std::vector<PelmixPlayerStatus> seen;
        for (const Net_Status& status : SC.SentOf<Net_Status>("friend")) seen.push_back(status.Status);
        return seen;
    }

    static ConnectionPtr ConnectionOf(const char* userId, const PeerPtr& peer) {
        return std::make_shared<conection>(peer, Net_Profile{.UserId = userId}, std::vector<std::string>(), "1",
                                           DateTime(), DateTime());
    }

    FakeHub SC{{.OwnerAccounts = {"owner"}}};
    std::vector<std::string> Gone;
};

TEST_F(HubTest, ASecondLoginClosesTheFirstWithoutTakingTheUserOffline) {
    const PeerPtr first = ConnectAli();
    const PeerPtr second = ConnectAli();
    // The first peer's end is reported after the second login, so the hub has to notice that ali's
    // connection is no longer this one.
    SC.AfterDisConnection(first, DisconnectKind::PeerGone);

    EXPECT_EQ(SC.Last<Net_FriendMsg>(first)->msgType, "gozareshabadi");
    EXPECT_EQ(SC.Last<Net_FriendMsg>(first)->Sender, "owner");
    EXPECT_FALSE(SC.TryGetConnectionByNc(first));
    EXPECT_TRUE(SC.CheckValidateConnection("ali", second));
    EXPECT_TRUE(Gone.empty());
    EXPECT_TRUE(SeenByFriend().empty());
}

TEST_F(HubTest, APeerThatSignsInAsAnotherUserLeavesNoGhost) {
    const PeerPtr peer = ConnectAli();
    // The same peer now stands for another user: ali has to go offline, yet the peer must stay
    // open, as sara uses it.
    EXPECT_TRUE(SC.RegisterConnection(ConnectionOf("sara", peer)));

    EXPECT_EQ(Gone, std::vector<std::string>{"ali"});
    EXPECT_EQ(SeenByFriend(), std::vector{Offline});
    EXPECT_EQ(SC.TryGetConnectionByNc(peer)->userid, "sara");
    EXPECT_TRUE(peer->IsConnected());
}

TEST_F(HubTest, APeerThatHasGoneEvictsNobody) {
    const PeerPtr live = ConnectAli();
    const PeerPtr gone = std::make_shared<FakePeer>();
    // Closed before it registers: accepting it would replace ali's live connection with a dead
    // one.
    gone->Disconnect();
    EXPECT_FALSE(SC.RegisterConnection(ConnectionOf("ali", gone)));
    EXPECT_EQ(SC.ncShoter("ali"), live);
}

// Six calls give four announcements: the repeated `Online` and the update after the disconnect
// tell friends nothing.
TEST_F(HubTest, FriendsLearnEachChangeOfPresenceOnceAndInOrder) {
    ConnectAli();
    for (const auto status : {Online, Online, InRoom, InGame}) SC.UpdatePlayerStatus("ali", status);
    SC.Disconnect("ali");
    SC.UpdatePlayerStatus("ali", Online);
    EXPECT_EQ(SeenByFriend(), (std::vector{Online, InRoom, InGame, Offline}));
}

// Each thread alternates between `Online` and its own status, and the interleaving differs from
// run to run. The assertions hold for any of them: no status is told twice in a row, and the last
// one told is the current one.
TEST_F(HubTest, RacingChangesLeaveFriendsWithTheTrueStatus) {
    ConnectAli();
    const auto flip = [this](PelmixPlayerStatus status) {
        for (int i = 0; i < 500; ++i) SC.UpdatePlayerStatus("ali", i % 2 == 0 ? Online : status);
    };
    std::thread other(flip, InRoom);
    flip(InGame);
    other.join();

    const std::vector<PelmixPlayerStatus> seen = SeenByFriend();
    EXPECT_EQ(std::ranges::adjacent_find(seen), seen.end());
    EXPECT_EQ(seen.back(), SC.PresenceOf("ali"));
}

TEST(NameFilter, SeesThroughDisguises) {
    // "..." reduces to nothing and has to be ignored, or the valid names below would all be
    // refused.
    const NameFilter filter({"Some Name", "..."});
    for (const char* name : {"ک ث ا ف ت", "كثافت", "احمممق", "S1Z3", "oversized", "شرطبندی", "مادربزرگ", "some-name"}) {
        EXPECT_TRUE(filter.IsNameInvalid(name)) << name;
    }
    // No letter is mapped from 2, so "s2ze" doesn't turn into "size".
    for (const char* name : {"", " .،! ", "اتاق دوستان", "s2ze", "\xFF\xFE"}) {
        EXPECT_FALSE(filter.IsNameInvalid(name)) << name;
    }
}

}  // namespace
}  // namespace pelmix
