// What a room sends to its members: updates, game data, voice signals and chat.
#include "platform/log/log.h"
#include "protocol/chat_message.h"
#include "protocol/conversation_records.h"
#include "protocol/voice_records.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/room_context.h"

namespace pelmix {

void ActiveRoomSession::Send(int type, AnyRecord gameData, const UserIds& receivers) {
    if (receivers.empty()) return;
    // A client may act on this at once, and must then find the room as he has just seen it.
    PublishSummary();
    // Sends from elsewhere than the room's queue, if any, go without the room's cache rather than wait for it.
    const std::unique_lock cacheLock(_stateCacheMutex, std::try_to_lock);
    SendPublished(type, gameData, receivers, cacheLock.owns_lock());
}

void ActiveRoomSession::SendPublished(int type, const AnyRecord& gameData, const UserIds& receivers, bool locked) {
    if (!locked) return SC().SendRoomState(type, *this, gameData, receivers);
    if (receivers.size() == 1)
        return SC().SendRoomState(type, *this, gameData, receivers.front(), _connections, &_stateCache);
    SC().SendRoomState(type, *this, gameData, receivers, &_stateCache);
}

void ActiveRoomSession::BroadcastRoomUpdate(const UserIds& IgnoreUsers) {
    const UserIds receivers = UserIdsWhere(
        [&](const SessionUser& user) { return IsPresentPerson(user) && !IsListed(IgnoreUsers, user.Profile.UserId); });
    if (receivers.empty()) return;
    Send(RoomDataType::RoomUpdate, {}, receivers);
    _context.Lists.NotifyRoomListClients(*this);
}

void ActiveRoomSession::NotifyRemovedFromSession(const UserIds& userIds) {
    Send(RoomDataType::RoomUpdate, {}, userIds);
}

void ActiveRoomSession::BroadcastGameData(const AnyRecord& data, const UserIds& targetUsers,
                                          bool AddToLastGameStateCache) {
    UserIds receivers;
    for (SessionUser& user : users) {
        if (!IsListed(targetUsers, user.Profile.UserId) || !IsPresentPerson(user)) continue;
        if (AddToLastGameStateCache && _gameServer) user.LastGameStateCache = data;
        receivers.push_back(user.Profile.UserId);
    }
    Send(RoomDataType::GameData, data, receivers);
}

void ActiveRoomSession::BroadcastEachGameData(std::span<const std::pair<std::string, AnyRecord>> views) {
    // Only what does not travel changes between them: each user's kept data. So the summary is published once, and the
    // room's cache is taken once for them all.
    const RoomStateCache::Unchanged unchanged(_stateCache);
    std::optional<std::unique_lock<std::mutex>> cacheLock;
    UserIds receiver(1);
    for (const auto& [userId, data] : views) {
        SessionUser* user = GetUserById(userId);
        if (!user || !IsPresentPerson(*user)) continue;
        if (_gameServer) user->LastGameStateCache = data;
        if (!cacheLock) {
            PublishSummary();
            cacheLock.emplace(_stateCacheMutex, std::try_to_lock);
        }
        receiver.front() = userId;
        SendPublished(RoomDataType::GameData, data, receiver, cacheLock->owns_lock());
    }
}

void ActiveRoomSession::SendCancelRequestToClint(const Net_UpdateRoom& msg) {
    SC().SendDatatoClienListString(msg, GetNonRobotUserIds());
}

void ActiveRoomSession::OnSpeak(const Net_Speack& net_Speack) {
    if (GetUserById(net_Speack.UserID)) return SC().SendDatatoClienListString(net_Speack, net_Speack.GamerList);
    const Net_FriendMsg close{
        .msgType = CloseAppMessageType, .Reciver = net_Speack.UserID, .Sender = SC().OwnerAccount()};
    SC().SendToUser(close, net_Speack.UserID);
}

UserIds ActiveRoomSession::ChatReceivers(std::string_view writer) const {
    const SessionUser* member = GetUserById(writer);
    if (!member || !MayChat(*member)) return {};
    return UserIdsWhere([this](const SessionUser& user) { return MayChat(user); });
}

void ActiveRoomSession::RouteInGameChat(const Net_GameChatMessage& gm) {
    SC().SendDatatoClienListString(gm, ChatReceivers(ActingUser(gm.Message)));
}

void ActiveRoomSession::SendMessageToRoom(const Message& msg) {
    Log::Debug("SendMessageToRoom {}", msg.GroupId.Str());
    SC().SendDatatoClienListString(Net_MessageChat{msg}, ChatReceivers(msg.FromUserID));
}

}  // namespace pelmix
