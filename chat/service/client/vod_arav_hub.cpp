#include "chat/service/client/vod_arav_hub.h"

#include "protocol/room_records.h"

namespace pelmix::chat {
namespace {

PlayerInfo ContactOf(const Net_Profile& profile) {
    const bool isKnownStatus =
        profile.Status >= PelmixPlayerStatus::Online && profile.Status <= PelmixPlayerStatus::InGame;
    const bool wasEverSeen = profile.LastJoin.Civil().Year >= 2;
    return {.UserId = profile.UserId,
            .Username = profile.Name,
            .Status = isKnownStatus ? profile.Status : PelmixPlayerStatus::Offline,
            .LastSeenUtc = wasEverSeen ? profile.LastJoin.ToFullString() : ""};
}

PlayerInfo RequestOf(const Net_Profile& profile) {
    return {.UserId = profile.UserId,
            .Username = profile.Name,
            .Follow = FollowState::Disabled,
            .Subtitle = "میخواهد دوستِ شما شود",
            .IsRequest = true};
}

}  // namespace

VodAravHub::VodAravHub(ChatAddress address, ChatClient& client, IChatLobby& lobby, Clock& clock, Executor& main)
    : _client(client), _lobby(lobby), _login(std::move(address), client, lobby, clock, main), _clans(lobby) {
    _subscriptions += client.LoggedIn.Subscribe([this] {
        _hasSession = true;
        ChatPanelReady();
        _client.RequestGroupConversations();
    });
    _subscriptions += client.Network.Disconnected.Subscribe([this] { OnDisconnected(); });
}

void VodAravHub::SetPlayerList(IPlayerList* screen) {
    _playerList = screen;
    _playerListClicks.Clear();
    _clans.SetPlayerList(screen);
    if (!screen) return;
    ListenTo(*screen);
    for (auto& [page, players] : std::exchange(_pendingPages, {})) ShowPage(page, std::move(players));
}

void VodAravHub::SetChatList(IChatList* screen) {
    _chatList = screen;
    const auto follow = [this](const std::string& userId, FollowState) { _lobby.OnFollowRequested(userId); };
    _chatListFollows = screen ? screen->OnFollowClicked.Subscribe(follow) : Subscription();
}

void VodAravHub::ListenTo(IPlayerList& screen) {
    using Id = const std::string&;
    Subscriptions& clicks = _playerListClicks;
    clicks += screen.OnPlayerClicked.Subscribe(
        [this](Id userId) { _requestIds.contains(userId) ? RequestProfile(userId) : OpenPrivateChat(userId); });
    clicks += screen.OnRecentPlayerClicked.Subscribe([this](Id userId) { RequestProfile(userId); });
    clicks +=
        screen.OnRecentPlayerDeleteClicked.Subscribe([this](Id userId) { _lobby.OnRecentDeleteRequested(userId); });
    clicks += screen.OnFollowClicked.Subscribe([this](Id userId, FollowState) { _lobby.OnFollowRequested(userId); });
    clicks += screen.OnClanClicked.Subscribe([this](Id clanId) { _clans.OpenClan(clanId); });
    clicks += screen.OnCreateClanClicked.Subscribe([this] { _clans.CreateClan(); });
    clicks += screen.OnRequestAccepted.Subscribe([this](Id userId) {
        DropRequest(userId);
        _lobby.OnFriendRequestAccepted(userId);
    });
    clicks += screen.OnRequestRejected.Subscribe([this](Id userId) {
        DropRequest(userId);
        _lobby.OnFriendRequestRejected(userId);
    });
}

void VodAravHub::ConnectWithProfile(const std::string& userId, const std::string& name) {
    _login.Connect(userId, name);
}

void VodAravHub::OnDisconnected() {
    _clans.ForgetRequest();
    // A failed attempt reports itself in the same way, every few seconds for as long as an outage lasts.
    if (!std::exchange(_hasSession, false)) return;
    // A room's chat runs over the app server and is none the worse for this.
    IChatWindow* window = _chatList ? _chatList->Window() : nullptr;
    if (window && window->IsOpen() && window->Mode() == ChatMode::PrivateOrGroup) window->Close();
}

void VodAravHub::SetFriends(const std::vector<Net_Profile>& friends) {
    std::vector<std::string> userIds;
    std::vector<PlayerInfo> contacts;
    for (const Net_Profile& profile : friends) {
        userIds.push_back(profile.UserId);
        contacts.push_back(ContactOf(profile));
    }
    _client.SetFriendList(userIds);
    for (const PlayerInfo& contact : contacts) PushChatStatus(contact);
    ShowPage(PlayerPage::Contacts, std::move(contacts));
}

void VodAravHub::UpdateFriendStatus(const Net_Profile& profile) {
    const PlayerInfo contact = ContactOf(profile);
    PushChatStatus(contact);
    if (_playerList) _playerList->UpdatePlayerStatus(contact.UserId, contact.Status, profile.LastJoin.ToFullString());
}

void VodAravHub::SetRecent(const std::vector<MiniProfile>& players) {
    std::vector<PlayerInfo> rows;
    for (const MiniProfile& player : players)
        PushChatName(rows.emplace_back(PlayerInfo{.UserId = player.UserId, .Username = player.Name}));
    ShowPage(PlayerPage::Recent, std::move(rows));
}

void VodAravHub::SetFriendRequests(const std::vector<Net_Profile>& requests) {
    std::vector<PlayerInfo> rows;
    _requestIds.clear();
    for (const Net_Profile& request : requests) {
        rows.push_back(RequestOf(request));
        if (!request.UserId.empty()) _requestIds.insert(request.UserId);
    }
    ShowPage(PlayerPage::Requests, std::move(rows));
    RequestCountChanged(RequestCount());
    RefreshBadges();
}

void VodAravHub::DeleteConversationWith(const std::string& userId) {
    if (_chatList && !userId.empty()) _chatList->DeletePrivateConversation(userId);
}

void VodAravHub::OpenPrivateChat(const std::string& userId) {
    if (!_chatList || userId.empty()) return;
    if (IChatWindow* window = _chatList->Window()) window->SetMode(ChatMode::PrivateOrGroup);
    _chatList->OpenPrivate(userId, ResolveUsername(userId));
}

void VodAravHub::RequestProfile(const std::string& userId) {
    if (!userId.empty()) _lobby.OnProfileRequested(userId);
}

void VodAravHub::RefreshBadges() {
    if (_badges) _badges->SetCounts(_chatList ? _chatList->TotalUnread() : 0, RequestCount());
}

void VodAravHub::DropRequest(const std::string& userId) {
    _requestIds.erase(userId);
    RequestCountChanged(RequestCount());
}

void VodAravHub::PushChatStatus(const PlayerInfo& player) {
    if (_chatList && !player.UserId.empty()) _chatList->SetRowStatus(player.UserId, player.Status, player.LastSeenUtc);
    PushChatName(player);
}

void VodAravHub::PushChatName(const PlayerInfo& player) {
    if (_chatList && !player.UserId.empty() && !player.Username.empty())
        _chatList->SetRowName(player.UserId, player.Username);
}

void VodAravHub::ShowPage(PlayerPage page, std::vector<PlayerInfo> players) {
    if (!_playerList) {
        _pendingPages[page] = std::move(players);
    } else if (page == PlayerPage::Requests) {
        _playerList->SetFriendRequests(players);
    } else {
        _playerList->Fill(page, players);
    }
}

}  // namespace pelmix::chat
