// What the chat's client side asks of the app around it.
#pragma once

#include <functional>

#include "platform/async/event.h"
#include "protocol/profile_records.h"

namespace pelmix::chat {

struct RoomFacts {
    // Both are empty outside a room, and for a game that this client does not know.
    std::string GameName;
    std::string GameIcon;
    bool IsInGame = false;
};

class IChatLobby {
public:
    using TextHandler = std::function<void(const std::string&)>;

    virtual ~IChatLobby() = default;

    virtual const Net_Profile& MyProfile() const = 0;
    // The clan that the user belongs to now, as the server has told; empty when he belongs to none.
    virtual void SetMyClan(const std::string& clanId) = 0;
    virtual RoomFacts CurrentRoom() const = 0;
    virtual void SendDataToServer(AnyRecord record) = 0;
    // Answers once, later, with an empty text when no ticket came.
    virtual Subscription RequestTicket(TextHandler done) = 0;
    virtual void AskText(const std::string& prompt, TextHandler ok) = 0;
    virtual void SetRoomChatUnread(bool unread) = 0;

    virtual std::string ResolveUsername(const std::string& userId) const = 0;
    virtual void OnFollowRequested(const std::string& userId) = 0;
    virtual void OnProfileRequested(const std::string& userId) = 0;
    virtual void OnRecentDeleteRequested(const std::string& userId) = 0;
    virtual void OnFriendRequestAccepted(const std::string& userId) = 0;
    virtual void OnFriendRequestRejected(const std::string& userId) = 0;
};

}  // namespace pelmix::chat
