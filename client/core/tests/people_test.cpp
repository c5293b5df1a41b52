/*
 * Checks what the client keeps about other people and how it treats invitations. Server records go
 * in through App.Receive, and the tests read the lists, the history file, the sent records and the
 * open question. Questions are shown one at a time, so the order of Receive and Answer decides
 * which of them a yes belongs to.
 */
#include "client/core/local_files.h"
#include "client/core/popups/popups.h"
#include "client/core/profile_book.h"
#include "client/core/recent_profiles.h"
#include "client/core/tests/core_fixture.h"
#include "protocol/clan_records.h"
#include "protocol/reserved_records.h"

namespace pelmix {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

const auto Person = OfflineClient::Person;

using People = CoreTest;

TEST_F(People, TheListsFollowTheServer) {
    App.Receive(Person("2", "نیما", "friend"));
    // The second notice about the same person updates the entry and adds none.
    App.Receive(Person("2", "نیما", "friend"));
    App.Receive(Net_Status{.TargetProfile = "2", .Status = PelmixPlayerStatus::InGame});
    ASSERT_THAT(Client.FriendList, SizeIs(1));
    EXPECT_EQ(Client.FriendList[0].Status, PelmixPlayerStatus::InGame);

    App.Receive(Person("2", "نیما", "block"));
    // Both directions of a block are kept in lists of their own, and one "unblock" clears both.
    App.Receive(Person("2", "نیما", "blockme"));
    EXPECT_THAT(Client.FriendList, IsEmpty());
    EXPECT_TRUE(Client.Social().IsBlocked("2"));
    App.Receive(Person("2", "نیما", "unblock"));
    EXPECT_THAT(Client.BlockList, IsEmpty());
    EXPECT_THAT(Client.BlockMeList, IsEmpty());

    // With the question switched off, a request is not listed as waiting; the person is known at
    // once.
    Client.Settings.FriendAddQuestion = false;
    App.Receive(Person("3", "مهسا", "friendadd"));
    EXPECT_THAT(Client.FriendRequestList, IsEmpty());
    EXPECT_TRUE(Client.Social().CheckProfileExist("3"));
}

TEST_F(People, ACardOpensFromWhatIsKnownOrAsksTheServer) {
    std::vector<Net_Profile> cards;
    const Subscription card =
        Client.Events.ProfileCardRequested.Subscribe([&](const auto& shown) { cards.push_back(shown); });
    SessionUser robot = Member("robot7");
    robot.Profile.Level = 12;
    Client.MyRoom = RoomOf("77", {robot}, RoomStatus::InRoom, "nightly");
    App.Receive(Person("2", "نیما", "friend"));
    // Deleted again, so "2" is no longer known and his card has to come from the server.
    App.Receive(Person("2", "", "frienddelete"));

    for (const char* id : {Me, "2", "robot7"}) Client.ProfileViewOpen(id);
    EXPECT_EQ(App.TakeSent<Net_ProfileInvok>().at(0).TargetProfile, "2");
    // The one card is the robot's, taken from the user list of MyRoom. The user's own id gives no
    // card.
    ASSERT_THAT(cards, SizeIs(1));
    EXPECT_EQ(Client.SathShoterFull("nightly", &cards[0]), 12);
}

TEST_F(People, TheHistoryKeepsTheLatestTwentyStrangers) {
    App.Receive(Person("friend", "", "friend"));
    std::vector<SessionUser> users;
    // 24 strangers for 20 places: u0 to u3 fall out and u4 becomes the oldest. The user, the
    // friend, the robot and the spectator take no place.
    for (int n = 0; n < 24; ++n) users.push_back(Member("u" + std::to_string(n)));
    users.insert(users.end(), {Member(Me), Member("friend"), Member("robot1"), Member("watcher", true)});
    App.Receive(Game(users));
    const auto stored = ReadHistoryFile(App.Folder.Path()).value();
    ASSERT_THAT(stored, SizeIs(20));
    EXPECT_EQ(stored.front().UserId, "u4");
    EXPECT_EQ(stored.back().UserId, "u23");

    App.Receive(Person("u23", "", "block"));
    // The new login leaves out the person blocked meanwhile, so 20 become 19.
    App.LogIn();
    EXPECT_THAT(Client.History().HistoryProfile(), SizeIs(19));

    // An empty list, blanks and broken text all give an empty history, and the file is removed.
    for (const char* useless : {"[]", "  ", "[{"}) {
        WriteFileAtomically(App.Folder / "Hlist.txt", useless);
        App.LogIn();
        EXPECT_THAT(Client.History().HistoryProfile(), IsEmpty());
        EXPECT_FALSE(exists(App.Folder / "Hlist.txt"));
    }
}

class Invitation : public CoreTest {
protected:
    static Net_Davat To(const char* roomId) {
        return {.SenderName = "نیما", .Sender = "2", .Session = RoomOf(roomId, {Member("2")})};
    }
};

TEST_F(Invitation, OneYesNeverAcceptsAnUnseenInvitation) {
    bool agreed = false;
    Client.BilliardDialogQuestion("first?", [&] { agreed = true; });
    App.Receive(To("88"));
    // Both invitations arrive behind the open question, so the first yes must not count for them.
    App.Receive(To("88"));
    EXPECT_EQ(App.Question(), "first?");
    App.Answer(true);
    EXPECT_TRUE(agreed);
    EXPECT_EQ(Stack(), "home");

    EXPECT_EQ(App.Question(),
              "🎮 " + AsTyped("نیما") +
                  " شما را به بازی چهارنفره دعوت کرد\n🌐 عمومی\n👥 اعضای اتاق: 1 نفر\n✅ آماده برای بازی: 0 نفر\n\n🎉 "
                  "آیا افتخار میدید؟");
    App.Answer(true);
    EXPECT_EQ(Stack(), "home room");
    EXPECT_EQ(Features.Room, "88");
    // The doubled invitation was asked about once; no second question is left.
    EXPECT_EQ(App.Question(), "");
}

TEST_F(Invitation, IsNotAskedWhenRefusedBeforeOrInThatRoomOrPlaying) {
    App.Receive(To("88"));
    // The refusal is remembered for room 88, so the same invitation stays silent.
    App.Answer(false);
    App.Receive(To("88"));
    EXPECT_EQ(App.Question(), "");

    // Following leads into room 99, and an invitation to the room one is already in is not asked
    // about.
    App.Receive(Net_Follow{.ActiveRoomSession = To("99").Session});
    App.Receive(To("99"));
    EXPECT_EQ(App.Question(), "");

    App.Receive(Game({Member(Me)}));
    App.Receive(To("55"));
    EXPECT_EQ(App.Question(), "");
}

TEST_F(Invitation, TakesASpectatorFromTheTableToTheRoom) {
    // A spectator is still asked, unlike the player in the test before.
    App.Receive(Game({Member(Me, true)}));
    App.Receive(To("88"));
    App.Answer(true);
    EXPECT_EQ(Stack(), "home room");
    EXPECT_EQ(Client.MyRoom.room.Roomid, "88");
}

TEST_F(Invitation, AFollowStopsAtABanOrABlock) {
    Net_Follow follow{.ActiveRoomSession = To("88").Session};
    follow.ActiveRoomSession.room.Modir = "2";
    Client.BlockMeList = {"2"};
    App.Receive(follow);
    EXPECT_EQ(App.Notice(), "در لیست بلاک مدیر اتاق هستی");
    // Now both the block and the ban apply, and the notice names the ban, so the ban is looked at
    // first.
    follow.ActiveRoomSession.BanedList = {Me};
    App.Receive(follow);
    EXPECT_THAT(App.Notice(), HasSubstr("اخراج"));
    EXPECT_EQ(Stack(), "home");
}

TEST_F(Invitation, AClanAsksOnce) {
    Net_Invite invite;
    invite.ClanID = "500";
    App.Receive(invite);
    App.Answer(true);
    EXPECT_EQ(App.TakeSent<Net_Invite>().at(0).State, 1);
    EXPECT_EQ(Client.MyProfile.ClanID, "500");
    // The clan id is already the user's own after the yes, so there is nothing to ask.
    App.Receive(invite);
    EXPECT_EQ(App.Question(), "");
}

TEST_F(Invitation, ExperiencedPlayersHearOnlyOfRoomsOfTheirStrongGames) {
    // The levels add up to 49, 50 and 51. Between the last two cases just the first level changes,
    // from 30 to 31, and that turns silence into a notice.
    const std::pair<std::vector<int>, bool> cases[] = {{{0, 49}, true}, {{30, 20}, false}, {{31, 20}, true}};
    for (const auto& [levels, told] : cases) {
        // Enough time for the first notice to be gone, as the second round expects none.
        App.Loop.Advance(11s);
        Client.MyProfile.Sath = levels;
        App.Receive(Net_Roomnotification{.RoomID = "88", .RoomType = "foursome"});
        EXPECT_EQ(!App.Notification().empty(), told);
    }
    // The last case was told, so its notice is there to click and leads into the room.
    Client.Pop().Notification.Click();
    EXPECT_EQ(Stack(), "home room");
    EXPECT_EQ(Features.Room, "88");
}

}  // namespace
}  // namespace pelmix
