/*
 * Scripts a chat client by sending a request and then polling the loop until a matching packet
 * reaches the inbox. Packets nobody asked for stay there for a later Expect.
 */
#include "testing/chat/chat_user.h"

#include "platform/log/log_helper.h"

namespace pelmix::chat {

// The subscription comes before the login, so even the earliest answer is kept.
ChatUser::ChatUser(std::uint16_t port, const std::string& userId, const std::string& ticket)
    : _listening(Network.PacketReceived.Subscribe([this](const Packet& packet) { Inbox.push_back(packet); })) {
    Client.FriendGateEnabled = false;
    Client.ConnectAndLogin("127.0.0.1", port, userId, "name of " + userId, ticket);
    PollUntil([this] { return Network.IsConnected(); }, "the connection");
}

ChatMessage ChatUser::ExpectMessage(ChatAction action) {
    return *Expect<Packet_Chat>([&](const Packet_Chat& chat) { return chat.Message->Action == action; }).Message;
}

ChatMessage ChatUser::Write(const std::string& peerId, const std::string& text, bool isGroup) {
    const ChatMessage message = Client.NewMessage(text, isGroup, peerId);
    Client.SendChat(message);
    // Matching by id skips other chats already waiting; the result is the echoed message, not the
    // local one.
    return *Expect<Packet_Chat>([&](const Packet_Chat& echo) { return echo.Message->Id == message.Id; }).Message;
}

Packet_MessagePage ChatUser::Page(const std::string& peerId, int page, bool isGroup) {
    Client.RequestPage(isGroup, peerId, page);
    // Takes the first page in the inbox, whichever peer it concerns.
    return Expect<Packet_MessagePage>();
}

void ChatUser::Sync() {
    Client.RequestGroupConversations();
    Expect<Packet_Conversations>();
}

void ChatUser::PollUntil(const std::function<bool()>& condition, std::string_view what) {
    if (!Loop.WaitUntil(condition, 1min)) throw Error(fmt::format("{} waited in vain for {}", Client.MyUserId, what));
}

}  // namespace pelmix::chat
