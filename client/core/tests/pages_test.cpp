/*
 * Checks which pages are open after back steps, server records and the passing of time. The Pages
 * tests deal with navigation by itself; the HandOff tests send game and room records and watch the
 * table, room, voice and bar change together. Results are mostly compared as the fixture's Stack()
 * text, where brackets mark a hidden page. Some changes are delayed, so the tests advance the loop
 * by hand to both sides of the delay.
 */
#include "client/core/tests/core_fixture.h"
#include "protocol/reserved_records.h"

namespace pelmix {
namespace {

using Pages = CoreTest;

TEST_F(Pages, BackWalksDownAndThenAsksToLeaveTheApp) {
    RoomList.Show();
    // Hiding keeps the list in the stack below the room, so the first back step shows it again.
    RoomList.Hide();
    Room.Show();
    Client.OnBackKey();
    EXPECT_EQ(Stack(), "home list");
    Client.OnBackKey();
    EXPECT_EQ(Stack(), "home");
    // Home is the last page: the key asks a question instead of closing it.
    Client.OnBackKey();
    EXPECT_EQ(App.Question(), "خروج از برنامه ؟");
    App.Answer(true);
    EXPECT_TRUE(App.Device.HasQuit);
}

TEST_F(Pages, TheBackKeyClosesAnOverlayFirstAndRestsDuringTheShooter) {
    ClientScreen chat(Client, "chat", {});
    Client.AddOverlay(chat);
    Room.Show();
    chat.Show();
    // The first press goes to the overlay alone; the room under it stays open.
    Client.OnBackKey();
    EXPECT_FALSE(chat.IsActive());
    // With this set the key does nothing, so the room is still there afterwards.
    Client.InExternalGame = true;
    Client.OnBackKey();
    EXPECT_EQ(Stack(), "home room");
}

TEST_F(Pages, TheServerCanSendTheUserBackToTheRoomList) {
    RoomList.Show();
    RoomList.Hide();
    Room.Show();
    App.Receive(Net_BackToRoomList{});
    EXPECT_EQ(Stack(), "home list");
}

TEST_F(Pages, CompanionsAndCascadesCloseTogether) {
    ClientScreen lower(Client, "lower", {}), upper(Client, "upper", {}), companion(Client, "companion", {});
    // ReBack lets the back step go on past this page: closing upper ends at home and does not show
    // lower again.
    Client.AddPage(lower, {.ReBack = true});
    Client.AddPage(companion);
    PageManager& page = Client.AddPage(upper, {.Active_With_ActiveMe = {&companion},
                                               .Disable_With_ActiveMe = {&lower},
                                               .Disable_With_OnBackMe = {&companion}});
    lower.Show();
    upper.Show();
    EXPECT_EQ(Stack(), "home [lower] companion upper");
    page.OnBack();
    EXPECT_EQ(Stack(), "home");
}

// A window that its own close hides is closed: the back step of a page opened later never shows it again (a page
// hidden under another, as the list of rooms under its room, comes back, as above).
TEST_F(Pages, AWindowClosedByHidingItselfStaysClosed) {
    ClientScreen pass(Client, "pass", {});
    Client.AddPage(pass, {.ClosesWhenHidden = true});
    pass.Show();
    pass.Hide();
    RoomList.Show();
    EXPECT_EQ(Stack(), "home list");
    Client.OnBackKey();
    EXPECT_FALSE(pass.IsActive());
    EXPECT_EQ(Stack(), "home");
}

TEST_F(Pages, APageCanRefuseToShowDuringAGame) {
    ClientScreen shy(Client, "shy", {});
    Client.AddPage(shy, {.skipIfGameInProgress = true});
    App.Receive(Game({Member(Me)}));
    shy.Show();
    // Some frames pass before the check, so a page that appeared late would be caught too.
    App.Loop.Advance(100ms);
    EXPECT_FALSE(shy.IsActive());
    EXPECT_EQ(Stack(), "[home] [room] foursome");
}

using HandOff = CoreTest;

TEST_F(HandOff, AGameOpensItsTableAndEndsInTheRoom) {
    App.Receive(Game({Member(Me), Member("2")}));
    // A repeated record is an update: it reaches the same table, hence two received, and puts no
    // second page on the stack.
    App.Receive(Game({Member(Me), Member("2")}));
    EXPECT_EQ(Stack(), "[home] [room] foursome");
    EXPECT_EQ(Table().Received, 2);
    EXPECT_EQ(Features.VoiceRoom, "77");

    App.Receive(Net_UpdateRoom{.ActionType = RoomActionType::EndGame});
    // The table stays for about a second after the end: still open at 900 ms, gone at 1100 ms.
    App.Loop.Advance(900ms);
    EXPECT_TRUE(Table().Table.IsActive());
    App.Loop.Advance(200ms);
    EXPECT_EQ(Stack(), "[home] room");
}

TEST_F(HandOff, AfterANewSignInOnlyAGameThatGoesOnKeepsItsTable) {
    App.Receive(Game({Member(Me)}));
    // The network came back after the game had ended: the server sends nothing of it.
    App.LogIn();
    // The new sign-in starts a wait for news of the game. After 4 seconds the table is still
    // there; after 5 without news the room takes its place.
    App.Loop.Advance(4s);
    EXPECT_EQ(Stack(), "[home] [room] foursome");
    App.Loop.Advance(1s);
    EXPECT_EQ(Stack(), "[home] room");

    App.Receive(Game({Member(Me)}));
    App.LogIn();
    Net_RoomOrGameData goesOn = Game({Member(Me)});
    // A full state tells that the game goes on and ends the wait, so even 10 seconds later the
    // table is open.
    goesOn.Type = RoomDataType::FullState;
    App.Receive(goesOn);
    App.Loop.Advance(10s);
    EXPECT_EQ(Stack(), "[home] [room] foursome");
}

TEST_F(HandOff, DataOfAnUnknownGameLeavesTheScreenAlone) {
    Room.Show();
    App.Receive(Game({Member(Me)}, "unheard"));
    EXPECT_EQ(Stack(), "home room");
}

TEST_F(HandOff, AGameOfItsOwnVoiceRunsIt) {
    App.Receive(Game({Member(Me)}, "nightly"));
    EXPECT_EQ(Table("nightly").Received, 1);
    // The table has its data, but the shared voice is left alone because this game brings its own.
    EXPECT_EQ(Features.VoiceRoom, "");
}

TEST_F(HandOff, TheBarShowsWhatTheRoomAdmits) {
    for (const bool spectator : {false, true}) {
        Net_RoomOrGameData game = Game({Member(Me, spectator)});
        // Chat admits spectators and the mic admits players, so each role sees exactly one of the
        // two buttons.
        game.RoomData.TextChatAccessLevel = AccessLevel::SpectatorsOnly;
        game.RoomData.VoiceChatAccessLevel = AccessLevel::PlayersOnly;
        App.Receive(game);
        EXPECT_EQ(Features.Bar, spectator ? "bar chat" : "bar mic");
    }
    // Someone who is not in the user list gets no bar, though the record is for the open game.
    App.Receive(Game({Member("2")}));
    EXPECT_EQ(Features.Bar, "");
}

TEST_F(HandOff, APlayerWhoLeavesIsFreeForInvitationsAndIsNotPulledBack) {
    App.Receive(Game({Member(Me)}));
    Client.Back();
    EXPECT_EQ(App.Question(), "خروج از بازی ؟");
    App.Answer(true);
    const Net_UpdateRoom exit = App.TakeSent<Net_UpdateRoom>().at(0);
    EXPECT_EQ(exit.ActionType, RoomActionType::ExitGame);
    EXPECT_EQ(exit.roomid, "77");

    // Game data that was still on its way when he left must not open the table again.
    App.Receive(Game({Member(Me)}));
    EXPECT_EQ(Stack(), "home");
    App.Receive(Net_Davat{.Sender = "2", .Session = RoomOf("88", {Member("2")})});
    // An invitation is asked about just when he no longer counts as playing, so a question proves
    // that he is free.
    EXPECT_NE(App.Question(), "");
}

TEST_F(HandOff, ASpectatorLeavesWithoutAQuestionAndCanComeBack) {
    Net_RoomOrGameData game = Game({Member("2"), Member(Me, true)});
    App.Receive(game);
    Client.Back();
    EXPECT_EQ(Stack(), "home");
    EXPECT_EQ(Features.VoiceRoom, "");
    // However late they come, a move sent before the server let him go and its last update, which no longer lists him,
    // neither open the table again nor make the room his.
    App.Loop.Advance(10s);
    App.Receive(game);
    App.Receive(Net_RoomOrGameData{.RoomData = RoomOf("77", {Member("2")}, RoomStatus::InGame, "foursome")});
    EXPECT_EQ(Stack(), "home");
    EXPECT_FALSE(Client.IsInGame());
    // The same room sent as a full state does open the table: the type tells a deliberate return
    // from a late update.
    game.Type = RoomDataType::FullState;
    App.Receive(game);
    EXPECT_EQ(Stack(), "[home] [room] foursome");
}

TEST_F(HandOff, WhoeverIsShutOutGoesHomeAndIsToldWhy) {
    Net_RoomOrGameData watched = Game({Member(Me, true)});
    // Each round goes back to room 77 after being shut out of it, and a full state is what lets a
    // spectator return.
    watched.Type = RoomDataType::FullState;
    Net_RoomOrGameData secret = watched, banned = watched;
    secret.RoomData.room.privateset = true;
    banned.RoomData.BanedList = {Me};
    const std::pair<AnyRecord, const char*> cases[] = {
        {secret, "اتاق خصوصی شد"},
        {banned, "اخراج شدی 😔"},
        {Net_UpdateRoom{.ActionType = RoomActionType::KickedNoSpectator, .roomid = "77"}, "این بازی تماشاگر ندارد"},
        {Net_RoomOrGameData{.RoomData = RoomOf("77", {}, RoomStatus::BackToRoom)}, "این اتاق بسته شد"}};
    for (const auto& [record, notice] : cases) {
        App.Receive(watched);
        App.Receive(record);
        EXPECT_EQ(Stack(), "home");
        EXPECT_EQ(App.Notice(), notice);
        EXPECT_FALSE(Client.IsInGame());
    }
}

TEST_F(HandOff, TheShooterIsEndedInsteadOfShowingTheRoom) {
    // Without this flag the same record would lead to the room page; with it the match is ended
    // instead.
    Client.InExternalGame = true;
    App.Receive(Net_RoomOrGameData{.RoomData = RoomOf("77", {Member(Me)}, RoomStatus::BackToRoom)});
    EXPECT_TRUE(Features.MatchEnded);
}

TEST_F(HandOff, SpectatorsAreAnnouncedFromBareRoomUpdatesWithTheirNamesEscaped) {
    App.Receive(Game({Member(Me), Member("2", true)}));
    // The spectator was there when the game opened, so he is not announced as a newcomer.
    EXPECT_EQ(App.Notification(), "");
    Net_RoomOrGameData update = Game({Member(Me), Member("<color=red>", true)});
    // Null game data makes this a bare room update, the kind that announces who comes and goes.
    update.GameData = nullptr;
    App.Receive(update);
    // The name holds a colour tag, which has to appear as text and not as markup.
    EXPECT_EQ(App.Notification(), EscapeMarkup("name <color=red>") + " وارد اتاق شد.");
    // The spectator is last in the list, so this takes him out and leaves the player.
    update.RoomData.users.pop_back();
    App.Receive(update);
    EXPECT_THAT(App.Notification(), testing::EndsWith(" از اتاق خارج شد."));
}

}  // namespace
}  // namespace pelmix
