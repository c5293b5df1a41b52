/*
 * Tests the hub and its clan directory from the outside. A test raises a screen's event, a server
 * packet or a clan record, and then checks what reached the client, the lobby and the screens. One
 * fake stands for the chat list, the player list and the clan page, and it writes into the same
 * list as the fake lobby, so that the order of calls can be compared across them. In the clan
 * tests HandleClanData plays the server's answer, and Lobby.Sent holds what the directory asked of
 * the server.
 */
#include "chat/service/client/tests/client_bed.h"
#include "chat/service/client/vod_arav_hub.h"

namespace pelmix::chat {
namespace {

using testing::ElementsAre;
using testing::Field;

struct FakeScreens final : IChatList, IPlayerList, IClanDetail {
    FakeScreens(Calls& calls, FakeWindow& window) : Asked(calls), Shown(window) {}

    IChatWindow* Window() override { return &Shown; }
    void OpenPrivate(const std::string&, const std::string& name) override { Asked.push_back("chat with " + name); }
    void OpenGroup(const std::string&, const std::string&) override {}
    void DeletePrivateConversation(const std::string&) override {}
    void SetRowName(const std::string&, const std::string&) override {}
    void SetRowStatus(const std::string&, PelmixPlayerStatus, const std::string&) override {}
    int TotalUnread() const override { return 0; }

    void Fill(PlayerPage page, const std::vector<PlayerInfo>& players) override { Pages[page] = players; }
    // Kept with the filled pages, so a test reads the requests like any other page.
    void SetFriendRequests(const std::vector<PlayerInfo>& requests) override { Pages[PlayerPage::Requests] = requests; }
    void UpdatePlayerStatus(const std::string&, PelmixPlayerStatus, const std::string&) override {}
    void SetClans(const std::vector<ClanInfo>& clans) override { Clans = clans; }
    void UpdateClanMembers(const std::string&, int members) override { Members = members; }
    void RemoveClanRow(const std::string& clanId) override {
        // Changes the rows that SetClans delivered, so Clans stays what the user would see.
        std::erase_if(Clans, [&](const ClanInfo& row) { return row.ClanId == clanId; });
    }
    void ShowClansLoading() override {}
    void HideClansLoading() override {}

    void ShowClan(const Clan& clan) override { Asked.push_back("clan " + clan.ID); }
    void AddGameTimeRow(const std::string&, const std::string&) override {}
    // The test decides which clan the page shows; an empty id means that no page is open.
    std::string ShownClanId() const override { return ShownClan; }
    void ShowClanGone(const std::string& clanId, bool asked) override {
        // The suffix makes the flag visible in the list: "gone z asked" against "gone y".
        Asked.push_back("gone " + clanId + (asked ? " asked" : ""));
    }

    Calls& Asked;
    FakeWindow& Shown;
    std::map<PlayerPage, std::vector<PlayerInfo>> Pages;
    std::vector<ClanInfo> Clans;
    int Members = 0;
    std::string ShownClan;
};

struct ChatHub : ClientBed {
    // Not part of the set-up, because some tests hand the hub its data before any screen exists.
    void AttachScreens() {
        Hub.SetChatList(&Screens);
        Hub.SetPlayerList(&Screens);
        Hub.Clans().SetClanDetail(&Screens);
    }
    // Lets time pass and answers the ticket request; tells whether that led to a new attempt.
    bool AttemptsAfter(Duration wait, const std::string& ticket = "ticket") {
        const int before = Server.Attempts;
        Lobby.TicketArrives("");
        Loop.Advance(wait);
        Lobby.TicketArrives(ticket);
        // A fresh event has no handlers, so the ticket of a later call cannot answer a request
        // left over from this one.
        Lobby.TicketArrives = {};
        return Server.Attempts > before;
    }

