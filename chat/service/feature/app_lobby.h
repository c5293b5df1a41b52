// The app as the chat's client side sees it.
#pragma once

#include "chat/service/client/chat_lobby.h"

namespace pelmix {
class ClientCode;
}

namespace pelmix::chat {

class AppLobby final : public IChatLobby {
public:
    explicit AppLobby(ClientCode& client) : _client(client) {}

    const Net_Profile& MyProfile() const override;
    void SetMyClan(const std::string& clanId) override;
    RoomFacts CurrentRoom() const override;
    void SendDataToServer(AnyRecord record) override;
    Subscription RequestTicket(TextHandler done) override;
    void AskText(const std::string& prompt, TextHandler ok) override;
    void SetRoomChatUnread(bool unread) override;

    std::string ResolveUsername(const std::string& userId) const override;
    void OnFollowRequested(const std::string& userId) override;
    void OnProfileRequested(const std::string& userId) override;
    void OnRecentDeleteRequested(const std::string& userId) override;
    void OnFriendRequestAccepted(const std::string& userId) override;
    void OnFriendRequestRejected(const std::string& userId) override;

private:
    ClientCode& _client;
};

}  // namespace pelmix::chat
