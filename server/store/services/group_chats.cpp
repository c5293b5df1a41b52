/*
 * Makes, joins, leaves and searches the groups held in _state.Groups, and sends the asker a
 * trimmed copy of what he opens or finds. A group that MakeGroupChat creates and a cleared voice
 * list are written at once through StoreNow, while RemoveAllBlockList only sets IsDirty. The
 * public group has to exist before AddToAbadiGroup and ClareVoiceList have any effect.
 */
#include "server/store/services/group_chats.h"

#include "platform/text/strings.h"
#include "server/store/services/conversations.h"
#include "server/store/storage/document_json.h"

namespace pelmix::store {
namespace {

constexpr char PublicGroupName[] = "دوستان ابدی";

}  // namespace

void GroupChats::MakeGroupChat(const Net_FriendMsg& msg) {
    // try_emplace leaves an existing group with this id as it is, so a repeated call neither
    // renames it nor changes its admins, and writes nothing.
    const auto [place, added] =
        _state.Groups.try_emplace(msg.Reciver, Model_GroupChatData{.IpAddress = _state.Settings.DefaultVoiceAddress,
                                                                   .RoomId = msg.Reciver,
                                                                   .Name = msg.Msg,
                                                                   .AdminUsers = {msg.Sender}});
    if (added) {
        StoreNow(place->second);
    }
}

void GroupChats::MakePublicGroup() {
    const std::string owner(_state.Server.OwnerAccount());
    MakeGroupChat({.Reciver = PublicGroupId, .Sender = owner, .Msg = PublicGroupName});
    // The first owner registers on a server that has none yet, so the group is older than he is.
    std::vector<std::string>& admins = Find(_state.Groups, PublicGroupId)->AdminUsers;
    // A group made while OwnerAccount() was empty has one blank admin; a later call puts the
    // owner's id in that first place. An id already there stays.
    if (!admins.empty() && admins.front().empty()) {
        admins.front() = owner;
    }
}

void GroupChats::AddToAbadiGroup(std::string_view userId) {
    if (GroupChat* group = Find(_state.Groups, PublicGroupId); group && !group->HasBlocked(userId)) {
        group->AddMember(userId);
    }
}

void GroupChats::AddToGroup(const Net_FriendMsg& msg) {
    GroupChat* group = Find(_state.Groups, msg.Reciver);
    if (!group) {
        return;
    }
    if (!group->HasBlocked(msg.Sender) && group->AddMember(msg.Sender)) {
        AddOnce(group->AllOnlineUsers, msg.Sender);
    }
    // SnapshotOf leaves the user lists out, so the ones that an opened chat gets are put back
    // here; Users stays out. The answer goes to the sender even if he was not newly added.
    Model_GroupChatData snapshot = SnapshotOf(_state, *group);
    snapshot.AdminUsers = group->AdminUsers;
    snapshot.BlocksUsers = group->BlocksUsers;
    snapshot.LastReadMessages = group->LastReadMessages;
    _state.Replies.Send(Net_GroupChatInfo{.Action = "open", .GroupChat = std::move(snapshot)}, msg.Sender);
}

void GroupChats::ExitGroup(std::string_view groupId, std::string_view userId) {
    if (GroupChat* group = Find(_state.Groups, groupId)) {
        group->RemoveMember(userId);
    }
}

std::optional<Model_GroupChatData> GroupChats::GetGroupInRam(std::string_view groupId) {
    const GroupChat* group = Find(_state.Groups, groupId);
    return group ? std::optional(group->Document()) : std::nullopt;
}

void GroupChats::GetGroupBySerch(std::string_view text, const std::string& requesterId) {
    ConversationData data{.TargetUserID = requesterId, .IsGroup = true};
    for (const auto& [id, group] : _state.Groups) {
        if (Contains(group.Name, text)) {
            // The reference points into PublicChatData and holds only until the next emplace_back,
            // so the lists are filled in at once.
            Model_GroupChatData& snapshot = data.PublicChatData.emplace_back(ListEntryOf(_state, group)).Item1;
            snapshot.Users = group.Users;
            snapshot.AdminUsers = group.AdminUsers;
            snapshot.BlocksUsers = group.BlocksUsers;
        }
    }
    // Without a match the requester still gets an answer, with an empty list.
    _state.Replies.Send(Net_ConversationData{std::move(data)}, requesterId);
}

void GroupChats::ClareVoiceList() {
    if (GroupChat* group = Find(_state.Groups, PublicGroupId)) {
        group->VoiceUser.clear();
        StoreNow(*group);
    }
}

void GroupChats::RemoveAllBlockList(const Message& message) {
    if (GroupChat* group = Find(_state.Groups, message.GroupId); group && message.IsGroupMessage) {
        group->BlocksUsers.clear();
        group->IsDirty = true;
    }
}

void GroupChats::StoreNow(const GroupChat& group) {
    _state.Writes.UpsertToPg(Table::GroupChatData, ToRow(group.RoomId, group.Document()));
}

}  // namespace pelmix::store
