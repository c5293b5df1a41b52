/*
 * Looks up the type of each friend message in a table and runs the handler for it. Handlers that
 * change a friendship or a block write to the store first, then adjust the friend lists of the
 * live connections, then tell the clients on both sides. A friendship normally takes two messages:
 * "friendadd" leaves a waiting request, and "friendaddok" from the other user finds that request
 * and turns it into a friendship.
 */
#include "server/hub/friend_terminal.h"

#include "platform/text/strings.h"
#include "server/connections/hub.h"
#include "server/store/postgres_manager.h"

namespace pelmix {
namespace {

constexpr char UpdateToChat[] = " برای چت کردن باید نسخه جدید دانلود کنید";
constexpr char FriendListFull[] = "لیست دوستان شما پر شده";
constexpr float UpdateNoticeSeconds = 5;
constexpr float FullNoticeSeconds = 3;

// Compared with `>=` before a friend is added, so a user with 999 friends can gain one more and a
// user with 1000 can't.
constexpr size_t MaxFriends = 1000;
constexpr int GrantedLevel = 1010;

}  // namespace

// Holds references into the message and the peer of the running call, so a handler must not keep
// it after returning.
struct FriendTerminal::Command {
    const Net_FriendMsg& Msg;
    const std::string& Sender;
    const std::string& Receiver;
    const PeerPtr& Peer;
};

void FriendTerminal::MessageTerminal(const Net_FriendMsg& msg, const PeerPtr& peer) {
    using Handler = void (FriendTerminal::*)(const Command&);
    static constexpr std::pair<std::string_view, Handler> Handlers[] = {
        {"msg", &FriendTerminal::Note},
        {"setlevel", &FriendTerminal::SetLevel},
        {"addtogroup", &FriendTerminal::JoinGroup},
        {"exitroom", &FriendTerminal::LeaveGroup},
        {"clienttik", &FriendTerminal::DropWaitingMessage},
        {"see", &FriendTerminal::DropWaitingMessage},
        {"msgfinish", &FriendTerminal::DropWaitingMessage},
        {"frienddelete", &FriendTerminal::DeleteFriend},
        {"friendadd", &FriendTerminal::RequestFriendship},
        {"friendaddok", &FriendTerminal::AcceptRequest},
        {"friendaddno", &FriendTerminal::DropWaitingMessage},
        {"block", &FriendTerminal::Block},
        {"unblock", &FriendTerminal::Unblock},
        {CloseAppMessageType, &FriendTerminal::CloseAccount},
        {"exiteinaccount", &FriendTerminal::LeaveAccount},
    };
    // The first match ends the search, and a type that isn't in the table is ignored without an
    // answer.
    for (const auto& [msgType, handler] : Handlers) {
        if (msgType == msg.msgType.Str()) return (this->*handler)({msg, msg.Sender, msg.Reciver, peer});
    }
}

// Notes are the chat service's job now; only an owner's "topf" still means something here.
void FriendTerminal::Note(const Command& command) {
    if (_hub.IsAnyOwnerAccount(command.Sender) && Contains(command.Msg.Msg, "topf")) {
        _db.AddToTopFriend(command.Sender, command.Receiver);
    } else {
        _hub.SendNotice(command.Peer, UpdateToChat, UpdateNoticeSeconds);
    }
}

void FriendTerminal::SetLevel(const Command& command) {
    if (_standingGame) _db.SetLevel(command.Msg, *_standingGame, GrantedLevel);
}

void FriendTerminal::JoinGroup(const Command& command) {
    _db.AddToGroup(command.Msg);
}

void FriendTerminal::LeaveGroup(const Command& command) {
    _db.ExitGroup(command.Receiver, command.Sender);
}

void FriendTerminal::DropWaitingMessage(const Command& command) {
    _db.MeessageWaitDeleter(command.Sender, command.Msg.MsgId);
}

// Each side is sent a bare profile that carries the other's id, which tells its client whom to
// take off the list.
void FriendTerminal::DeleteFriend(const Command& command) {
    _db.FriendDeleter(command.Sender, command.Receiver);
    PartConnections(command.Sender, command.Receiver);
    _hub.SendToUser(Net_Profile{.Type = "frienddelete", .UserId = command.Receiver}, command.Sender);
    _hub.SendToUser(Net_Profile{.Type = "frienddelete", .UserId = command.Sender}, command.Receiver);
}

void FriendTerminal::RequestFriendship(const Command& command) {
    // An owner's request needs no answer: it becomes a friendship at once, without a waiting
    // message.
    if (_hub.IsOwnerAccount(command.Sender)) {
        Befriend(command.Sender, command.Receiver, command.Msg.MsgId);
    } else {
        _db.setMsgWait(command.Msg);
    }
}

// The request is found by its sender: the id in the answer is the client's word, and may be anything.
void FriendTerminal::AcceptRequest(const Command& command) {
    // In an answer the sender is the one who accepts, and the receiver is the one who asked.
    const std::optional<std::string> requestId = _db.FindFriendRequest(command.Sender, command.Receiver);
    // Without a waiting request nobody can make himself another's friend. A requester who has
    // blocked the accepter since asking isn't joined to him either.
    if (!requestId || _db.HasBlocked(command.Receiver, command.Sender)) return;
    // An owner on either side lifts the limit for both. Otherwise both lists need room, and the
    // notice goes to the user whose list is full, who may be the requester. The request then stays
    // in the store, so it can be accepted later.
    if (!_hub.IsOwnerAccount(command.Sender) && !_hub.IsOwnerAccount(command.Receiver)) {
        for (const std::string& userId : {command.Sender, command.Receiver}) {
            if (_hub.GetFriendCount(userId) >= MaxFriends) {
                return _hub.SendNotice(userId, FriendListFull, FullNoticeSeconds);
            }
        }
    }
    Befriend(command.Sender, command.Receiver, *requestId);
}

void FriendTerminal::Befriend(const std::string& accepter, const std::string& requester, const std::string& msgId) {
    if (!msgId.empty()) _db.MeessageWaitDeleter(accepter, msgId);  // An empty id would drop every waiting message.
    // Both directions are stored before either side is told. The results then cross over: the
    // accepter is shown the requester's profile, and the requester the accepter's.
    std::optional<Net_Profile> accepterProfile = _db.FriendAdd(accepter, requester, msgId);
    std::optional<Net_Profile> requesterProfile = _db.FriendAdd(requester, accepter, msgId);
    AnnounceFriend(accepter, std::move(requesterProfile));
    AnnounceFriend(requester, std::move(accepterProfile));
}

void FriendTerminal::AnnounceFriend(const std::string& userId, std::optional<Net_Profile> newFriend) {
    const ConnectionPtr connection = _hub.GetNclist(userId);
    // For a user who is offline there is nothing to update here, as the friendship is already
    // stored.
    if (!connection || !newFriend) return;
    connection->AddFriend(newFriend->UserId);
    // Presence comes from the hub, which follows it live. It has to be set before the profile is
    // moved into the send.
    newFriend->Status = _hub.PresenceOf(newFriend->UserId);
    _hub.SendToUser(std::move(*newFriend), userId);
}

void FriendTerminal::Block(const Command& command) {
    if (_hub.IsOwnerAccount(command.Receiver)) return;
    _db.AddToBlockList(command.Msg);
    _db.AddToBlockMeList(command.Msg);
    // Once parted, neither connection lists the other as a friend, so statuses relayed by friend
    // list no longer pass between them.
    PartConnections(command.Sender, command.Receiver);
    _hub.SendDatatoClient(_db.GetProfile(command.Receiver, "block"), command.Peer);
    _hub.SendToUser(_db.GetProfile(command.Sender, "blockme"), command.Receiver);
}

void FriendTerminal::Unblock(const Command& command) {
    if (!_db.HasBlocked(command.Sender, command.Receiver)) return;
    _db.RemoveInBlockList(command.Sender, command.Receiver);
    _hub.SendDatatoClient(_db.GetProfile(command.Receiver, "unblock"), command.Peer);
    _hub.SendToUser(_db.GetProfile(command.Sender, "unblock"), command.Receiver);
    // On "unblock" a client forgets the blocks of both directions, so the one that stands is told again.
    if (!_db.HasBlocked(command.Receiver, command.Sender)) return;
    // The mirror of what `Block` sends. If A and B blocked each other and A unblocks, A gets
    // "unblock" and then "blockme", while B gets "unblock" and then "block".
    _hub.SendDatatoClient(_db.GetProfile(command.Receiver, "blockme"), command.Peer);
    _hub.SendToUser(_db.GetProfile(command.Sender, "block"), command.Receiver);
}

// Three conditions guard this: the sender is the owner or the report account, the target isn't an
// owner, and the peer is still the sender's current connection, not one that a later login
// replaced. The target gets the message itself before the store blocks the account.
void FriendTerminal::CloseAccount(const Command& command) {
    const bool mayClose = _hub.IsOwnerAccount(command.Sender) || command.Sender == _reportAccount;
    if (!mayClose || _hub.IsOwnerAccount(command.Receiver)) return;
    if (!_hub.CheckValidateConnection(command.Sender, command.Peer)) return;
    _hub.SendToUser(command.Msg, command.Receiver);
    _db.SetBlock(command.Receiver);
}

void FriendTerminal::LeaveAccount(const Command& command) {
    _db.SetNotVerifiction(command.Sender);
}

// Friendship is kept on both connections, so each forgets the other; a user who is offline has no
// list to change.
void FriendTerminal::PartConnections(const std::string& first, const std::string& second) {
    if (const ConnectionPtr connection = _hub.GetNclist(first)) connection->RemoveFriend(second);
    if (const ConnectionPtr connection = _hub.GetNclist(second)) connection->RemoveFriend(first);
}

}  // namespace pelmix