    FakeScreens Screens{Asked, Window};
    VodAravHub Hub{{"chat.example"}, Client, Lobby, Loop, Loop};
};

TEST_F(ChatHub, TriesEveryEightSecondsWithAFreshTicketAndThreeAfterALoss) {
    Hub.ConnectWithProfile("me", "سارا");
    EXPECT_FALSE(AttemptsAfter(0s, "")) << "nothing without a ticket";
    // The first request got an empty ticket, so the next try is due eight seconds later: none
    // comes within seven, and one more second brings it.
    EXPECT_FALSE(AttemptsAfter(7s));
    EXPECT_TRUE(AttemptsAfter(1s, "first"));
    LogIn();
    // The login carries the ticket that was handed out for this very attempt.
    EXPECT_EQ(Server.Take<Packet_Login>().at(0).Ticket, "first");
    EXPECT_TRUE(Server.Take<Packet_RequestConversations>().at(0).WantGroups);

    // The same user again while he is logged in: the connection stays as it is, and a whole minute
    // brings no new attempt.
    Hub.ConnectWithProfile("me", "سارا");
    EXPECT_FALSE(AttemptsAfter(1min));
    Server.Disconnect();
    // After a loss the wait is three seconds: nothing after two, an attempt after one more, with a
    // ticket of its own.
    EXPECT_FALSE(AttemptsAfter(2s));
    EXPECT_TRUE(AttemptsAfter(1s, "second"));
    LogIn();
    EXPECT_EQ(Server.Take<Packet_Login>().at(0).Ticket, "second");

    // Another user id ends the session, and the next attempt is due at once instead of after a
    // wait.
    Hub.ConnectWithProfile("other", "علی");
    EXPECT_FALSE(Hub.IsLoggedIn());
    EXPECT_TRUE(AttemptsAfter(0s));
    EXPECT_EQ(Client.MyUserId, "other");
}

TEST_F(ChatHub, ALostConnectionClosesAConversationButNotARoomsChat) {
    AttachScreens();
    for (const ChatMode mode : {ChatMode::PrivateOrGroup, ChatMode::InGame}) {
        LogIn();
        Window.Open = true;
        Window.ShownMode = mode;
        Server.Disconnect();
        // The same loss of connection has to give false in the first round and true in the second.
        EXPECT_EQ(Window.Open, mode == ChatMode::InGame);
    }
}

TEST_F(ChatHub, AConversationOpenedDuringAnOutageOutlivesTheFailedAttempts) {
    AttachScreens();
    LogIn();
    Server.Disconnect();
    Window.Open = true;
    // Raised while the connection is already lost, the way a failed attempt reports itself. The
    // hub must not take it for a second loss and close the window that was opened in between.
    Server.Disconnected();
    EXPECT_TRUE(Window.Open);
}

TEST_F(ChatHub, MessagesCarryTheNameThatTheUserHasNow) {
    Hub.ConnectWithProfile("me", "4821");
    ASSERT_TRUE(AttemptsAfter(8s));
    LogIn();
    // The name changes in the middle of a session, with no new login to carry it, and both checks
    // below expect it at once.
    Hub.ConnectWithProfile("me", "سارا");
    EXPECT_EQ(Client.NewMessage("سلام", false, "ali").SenderName, "سارا");
    EXPECT_EQ(Client.GetName("me"), "سارا");
}

TEST_F(ChatHub, APinOrAReactionRenamesNobody) {
    // Being a friend lets his messages through the gate, so the test is about the names alone.
    Hub.SetFriends({{.UserId = "ali"}});
    LogIn();
    const auto receive = [&](ChatAction action, const char* name) {
        Server.PacketReceived(Packet_Chat{ChatMessage{.FromUserId = "ali", .SenderName = name, .Action = action}});
    };
    receive(ChatAction::Send, "علی");
    // The sender's name in these two packets is not that of "ali", so taking it over would rename
    // him. The name from the ordinary message has to stay.
    receive(ChatAction::Pin, "the pinned message's author");
    receive(ChatAction::AddReaction, "whatever the reactor claims");
    EXPECT_EQ(Client.GetName("ali"), "علی");
}

TEST_F(ChatHub, PagesWaitForTheirScreenAndClicksComeBack) {
    // Both lists arrive before any screen is attached, so the hub has to keep them and hand them
    // over later. The status value 7 is expected to come out as Offline, with an empty last-seen
    // time.
    Hub.SetFriends({{.UserId = "ali", .Status = PelmixPlayerStatus{7}}});
    Hub.SetFriendRequests({{.UserId = "reza"}});
    EXPECT_TRUE(Client.IsFriend("ali"));
    AttachScreens();
    const PlayerInfo ali = Screens.Pages[PlayerPage::Contacts].at(0);
    EXPECT_TRUE(ali.Status == PelmixPlayerStatus::Offline && ali.LastSeenUtc.empty());
    EXPECT_TRUE(Screens.Pages[PlayerPage::Requests].at(0).IsRequest);

    // A click on a friend opens the chat, while one on somebody who is not a friend opens his
    // profile. Accepting the request takes it off the count without waiting for the server.
    Screens.OnPlayerClicked("ali");
    Screens.OnPlayerClicked("reza");
    Screens.OnRequestAccepted("reza");
    EXPECT_EQ(Hub.RequestCount(), 0);
    EXPECT_THAT(Asked, ElementsAre("chat with name of ali", "profile reza", "accept reza"));
}

TEST_F(ChatHub, AsksForTheClansOnceAndPutsTheUsersOwnFirst) {
    AttachScreens();
    ClanDirectory& clans = Hub.Clans();
    clans.RequestClans();
    // The second call comes while the first is unanswered and the third after the answer; one
    // record in all may go out.
    clans.RequestClans();
    clans.HandleClanData({.clanDataMinis = {{.ID = "a"}, {.IsMyClan = true, .ID = "mine"}, {.ID = "b"}}});
    clans.RequestClans();
    EXPECT_EQ(Lobby.Sent.size(), 1u);

    Screens.OnCreateClanClicked();
    // The fake lobby answers the question for a name inside the call, so the record has already
    // been sent here.
    EXPECT_EQ(Lobby.Sent.back().As<Net_Clan>()->Name, "typed");
    clans.HandleClanData({.ActionType = ClanAction::MakeClan, .ClanTarget = Clan{.ID = "new"}});
    const auto row = [](const char* id) { return Field(&ClanInfo::ClanId, id); };
    // The clan just made goes to the very top with its maker as the one member, followed by the
    // clan marked as the user's own, which the server had listed second.
    EXPECT_THAT(Screens.Clans,
                ElementsAre(AllOf(row("new"), Field(&ClanInfo::Members, 1)), row("mine"), row("a"), row("b")));

    Screens.OnClanClicked("new");
    // The first entry comes from the making of the clan, which opens its page; the second comes
    // from the click.
    EXPECT_THAT(Asked, ElementsAre("clan new", "clan new"));
    // News about the clan makes the cached copy stale, so the next click has to ask the server
    // again.
    clans.HandleClanData({.ID = "new", .ActionType = ClanAction::AddUserToQuestionForAddToClan});
    Screens.OnClanClicked("new");
    EXPECT_EQ(Lobby.Sent.back().As<Net_Clan>()->ActionType, ClanAction::SendTargetClan);
}

TEST_F(ChatHub, AClanAskedForAgainUpdatesThePageThatShowsItAndNeverOpensIt) {
    AttachScreens();
    ClanDirectory& clans = Hub.Clans();
    // Plays the server: answers the latest request with the clan it asked for, under the given
    // name. The assertion makes sure that the latest record really was such a request.
    const auto answer = [&](const char* name) {
        const Net_Clan* asked = Lobby.Sent.back().As<Net_Clan>();
        ASSERT_EQ(asked->ActionType, ClanAction::SendTargetClan);
        clans.HandleClanData(
            {.ActionType = ClanAction::SendTargetClan, .ClanTarget = Clan{.ID = asked->ID, .Name = name}});
    };
    clans.OpenClan("x");
    answer("old");
    Screens.ShownClan = "x";
    // The user was accepted while the page shows the clan: it asks again and shows the answer in place.
    clans.HandleClanData({.ID = "x", .ActionType = ClanAction::AddUserToClan});
    answer("new");
    // The second entry is the answer to the repeated request, shown on the page that was already
    // open.
    EXPECT_THAT(Asked, ElementsAre("clan x", "clan x"));

    // The page was closed before the answer came.
    clans.RefreshClan("x");
    Screens.ShownClan = "";
    answer("newer");
    // The list has not grown, because an answer for a closed page goes into the cache and must not
    // open the page again.
    EXPECT_THAT(Asked, ElementsAre("clan x", "clan x"));
    EXPECT_EQ(clans.GetCachedClan("x")->Name, "newer");
    // Put out while nobody looks: the next click asks.
    const std::size_t sent = Lobby.Sent.size();
    clans.HandleClanData({.ID = "x", .ActionType = ClanAction::Kik});
    // No page shows the clan, so nothing is sent; the cached copy is dropped instead.
    EXPECT_EQ(Lobby.Sent.size(), sent);
    EXPECT_FALSE(clans.GetCachedClan("x"));
}

TEST_F(ChatHub, TheUsersOwnClanIsFirstAsTheServerTellsAndGoesBackToItsPlaceWhenHeIsOut) {
    AttachScreens();
    ClanDirectory& clans = Hub.Clans();
    clans.RequestClans();
    clans.HandleClanData({.clanDataMinis = {{.ID = "x"}, {.ID = "y"}}});
    const auto shown = [&] {
        std::vector<std::string> ids;
        for (const ClanInfo& row : Screens.Clans) ids.push_back(row.ClanId);
        return ids;
    };
    // News about one member of "y", as opposed to the lambda below, which delivers the whole clan
    // with its member list.
    const auto told = [&](ClanAction action, const char* userId) {
        clans.HandleClanData({.ID = "y", .UserIdForAddAndRemove = userId, .ActionType = action});
    };
    const auto held = [&](std::vector<Net_Profile> members) {
        clans.HandleClanData({.ActionType = ClanAction::SendTargetClan,
                              .ClanTarget = Clan{.ID = "y", .ProfileList = std::move(members)}});
    };
    told(ClanAction::AddUserToClan, "someone else");
    EXPECT_THAT(shown(), ElementsAre("x", "y"));
    told(ClanAction::AddUserToClan, "me");
    EXPECT_THAT(shown(), ElementsAre("y", "x"));
    // He left, and the clan as the server holds it no longer counts him.
    held({{.UserId = "owner"}});
    // Once the member list lacks the user, the rows return to the order in which the server listed
    // them, and the count becomes the length of that list.
    EXPECT_THAT(shown(), ElementsAre("x", "y"));
    EXPECT_EQ(Screens.Members, 1);
    held({{.UserId = "owner"}, {.UserId = "me"}});
    EXPECT_THAT(shown(), ElementsAre("y", "x"));
    // No page shows the clan, but its row asks for it again, so that its count follows; so it does when a member left,
    // and when the user's rights in it changed.
    for (const ClanAction news : {ClanAction::Kik, ClanAction::RemoveUserFromAddQuestionAndUserList,
                                  ClanAction::AddAdmin, ClanAction::RemoveAdmin, ClanAction::AddOwner}) {
        // Emptied in every round, so that the size below counts the requests of one piece of news.
        Lobby.Sent.clear();
        told(news, "me");
        ASSERT_EQ(Lobby.Sent.size(), 1u);
        EXPECT_EQ(Lobby.Sent.back().As<Net_Clan>()->ActionType, ClanAction::SendTargetClan);
    }
    // The first news of the loop put the user out, and the later ones about his rights did not
    // move the clan back to the top.
    EXPECT_THAT(shown(), ElementsAre("x", "y"));
}

// The room lists put the rooms of the user's clan first by the clan id of his profile.
TEST_F(ChatHub, TheUsersClanIdFollowsWhatTheServerTellsOfHisMembership) {
    ClanDirectory& clans = Hub.Clans();
    const auto told = [&](ClanAction action, const char* userId) {
        clans.HandleClanData({.ID = "y", .UserIdForAddAndRemove = userId, .ActionType = action});
    };
    // Reads the profile that the fake lobby's SetMyClan writes to.
    const auto clanId = [this] { return Lobby.Me.ClanID.Str(); };
    told(ClanAction::AddUserToClan, "someone else");
    EXPECT_EQ(clanId(), "");
    told(ClanAction::AddUserToClan, "me");
    EXPECT_EQ(clanId(), "y");
    // A clan that he only looks at changes nothing, nor does another member's removal.
    clans.HandleClanData({.ActionType = ClanAction::SendTargetClan,
                          .ClanTarget = Clan{.ID = "x", .ProfileList = {{.UserId = "owner"}}}});
    told(ClanAction::Kik, "someone else");
    EXPECT_EQ(clanId(), "y");
    told(ClanAction::Kik, "me");
    EXPECT_EQ(clanId(), "");

    // The clan as the server holds it counts him, and then, after he left it himself, no longer does.
    const auto held = [&](std::vector<Net_Profile> members) {
        clans.HandleClanData({.ActionType = ClanAction::SendTargetClan,
                              .ClanTarget = Clan{.ID = "y", .ProfileList = std::move(members)}});
    };
    held({{.UserId = "owner"}, {.UserId = "me"}});
    EXPECT_EQ(clanId(), "y");
    // Removing another member leaves the user's clan id alone; removing the user himself empties
    // it at once, without waiting for the server's copy of the clan.
    clans.RemoveInClan("y", "someone else");
    EXPECT_EQ(clanId(), "y");
    clans.RemoveInClan("y", "me");
    EXPECT_EQ(clanId(), "");
    held({{.UserId = "me"}});
    // The other way out: the user was on the list a moment ago and is missing from the new one,
    // which is enough to empty the id.
    held({{.UserId = "owner"}});
    EXPECT_EQ(clanId(), "");

    // A clan that he made is his until it is deleted.
    clans.HandleClanData({.ActionType = ClanAction::MakeClan, .ClanTarget = Clan{.ID = "new"}});
    EXPECT_EQ(clanId(), "new");
    // The user belongs to "new" by now, so the end of "y" must not touch his clan id.
    clans.HandleClanData({.ID = "y", .ActionType = ClanAction::ClanRemove, .Sender = "owner"});
    EXPECT_EQ(clanId(), "new");
    clans.HandleClanData({.ID = "new", .ActionType = ClanAction::ClanRemove, .Sender = "other admin"});
    EXPECT_EQ(clanId(), "");
}

TEST_F(ChatHub, AClansRowTakesTheNameThatTheServerHolds) {
    AttachScreens();
    ClanDirectory& clans = Hub.Clans();
    clans.RequestClans();
    clans.HandleClanData({.clanDataMinis = {{.ID = "x", .Name = "شیرها"}}});
    // The owner typed a name that the server refused; the clan comes back with the name that it kept.
    clans.UpdateClanNameCache("x", "refused");
    // The answer's name has to win over the one that was written into the cache just before, in
    // the list's row as well.
    clans.HandleClanData({.ActionType = ClanAction::SendTargetClan, .ClanTarget = Clan{.ID = "x", .Name = "شیرها"}});
    EXPECT_THAT(Screens.Clans, ElementsAre(Field(&ClanInfo::Name, "شیرها")));
}

TEST_F(ChatHub, AClanThatIsNoMoreLeavesTheListTheCacheAndThePage) {
    AttachScreens();
    ClanDirectory& clans = Hub.Clans();
    clans.RequestClans();
    clans.HandleClanData({.clanDataMinis = {{.ID = "x"}, {.ID = "y"}}});
    clans.HandleClanData({.ActionType = ClanAction::SendTargetClan, .ClanTarget = Clan{.ID = "y"}});
    // Drops what the set-up may have written, so that the comparison below sees the two removals
    // alone.
    Asked.clear();
    // Its owner deleted it; then the user asked for one that was already gone.
    clans.HandleClanData({.ID = "y", .ActionType = ClanAction::ClanRemove, .Sender = "owner"});
    // The sender is the user himself, which marks this as the answer to his own request; the
    // removal of "y" came from its owner and gets no such mark.
    clans.HandleClanData({.ID = "z", .ActionType = ClanAction::ClanRemove, .Sender = "me"});
    EXPECT_THAT(Asked, ElementsAre("gone y", "gone z asked"));
    EXPECT_THAT(Screens.Clans, ElementsAre(Field(&ClanInfo::ClanId, "x")));
    EXPECT_FALSE(clans.GetCachedClan("y"));
    // Taken before the click, so that the check counts the click's own request, whatever was sent
    // earlier.
    const std::size_t sent = Lobby.Sent.size();
    Screens.OnClanClicked("y");
    EXPECT_EQ(Lobby.Sent.size(), sent + 1) << "a click asks the server again";
}

}  // namespace
}  // namespace pelmix::chat
