// What the chat's client side asks of the screens that show it. A screen implements its interface and attaches itself
// to the hub or to the in-room chat; all calls come on the main thread.
#pragma once

#include "chat/service/client/list_rows.h"
#include "platform/async/event.h"
#include "protocol/chat_message.h"
#include "protocol/clan_records.h"

#include <string>
#include <vector>

namespace pelmix::chat {

enum class ChatMode { PrivateOrGroup, InGame };

// The window that shows one conversation, or the chat of the current room.
class IChatWindow {
public:
    virtual ~IChatWindow() = default;

    virtual bool IsOpen() const = 0;
    virtual ChatMode Mode() const = 0;
    virtual void SetMode(ChatMode mode) = 0;
    virtual void Close() = 0;

    // Open in in-game mode: on that room, or on any room when the id is empty.
    virtual bool IsShowingInGameRoom(const std::string& roomId) const = 0;
    virtual void OpenInGame(const std::string& roomId, const std::string& roomName,
                            const std::vector<ChatMessage>& history) = 0;
    virtual void ReceiveInGameMessage(const ChatMessage& message) = 0;
    virtual void RefreshInGameSubtitle() = 0;
    virtual void CloseInGame() = 0;
};

// The list of conversations, which owns the chat window.
class IChatList {
public:
    virtual ~IChatList() = default;

    virtual IChatWindow* Window() = 0;
    virtual void OpenPrivate(const std::string& userId, const std::string& username) = 0;
    virtual void OpenGroup(const std::string& groupId, const std::string& groupName) = 0;
    virtual void DeletePrivateConversation(const std::string& userId) = 0;
    virtual void SetRowName(const std::string& peerId, const std::string& name) = 0;
    virtual void SetRowStatus(const std::string& peerId, PelmixPlayerStatus status, const std::string& lastSeenUtc) = 0;
    virtual int TotalUnread() const = 0;

    // A row's follow button was pressed.
    Event<const std::string&, FollowState> OnFollowClicked;
};

enum class PlayerPage { Contacts, Requests, Recent, Clans };

// The pages of contacts, friend requests, recent players and clans.
class IPlayerList {
public:
    virtual ~IPlayerList() = default;

    virtual void Fill(PlayerPage page, const std::vector<PlayerInfo>& players) = 0;
    virtual void SetFriendRequests(const std::vector<PlayerInfo>& requests) = 0;
    virtual void UpdatePlayerStatus(const std::string& userId, PelmixPlayerStatus status,
                                    const std::string& lastSeenUtc) = 0;
    virtual void SetClans(const std::vector<ClanInfo>& clans) = 0;
    virtual void UpdateClanMembers(const std::string& clanId, int count) = 0;
    virtual void RemoveClanRow(const std::string& clanId) = 0;
    virtual void ShowClansLoading() = 0;
    virtual void HideClansLoading() = 0;

    // The screen raises these, each with the row's user or clan id, and the hub acts on them.
    Event<const std::string&> OnPlayerClicked;
    Event<const std::string&> OnRecentPlayerClicked;
    Event<const std::string&> OnRecentPlayerDeleteClicked;
    Event<const std::string&, FollowState> OnFollowClicked;
    Event<const std::string&> OnClanClicked;
    Event<> OnCreateClanClicked;
    Event<const std::string&> OnRequestAccepted;
    Event<const std::string&> OnRequestRejected;
};

class IBadges {
public:
    virtual ~IBadges() = default;

    virtual void SetCounts(int unreadMessages, int friendRequests) = 0;
};

}  // namespace pelmix::chat
