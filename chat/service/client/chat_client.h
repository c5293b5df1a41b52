// The client's side of the chat: logs in, turns packets into events, keeps what the screens share (presence, names,
// avatars, unread counts) and lets only friends through to private chat.
#pragma once

#include <set>

#include "chat/service/client/chat_network_client.h"
#include "chat/service/wire/id_generator.h"
#include "platform/async/timer.h"

namespace pelmix::chat {

// Main thread only.
class ChatClient {
public:
    // Nobody is turned away until this long after the login and the last change of the friend list.
    static constexpr Duration FriendSettleSeconds = 2s;
    static constexpr std::size_t QuarantineMax = 200;

    ChatClient(IChatConnection& network, Clock& clock, Executor& main, Random& random);

    IChatConnection& Network;
    std::string MyUserId;
    std::string MyUsername;
    bool FriendGateEnabled = true;

    Event<int> TotalUnreadChanged;
    Event<> LoggedIn;
    Event<const ChatMessage&> ChatMessageReceived;
    Event<const Packet_MessagePage&> MessagePageReceived;
    Event<const Packet_Conversations&> ConversationsReceived;
    // The private conversations that came with the login, once the gate has settled.
    Event<const std::vector<ConversationPreview>&> InitialConversations;
    Event<const Packet_GroupOp&> GroupOpReceived;
    Event<const std::string&, bool> PresenceChanged;
    // The text, and for how many seconds to show it.
    Event<const std::string&, int> ServerNotice;
    // The gate has turned this user away, and his conversation is cleared.
    Event<const std::string&> PrivateChatRevoked;
    Event<const Packet_MediaUploadAck&> MediaUploadAcked;
    Event<const Packet_MediaData&> MediaDataReceived;
    Event<const Packet_MediaDataBegin&> MediaDataBeginReceived;
    Event<const Packet_MediaDataChunk&> MediaDataChunkReceived;
    // The lobby's channels: an entry or leave answered, and a public line.
    Event<const Packet_LobbyChannelState&> LobbyChannelChanged;
    Event<const LobbyLine&> LobbyLineReceived;

    // The login follows when the connection opens. The ticket is the app server's, for this user.
    void ConnectAndLogin(const std::string& ip, std::uint16_t port, const std::string& userId,
                         const std::string& username, const std::string& ticket);

    // A new message of the user, with a fresh id and the time of now, to another user or to a group or room.
    ChatMessage NewMessage(const std::string& text, bool isGroup, const std::string& peerId);

    void SendChat(const ChatMessage& message);
    void SendGroupOp(Packet_GroupOp op);
    void RequestPrivateConversations();
    void RequestGroupConversations();
    void RequestPage(bool isGroup, const std::string& peerId, int page, std::optional<MessageId> anchor = {},
                     bool newer = false);
    void UploadMedia(const std::string& clientRef, const std::string& base64, const std::string& mime, MediaKind kind);
    void UploadMediaBegin(const std::string& clientRef, const std::string& mime, MediaKind kind, int totalChunks,
                          int totalLength);
    void UploadMediaChunk(const std::string& clientRef, int index, std::string data);
    void RequestMedia(const std::string& mediaId);
    void EnterLobbyChannel(const std::string& channel, int historyLength);
    void LeaveLobbyChannel(const std::string& channel);
    // Under `fromName`, the name that the player goes by in that lobby, or his own name when it is empty.
    void SendLobbyLine(const std::string& channel, const std::string& text, const std::string& fromName = {});

    bool IsOnline(const std::string& userId) const { return _onlineUsers.contains(userId); }
    // The id itself when no name is known.
    std::string GetName(const std::string& userId) const;
    void RememberName(const std::string& userId, const std::string& name);
    std::string GetAvatar(const std::string& userId) const;
    void RememberAvatar(const std::string& userId, const std::string& avatarData);
    // Goes out with the next login.
    void SetMyAvatar(const std::string& avatarData);

    void SetFriendList(const std::vector<std::string>& userIds);
    bool IsFriend(const std::string& userId) const { return _friends.contains(userId); }
    bool CanChatWith(const std::string& userId) const;

    int TotalUnread() const { return _totalUnread; }
    // The peer whose conversation is on screen, or none: his messages do not count as unread.
    void SetActivePeer(const std::string& peerId);
    void MarkRead(const std::string& peerId);

private:
    enum class GateVerdict { Allow, Hold, Reject };

    void On(const Packet_LoginOk& login);
    void On(const Packet_Chat& chat);
    void On(const Packet_MessagePage& page);
    void On(const Packet_Conversations& list);
    void On(const Packet_Presence& presence);
    void On(const Packet_ServerNotice& notice);
    void On(const Packet_GroupOp& op) { GroupOpReceived(op); }
    void On(const Packet_MediaUploadAck& ack) { MediaUploadAcked(ack); }
    void On(const Packet_MediaData& data) { MediaDataReceived(data); }
    void On(const Packet_MediaDataBegin& begin) { MediaDataBeginReceived(begin); }
    void On(const Packet_MediaDataChunk& chunk) { MediaDataChunkReceived(chunk); }
    void On(const Packet_LobbyChannelState& state) { LobbyChannelChanged(state); }
    void On(const Packet_LobbyLine& line) { LobbyLineReceived(line.Line); }
    // The packets that only a client sends.
    template <class Other>
    void On(const Other&) {}

    GateVerdict JudgePrivateFrom(const std::string& userId) const;
    void ResetGate();
    void OpenSettleWindow();
    void ArmSettleWindow();
    void Settle();
    void ReleaseQuarantine(bool countUnread);
    void RejectPeer(const std::string& peerId);
    std::vector<ConversationPreview> Admit(std::vector<ConversationPreview> previews);

    void DeliverChatMessage(const ChatMessage& message, bool countUnread);
    void CacheFromPreviews(const std::vector<ConversationPreview>& previews);
    void RecomputeUnread();

    const Clock& _clock;
    IdGenerator _ids;
    std::string _ticket;
    std::string _myAvatarData;
    std::set<std::string> _onlineUsers;
    std::map<std::string, std::string> _names;
    std::map<std::string, std::string> _avatars;

    std::set<std::string> _friends;
    std::set<std::string> _rejected;
    Timer _settleWindow;
    bool _settled = false;
    std::vector<ChatMessage> _quarantine;
    std::optional<std::vector<ConversationPreview>> _heldInitial;
    std::optional<std::vector<ConversationPreview>> _heldPrivateConvs;

    std::map<std::string, int> _unreadByPeer;
    std::string _activePeer;
    int _totalUnread = 0;
    Subscriptions _subscriptions;
};

}  // namespace pelmix::chat
