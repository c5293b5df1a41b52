// Joins the app to the chat: logs the chat in as the app's user, feeds the app's friends, requests, recent players and
// clans to the chat's screens, and carries their clicks back.
#pragma once

#include "chat/service/client/chat_login.h"
#include "chat/service/client/clan_directory.h"
#include "client/core/collaborators.h"

namespace pelmix::chat {

// Main thread only.
class VodAravHub final : public IChatHub {
public:
    VodAravHub(ChatAddress address, ChatClient& client, IChatLobby& lobby, Clock& clock, Executor& main);

    // A screen gives itself when it is made and null before it ends. The player list gets what came before it.
    void SetPlayerList(IPlayerList* screen);
    void SetChatList(IChatList* screen);
    void SetBadges(IBadges* screen) { _badges = screen; }
    IChatList* ChatList() const { return _chatList; }

    // The chat has logged in, so its panel can be shown.
    Event<> ChatPanelReady;
    Event<int> RequestCountChanged;

    // From the app. At a login it gives the friends in the same breath as the profile, so the friend gate knows them
    // before the chat can have connected.
    void ConnectWithProfile(const std::string& userId, const std::string& name) override;
    void SetFriends(const std::vector<Net_Profile>& friends) override;
    void UpdateFriendStatus(const Net_Profile& profile) override;
    void SetRecent(const std::vector<MiniProfile>& players) override;
    void SetFriendRequests(const std::vector<Net_Profile>& requests) override;
    void DeleteConversationWith(const std::string& userId) override;

    // For the screens.
    ClanDirectory& Clans() { return _clans; }
    bool IsLoggedIn() const { return _login.IsLoggedIn(); }
    int RequestCount() const { return static_cast<int>(_requestIds.size()); }
    std::string ResolveUsername(const std::string& userId) const { return _lobby.ResolveUsername(userId); }
    void OpenPrivateChat(const std::string& userId);
    void RequestProfile(const std::string& userId);
    void RefreshBadges();

private:
    void ListenTo(IPlayerList& screen);
    void OnDisconnected();
    void DropRequest(const std::string& userId);
    void PushChatStatus(const PlayerInfo& player);
    void PushChatName(const PlayerInfo& player);
    void ShowPage(PlayerPage page, std::vector<PlayerInfo> players);

    ChatClient& _client;
    IChatLobby& _lobby;
    ChatLogin _login;
    ClanDirectory _clans;
    IPlayerList* _playerList = nullptr;
    IChatList* _chatList = nullptr;
    IBadges* _badges = nullptr;
    bool _hasSession = false;
    std::set<std::string> _requestIds;
    std::map<PlayerPage, std::vector<PlayerInfo>> _pendingPages;
    Subscriptions _subscriptions;
    Subscriptions _playerListClicks;
    Subscription _chatListFollows;
};

}  // namespace pelmix::chat
