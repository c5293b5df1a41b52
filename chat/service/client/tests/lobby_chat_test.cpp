#include "chat/service/client/lobby_chat.h"

#include "chat/service/client/tests/client_bed.h"

namespace pelmix::chat {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct LobbyChat : ClientBed {
    LobbyChat() {
        Client.MyUsername = "Me";
        LogIn();
        Chat.Connect();
        Server.Take<Packet_LobbyChannel>();
        Enter("lobby", {{.Channel = "lobby", .Text = "salaam", .FromUserId = "dara", .FromName = "Dara"}});
        Server.Sent.clear();
        Chat.LogLines.clear();
    }

    void Enter(const std::string& channel, std::vector<LobbyLine> history = {}) {
        Server.PacketReceived(Packet_LobbyChannelState{channel, true, std::move(history)});
    }
    std::vector<std::string> LinesSent() {
        std::vector<std::string> lines;
        for (const auto& packet : Server.Take<Packet_LobbyLine>())
            lines.push_back(packet.Line.Channel + " " + packet.Line.Text);
        return lines;
    }
    std::vector<std::string> PrivateSent() {
        std::vector<std::string> lines;
        for (const auto& packet : Server.Take<Packet_Chat>()) {
            lines.push_back(packet.Message->ToUserId.Str() + " " + std::to_string(packet.Message->Text.Str().size()));
        }
        return lines;
    }

    zv_LobbyChat Chat{Client, {"lobby", "lobby-help"}, 15};
};

TEST_F(LobbyChat, ConnectingEntersTheChannelsWithTheirHistoryAndShowsTheFirst) {
    zv_LobbyChat fresh{Client, {"lobby", "lobby-help"}, 15};
    fresh.NickName = "Sniper";
    fresh.Connect();
    const auto asked = Server.Take<Packet_LobbyChannel>();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].Channel, "lobby-help");
    EXPECT_EQ(asked[1].HistoryLength, 15);
    EXPECT_EQ(fresh.UserIdText, "Connected as Sniper");
    EXPECT_EQ(fresh.StateText, "Online");
    Server.PacketReceived(Packet_LobbyChannelState{"lobby", true, {{.Text = "<b>hi</b>", .FromName = "Dara"}}});
    EXPECT_EQ(fresh.ChannelText, "LOBBY");
    EXPECT_EQ(fresh.CurrentChannelText, "<b>\u2068Dara\u2069:</b> \u2068&lt;b&gt;hi&lt;/b&gt;\u2069");
    // Entering sends nothing in the player's name; what he types goes under his lobby name.
    EXPECT_THAT(LinesSent(), IsEmpty());
    fresh.SendChatMessage("salaam");
    const auto sent = Server.Take<Packet_LobbyLine>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Line.FromName, "Sniper");
    EXPECT_EQ(sent[0].Line.Text, "salaam");
}

TEST_F(LobbyChat, CommandsDoWhatTheirRowSaysAndNoMore) {
    Client.SetFriendList({"sima"});
    Loop.Advance(ChatClient::FriendSettleSeconds + 1s);
    struct Case {
        std::string Typed;
        std::vector<std::string> Lines;    // Public lines sent.
        std::vector<std::string> Private;  // Private messages sent: to whom, how long.
        std::string Logged;
    };
    const std::vector<Case> cases = {
        {"hello all", {"lobby hello all"}, {}, ""},
        {"\\help", {}, {}, "The command '\\help' is invalid."},
        {"\\s", {}, {}, "The command '\\s' is invalid."},
        {"\\msg sima", {}, {}, ""},
        {"\\msg sima,khoobi?", {}, {"sima 7"}, ""},
        // The friend gate turns a stranger away.
        {"\\msg kian salaam", {}, {}, ""},
        {"\\state 3 brb", {}, {}, "i am state 3 brb"},
        {"\\state soon", {}, {}, "The command '\\state' is invalid."},
        {"test", {"lobby test"}, {"me 2048"}, ""},
        {"\\dance", {}, {}, "The command '\\dance' is invalid."},
    };
    for (const Case& typed : cases) {
        SCOPED_TRACE(typed.Typed);
        Chat.SendChatMessage(typed.Typed);
        EXPECT_EQ(LinesSent(), typed.Lines);
        EXPECT_EQ(PrivateSent(), typed.Private);
        if (typed.Logged.empty()) {
            EXPECT_THAT(Chat.LogLines, IsEmpty());
        } else {
            EXPECT_THAT(Chat.LogLines, ElementsAre(typed.Logged));
        }
        EXPECT_THAT(Server.Sent, IsEmpty());
        Chat.LogLines.clear();
    }
    EXPECT_EQ(Chat.StateText, "Away");
    EXPECT_THAT(Chat.CurrentChannelText, HasSubstr("Private messages go to friends only."));
}

TEST_F(LobbyChat, ChannelsAreEnteredLeftJoinedAndClearedByCommand) {
    Chat.SendChatMessage("\\s lobby-help, lfg");
    const auto entered = Server.Take<Packet_LobbyChannel>();
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[1].Channel, "lfg");
    Enter("lobby-help");
    Server.Sent.clear();
    Chat.SendChatMessage("\\j lobby-help");
    EXPECT_EQ(Chat.ChannelText, "LOBBY-HELP");
    EXPECT_THAT(Server.Sent, IsEmpty());

    Chat.SendChatMessage("\\u lobby-help nowhere");
    EXPECT_THAT(Chat.LogLines, ElementsAre("Can't unsubscribe from channel 'nowhere' because you are currently not "
                                           "subscribed to it."));
    EXPECT_EQ(Server.Take<Packet_LobbyChannel>().at(0).Op, LobbyOp::Leave);
    Server.PacketReceived(Packet_LobbyChannelState{"lobby-help", false, {}});
    EXPECT_EQ(Chat.ChannelText, "LOBBY");
    EXPECT_THAT(Chat.Channels(), ElementsAre("lobby"));

    Chat.SendChatMessage("\\clear");
    EXPECT_EQ(Chat.CurrentChannelText, "");
}

}  // namespace
}  // namespace pelmix::chat
