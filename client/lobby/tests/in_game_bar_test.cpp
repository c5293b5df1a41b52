/*
 * Drives the bar of a running game by clicks and checks what reaches the server, the voice client
 * and the chat. The fixture installs itself as the in-game chat, so the texts and the room that
 * the bar passes on end up in its own fields. The tests shape the shared room record and deliver
 * it with Play; a change to that record reaches the client at the next Play.
 */
#include "protocol/voice_records.h"
#include "testing/client/lobby_fixture.h"

namespace pelmix {
namespace {

using enum RoomActionType;
using testing::ElementsAre;

struct InGameBarTest : LobbyTest, IInGameChat {
    InGameBarTest() {
        client.Install(*this);
        game.roomStatus = RoomStatus::InGame;
        game.TextChatAccessLevel = game.VoiceChatAccessLevel = AccessLevel::PlayersAndSpectators;
        game.users.back().IsSpectator = true;
    }

    void SendText(const std::string& text) override { said = text; }
    void OpenInGameChat(const std::string& roomId, const std::string&) override { chatRoom = roomId; }
    // The game data can be any record, because the blank table ignores it.
    void Play() { app.Receive(Net_RoomOrGameData{.RoomData = game, .GameData = Net_Follow{}}); }

    RoomRecord game = Room("7", {Member(Me, "سارا", 0), Member("2", LongName, 1), Member("3", "نیما")});
    std::string said;
    std::string chatRoom;
    ClientWindow ui{client};
};

TEST_F(InGameBarTest, TheMenuMakesPrivateAsksToCancelAndLeaves) {
    // Without access to either chat, the bar must offer neither control.
    game.TextChatAccessLevel = game.VoiceChatAccessLevel = AccessLevel::None;
    Play();
    ui.Click("gameMenu");
    EXPECT_FALSE(ui.IsShown("talk") || ui.IsShown("chat"));
    ui.Click("private");
    ui.Click("cancelGame");
    ui.Click("gameMenu");
    ui.Click("leave");
    ui.Click("question/yes");
    EXPECT_THAT(Actions(), ElementsAre(SetPrivate, RequestCancel, ExitGame));
    EXPECT_FALSE(lobby.Bar.IsActive());
}

TEST_F(InGameBarTest, ARefusedPrivateSwitchStaysOff) {
    // The refusal comes from the client itself: the switch stays off and nothing goes to the
    // server.
    game.users.front().IsRoomCreator = false;
    Play();
    ui.Click("gameMenu");
    ui.Click("private");
    EXPECT_EQ(app.Notice(), "فقط ادمین میتواند اتاق را خصوصی کند");
    EXPECT_FALSE(ui.Property("private", "checked").toBool());
    EXPECT_THAT(Actions(), ElementsAre());
}

TEST_F(InGameBarTest, SendsEmojisAndQuickMessagesAndMarksUnreadChat) {
    client.Settings.MsgList = {"سلام", "دمت گرم"};
    Play();
    ui.Click("reactions");
    ui.Click("sticker:cool");
    const auto emoji = OnlySent<Net_Speack>();
    // The emoji goes to all three users, the spectator among them.
    EXPECT_TRUE(emoji.Type == "emoji" && emoji.EmojiName == "cool" && emoji.GamerList.size() == 3);
    ui.Click("reactions");
    ui.Click("quickMessage1");
    EXPECT_EQ(said, "دمت گرم");

    client.Events.RoomChatUnread(true);
    ui.WaitFor("chat/unread");
    ui.Click("chat");
    EXPECT_EQ(chatRoom, "7");
    EXPECT_FALSE(ui.IsShown("chat/unread"));
}

TEST_F(InGameBarTest, OnlyAPlayerWhoIsNotSilencedMayTalk) {
    // Delivers the room anew, holds the button and returns whether the microphone opened
    // meanwhile. Talking sends a start and an end, two records; a refused press still sends the
    // end on release, so one.
    const auto holdTheButton = [this] {
        Play();
        ui.Press("talk");
        const bool talked = !voice.Muted;
        ui.Release();
        EXPECT_TRUE(voice.Muted);
        EXPECT_EQ(app.TakeSent<Net_Speack>().size(), talked ? 2u : 1u);
        return talked;
    };
    EXPECT_TRUE(holdTheButton());
    game.SilentList = {Me};
    EXPECT_FALSE(holdTheButton());
    EXPECT_EQ(app.Notice(), "شما در سکوت هستید");
    // The player is still on the silent list here, so the notice also shows that being a spectator
    // is checked first.
    game.users.front().IsSpectator = true;
    EXPECT_FALSE(holdTheButton());
    EXPECT_EQ(app.Notice(), "شما مجاز به صحبت نیستید");
}

TEST_F(InGameBarTest, TheModeratorSilencesPlayersAndExpelsSpectators) {
    Play();
    ui.Click("gameMenu");
    ui.Click("players");
    ui.WaitFor("people/row:1001/=ادمین");
    ui.Click("people/row:2");
    ui.WaitFor("menu/=وصل صدا");
    // A player can be silenced but not expelled from this menu; the spectator's menu below does
    // offer to expel.
    EXPECT_FALSE(ui.IsShown("menu/=اخراج"));
    ui.Click("menu/=سکوت");
    ui.WaitFor("people/row:2/mark");
    ui.SavePicture("game-players");

    ui.Click("people/tab1");
    ui.Click("people/row:3");
    ui.Click("menu/=اخراج");
    EXPECT_THAT(Actions(), ElementsAre(SilentUser, KickSpectator));

    // Changes the client's own room record without a new Play. The menu opened next keeps the
    // expel entry but no longer has the one that silences.
    client.MyRoom.room.roomType = "hidden";
    ui.Click("people/row:3");
    ui.WaitFor("menu/=اخراج");
    EXPECT_FALSE(ui.IsShown("menu/=سکوت"));
}

}  // namespace
}  // namespace pelmix
