/*
 * Turns the app's requests into packets, and hands each packet that arrives to the On overload for
 * its type, which updates names, avatars, presence and unread counts and raises events. Private
 * messages and lists pass a friend gate. After a login the friend list may not be there yet, so
 * what comes from people not known as friends is held while the settle window runs. Settle then
 * delivers what friends sent and rejects the rest, so SetFriendList has to be called before the
 * window ends.
 */
#include "chat/service/client/chat_client.h"

#include <algorithm>

#include "platform/log/log.h"

namespace pelmix::chat {

ChatClient::ChatClient(IChatConnection& network, Clock& clock, Executor& main, Random& random)
    : Network(network), _clock(clock), _ids(clock, random), _settleWindow(clock, main) {
    // Runs on every connect and reads the members that ConnectAndLogin sets before it calls
    // Connect. The ticket is spent by the first login, so a reconnect without a new
    // ConnectAndLogin sends an empty one.
    _subscriptions += network.Connected.Subscribe(
        [this] { Network.Send(Packet_Login{MyUserId, MyUsername, _myAvatarData, std::exchange(_ticket, {})}); });
    _subscriptions += network.Disconnected.Subscribe([this] { ResetGate(); });
    // Each type in Packet needs an On that accepts it, or this does not compile.
    _subscriptions += network.PacketReceived.Subscribe(
        [this](const Packet& packet) { std::visit([this](const auto& typed) { On(typed); }, packet); });
}

// Requests.

void ChatClient::ConnectAndLogin(const std::string& ip, std::uint16_t port, const std::string& userId,
                                 const std::string& username, const std::string& ticket) {
    MyUserId = userId;
    MyUsername = username;
    _ticket = ticket;
    RememberName(userId, username);
    Network.Connect(ip, port);
}

ChatMessage ChatClient::NewMessage(const std::string& text, bool isGroup, const std::string& peerId) {
    // Just one of receiver and group is filled, the other stays empty; WindowContext::BelongsHere
    // compares against the one that fits.
    ChatMessage message = ChatMessage::Create(_ids.NewId(MyUserId), text, MyUserId, isGroup ? "" : peerId,
                                              ChatAction::Send, isGroup, isGroup ? peerId : "", _clock.UtcNow());
    message.SenderName = MyUsername;
    return message;
}

void ChatClient::SendChat(const ChatMessage& message) {
    Network.Send(Packet_Chat{message});
}

void ChatClient::EnterLobbyChannel(const std::string& channel, int historyLength) {
    Network.Send(Packet_LobbyChannel{LobbyOp::Enter, channel, historyLength});
}

void ChatClient::LeaveLobbyChannel(const std::string& channel) {
    Network.Send(Packet_LobbyChannel{LobbyOp::Leave, channel, 0});
}

void ChatClient::SendLobbyLine(const std::string& channel, const std::string& text, const std::string& fromName) {
    Network.Send(Packet_LobbyLine{
        LobbyLine{.Channel = channel, .Text = text, .FromName = fromName.empty() ? MyUsername : fromName}});
}

void ChatClient::SendGroupOp(Packet_GroupOp op) {
    // Whatever actor the caller put in is overwritten, so an operation goes out in the user's own
    // name.
    op.ActorUserId = MyUserId;
    Network.Send(std::move(op));
}

void ChatClient::RequestPrivateConversations() {
    Network.Send(Packet_RequestConversations{MyUserId, false});
}

void ChatClient::RequestGroupConversations() {
    Network.Send(Packet_RequestConversations{MyUserId, true});
}

void ChatClient::RequestPage(bool isGroup, const std::string& peerId, int page, std::optional<MessageId> anchor,
                             bool newer) {
    // The request travels as a chat record with the LoadPage action, built directly and not by
    // NewMessage, so it takes no new message id.
    SendChat({.FromUserId = MyUserId,
              .ToUserId = isGroup ? "" : peerId,
              .GroupId = isGroup ? peerId : "",
              .IsGroupMessage = isGroup,
              .Action = ChatAction::LoadPage,
              .Page = page,
              .AnchorMessageId = anchor,
              .LoadNewerPage = newer});
}

void ChatClient::UploadMedia(const std::string& clientRef, const std::string& base64, const std::string& mime,
                             MediaKind kind) {
    Network.Send(Packet_MediaUpload{MyUserId, clientRef, base64, mime, kind});
}

void ChatClient::UploadMediaBegin(const std::string& clientRef, const std::string& mime, MediaKind kind,
                                  int totalChunks, int totalLength) {
    Network.Send(Packet_MediaUploadBegin{MyUserId, clientRef, mime, kind, totalChunks, totalLength});
}

void ChatClient::UploadMediaChunk(const std::string& clientRef, int index, std::string data) {
    Network.Send(Packet_MediaUploadChunk{clientRef, index, std::move(data)});
}

void ChatClient::RequestMedia(const std::string& mediaId) {
    Network.Send(Packet_MediaRequest{MyUserId, mediaId});
}

// What the server sends.

void ChatClient::On(const Packet_LoginOk& login) {
    // The reset has to come first, since it stops the window and drops the held lists that the
    // next lines set up. LoggedIn is raised while the conversations are still held; they follow as
    // InitialConversations from Settle.
    ResetGate();
    OpenSettleWindow();
    _heldInitial = login.Conversations;
    LoggedIn();
}

void ChatClient::On(const Packet_Chat& chat) {
    if (!chat.Message) return;
    const ChatMessage& message = *chat.Message;
    // Group messages and the echoes of our own are not subject to the gate.
    if (message.IsGroupMessage || message.FromUserId == MyUserId) return DeliverChatMessage(message, true);

    // Makes sure that a window is running before anything is held, or it would wait with nothing
    // to release it.
    ArmSettleWindow();
    switch (JudgePrivateFrom(message.FromUserId)) {
        case GateVerdict::Allow: return DeliverChatMessage(message, true);
        case GateVerdict::Hold:
            // Once QuarantineMax messages are held, further ones are dropped.
            if (_quarantine.size() < QuarantineMax) _quarantine.push_back(message);
            return;
        case GateVerdict::Reject:
            // A stranger's other actions, such as Seen, are dropped without turning him away.
            if (message.Action == ChatAction::Send) RejectPeer(message.FromUserId);
            return;
    }
}

void ChatClient::On(const Packet_MessagePage& page) {
    // CanChatWith refuses only a Reject, so pages of people not yet judged pass while the gate is
    // unsettled.
    if (page.IsGroup || CanChatWith(page.PeerId)) MessagePageReceived(page);
}

void ChatClient::On(const Packet_Conversations& list) {
    if (list.IsGroup) {
        CacheFromPreviews(list.Items);
        ConversationsReceived(list);
    } else if (_settled) {
        ConversationsReceived({false, Admit(list.Items)});
    } else {
        ArmSettleWindow();
        // A newer list replaces the one held before, so Settle hands out just the last.
        _heldPrivateConvs = list.Items;
    }
}

void ChatClient::On(const Packet_Presence& presence) {
    if (presence.IsOnline) {
        _onlineUsers.insert(presence.UserId);
    } else {
        _onlineUsers.erase(presence.UserId);
    }
    PresenceChanged(presence.UserId, presence.IsOnline);
}

void ChatClient::On(const Packet_ServerNotice& notice) {
    Log::Info("[ChatServer notice] {}", notice.Message);
    ServerNotice(notice.Message, notice.DurationSeconds);
}

void ChatClient::DeliverChatMessage(const ChatMessage& message, bool countUnread) {
    const std::string& sender = message.FromUserId;
    // Pins and reactions are about somebody's message: the name in them need not be their sender's.
    const bool namesItsSender = message.Action != ChatAction::Pin && message.Action != ChatAction::AddReaction &&
                                message.Action != ChatAction::RemoveReaction;
    if (namesItsSender) {
        RememberName(sender, message.SenderName);
        RememberAvatar(sender, message.SenderAvatar);
    }
    // Only a new private message from somebody else counts, and not while his conversation is the
    // active one.
    const bool isNews = message.Action == ChatAction::Send && !message.IsGroupMessage && !sender.empty() &&
                        sender != MyUserId && sender != _activePeer;
    if (countUnread && isNews) {
        ++_unreadByPeer[sender];
        RecomputeUnread();
    }
    ChatMessageReceived(message);
}

// Names and avatars.

std::string ChatClient::GetName(const std::string& userId) const {
    // An unknown user is named by his id; WindowContext::NameOf relies on this to notice that the
    // name is missing.
    const auto name = _names.find(userId);
    return name == _names.end() ? userId : name->second;
}

void ChatClient::RememberName(const std::string& userId, const std::string& name) {
    // An empty name never wipes out a known one, so packets without names do no harm here.
    if (!userId.empty() && !name.empty()) _names[userId] = name;
}

std::string ChatClient::GetAvatar(const std::string& userId) const {
    const auto avatar = _avatars.find(userId);
    return avatar == _avatars.end() ? std::string() : avatar->second;
}

void ChatClient::RememberAvatar(const std::string& userId, const std::string& avatarData) {
    if (!userId.empty() && !avatarData.empty()) _avatars[userId] = avatarData;
}

void ChatClient::SetMyAvatar(const std::string& avatarData) {
    // Nothing is sent now: the server gets the avatar with the next login packet.
    _myAvatarData = avatarData;
    RememberAvatar(MyUserId, avatarData);
}

void ChatClient::CacheFromPreviews(const std::vector<ConversationPreview>& previews) {
    for (const ConversationPreview& preview : previews) {
        // A title equal to the id is no real name, and storing it would overwrite a better one.
        if (!preview.IsGroup && preview.Title != preview.PeerId) RememberName(preview.PeerId, preview.Title);
        RememberAvatar(preview.PeerId, preview.AvatarData);
    }
}

// The friend gate.

void ChatClient::SetFriendList(const std::vector<std::string>& userIds) {
    _friends = {userIds.begin(), userIds.end()};
    _friends.erase("");
    // A new friend leaves the rejected, so if he is removed later he can be turned away anew, with
    // its event and packet.
    std::erase_if(_rejected, [this](const std::string& userId) { return IsFriend(userId); });
    // A list that arrives during the window starts the time again, leaving room for a fuller list
    // to follow.
    if (_settleWindow.IsRunning()) OpenSettleWindow();
    // Friends' held messages go out at once and count as unread; the others stay held.
    ReleaseQuarantine(true);
}

bool ChatClient::CanChatWith(const std::string& userId) const {
    // An empty id is refused here although JudgePrivateFrom lets it pass, because there is nobody
    // to chat with.
    return !FriendGateEnabled || (!userId.empty() && JudgePrivateFrom(userId) != GateVerdict::Reject);
}

ChatClient::GateVerdict ChatClient::JudgePrivateFrom(const std::string& userId) const {
    if (!FriendGateEnabled || userId.empty() || userId == MyUserId || IsFriend(userId)) return GateVerdict::Allow;
    // The same stranger is held before the window ends and rejected after it.
    return _settled ? GateVerdict::Reject : GateVerdict::Hold;
}

void ChatClient::ResetGate() {
    // Held messages and the set of rejected peers are left alone, so both outlast a lost
    // connection.
    _settled = false;
    _settleWindow.Stop();
    _heldInitial.reset();
    _heldPrivateConvs.reset();
}

void ChatClient::OpenSettleWindow() {
    _settleWindow.Start(FriendSettleSeconds, [this] { Settle(); });
}

void ChatClient::ArmSettleWindow() {
    if (!_settled && !_settleWindow.IsRunning()) OpenSettleWindow();
}

void ChatClient::Settle() {
    _settled = true;
    // Both lists leave their members before any event is raised, so a handler that resets the gate
    // cannot take them away. Moving out of *initial later does not empty the optional itself, so
    // the test of !initial further down still tells whether there was a list.
    auto initial = std::exchange(_heldInitial, {});
    auto privateList = std::exchange(_heldPrivateConvs, {});
    if (initial) InitialConversations(Admit(std::move(*initial)));
    if (privateList) ConversationsReceived({false, Admit(std::move(*privateList))});

    // A list brings the server's own unread counts.
    ReleaseQuarantine(!initial && !privateList);
    // Whoever is still held now is no friend. Messages other than Send are dropped silently.
    for (const ChatMessage& message : std::exchange(_quarantine, {})) {
        if (message.Action == ChatAction::Send) RejectPeer(message.FromUserId);
    }
}

void ChatClient::ReleaseQuarantine(bool countUnread) {
    // The loop runs over a vector of its own, because it pushes strangers back into _quarantine,
    // which would invalidate the iterators. The order of arrival is kept.
    for (ChatMessage& message : std::exchange(_quarantine, {})) {
        if (IsFriend(message.FromUserId)) {
            DeliverChatMessage(message, countUnread);
        } else {
            _quarantine.push_back(std::move(message));
        }
    }
}

void ChatClient::RejectPeer(const std::string& peerId) {
    MarkRead(peerId);
    // Three held messages from one stranger thus give one PrivateChatRevoked and one DeleteChat;
    // the later calls end here.
    if (!_rejected.insert(peerId).second) return;
    PrivateChatRevoked(peerId);
    if (Network.IsConnected()) SendChat({.FromUserId = MyUserId, .ToUserId = peerId, .Action = ChatAction::DeleteChat});
}

// Turns the strangers of a private list away, and takes names, avatars and unread counts from the rest.
std::vector<ConversationPreview> ChatClient::Admit(std::vector<ConversationPreview> previews) {
    std::erase_if(previews, [this](const ConversationPreview& preview) {
        const bool isStranger = !preview.IsGroup && JudgePrivateFrom(preview.PeerId) != GateVerdict::Allow;
        if (isStranger) RejectPeer(preview.PeerId);
        return isStranger;
    });
    CacheFromPreviews(previews);
    // The server's counts replace ours instead of adding to them. If a peer had 2 here and the
    // list says 3, the result is 3, not 5.
    _unreadByPeer.clear();
    for (const ConversationPreview& preview : previews) {
        if (!preview.IsGroup && !preview.PeerId.empty() && preview.UnreadCount > 0)
            _unreadByPeer[preview.PeerId] = preview.UnreadCount;
    }
    RecomputeUnread();
    return previews;
}

// Unread counts.

void ChatClient::SetActivePeer(const std::string& peerId) {
    _activePeer = peerId;
    // Opening a conversation counts as reading it, and DeliverChatMessage does not count for the
    // active peer afterwards.
    MarkRead(peerId);
}

void ChatClient::MarkRead(const std::string& peerId) {
    _unreadByPeer.erase(peerId);
    RecomputeUnread();
}

void ChatClient::RecomputeUnread() {
    int total = 0;
    for (const auto& [peerId, count] : _unreadByPeer) total += count;
    // The new total is stored before the event, so a handler already reads it, and no event is
    // raised when the sum stays the same. With counts of 2 and 1, reading the first takes the
    // total from 3 to 1 and raises one event.
    if (std::exchange(_totalUnread, total) != total) TotalUnreadChanged(total);
}

}  // namespace pelmix::chat
