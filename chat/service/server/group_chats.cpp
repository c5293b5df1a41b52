/*
 * Applies group messages and group operations to the stored groups and relays the outcome to those
 * concerned. Handle takes chat messages and HandleOp takes membership and administration; both
 * find the group, check the actor's rights, change the group, mark it dirty if the change must be
 * saved, and then send. Members decides who receives messages, while the narrower OnlineMembers,
 * those with the room open, receives typing signs and most operations. Changes to Members must be
 * followed by ReindexGroup, or GroupsOf would answer from an outdated index.
 */
#include "chat/service/server/group_chats.h"

#include "chat/service/server/avatar_cache.h"
#include "chat/service/server/chat_database.h"
#include "chat/service/server/history.h"
#include "chat/service/wire/id_generator.h"
#include "chat/service/wire/preview_text.h"

namespace pelmix::chat {
namespace {

// Carries out an operation that only the owner may ask for; false when it does not apply.
bool ApplyOwnerOp(ChatGroup& group, const Packet_GroupOp& request) {
    const std::string& target = request.TargetUserId;
    switch (request.Op) {
        case GroupOp::MakeAdmin:
            // Already an admin: false here means that nothing is saved or relayed, and the list
            // gets no duplicate.
            if (group.IsAdmin(target)) return false;
            group.Admins.push_back(target);
            return true;
        case GroupOp::RemoveAdmin:
            // The owner cannot lose his admin rights this way.
            if (group.IsOwner(target)) return false;
            std::erase(group.Admins, target);
            return true;
        case GroupOp::UnblockUser: std::erase(group.Blocked, target); return true;
        case GroupOp::Pin:
            // An id that is not in the history leaves the group without a pin, and the operation
            // still counts as done.
            group.PinnedMessage.reset();
            if (const ChatMessage* stored = FindMessage(group.Messages, request.MessageId))
                group.PinnedMessage = *stored;
            return true;
        case GroupOp::Unpin: group.PinnedMessage.reset(); return true;
        default: return false;
    }
}

}  // namespace

GroupChats::GroupChats(ChatNetworkServer& net, ChatDatabase& db, const AvatarCache& avatars, Random& random,
                       const ChatLimits& limits)
    : _net(net), _db(db), _avatars(avatars), _random(random), _limits(limits) {}

void GroupChats::Handle(ChatMessage message) {
    ChatGroup* group = _db.GetGroup(message.GroupId);
    // The block is tested once here for every action below, so the handlers do not repeat it.
    if (!group || group->IsBlocked(ActingUser(message))) return;
    switch (message.Action) {
        case ChatAction::Send: return Send(*group, std::move(message));
        case ChatAction::Edit:
            // Fills in the edited message from the stored one, so what is relayed afterwards is
            // the complete message.
            if (!History(*group).ReplaceMessage(message)) return;
            group->IsDirty = true;
            return SendWithAvatar(*group, std::move(message));
        case ChatAction::Delete: return Delete(*group, message);
        case ChatAction::Typing:
        // Typing signs matter only to those looking at the room, and nothing is stored.
        case ChatAction::StopTyping: return _net.SendToUsers(group->OnlineMembers, Packet_Chat{std::move(message)});
        case ChatAction::AddReaction:
        case ChatAction::RemoveReaction:
            // Replaces the reactions in the message with the stored message's full list, so
            // receivers get the resulting state and not just one change.
            History(*group).ApplyReaction(message);
            group->IsDirty = true;
            return _net.SendToUsers(group->Members, Packet_Chat{std::move(message)});
        case ChatAction::Pin: return Pin(*group, message.Id);
        case ChatAction::Unpin:
            group->PinnedMessage.reset();
            group->IsDirty = true;
            return SendUnpinNotice(*group, message.Id);
        case ChatAction::LoadPage: {
            const ChatMessage* pin = group->PinnedMessage ? &*group->PinnedMessage : nullptr;
            // Goes to the asking user alone, unlike the other answers here.
            return _net.SendToUser(message.FromUserId, BuildPage(message, group->Messages, pin, _limits.PageSize));
        }
        default: return;
    }
}

void GroupChats::Send(ChatGroup& group, ChatMessage message) {
    message.State = MessageState::Sent;
    auto& messages = group.Messages;
    messages.push_back(message);
    // Drops the oldest messages beyond the limit: with a limit of 1000, the 1001st message pushes
    // out the first. The pin is a separate copy and outlives the message it was taken from.
    if (messages.size() > _limits.MaxGroupHistory)
        messages.erase(messages.begin(), messages.end() - static_cast<std::ptrdiff_t>(_limits.MaxGroupHistory));
    group.IsDirty = true;
    SendWithAvatar(group, std::move(message));
}

void GroupChats::Delete(ChatGroup& group, const ChatMessage& request) {
    const History history(group);
    // Only the author may delete a message that is still in the history.
    if (const ChatMessage* stored = history.Find(request.Id); stored && stored->FromUserId != request.FromUserId)
        return;
    // Clients hold the pin separately, so they are told to drop it before they are told of the
    // deletion.
    if (history.Remove(request.Id)) SendUnpinNotice(group, request.Id);
    group.IsDirty = true;
    _net.SendToUsers(group.Members, Packet_Chat{request});
}

void GroupChats::Pin(ChatGroup& group, MessageId id) {
    const ChatMessage* stored = FindMessage(group.Messages, id);
    if (!stored) return;
    group.PinnedMessage = *stored;
    group.IsDirty = true;

    // The notice is the full stored message with another action, so a client can show the pin
    // without having that message loaded. The stored copy keeps its own action.
    ChatMessage notice = *stored;
    notice.Action = ChatAction::Pin;
    notice.IsGroupMessage = true;
    notice.GroupId = group.GroupId;
    SendWithAvatar(group, std::move(notice));
}

void GroupChats::SendUnpinNotice(const ChatGroup& group, MessageId id) {
    ChatMessage notice;
    notice.Id = id;
    notice.GroupId = group.GroupId;
    notice.Action = ChatAction::Unpin;
    notice.IsGroupMessage = true;
    _net.SendToUsers(group.Members, Packet_Chat{std::move(notice)});
}

// Takes the message by value: the avatar is looked up for each sending and goes into this copy,
// not into the history.
void GroupChats::SendWithAvatar(const ChatGroup& group, ChatMessage message) {
    message.SenderAvatar = _avatars.Get(message.FromUserId);
    _net.SendToUsers(group.Members, Packet_Chat{std::move(message)});
}

void GroupChats::HandleOp(const PeerPtr& peer, const Packet_GroupOp& request) {
    if (request.Op == GroupOp::Create) return Create(peer, request);
    ChatGroup* group = _db.GetGroup(request.GroupId);
    if (!group) return;
    const std::string& actor = request.ActorUserId;
    switch (request.Op) {
        case GroupOp::Join: return Join(peer, *group, actor);
        // Admin rights go first, as RemoveMember clears only the two member lists; somebody who
        // joins again comes back as a plain member.
        case GroupOp::Leave: std::erase(group->Admins, actor); return RemoveMember(*group, actor);
        case GroupOp::BlockUser: return Block(*group, request);
        case GroupOp::EnterRoom:
            // Only members can enter. Room presence does not mark the group dirty, here or on
            // exit.
            if (!group->IsBlocked(actor) && group->IsMember(actor)) AddOnce(group->OnlineMembers, actor);
            return;
        case GroupOp::ExitRoom: std::erase(group->OnlineMembers, actor); return;
        default:
            // Everything not handled above is for the owner; a refused or inapplicable operation
            // is neither saved nor relayed.
            if (!group->IsOwner(actor) || !ApplyOwnerOp(*group, request)) return;
            group->IsDirty = true;
            return _net.SendToUsers(group->OnlineMembers, request);
    }
}

void GroupChats::Create(const PeerPtr& peer, const Packet_GroupOp& request) {
    // A client may choose the id itself. One that is taken ends the request without an answer, so
    // an existing group is not replaced.
    const std::string id = request.GroupId.empty() ? NewShortId(_random) : request.GroupId;
    if (_db.IsGroupIdTaken(id)) return;
    ChatGroup& group =
        _db.CreateGroup(id, request.GroupName.empty() ? "Group" : request.GroupName, request.ActorUserId);
    group.OnlineMembers.push_back(request.ActorUserId);
    SendSnapshot(peer, GroupOp::Create, group, request.ActorUserId);
}

void GroupChats::Join(const PeerPtr& peer, ChatGroup& group, const std::string& userId) {
    if (group.IsBlocked(userId)) return;
    // Joining twice adds no duplicates and simply sends a fresh snapshot.
    AddOnce(group.Members, userId);
    AddOnce(group.OnlineMembers, userId);
    _db.ReindexGroup(group);
    group.IsDirty = true;
    SendSnapshot(peer, GroupOp::Join, group, userId);
}

void GroupChats::Block(ChatGroup& group, const Packet_GroupOp& request) {
    const std::string& target = request.TargetUserId;
    // Any admin may block, but no admin can be blocked: the owner has to take away his rights
    // first.
    if (!group.IsAdmin(request.ActorUserId) || group.IsAdmin(target)) return;
    std::erase_if(group.Messages, [&](const ChatMessage& message) { return message.FromUserId == target; });
    AddOnce(group.Blocked, target);
    // Also marks the group dirty, which covers the erased messages and the block list.
    RemoveMember(group, target);
    _net.SendToUsers(group.OnlineMembers, request);
    // RemoveMember has just taken the target off OnlineMembers, so he has to be told separately.
    _net.SendToUser(target, request);
}

void GroupChats::RemoveMember(ChatGroup& group, const std::string& userId) {
    std::erase(group.Members, userId);
    std::erase(group.OnlineMembers, userId);
    _db.ReindexGroup(group);
    group.IsDirty = true;
}

void GroupChats::SendSnapshot(const PeerPtr& peer, GroupOp op, const ChatGroup& group, const std::string& userId) {
    Packet_GroupOp answer;
    answer.Op = op;
    answer.GroupId = group.GroupId;
    // Copied field by field so that the history stays out; clients fetch it in pages with
    // LoadPage. The admin and block lists go to admins only.
    ChatGroup& snapshot = answer.GroupSnapshot.emplace();
    snapshot.GroupId = group.GroupId;
    snapshot.Name = group.Name;
    snapshot.Members = group.Members;
    snapshot.PinnedMessage = group.PinnedMessage;
    if (group.IsAdmin(userId)) {
        snapshot.Admins = group.Admins;
        snapshot.Blocked = group.Blocked;
    }
    _net.Send(peer, std::move(answer));
}

void GroupChats::ExitAllRooms(const std::string& userId) {
    for (ChatGroup* group : _db.GroupsOf(userId)) std::erase(group->OnlineMembers, userId);
}

std::vector<ConversationPreview> GroupChats::Previews(const std::string& userId) const {
    std::vector<ConversationPreview> previews;
    for (const ChatGroup* group : _db.GroupsOf(userId)) {
        ConversationPreview& preview = previews.emplace_back();
        preview.IsGroup = true;
        preview.PeerId = group->GroupId;
        preview.Title = group->Name;
        preview.MemberCount = static_cast<int>(group->Members.size());
        // A group without messages is still listed, with its last text and date left at their
        // defaults.
        if (!group->Messages.empty()) {
            preview.LastMessage = ListedText(group->Messages.back());
            preview.LastDateUtc = group->Messages.back().DateUtc;
        }
    }
    return previews;
}

}  // namespace pelmix::chat
