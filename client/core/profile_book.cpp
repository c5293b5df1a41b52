/*
 * Applies the server's profile, status and invite records to the people lists held by ClientCode,
 * and looks users up in them. A profile record enters through ProfileManager, which picks a path
 * by its Type, then updates ProfileList and raises PeopleChanged. The chat hub is handed friends,
 * requests and recent players through its setters, so code that changes one of those lists here
 * passes it on afterwards. Questions to the server return no value: a requested profile comes back
 * later through ProfileManager.
 */
#include "client/core/profile_book.h"

#include "client/core/app_actions.h"
#include "client/core/client_code.h"
#include "client/core/popups/popups.h"
#include "client/core/profile_image_manager.h"
#include "client/core/recent_profiles.h"
#include "client/core/user_lists.h"
#include "platform/text/strings.h"
#include "protocol/clan_records.h"
#include "protocol/game_types.h"

namespace pelmix {
namespace {

// Removing first keeps one entry per user, with the newest record last: a, b, c and a new record
// for a give b, c, a. The profile must not be a reference into the same list, since it is read
// again after the removal.
void ReplaceAtEnd(std::vector<Net_Profile>& profiles, const Net_Profile& profile) {
    RemoveUser(profiles, profile.UserId);
    profiles.push_back(profile);
}

}  // namespace

void ProfileBook::ProfileManager(const Net_Profile& profile) {
    // This is the answer to the request that ProfileViewOpen sends for a user it finds in no list.
    // The record is also stored below, so the next opening needs no request.
    if (profile.Type == "open") {
        _client.ProfileViewOpen(profile);
    } else if (Contains(profile.Type, "my")) {
        // Tested before the relations, so a Type caught here never reaches TakeRelation.
        TakeOwnProfile(profile);
    } else {
        TakeRelation(profile);
    }

    // The end of a friendship comes as a bare id. Without an entry the card asks the server, instead of opening blank.
    if (profile.Type == "frienddelete") {
        // Other types, "block" among them, leave the user in ProfileList with the new record.
        RemoveUser(_client.ProfileList, profile.UserId);
    } else {
        ReplaceAtEnd(_client.ProfileList, profile);
    }
    _client.Events.PeopleChanged();
}

void ProfileBook::TakeOwnProfile(const Net_Profile& profile) {
    _client.MyProfile = profile;
    // The chat connects under this id, so a record without one updates MyProfile and leaves the
    // connection alone.
    if (!profile.UserId.empty()) _client.ChatHub().ConnectWithProfile(profile.UserId, profile.Name);
    _client.Events.MyProfileChanged();
}

// A Type that matches no branch changes no relation, but the caller still files the record in
// ProfileList.
void ProfileBook::TakeRelation(const Net_Profile& profile) {
    const std::string& id = profile.UserId;
    const std::string& type = profile.Type;
    if (type == "friend") {
        ReplaceAtEnd(_client.FriendList, profile);
        _client.ChatHub().SetFriends(_client.FriendList);
    } else if (type == "block" || type == "blockme" || type == "frienddelete") {
        if (type == "block") _client.BlockList.push_back(profile);
        if (type == "blockme") _client.BlockMeList.push_back(id);
        // All three types end a friendship and share this clean-up; the type is passed on because
        // "block" also removes the user from the history.
        Frienddeleter(id, type);
    } else if (type == "unblock") {
        // Clears the user from both directions of blocking, whichever of the two lists held him.
        RemoveUser(_client.BlockList, id);
        std::erase(_client.BlockMeList, id);
        // The list that shows him, such as the blocked ones, loses his row at once.
        if (PeopleList& list = _client.Pop().People; list.IsActive()) list.RemoveRow(id);
    } else if (type == "friendadd" && _client.Settings.FriendAddQuestion && !FindUser(_client.FriendRequestList, id)) {
        // A repeated request from the same user is not added again, so the first one, with the
        // MsgID that AnswerRequest sends back, stays in place.
        _client.FriendRequestList.push_back(profile);
        _client.ChatHub().SetFriendRequests(_client.FriendRequestList);
    }
}

// The id must not refer to an entry of FriendList, because it is still used after that entry is
// gone.
void ProfileBook::Frienddeleter(const std::string& userId, std::string_view type) {
    RemoveUser(_client.FriendList, userId);
    _client.ChatHub().SetFriends(_client.FriendList);
    // Has to come before SetRecent, or the chat would be given a list that still shows the blocked
    // user.
    if (type == "block") _client.History().Forget(userId);
    _client.ChatHub().SetRecent(_client.History().HistoryProfile());
    _client.ChatHub().DeleteConversationWith(userId);
}

void ProfileBook::StatusManager(const Net_Status& status) {
    // ProfileList decides whether a status counts: without an entry there it is ignored.
    Net_Profile* known = FindUser(_client.ProfileList, status.TargetProfile);
    if (!known) return;
    known->Status = status.Status;
    // FriendList holds its own copy of the profile, so the status is written there as well.
    if (Net_Profile* asFriend = FindUser(_client.FriendList, status.TargetProfile)) asFriend->Status = status.Status;
    _client.ChatHub().UpdateFriendStatus(*known);
    _client.Events.PeopleChanged();
}

void ProfileBook::InviteManagerInClint(const Net_AddToDavatList& result) {
    if (result.Type == "successfully") {
        _client.MyProfile.Myinvite = result.Myinvite;
        _client.Events.MyProfileChanged();
    } else if (result.Type == "openinsertinvitecode") {
        OpenInviteCodeSender(_client);
    }
}

bool ProfileBook::IsFriend(std::string_view userId) const {
    return FindUser(_client.FriendList, userId);
}

bool ProfileBook::IsBlocked(std::string_view userId) const {
    return FindUser(_client.BlockList, userId);
}

bool ProfileBook::CheckProfileExist(std::string_view userId) const {
    return FindUser(_client.ProfileList, userId);
}

// A user can be in several lists; the friend entry wins, then the known one. The result is a copy,
// which later changes to the lists do not touch.
Net_Profile ProfileBook::GetFullProfile(std::string_view userId) const {
    for (const auto* list : {&_client.FriendList, &_client.ProfileList, &_client.BlockList}) {
        if (const Net_Profile* profile = FindUser(*list, userId)) return *profile;
    }
    return {};
}

void ProfileBook::AddToProfileList(const Net_Profile& profile) {
    // An existing entry stays as it is, unlike in ProfileManager, where the newer record replaces
    // it.
    if (!CheckProfileExist(profile.UserId)) _client.ProfileList.push_back(profile);
}

void ProfileBook::GetProfileInServer(const std::string& userId, const std::string& type) {
    _client.SendDataToServer(Net_ProfileInvok{.TargetProfile = userId, .type = type});
}

void ProfileBook::ProfileViewOpen(const std::string& userId) {
    for (const auto* list : {&_client.ProfileList, &_client.FriendList, &_client.BlockList}) {
        if (const Net_Profile* profile = FindUser(*list, userId)) return _client.ProfileViewOpen(*profile);
    }
    // Robots are not asked for on the server; their card is put together from local data below.
    if (!IsRobotId(userId)) return GetProfileInServer(userId, "open");

    const MiniProfile robot = _client.GetProfile(userId);
    Net_Profile profile{.Name = robot.Name, .UserId = robot.UserId};
    // Puts the level at the position of the current room's game. With game index 2, two default
    // entries come first and the level becomes entry 2.
    profile.Sath.resize(StaticProfileManager::GetGameIndex(_client.MyRoom.room.roomType));
    profile.Sath.push_back(robot.Level);
    _client.ProfileViewOpen(profile);
}

// Fetches the picture again here and reports the change. An incoming record of the same kind, with
// Type "avatar", makes the dispatcher start the same download.
void ProfileBook::ChangedProfile() {
    _client.Avatars().ForceRedownload(_client.MyId());
    _client.SendDataToServer(Net_ProfileUpdate{.Type = "avatar", .UserID = _client.MyId()});
}

// Friends come before recent players; for a stranger the id itself serves as the name.
std::string ProfileBook::ResolveUsername(const std::string& userId) const {
    if (const Net_Profile* profile = FindUser(_client.FriendList, userId)) return profile->Name;
    if (const MiniProfile* profile = FindUser(_client.History().HistoryProfile(), userId)) return profile->Name;
    return userId;
}

void ProfileBook::OnFollowRequested(const std::string& userId) {
    _client.SendDataToServer(Net_Follow{.FollowTarget = userId, .SenderUserID = _client.MyId()});
}

void ProfileBook::AnswerRequest(const std::string& userId, const char* answer) {
    Net_FriendMsg message{.msgType = answer, .Reciver = userId, .Sender = _client.MyId()};
    // The MsgId is copied out before RemoveUser below drops the request it comes from. With no
    // request waiting, the answer is still sent, just without that id.
    if (const Net_Profile* request = FindUser(_client.FriendRequestList, userId)) message.MsgId = request->MsgID.Str();
    _client.SendDataToServer(std::move(message));
    RemoveUser(_client.FriendRequestList, userId);
    _client.ChatHub().SetFriendRequests(_client.FriendRequestList);
    _client.Events.PeopleChanged();
}

void ProfileBook::OnProfileRequested(const std::string& userId) {
    // A waiting request opens with its own record, even when ProfileList has an entry for the same
    // user.
    if (const Net_Profile* request = FindUser(_client.FriendRequestList, userId))
        return _client.ProfileViewOpen(*request);
    ProfileViewOpen(userId);
}

void ProfileBook::RequestClan(const std::string& clanId) {
    Net_Clan request;
    request.ID = clanId;
    // The cast takes its type from the field, so it follows if the record's field type changes.
    request.ActionType = static_cast<decltype(request.ActionType)>(ClanAction::SendTargetClan);
    request.Sender = _client.MyId();
    _client.SendDataToServer(std::move(request));
}

}  // namespace pelmix
