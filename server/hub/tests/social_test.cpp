#include <gmock/gmock.h>

#include "platform/log/log_capture.h"
#include "protocol/clan_records.h"
#include "protocol/game_types.h"
#include "server/hub/server_code.h"
#include "server/hub/tests/hub_games.h"
#include "testing/server/test_server.h"

namespace pelmix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Client = std::unique_ptr<ScriptedClient>;

// Returns once the command has been carried out.
void Command(const Client& from, const char* msgType, const Client& to, const std::string& msgId = "") {
    from->Send(Net_FriendMsg{.msgType = msgType, .Reciver = to->UserId(), .Sender = from->UserId(), .MsgId = msgId});
    from->Sync();
}

Net_Profile ExpectProfile(const Client& receiver, const char* type, const Client& subject) {
    return receiver->Expect<Net_Profile>(
        [&](const Net_Profile& profile) { return profile.Type == type && profile.UserId == subject->UserId(); });
}

struct Social : testing::Test {
    // The users that a fresh login lists under this type.
    static std::vector<std::string> Listed(const Client& client, const char* device, const char* type) {
        std::vector<std::string> userIds;
        for (const Net_Profile& profile : client->LogIn(device).Profile) {
            if (profile.Type == type) userIds.push_back(profile.UserId);
        }
        return userIds;
    }

    LogCapture Logged;
    TestServer Server{{.Games = HubGames}};
    Client A = Server.LogIn("a");
    Client B = Server.LogIn("b");
    Client C = Server.LogIn("c");
};

TEST_F(Social, AcceptingOneRequestLeavesTheOtherWaiting) {
    Command(A, "friendadd", B, "from a");
    Command(C, "friendadd", B, "from c");
    EXPECT_EQ(ExpectProfile(B, "friendadd", A).MsgID, "from a");
    Command(B, "friendaddok", A);
    ExpectProfile(A, "friend", B);
    ExpectProfile(B, "friend", A);

    EXPECT_THAT(Listed(B, "b", "friend"), ElementsAre(A->UserId()));
    EXPECT_THAT(Listed(B, "b", "friendadd"), ElementsAre(C->UserId()));

    B->Disconnect();
    A->Expect<Net_Status>([](const Net_Status& news) { return news.Status == PelmixPlayerStatus::Offline; });
}

TEST_F(Social, NobodyIsBefriendedWithoutAskingAndAFriendCanBeDeleted) {
    Command(A, "friendaddok", B, "invented");
    Command(A, "friendadd", B, "real");
    Command(A, "friendaddok", B, "real");
    EXPECT_THAT(Listed(B, "b", "friend"), IsEmpty());

    Command(B, "friendaddok", A, "real");
    Command(A, "frienddelete", B);
    ExpectProfile(B, "frienddelete", A);
    EXPECT_EQ(Server.Code().GetFriendCount(B->UserId()), 0);
    EXPECT_THAT(Listed(B, "b", "friend"), IsEmpty());
}

TEST_F(Social, ABlockedUserCanNeitherAskNorAcceptNorLiftHisBlock) {
    Command(B, "friendadd", A, "before the block");
    Command(B, "block", A);
    ExpectProfile(B, "block", A);
    ExpectProfile(A, "blockme", B);

    Command(A, "friendaddok", B, "before the block");
    Command(A, "unblock", B);
    Command(A, "friendadd", B, "after the block");
    EXPECT_THAT(Listed(B, "b", "block"), ElementsAre(A->UserId()));
    EXPECT_THAT(Listed(B, "b", "friend"), IsEmpty());
    EXPECT_THAT(A->LogIn("a").BlackMeList, ElementsAre(B->UserId()));

    Command(B, "unblock", A);
    EXPECT_THAT(Listed(B, "b", "friendadd"), IsEmpty());
    EXPECT_THAT(A->LogIn("a").BlackMeList, IsEmpty());
}

