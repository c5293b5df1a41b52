#include "chat/service/feature/app_lobby.h"

#include "client/core/client_code.h"
#include "client/core/profile_book.h"
#include "client/core/recent_profiles.h"
#include "protocol/room_settings.h"

namespace pelmix::chat {

const Net_Profile& AppLobby::MyProfile() const {
    return _client.MyProfile;
}

void AppLobby::SetMyClan(const std::string& clanId) {
    Text& own = _client.MyProfile.ClanID;
    if (clanId.empty() ? own.empty() || own == NoClanId : own == clanId) return;
    // As the server's profile has it.
    own = clanId.empty() ? Text() : Text(clanId);
    _client.Events.MyProfileChanged();
}

RoomFacts AppLobby::CurrentRoom() const {
    const GameBank* game = _client.GameBankShoter(_client.MyRoom.room.roomType);
    return {game ? game->Name : "", game ? game->Icon : "", _client.IsInGame()};
}

void AppLobby::SendDataToServer(AnyRecord record) {
    _client.SendDataToServer(std::move(record));
}

Subscription AppLobby::RequestTicket(TextHandler done) {
    return _client.RequestTicket(std::move(done));
}

void AppLobby::AskText(const std::string& prompt, TextHandler ok) {
    _client.AskText({.TextInfo = prompt, .Ok = std::move(ok)});
}

void AppLobby::SetRoomChatUnread(bool unread) {
    _client.Events.RoomChatUnread(unread);
}

std::string AppLobby::ResolveUsername(const std::string& userId) const {
    return _client.Social().ResolveUsername(userId);
}

void AppLobby::OnFollowRequested(const std::string& userId) {
    _client.Social().OnFollowRequested(userId);
}

void AppLobby::OnProfileRequested(const std::string& userId) {
    _client.Social().OnProfileRequested(userId);
}

void AppLobby::OnRecentDeleteRequested(const std::string& userId) {
    _client.History().RemoveFromHistory(userId);
}

void AppLobby::OnFriendRequestAccepted(const std::string& userId) {
    _client.Social().OnFriendRequestAccepted(userId);
}

void AppLobby::OnFriendRequestRejected(const std::string& userId) {
    _client.Social().OnFriendRequestRejected(userId);
}

}  // namespace pelmix::chat
