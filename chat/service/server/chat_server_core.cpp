/*
 * Connects the network's events to the units that do the work. A packet that names its user is
 * compared with the user whom a login has bound to the connection, and is dropped without an
 * answer when they differ. A login binds first, then hands over what waited, answers, and tells
 * the contacts. A disconnect takes the user out of rooms and channels before the contacts hear of
 * it.
 */
#include "chat/service/server/chat_server_core.h"

#include "chat/service/server/chat_database.h"
#include "platform/log/log.h"

namespace pelmix::chat {

// Private and group chats share the one avatar cache that a login fills. The units keep references
// to it, so `_avatars` must stay declared before them. `_subscriptions` is declared last and so
// destroyed first, while the units that its handlers call still exist.
ChatServerCore::ChatServerCore(ChatNetworkServer& net, ChatDatabase& db, MediaBlobStore& blobs, Clock& clock,
                               Executor& main, Random& random, TicketSigner tickets, const ChatLimits& limits,
                               const std::vector<std::string>& lobbyChannels)
    : _net(net),
      _db(db),
      _blobs(blobs),
      _tickets(std::move(tickets)),
      _privateChats(net, db, _avatars, clock, limits),
      _groups(net, db, _avatars, random, limits),
      _transfers(net, blobs, clock, main, limits),
      _lobby(net, clock, lobbyChannels) {
    _subscriptions += net.PacketReceived.Subscribe(std::bind_front(&ChatServerCore::OnPacket, this));
    _subscriptions += net.UserDisconnected.Subscribe(std::bind_front(&ChatServerCore::OnUserDisconnected, this));
    // The user stays online, so nobody is told of a change, but the rooms and channels entered on
    // the old connection are left. `BindUser` raises this before it binds the new connection.
    _subscriptions += net.SessionReplaced.Subscribe([this](const std::string& userId) {
        _groups.ExitAllRooms(userId);
        _lobby.LeaveAll(userId);
    });
}

std::string ChatServerCore::StoreBlob(const std::string& base64, const std::string& mime) {
    return _blobs.Store(base64, mime).MediaId;
}

void ChatServerCore::ReportStall(Duration duration) const {
    Log::Error("[ChatServer] MAIN-THREAD STALL {}ms — online={} {}", ToMilliseconds(duration), _net.OnlineCount(),
               _transfers.Summary());
}

void ChatServerCore::OnPacket(const PeerPtr& peer, const Packet& packet) {
    // Overload resolution prefers the exact `On` to the empty template. A new packet type without
    // its own overload therefore still compiles, and is silently ignored.
    std::visit([&](const auto& typed) { On(peer, typed); }, packet);
}

bool ChatServerCore::IsSender(const PeerPtr& peer, const std::string& claimedUserId) const {
    // A connection without a login gives an empty optional, which equals no string, not even an
    // empty one.
    return _net.TryGetUserId(peer) == claimedUserId;
}

void ChatServerCore::On(const PeerPtr& peer, const Packet_Login& login) {
    const auto ticket = _tickets.Check(login.Ticket);
    // A ticket counts only for the user it was made out to. A refused login changes no binding,
    // and the connection stays open.
    if (login.UserId.empty() || !ticket || ticket->UserId != login.UserId)
        return _net.Send(peer, Packet_ServerNotice{"Invalid user ID"});

    // Binding comes first, because sends by user id reach this connection only from here on. The
    // previews are taken after the delivery, so they show the state that it leaves.
    _net.BindUser(peer, login.UserId);
    _avatars.Set(login.UserId, login.AvatarData);
    _lobby.SetName(login.UserId, login.Username);
    _privateChats.DeliverOnLogin(login.UserId);
    _net.Send(peer, Packet_LoginOk{login.UserId, _privateChats.Previews(login.UserId)});
    BroadcastPresence(login.UserId, true);
    Log::Info("[ChatServer] {} logged in", login.UserId);
}

void ChatServerCore::On(const PeerPtr& peer, const Packet_Chat& chat) {
    if (!chat.Message || !IsSender(peer, ActingUser(*chat.Message))) return;
    // The packet is const, so the units get a copy that they may change and keep.
    ChatMessage message = *chat.Message;
    // Only sending and editing have their media checked; every other action goes straight to its
    // unit.
    const bool isStored = message.Action == ChatAction::Send || message.Action == ChatAction::Edit;
    if (isStored && !_transfers.ValidateMedia(message)) return;
    if (message.IsGroupMessage)
        _groups.Handle(std::move(message));
    else
        _privateChats.Handle(std::move(message));
}

void ChatServerCore::On(const PeerPtr& peer, const Packet_RequestConversations& request) {
    if (!IsSender(peer, request.UserId)) return;
    auto items = request.WantGroups ? _groups.Previews(request.UserId) : _privateChats.Previews(request.UserId);
    _net.Send(peer, Packet_Conversations{request.WantGroups, std::move(items)});
}

void ChatServerCore::On(const PeerPtr& peer, const Packet_GroupOp& request) {
    if (IsSender(peer, request.ActorUserId)) _groups.HandleOp(peer, request);
}

void ChatServerCore::On(const PeerPtr& peer, const Packet_MediaUpload& upload) {
    if (IsSender(peer, upload.UserId)) _transfers.OnUpload(peer, upload);
}

void ChatServerCore::On(const PeerPtr& peer, const Packet_MediaUploadBegin& begin) {
    if (IsSender(peer, begin.UserId)) _transfers.OnUploadBegin(peer, begin);
}

// A chunk names no user: it only counts on the connection that began its upload.
void ChatServerCore::On(const PeerPtr& peer, const Packet_MediaUploadChunk& chunk) {
    _transfers.OnUploadChunk(peer, chunk);
}

void ChatServerCore::On(const PeerPtr& peer, const Packet_MediaRequest& request) {
    if (IsSender(peer, request.UserId)) _transfers.OnRequest(peer, request);
}

// The lobby's channels take the connection's user as the sender: the packets name nobody.
void ChatServerCore::On(const PeerPtr& peer, const Packet_LobbyChannel& request) {
    if (const auto userId = _net.TryGetUserId(peer)) _lobby.Handle(peer, *userId, request);
}

void ChatServerCore::On(const PeerPtr& peer, const Packet_LobbyLine& line) {
    if (const auto userId = _net.TryGetUserId(peer)) _lobby.Handle(*userId, line);
}

void ChatServerCore::OnUserDisconnected(const std::string& userId) {
    // The network layer has already dropped the binding, so sends to this user find no connection
    // any more.
    _groups.ExitAllRooms(userId);
    _lobby.LeaveAll(userId);
    BroadcastPresence(userId, false);
    Log::Info("[ChatServer] {} disconnected", userId);
}

void ChatServerCore::BroadcastPresence(const std::string& userId, bool online) {
    // The set tells each contact once. If A has conversations with B and C, and a group with A, B
    // and D online, the set holds A, B, C and D, and without A three are told. Conversation
    // partners go in even when offline, as `SendToUsers` skips them.
    std::set<std::string> contacts;
    for (const Conversation* conversation : _db.ConversationsOf(userId))
        contacts.insert(conversation->OtherUser(userId));
    for (const ChatGroup* group : _db.GroupsOf(userId))
        contacts.insert(group->OnlineMembers.begin(), group->OnlineMembers.end());
    contacts.erase(userId);
    _net.SendToUsers({contacts.begin(), contacts.end()}, Packet_Presence{userId, online});
}

}  // namespace pelmix::chat
