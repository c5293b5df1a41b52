// The shooter's lobby walked through in the whole app: the app server, the chat server, the real account server and
// the real master with its fleet of match servers. Two users come into their shooter accounts by the app's ticket and
// are driven by clicks through the lobby's screens; the first one's Play and TDM card find no room and make a public
// one named after his nick, the second one's join it.
#include <gmock/gmock.h>

#include <QQuickWindow>

#include "apps/client/tests/shooter_lobby_fixture.h"

namespace pelmix {
namespace {

struct ShooterLobbyWalk : ShooterLobbyFixture {
    // Into the shooter by the app's ticket: the nick chosen on the first visit, then on into the lobby.
    void SignInAndOpenTheLobby(TestPlayer& player, const std::string& nick) {
        SignIn(player, nick);
        player.WaitFor("shooterLobbyPage/play");
        EXPECT_FALSE(player.App.ShooterLobby.NameWanted()) << "a signed-in player's name is his account's nick";
        app.Await([&] { return player.App.ShooterLobby.Session()->Network.NickName() == nick; }, "the nick");
    }

    // Back at the lobby's home, its fade over.
    static void AwaitHome(ShooterLobbyPage& lobby) {
        TestApp::Await([&] { return lobby.CurrentWindow() == "home" && lobby.FadeAlpha() == 1; }, "the home again");
    }

    // The screen as the phone shows it, and on the two landscape screens.
    static void Pictures(TestPlayer& player, const QString& name) {
        ASSERT_TRUE(player.ComesToRest());
        player.SavePicture(name);
        const QSize phone = player.App.Window.Window().size();
        for (const QSize size : {QSize(960, 540), QSize(640, 360)}) {
            player.Resize(size.width(), size.height());
            player.SavePicture(name + "-" + QString::number(size.width()));
        }
        player.Resize(phone.width(), phone.height());
    }

    TestPlayer& ali = (app.Settings.ShooterAccounts = accounts.Address(), app.Join("Ali"));
    TestPlayer& dara = app.Join("Dara");
};

TEST_F(ShooterLobbyWalk, TwoSignedInPlayersWalkTheLobbyAndTheSecondsTdmCardJoinsTheFirstsRoom) {
    SignInAndOpenTheLobby(ali, "Ali");
    ShooterLobbyPage& lobby = ali.App.ShooterLobby;
    app.Await([&] { return ali.IsShown("shooterLobbyPage/rooms"); }, "the room list");
    EXPECT_EQ(ali.TextOf("shooterLobbyPage/PlayerNameText"), "Ali");
    Pictures(ali, "shooter-walk-lobby-home");

    ali.Click("shooterLobbyPage/newRoom");
    ali.WaitFor("shooterLobbyPage/shooterRoomForm/createRoom");
    Pictures(ali, "shooter-walk-room-form");
    // The phone's Back closes the lobby's top window, never the lobby under it.
    ali.Back();
    AwaitHome(lobby);
    EXPECT_TRUE(lobby.IsActive()) << "Back closed the lobby with the form";

    ali.Click("shooterLobbyPage/loadouts");
    ali.WaitFor("shooterLobbyPage/shooterLoadouts/back");
    Pictures(ali, "shooter-walk-loadouts");
    ali.Back();
    AwaitHome(lobby);

    ali.Click("shooterLobbyPage/customizer");
    ali.WaitFor("shooterCustomizer/part4");
    Pictures(ali, "shooter-walk-customizer");
    // A fitting chosen and not saved: Back closes its options first, then asks, and Back on the question stays.
    ali.Click("shooterCustomizer/part1");
    ali.Click("shooterCustomizer/option1");
    ali.WaitFor("shooterCustomizer/options");
    ali.Back();
    ali.WaitForGone("shooterCustomizer/options");
    ali.Back();
    ali.WaitFor("shooterCustomizer/unsavedWarning");
    ali.Back();
    ali.WaitForGone("shooterCustomizer/unsavedWarning");
    EXPECT_TRUE(ali.IsShown("shooterCustomizer/part4")) << "Back on the question stays";
    ali.Click("shooterCustomizer/back");
    ali.WaitFor("shooterCustomizer/leaveUnsaved");
    ali.Click("shooterCustomizer/leaveUnsaved");
    AwaitHome(lobby);
    EXPECT_TRUE(lobby.IsActive());

    ali.Click("shooterLobbyPage/emblems");
    ali.WaitFor("shooterLobbyPage/shooterEmblems/cell0");
    Pictures(ali, "shooter-walk-emblems");
    ali.Back();
    AwaitHome(lobby);

    // Play and the TDM card: no room of the mode anywhere, so a public one named after the nick.
    ali.Click("shooterLobbyPage/play");
    ali.WaitFor("shooterLobbyPage/shooterMatchmaking/mode:TDM");
    Pictures(ali, "shooter-walk-matchmaking");
    ali.Back();
    AwaitHome(lobby);
    ali.Click("shooterLobbyPage/play");
    ali.WaitFor("shooterLobbyPage/shooterMatchmaking/mode:TDM");
    ali.Click("shooterLobbyPage/shooterMatchmaking/mode:TDM");
    ali.WaitFor("shooterLobbyPage/shooterMatchmaking/state");
    // The search runs for 3 s, its spinner never still: one picture at once.
    ali.SavePicture("shooter-walk-matchmaking-search");
    // The waiting room of the room that the card made, named after his nick.
    const auto roomName = [](TestPlayer& player) {
        return player.IsShown("shooterLobbyPage/shooterWaitingRoom/roomName")
                   ? player.TextOf("shooterLobbyPage/shooterWaitingRoom/roomName")
                   : std::string();
    };
    app.Await([&] { return !roomName(ali).empty(); }, "the room that the card made");
    const std::string made = roomName(ali);
    EXPECT_THAT(made, testing::MatchesRegex(R"(\[PUBLIC\] Al[0-9]+)"));
    const int number = std::stoi(made.substr(std::string("[PUBLIC] Al").size()));
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 9998);