TEST_F(Social, TheClientsAreNeverToldThatABlockIsLiftedWhileItStands) {
    // The types of the profiles that have come since the last call.
    const auto news = [](const Client& user) {
        user->Sync();
        std::vector<std::string> types;
        for (const Net_Profile& profile : user->Received<Net_Profile>()) types.push_back(profile.Type);
        user->ClearInbox();
        return types;
    };
    Command(B, "block", A);
    Command(A, "unblock", B);
    EXPECT_THAT(news(A), ElementsAre("blockme"));
    EXPECT_THAT(news(B), ElementsAre("block"));

    Command(A, "block", B);
    Command(A, "unblock", B);
    EXPECT_THAT(news(A), ElementsAre("block", "unblock", "blockme"));
    EXPECT_THAT(news(B), ElementsAre("blockme", "unblock", "block"));
}

TEST_F(Social, AFullFriendListRefusesButKeepsTheRequest) {
    for (int i = 0; i < 1000; ++i) Server.Code().GetNclist(B->UserId())->AddFriend(std::to_string(i));
    Command(A, "friendadd", B, "request");
    Command(B, "friendaddok", A, "request");
    B->ExpectNotice("لیست دوستان شما پر شده");
    EXPECT_THAT(Listed(B, "b", "friendadd"), ElementsAre(A->UserId()));
}

TEST_F(Social, OnlyTheOwnerBefriendsAtOnceAndClosesAccounts) {
    Server.MakeOwner("a");
    A = Server.LogIn("a");
    B = Server.LogIn("b");
    C = Server.LogIn("c");
    Command(A, "friendadd", B);
    ExpectProfile(B, "friend", A);
    // The owner raises a player's level in the game whose level stands for his level at large.
    Command(A, "setlevel", B);
    const auto standing = [](const Net_DataConnection& login) {
        const auto mine = std::ranges::find(login.Profile, Text("my"), &Net_Profile::Type);
        return mine == login.Profile.end()
                   ? -1
                   : StaticProfileManager::GetLevel(*mine, StaticProfileManager::GetGameIndex(RolesGame));
    };
    EXPECT_EQ(standing(B->LogIn("b")), 1010);
    Command(B, "block", A);
    Command(C, "gozareshabadi", B);
    EXPECT_THAT(Listed(B, "b", "friend"), ElementsAre(A->UserId()));
    EXPECT_THAT(B->Received<Net_FriendMsg>(), IsEmpty());

    Command(A, "gozareshabadi", C);
    EXPECT_EQ(C->Expect<Net_FriendMsg>().msgType, "gozareshabadi");
    C->WaitUntilDisconnected();
    EXPECT_TRUE(Server.Code().Db().getuserInformation({.deviceid = "c"})->Blocked);
}

TEST_F(Social, AClanGoesFromItsCreationToItsEnd) {
    A->Send(Net_Clan{.ActionType = ClanAction::MakeClan, .Name = "شیرها", .Sender = A->UserId()});
    const Text id = A->Expect<Net_Clan>().ClanTarget->ID;
    const auto act = [&](const Client& actor, ClanAction action) {
        actor->Send(
            Net_Clan{.ID = id, .UserIdForAddAndRemove = B->UserId(), .ActionType = action, .Sender = actor->UserId()});
    };
    const auto clan = [&] { return Server.Code().Db().GetClan(id); };
    using Ids = std::vector<std::string>;

    act(B, ClanAction::AddUserToQuestionForAddToClan);
    EXPECT_EQ(A->Expect<Net_Clan>().Sender, B->UserId());
    act(A, ClanAction::AddUserToClan);
    act(A, ClanAction::AddAdmin);
    act(A, ClanAction::SendTargetClan);
    const Clan view = A->Expect<Net_Clan>().ClanTarget.value();
    EXPECT_THAT(view.AdminList, ElementsAre(A->UserId(), B->UserId()));
    EXPECT_EQ(view.ProfileList.size(), 2);

    act(A, ClanAction::AddOwner);
    act(A, ClanAction::ClanRemove);
    A->Sync();
    ASSERT_TRUE(clan());
    EXPECT_EQ(clan()->AdminList, Ids{B->UserId()});
    act(B, ClanAction::ClanRemove);
    B->Sync();
    EXPECT_FALSE(clan());
}

}  // namespace
}  // namespace pelmix
