/*
 * Drives the operator's two ways in: text lines given to RunAdminCommand, and chat messages given
 * to ChatAdminCommands. Console commands are checked by their reply and then by their effect,
 * often after a second Start, so that a change held in memory alone would not pass. Chat commands
 * depend on both the sender named in the message and the connection it came over.
 */
#include "protocol/chat_message.h"
#include "server/store/admin_console.h"
#include "server/store/chat_admin_commands.h"
#include "server/store/tests/store_fixture.h"

namespace pelmix {
namespace {

class Operator : public StoreTest {
protected:
    std::string Console(const std::string& line) { return RunAdminCommand(*Db, line); }

    // Sender and connection are passed apart, so a test can name a user on somebody else's
    // connection. The loop is run until idle before returning, so that notices posted by the
    // command can be read at once.
    bool Say(Id from, const PeerPtr& peer, const std::string& text) {
        const bool consumed =
            ChatAdminCommands(Server, *Db, Rooms).TryExecute({.Text = text, .FromUserId = from, .ToUserId = "a"}, peer);
        Loop.RunUntilIdle();
        return consumed;
    }
};

TEST_F(Operator, ABlockDisconnectsAndBansForGood) {
    SeedUsers({"a", "b"});
    Start();
    const PeerPtr peer = Login("a", "10.6.6.6");
    EXPECT_EQ(Console("block nobody"), "No such user.");
    EXPECT_EQ(Console(" block  a "), "Done.");
    EXPECT_FALSE(peer->IsConnected());
    Start();
    // The two logins separate the two bans: a comes without the banned address and is refused for
    // his account, b has a clean account and is refused for the address.
    EXPECT_TRUE(Server.Last<Net_AppUpdate>(Login("a")));
    EXPECT_THAT(Server.Sent(Login("b", "10.6.6.6")), IsEmpty());
}

TEST_F(Operator, ThePurgeNeedsConfirmingAndSparesPlayersAndBlockedAccounts) {
    SeedUser("idle", {.Sath = {50, 50}});
    SeedUser("player", {.Sath = {50, 51}});
    SeedUser("blocked", {.Blocked = true});
    Start();
    // The account is touched just before the purge deletes it; the save further down must not
    // write its row back.
    Db->ExitGameUpdater("idle");
    EXPECT_THAT(Console("purge"), HasSubstr("cannot be undone"));
    EXPECT_EQ(Console("purge yes"), "Accounts deleted: 1");
    EXPECT_EQ(Console("find phone-idle"), "No account has that number.");
    EXPECT_EQ(Console("save"), "Saved.");
    EXPECT_THAT(Sql("SELECT Id FROM Userinformation"), UnorderedElementsAre("player", "blocked"));
}

TEST_F(Operator, ClearingChatsMatchesWholeIds) {
    SeedUser("123", {.FriendList = {"top", "plain"}, .TopFriendList = {"top"}});
    Seed(Table::Conversation, "123:45", Model_Conversation{.FromUserID = "45", .ToUserID = "123"});
    // "123" is the beginning of "1234", so matching by prefix would delete this conversation as
    // well.
    Seed(Table::Conversation, "1234:45", Model_Conversation{.FromUserID = "45", .ToUserID = "1234"});
    Start();
    Console("clear-chats 123");
    EXPECT_THAT(Account("123").FriendList.ToVector(), ElementsAre("top"));
    EXPECT_TRUE(Eventually("SELECT Id FROM Conversation", "1234:45"));
}

TEST_F(Operator, ARenumberedAccountStaysRenumbered) {
    SeedUser("a", {.FriendList = {"b"}});
    Start();
    const std::string id = Db->UsserBlocker("a");
    Start();
    EXPECT_EQ(UserOfDevice("device-a"), id);
    EXPECT_EQ(Console("find phone-a"), id);
    EXPECT_TRUE(Account(id).FriendList.empty());
    // The old id no longer names an account, and "0" is the answer for that.
    EXPECT_EQ(Db->UsserBlocker("a"), "0");
}

TEST_F(Operator, ChatCommandsAreTheOwnersAlone) {
    SeedUsers({Owner, "a", "stale"});
    Start();
    const PeerPtr owner = Login(Owner);
    const PeerPtr other = Login("a");
    // He stays in memory without a connection, which is why the report below counts three users
    // but two connections.
    Login("stale")->Disconnect();

    EXPECT_FALSE(Say("a", other, "setforcefree"));
    // The message names the owner but comes over another user's connection: it is consumed as a
    // command, yet changes nothing.
    EXPECT_TRUE(Say(Owner, other, "setforcefree"));
    EXPECT_FALSE(Server.ForceFree);
    EXPECT_TRUE(Say(Owner, owner, "setforcefree"));
    EXPECT_EQ(LastNotice(Owner), "ForceFree is True");

    EXPECT_TRUE(Say(Owner, owner, "removeclan info"));
    EXPECT_EQ(
        LastNotice(Owner),
        "UserInfo phone-a \nTCP Connections: 2 \nLogged In: 2 \nRAM Users: 3 \nTarget: a \n(throughput) \n(games)");
    EXPECT_EQ(Server.PendingCodesCleared, 1);

    // The broadcast sends what follows the command word, its space included, and reports the
    // message as not consumed.
    EXPECT_FALSE(Say(Owner, owner, "toall سلام"));
    EXPECT_EQ(LastNotice("a"), " سلام");
}

TEST_F(StoreTest, HandsOutCopiesOfWholeTables) {
    SeedUsers({"a", Owner});
    for (const std::string id : {"a", Owner}) {
        Seed(Table::WeekMonthLevelData, id + "_0", Model_WeekMonthLevel{.UserId = id, .EndGameTime = Loop.UtcNow()});
    }
    Start();
    FoundClan("a", "lions");
    Db->AddToIpBanList("10.0.0.9");

    ASSERT_EQ(Db->ClanInRam().size(), 1u);
    EXPECT_FALSE(Db->GroupsInRam().empty());
    EXPECT_THAT(Db->BannedIp(), ElementsAre("10.0.0.9"));
    EXPECT_EQ(Db->WeekMonthLevelList().size(), 2u);
}

}  // namespace
}  // namespace pelmix