    SignInAndOpenTheLobby(dara, "Dara");
    const QString row = "shooterLobbyPage/rooms/room:" + ToQt(made);
    app.Await([&] { return dara.IsShown(row); }, "the new room in the other lobby's list");
    EXPECT_TRUE(dara.Property(row + "/mapPlan", "ready").toBool()) << "the row's map drawn from its level";
    Pictures(dara, "shooter-walk-room-list");
    dara.Click("shooterLobbyPage/play");
    dara.Click("shooterLobbyPage/shooterMatchmaking/mode:TDM");
    // The second card joins the first room: his waiting room names it, and lists the two of them.
    const auto bothIn = [&](const std::string& what) {
        app.Await(
            [&] {
                return roomName(dara) == made && dara.IsShown("shooterLobbyPage/shooterWaitingRoom/players/player1");
            },
            what);
    };
    bothIn("the second card joining the first room");

    // Out of the room by its way out, and back at the home, the quick play beside the offline button covers the lobby
    // while it looks, and takes him to the room that has space.
    dara.Click("shooterLobbyPage/shooterWaitingRoom/leave");
    dara.WaitFor("shooterLobbyPage/quickMatch");
    dara.Click("shooterLobbyPage/quickMatch");
    dara.WaitFor("shooterLobbyPage/SeekingMatchUI");
    dara.SavePicture("shooter-walk-seeking-match");
    app.Await([&] { return !dara.IsShown("shooterLobbyPage/SeekingMatchUI"); }, "the quick match's end");
    bothIn("both in the room again");
}

// The shooter's account windows, once opened and closed, leave the keyboard to every other field of the app.
TEST_F(ShooterLobbyWalk, FieldsElsewhereTakeTypingOnceTheShootersAccountHasBeenOpenAndClosed) {
    const auto typed = [&](const QString& field, const QString& text) {
        ali.Type(field, text);
        EXPECT_EQ(ali.Property(field, "text").toString(), text) << ToStd(field);
    };
    ali.App.ShooterLobby.SetMasterUrl(MasterUrl());
    ali.Click("shooterAccount");
    ali.WaitFor("accountScreens/nickInput");
    ali.Type("accountScreens/nickInput", "Ali");
    ali.Click("accountScreens/nickButton");
    ali.WaitFor("accountScreens/summaryName");
    ali.Back();
    ali.WaitForGone("accountScreens");

    // The clan's name, from the account's summary opened again.
    ali.Click("shooterAccount");
    ali.Click("accountScreens/toClans");
    ali.Click("clanScreens/toCreate");
    typed("clanScreens/createName", "Lions");
    typed("clanScreens/createTag", "LNS");
    ali.Back();
    ali.WaitForGone("clanScreens");
    ali.Back();
    ali.WaitForGone("accountScreens");

    // The lobby's chat.
    ali.Click("shooterLobby");
    ali.Click("shooterLobbyPage/shooterLobbyChat/chatButton");
    typed("shooterLobbyPage/shooterLobbyChat/input", "hello there");
    ali.Back();
    ali.WaitForGone("shooterLobbyPage");

    // The app's own chat search.
    ali.Click("tabs/chats");
    typed("chatTabs/search", "Dara");
}

// The lobby's chat sends a line by the Enter key as by its button, and the other player in the lobby reads it.
TEST_F(ShooterLobbyWalk, TheLobbysChatSendsALineByTheEnterKeyAsByItsButton) {
    SignInAndOpenTheLobby(ali, "Ali");
    SignInAndOpenTheLobby(dara, "Dara");
    const QString chat = "shooterLobbyPage/shooterLobbyChat/";
    for (TestPlayer* player : {&ali, &dara}) {
        player->Click(chat + "chatButton");
        player->WaitFor(chat + "chatPanel");
    }
    const auto reads = [&](TestPlayer& player, const std::string& line) {
        app.Await([&] { return player.TextOf(chat + "lines").find(line) != std::string::npos; }, "the line " + line);
    };

    ali.Type(chat + "input", "سلام، کی بازی؟ 🎮");
    ali.Key(Qt::Key_Return);
    reads(dara, "سلام، کی بازی؟ 🎮");
    EXPECT_EQ(ali.TextOf(chat + "input"), "") << "the sent line stays in the field";
    dara.Type(chat + "input", "من هستم!");
    dara.Click(chat + "send");
    reads(ali, "من هستم!");
    ali.SavePicture("shooter-lobby-chat-lines");
}

}  // namespace
}  // namespace pelmix
