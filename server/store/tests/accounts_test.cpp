/*
 * Runs the store's account calls from registration and login to refusal, exit, change of device,
 * invitation and renaming. A test seeds rows first, because Start loads the store from the
 * database, and a second Start shows what outlives a restart. Results are read in three places:
 * the messages the fake server holds for a user, the account in memory, and the database rows.
 */
#include "server/store/tests/store_fixture.h"

namespace pelmix {
namespace {

using std::chrono::days;
using Accounts = StoreTest;

/// "type:user" for each profile.
std::vector<std::string> Roles(const Net_DataConnection& data) {
    std::vector<std::string> roles;
    for (const Net_Profile& profile : data.Profile) roles.push_back(profile.Type + ":" + profile.UserId);
    return roles;
}

TEST_F(Accounts, ANewAccountIsLoggedInStoredAtOnceAndWelcomed) {
    Start();
    const std::string id = Register("a");
    EXPECT_THAT(id, testing::MatchesRegex("[0-9]{9}"));
    EXPECT_THAT(Roles(Server.Last<Net_DataConnection>(id).value()), ElementsAre("my:" + id));
    EXPECT_TRUE(Eventually("SELECT Id FROM Userinformation", id));
    // The welcome is due 2000 ms after the registration: nothing at 1999, there one millisecond
    // later.
    Loop.Advance(1999ms);
    EXPECT_EQ(LastNotice(id), "");
    Loop.Advance(1ms);
    EXPECT_THAT(LastNotice(id), HasSubstr("دسته بازی"));
    EXPECT_EQ(Register("a"), id) << "a device has one account";
}

TEST_F(Accounts, ALoginBringsFriendsRequestsAndBlocksAndTidiesTheLists) {
    const auto request = [](const char* sender) {
        return Net_FriendMsg{.msgType = "friendadd", .Sender = sender, .MsgId = sender};
    };
    // The lists mix what must stay with what must go: a doubled and an empty favourite, a friend
    // who has blocked the user, one without an account, an empty id, and a request from somebody
    // he has blocked himself.
    SeedUser("a", {.FavoritesGame = {"1", "", "2", "1", "3", "4"},
                   .Sath = {1001},
                   .ListMsgwaite = {request("asker"), request("gone"), request("pest")},
                   .FriendList = {"mutual", "former", "gone", ""},
                   .BlockList = {"pest"},
                   .BlockMeList = {"former"}});
    SeedUser("mutual", {.FriendList = {"a"}});
    SeedUsers({"former", "asker", "pest"});
    Start();
    Login("mutual");

    const auto data = Server.Last<Net_DataConnection>(Login("a")).value();
    ASSERT_THAT(Roles(data), ElementsAre("friend:mutual", "my:a", "block:pest", "friendadd:asker"));
    EXPECT_EQ(data.Profile[0].Status, PelmixPlayerStatus::Online);
    EXPECT_THAT(data.Profile[1].FavoritesGame, ElementsAre("1", "2", "3", "4"));
    EXPECT_TRUE(data.Profile[1].OpenCommentAndLike);
    EXPECT_EQ(data.Profile[3].MsgID, "asker");
    EXPECT_THAT(data.BlackMeList, ElementsAre("former"));
    EXPECT_THAT(Account("a").FriendList.ToVector(), ElementsAre("mutual"));
    // Two of the three requests stay in the record, though the packet shows asker's alone.
    EXPECT_EQ(Account("a").ListMsgwaite.size(), 2u);
    EXPECT_EQ(Server.Last<Net_Status>("mutual")->Status, PelmixPlayerStatus::Online);
    EXPECT_EQ(Rooms.Calls.back(), "connect a");
    EXPECT_FALSE(Server.Last<Net_DataConnection>(Login("a"))->Profile[1].OpenCommentAndLike);
}

TEST_F(Accounts, ALoginDropsTheLeastActiveFriendsBeyondAThousand) {
    // Account n last joined in the year 1000 + n, so "1" is the least active. They all list both
    // accounts in return, so none of these friendships is one-sided.
    Sql(R"(INSERT INTO Userinformation SELECT n, jsonb_build_object('userid', n::text, 'deviceid', n::text,
           'FriendList', '["a", "owner"]'::jsonb, 'Lastjoin', (1000 + n) || '-01-01T00:00:00Z') FROM generate_series(1, 1001) n)");
    Model_userinformation popular;
    for (int id = 1; id <= 1001; ++id) popular.FriendList.Add(std::to_string(id));
    SeedUser("a", popular);
    SeedUser(Owner, popular);
    Start();
    // This packet still carries all 1001 friends and the user's own profile, 1002 together; the
    // same login cuts the record to 1000.
    EXPECT_EQ(Server.Last<Net_DataConnection>(Login("a"))->Profile.size(), 1002u);
    EXPECT_EQ(Account("a").FriendList.size(), 1000u);
    EXPECT_FALSE(Account("a").FriendList.Contains("1"));
    Login(Owner);
    EXPECT_EQ(Account(Owner).FriendList.size(), 1001u);
}

TEST_F(Accounts, ARefusedLoginRegistersNothingAndEvictsNobody) {
    SeedUser("blocked", {.Blocked = true});
    SeedUser("phoneless", {.MobileNumber = ""});
    SeedUser("a");
    Start();
    const PeerPtr real = Login("a");
    Db->RemoveVerification("a");
    Db->AddToIpBanList("10.6.6.6");

    // An unverified account and one without a number get "no", a blocked account and an unknown
    // device get the update notice, and a banned address gets no answer at all.
    EXPECT_EQ(Server.Last<Net_loginManager>(Login("a"))->type, "no");
    EXPECT_EQ(Server.Last<Net_loginManager>(Login("phoneless"))->type, "no");
    EXPECT_TRUE(Server.Last<Net_AppUpdate>(Login("blocked")));
    EXPECT_TRUE(Server.Last<Net_AppUpdate>(Login("nobody")));
    EXPECT_THAT(Server.Sent(Login("a", "10.6.6.6")), IsEmpty());
    EXPECT_EQ(Db->setuserInformation({.deviceid = "new", .MobileNumber = "1"}, std::make_shared<FakePeer>("10.6.6.6")),
              0);
    EXPECT_EQ(UserOfDevice("new"), "");
    EXPECT_EQ(Server.ConnectionCount(), 1u);
    // The connection made before the refusals must still be the user's; a refused login for his
    // account does not replace it.
    EXPECT_TRUE(Server.CheckValidateConnection("a", real));
}

TEST_F(Accounts, AnExitLeavesNoGuessableDeviceAndAnSmsLoginBindsAgain) {
    SeedUser("4242");
    Start();
    Db->SetNotVerifiction("4242");
    EXPECT_EQ(UserOfDevice("device-4242"), "");
    // The id written twice is easily worked out from the id, so it must not lead to the account.
    EXPECT_EQ(UserOfDevice("42424242"), "");
    EXPECT_TRUE(Server.Last<Net_DataConnection>(LoginBySms("phone-4242", "new device")));
    EXPECT_EQ(UserOfDevice("new device"), "4242");

    // While ForceFree is set, an exit leaves the account verified.
    Server.ForceFree = true;
    Db->SetNotVerifiction("4242");
    EXPECT_TRUE(Account("4242").IsVerificaion);
}

TEST_F(Accounts, ADeviceThatChangesHandsHasOneAccountAfterARestart) {
    SeedUsers({"a", "b", "c"});
    Start();
    // The device goes from a to b and then to c. Each move has to take it from the holder before,
    // or several rows would claim it after the restart.
    LoginBySms("phone-b", "device-a");
    EXPECT_EQ(Db->RestoreAccount({.deviceid = "device-a", .MobileNumber = "phone-c"})->UserId, "c");
    Start();
    EXPECT_THAT(Sql("SELECT Id FROM Userinformation WHERE Data->>'deviceid' = 'device-a'"), ElementsAre("c"));
    EXPECT_TRUE(Server.Last<Net_DataConnection>(LoginBySms("phone-a", "another")));
}

TEST_F(Accounts, AnInviteCodeIsRegisteredOnceAndOnlyByANewUser) {
    const auto aged = [&](int age, const char* code) {
        return Model_userinformation{
            .MyInviteCode = code, .InviterUsserid = NoInviter, .AccountCreateTime = Loop.UtcNow() - days(age)};
    };
    SeedUser("old", aged(4, "123456789"));
    SeedUser("new", aged(3, "555555555"));
    Start();
    Login("old");
    Login("new");
    // The rows run in order on the same two accounts. The short code gets no notice; an account
    // four days old is refused where one of three days is not; the user's own code is refused.
    // Spaces are dropped, so "123 456 789" finds 123456789, and after that success a further code
    // is refused.
    const struct {
        std::string User, Code, Notice;
    } cases[] = {
        {"new", "1234", ""},
        {"old", "555555555", "حتما باید کاربر جدید باشید"},
        {"new", "999999999", "کد دعوت نامعتبر است"},
        {"new", "555555555", "قبلا ثبت شده"},
        {"new", "123 456 789", "کد دعوت شما با موفقیت ثبت شد"},
        {"new", "123456789", "کد شما قبلا ثبت شده"},
    };
    for (const auto& [user, code, notice] : cases) {
        Db->InviteManagerInDataBase({.DavatId = code, .MyUserID = user});
        EXPECT_EQ(LastNotice(user), notice) << code;
    }
    EXPECT_EQ(Account("new").InviterUsserid, "old");
    EXPECT_THAT(Server.Last<Net_AddToDavatList>("old")->Myinvite, ElementsAre("new"));
}

TEST_F(Accounts, ARenameReachesFriendsAndTheConnectionUnlessItHoldsTheSizeTag) {
    SeedUser("a", {.Mojodi = 100, .FriendList = {"b"}});
    SeedUser("b", {.FriendList = {"a"}});
    Start();
    Login("a");
    Login("b");
    // The first name is taken and the other three leave it standing: the tag in capitals, the word
    // split by a null character, and an empty name. The length 5 is given because the text would
    // otherwise end at the null.
    for (const Text& name : {Text("نو"), Text("<SIZE=9>"), Text(std::string("si\0ze", 5)), Text()}) {
        Db->ProfileUpdater({.Type = "profile", .UserID = "a", .Name = name});
        EXPECT_EQ(Account("a").Name, "نو");
    }
    EXPECT_EQ(Server.Last<Net_Profile>("a")->Type, "my");
    EXPECT_EQ(Server.Last<Net_Profile>("a")->NumberADDok, 100);
    EXPECT_EQ(Server.Last<Net_Profile>("b")->Name, "نو");
    // The 100 from Mojodi goes to the user himself, while his friend's copy of the profile carries
    // 0.
    EXPECT_EQ(Server.Last<Net_Profile>("b")->NumberADDok, 0);
    EXPECT_EQ(Server.GetNclist("a")->Profile()->Name, "نو");
}

}  // namespace
}  // namespace pelmix
