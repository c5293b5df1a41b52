/*
 * Signs players in to the app and then to the chat, and befriends two of them by a request that
 * one sends and the other accepts, awaiting each step in the clients.
 */
#include "apps/testbed/chat_app.h"

#include "apps/server/games/hosted_games.h"
#include "client/core/profile_book.h"

namespace pelmix {

// The base is built first, since the chat server runs on its server's clock.
ChatApp::ChatApp(TestServer::Options options)
    : TestApp(std::move(options)), ChatServer(Server.Time(), TestServer::TicketSecret, HostedLobbyChannels()) {
    Settings.Chat.Server = {ChatServer.Settings.Bind, ChatServer.Settings.Port};
}

TestPlayer& ChatApp::Join(const std::string& name) {
    TestPlayer& player = TestApp::Join(name);
    Await([&] { return player.App.Chat.Hub.IsLoggedIn(); }, "the chat login of " + name);
    return player;
}

void ChatApp::MakeFriends(ClientApp& one, ClientApp& other) {
    one.Client.SendDataToServer(
        Net_FriendMsg{.msgType = "friendadd", .Reciver = other.Client.MyId(), .Sender = one.Client.MyId()});
    // The other accepts only once a request has reached him.
    Await([&] { return other.Chat.Hub.RequestCount() > 0; }, "the friend request");
    other.Client.Social().OnFriendRequestAccepted(one.Client.MyId());
    Await(
        [&] { return one.Chat.Client.IsFriend(other.Client.MyId()) && other.Chat.Client.IsFriend(one.Client.MyId()); },
        "the friendship");
}

}  // namespace pelmix
