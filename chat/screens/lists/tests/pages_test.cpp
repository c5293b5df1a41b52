// The pages by real clicks.
#include "chat/screens/lists/tests/lists_bed.h"

namespace pelmix::chat {
namespace {

using enum PelmixPlayerStatus;

// Mixes Persian with a Latin word and digits, and is long enough to strain a row's layout in both
// writing directions.
constexpr const char* LongName =
    "امیرحسین محمدی‌نژاد اصفهانی Gamer_1380 قهرمان بی‌رقیب حکم";

// Adds a real window to the bed. Ui is built after everything in ListsBed and destroyed before it,
// so the pages never outlive the lists they show.
struct Pages : ListsBed {
    void Search(const QString& query) {
        Ui.Type("search", query);
        // Typing alone changes nothing until the search's 300 ms pause has passed.
        App.Loop.Advance(300ms);
    }

    void SaveBothSizes(const QString& name) {
        Ui.SavePicture(name);
        Ui.Resize(360, 640);
        Ui.SavePicture(name + "-small");
        // Puts the larger size back, so the clicks that follow don't depend on whether pictures
        // were taken.
        Ui.Resize(405, 810);
    }

    ClientWindow Ui{App.Client};
};

TEST_F(Pages, ARowShowsItsMarksAndFollowsAFriendIntoHisRoom) {
    // The rows cover what a row must cope with: ages from minutes to weeks, a three-digit unread
    // count, tags and a line break in the text, and an empty preview.
    LogIn({{false, "a", "مریم", "فردا ساعت 8 با Ali بازی داریم 🎲", Ago(5min), 3},
           {false, "b", LongName, "<img src=x> <b>این فقط متن است</b>\nخط دوم", Ago(2h), 128},
           {false, "c", "Reza", "See you at 9, باشه؟", Ago(25h)},
           {false, "d", "نیما", "", Ago(100h)},
           {false, "e", "مامان ❤️", "رسیدی خبر بده", Ago(900h)},
           {false, "f", "کیان", "دست بعدی حاکم منم", Ago(30h)}});
    Server.PacketReceived(Packet_Conversations{
        true, {{true, "g", "حکم‌بازهای تهران", "کی پایه‌ست؟", Ago(1h), 4, {1}}}});
    List.TogglePin("e");
    List.SetRowStatus("a", Online, "");
    List.SetRowStatus("b", InRoom, "");
    List.SetRowStatus("f", InGame, "");
    ReceiveFrom("c", ChatAction::Typing);
    Ui.WaitFor("row:e/pin");
    Ui.WaitFor("row:f/gamepad");
    EXPECT_EQ(Ui.TextOf("row:c/preview"), "در حالِ نوشتن…");
    // "b" is in a room and offers the follow button; its row shows no date.
    EXPECT_FALSE(Ui.IsShown("row:b/date"));
    SaveBothSizes("chats");
    Ui.Click("row:b/follow");
    EXPECT_EQ(App.TakeSent<Net_Follow>().at(0).FollowTarget, "b");
    EXPECT_TRUE(Ui.ComesToRest());

    Ui.Click("kinds/tab1");
    Ui.WaitFor("row:g/mention");
    Ui.SavePicture("chats-groups");
    // Typed on the groups tab, where nothing matches. The query also holds for the private tab,
    // which is left with "a".
    Search("مریم");
    Ui.WaitFor("groups/empty");
    Ui.Click("kinds/tab0");
    EXPECT_EQ(Shown(), Ids{"a"});
    // Leaving the chat page and coming back clears the search, so all six rows return.
    Ui.Click("bar/recent");
    Ui.Click("bar/chat");
    EXPECT_EQ(Shown().size(), 6u);
    EXPECT_EQ(Ui.TextOf("search"), "");
}

TEST_F(Pages, ARowThatRisesToTheTopOfALongListIsInSight) {
    LogIn({});
    Ui.WaitFor("private/empty");
    for (int peer = 0; peer < 20; ++peer) {
        ReceiveFrom(std::to_string(peer));
        // A row can be clicked when it is in view. Waiting gives the list time to move, and the
        // assertion stops the test at the first peer that stays hidden.
        ASSERT_TRUE(WaitUntil([&] { return Ui.CanClick("row:" + QString::number(peer)); }));
    }
    EXPECT_FALSE(Ui.IsShown("private/empty"));
    // By now "0" is the oldest of twenty rows, so it has to climb the whole list.
    ReceiveFrom("0");
    EXPECT_TRUE(WaitUntil([&] { return Ui.CanClick("row:0"); }));
}

TEST_F(Pages, ALongPressLeadsToSelectingAndDeletingForBothSides) {
    LogIn(Previews({"a1", "a2", "a3", "b"}));
    Ui.Press("row:a1");
    Ui.WaitFor("menu/entry2");
    // The finger lifts after the menu has opened, and this must not count as a tap that opens the
    // chat.
    Ui.Release();
    EXPECT_FALSE(Window.IsOpen());
    Ui.SavePicture("chats-menu");
    Ui.Click("menu/entry2");
    // In selection mode a tap toggles the row. Taking away the last selected one ends the mode.
    Ui.Click("row:a1");
    Ui.WaitForGone("selection");

    Search("name a");
    Ui.RightClick("row:a2");
    Ui.Click("menu/entry2");
    // Selects what the search shows, a1 to a3. "b" is filtered out and must survive the deletion.
    Ui.Click("selection/all");
    EXPECT_EQ(Ui.TextOf("selection/count"), "3 انتخاب شده");
    Ui.SavePicture("chats-selection");
    Ui.Click("selection/delete");
    Ui.WaitFor("deleteChats/=حذفِ ۳ گفتگو");
    // Closes just the dialog. The selection remains, so delete can be clicked again at once.
    Ui.Back();
    Ui.WaitForGone("deleteChats");
    Ui.Click("selection/delete");
    Ui.Click("deleteChats/forBoth");
    Ui.SavePicture("chats-delete");
    Ui.Click("deleteChats/confirm");
    EXPECT_THAT(TakeSent(ChatAction::DeleteChatForBoth), testing::UnorderedElementsAre("a1", "a2", "a3"));
    EXPECT_EQ(Toast(), "۳ گفتگو حذف شد");

    Ui.Click("search/clear");
    // "b" comes back into the list after the pause, and can't be clicked before.
    App.Loop.Advance(300ms);
    Ui.RightClick("row:b");
    Ui.Click("menu/entry2");
    Ui.WaitFor("selection");
    Ui.Back();
    Ui.WaitForGone("selection");
    // Going back was spent on ending the selection, so the app itself asked nothing.
    EXPECT_EQ(App.Question(), "");
}

TEST_F(Pages, NothingIsDeletedWhileTheServerIsOutOfReach) {
    LogIn(Previews({"a"}));
    const auto remove = [&](bool forBoth) {
        Ui.RightClick("row:a");
        Ui.Click("menu/entry1");
        Ui.WaitFor("deleteChats/=حذفِ گفتگو با name a");
        if (forBoth) Ui.Click("deleteChats/forBoth");
        Ui.Click("deleteChats/confirm");
    };
    Server.Disconnect();
    for (const bool forBoth : {true, false}) {
        remove(forBoth);
        // A refused deletion must leave the row in place for either kind, so the list doesn't
        // drift from what the server holds.
        EXPECT_EQ(Shown(), Ids{"a"});
        EXPECT_EQ(Toast(), "اتصال به سرورِ چت برقرار نیست.");
    }
    Ui.WaitFor("offline");
    Ui.SavePicture("chats-offline");
    Server.Open();
    remove(false);
    // Exactly one packet: the deletion refused while offline was not kept to be sent later.
    EXPECT_EQ(TakeSent(ChatAction::DeleteChat), Ids{"a"});
}

TEST_F(Pages, ContactsAreOrderedByPresenceAndALiveStatusOutlastsARefill) {
    // Includes a status value without a name, which must read as offline, and "e" twice, of which
    // one row remains.
    const std::vector<PlayerInfo> friends = {
        {.UserId = "a", .Username = "مریم", .LastSeenUtc = Ago(24h)},
        {.UserId = "b", .Username = LongName, .Status = InGame},
        {.UserId = "c", .Username = "Reza", .Status = static_cast<PelmixPlayerStatus>(7)},
        {.UserId = "d", .Username = "نیما", .Status = InRoom},
        {.UserId = "e", .Username = "کیان"},
        {.UserId = "e", .Username = "تکراری"}};
    Players.Fill(PlayerPage::Contacts, friends);
    // The second Fill gives "e" no status. The live Online must win over it, or each refill would
    // make friends look offline.
    Players.UpdatePlayerStatus("e", Online, "");
    Players.Fill(PlayerPage::Contacts, friends);
    Hub.SetFriendRequests({OfflineClient::Person("r", LongName), OfflineClient::Person("s", "شیرین")});
    Ids order;
    for (const ContactRef& contact : Players.GetContacts()) order.push_back(contact.UserId);
    // In a game, in a room, online, then offline with a last visit, and last "c", which has none.
    EXPECT_EQ(order, (Ids{"b", "d", "e", "a", "c"}));

    Ui.Click("bar/contacts");
    EXPECT_EQ(Ui.TextOf("row:a/detail"), "آخرین بازدید دیروز");
    EXPECT_EQ(Ui.TextOf("row:c/detail"), "آفلاین");
    EXPECT_FALSE(Ui.IsShown("row:e/follow"));
    SaveBothSizes("contacts");
    // A disabled follow button must refuse clicks even though "d" is still in a room.
    Players.SetFollowState("d", FollowState::Disabled);
    EXPECT_FALSE(Ui.CanClick("row:d/follow"));
    Ui.Click("row:e");
    EXPECT_EQ(Window.PeerId, "e");

    Ui.Click("kinds/tab1");
    Ui.SavePicture("contacts-requests");
    Ui.Click("row:s/reject");
    EXPECT_EQ(App.TakeSent<Net_FriendMsg>().at(0).msgType, "friendaddno");
}

TEST_F(Pages, RecentPlayersCanBeForgottenAndClansFollowTheirChanges) {
    Hub.SetRecent({{.Name = "مریم", .UserId = "a"}, {.Name = LongName, .UserId = "b"}});
    std::string forgotten;
    // The page reports the click through this event, and the test listens in place of the code
    // that would delete the player.
    const Subscription deletes = Players.OnRecentPlayerDeleteClicked.Subscribe([&](auto& id) { forgotten = id; });
    Ui.Click("bar/recent");
    Ui.SavePicture("recent");
    Ui.Click("row:b/delete");
    EXPECT_EQ(forgotten, "b");

    Players.ShowClansLoading();
    Ui.Click("bar/clans");
    Ui.WaitFor("clanList/loading");
    Players.SetClans({{"x", "شیران پارس", "", 12840, 365, 5, 0, 148}, {"y", LongName, "", 90, 3, 2, 0, 7}});
    // Changes one number in a row already shown, without sending the whole list again.
    Players.UpdateClanMembers("y", 8);
    EXPECT_EQ(Ui.TextOf("clan:y/members"), "8");
    SaveBothSizes("clans");
    // With both rows gone the empty notice must appear, though no new list was set.
    Players.RemoveClanRow("x");
    Players.RemoveClanRow("y");
    Ui.WaitFor("clanList/empty");
}

}  // namespace
}  // namespace pelmix::chat
