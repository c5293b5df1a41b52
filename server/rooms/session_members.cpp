// How members come and go, and who moderates.
#include <algorithm>

#include "platform/log/log_helper.h"
#include "protocol/game_types.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/room_context.h"
#include "server/rooms/room_texts.h"

namespace pelmix {
namespace {

// A missing clan clears both flags, so the same call serves to set and to remove them.
void SetClanFlags(SessionUser& user, const std::optional<RoomClan>& clan) {
    user.IsAdminClan = clan && IsListed(clan->AdminList, user.Profile.UserId);
    user.IsClanMember = clan && IsListed(clan->UserList, user.Profile.UserId);
}

}  // namespace

SessionUser ActiveRoomSession::CreateSessionUser(const Net_Profile& profile) const {
    SessionUser user{.Profile = StaticProfileManager::CreateMiniProfile(profile, room.roomType),
                     .IsRoomCreator = profile.UserId == room.Modir,
                     .IsSuperAdmin = profile.accountType == AccountType::Admin};
    SetClanFlags(user, Clan());
    return user;
}

void ActiveRoomSession::ForceRemoveUserFromOtherRooms(const std::string& userId) {
    // Whoever finds this room through the index must find the user in it.
    PublishSummary();
    // The index is switched in one step and yields the room the user was in before. That room is
    // told through its own queue, since its members must not be touched from here.
    const RoomPtr previous = _context.Registry.IndexUserInRoom(userId, room.Roomid);
    if (previous && previous.get() != this) {
        previous->Run([&left = *previous, userId] { left.OnMemberMovedAway(userId); });
    }
    // A disconnect just before the index was written has looked for him in vain.
    if (!SC().VojodDarNcList(userId)) {
        // The check is queued, not made at once, so that the caller can finish admitting the user
        // first. It is repeated inside because he may have reconnected by then.
        Run([this, userId] {
            if (!SC().VojodDarNcList(userId)) OnMemberDisconnected(userId);
        });
    }
}

void ActiveRoomSession::OnMemberMovedAway(const std::string& userId) {
    SessionUser* user = GetUserById(userId);
    // The notice may arrive late: a user who goes from room A to B and straight back to A is
    // indexed in A again, and must not be removed by it.
    const bool cameBack = _context.Registry.IndexedRoomId(userId) == room.Roomid;
    if (!user || cameBack) return;
    if (!IsInGame() || !user->IsGamer) return Leave(userId);

    user->IsSpectator = false;
    // A player of a running game stays in the list, marked as gone. The exchange makes sure that
    // the game hears of his exit once, even if he moves away again after watching.
    if (std::exchange(user->HasExitedGame, true) || !_gameServer) return;
    try {
        _gameServer->OnPlayerExited(userId);
    } catch (const std::exception&) {
        LogHelper::LogWarning("[RoomManager] OnPlayerExited failed", std::current_exception(), "room=" + room.Roomid);
    }
}

void ActiveRoomSession::OnMemberDisconnected(const std::string& userId) {
    SessionUser* user = GetUserById(userId);
    if (!user) return;
    // A player is only marked, so that ReconnectToLiveGame can still find him; if he stays away,
    // OnEndGame removes him.
    if (IsInGame() && user->IsGamer) {
        user->IsDisconnected = true;
        // One who was watching after he had left does not come back.
        user->IsSpectator = false;
    } else if (!IsInGame() || user->IsSpectator) {
        Leave(userId);
    }
}

// The moderator is replaced before the broadcast, so that members see the new one. The room itself
// may be removed here, and pointers into users are no longer valid after the call.
void ActiveRoomSession::Leave(const std::string& userId) {
    RemoveMember(userId);
    if (TryRemoveIfEmpty()) return;
    EnsureModirator();
    BroadcastRoomUpdate();
}

UserIds ActiveRoomSession::RemoveMembersIf(const std::function<bool(const SessionUser&)>& test) {
    // The test runs once per member and its result decides both who is erased and who is returned.
    // A connection that changes in between cannot make the two differ.
    UserIds removed = UserIdsWhere(test);
    std::erase_if(users, [&](const SessionUser& user) { return IsListed(removed, user.Profile.UserId); });
    // In this order, so that no look-up repairs the index from a summary that still lists them.
    PublishSummary();
    for (const std::string& userId : removed) _context.Registry.RemoveIndexIfMatches(userId, room.Roomid);
    return removed;
}

void ActiveRoomSession::RemoveMember(const std::string& userId) {
    RemoveMembersIf([&](const SessionUser& user) { return user.Profile.UserId == userId; });
}

void ActiveRoomSession::UpdatePresence(const std::string& userId, PelmixPlayerStatus status) {
    const std::string indexed = _context.Registry.IndexedRoomId(userId);
    // A user already indexed in another room keeps the status he got there; a late Online from the
    // room he left is ignored.
    if (indexed.empty() || indexed == room.Roomid) SC().UpdatePlayerStatus(userId, status);
}

void ActiveRoomSession::UpdatePresence(const UserIds& userIds, PelmixPlayerStatus status) {
    for (const std::string& userId : userIds) UpdatePresence(userId, status);
}

void ActiveRoomSession::AddToSpectator(const Net_Profile& profile) {
    const std::string& userId = profile.UserId;
    if (!IsInGame() || !_gameServer) return;
    if (!SupportsSpectators()) return SendNotice(SC(), userId, RoomTexts::NoSpectators);
    if (IsBanned(userId)) return SendNotice(SC(), userId, RoomTexts::BlockedFromRoom);
    // The state is fetched before the user is added, so a game that has none to show leaves the
    // room unchanged.
    const AnyRecord state = _gameServer->GetDataForSpectator(userId);
    if (!state) return;

    SessionUser* user = GetUserById(userId);
    // A member passes only if he has left the game and is not watching yet, that is, a former
    // player who wants to watch.
    if (user && (!user->HasExitedGame || user->IsSpectator)) return;
    if (!user) user = &users.emplace_back(CreateSessionUser(profile));
    user->IsSpectator = true;
    ForceRemoveUserFromOtherRooms(userId);
    UpdatePresence(userId, PelmixPlayerStatus::InRoom);

    BroadcastRoomUpdate({userId});
    Send(RoomDataType::FullState, state, {userId});
    _gameServer->OnSpectatorJoined(userId);
}

bool ActiveRoomSession::RemoveInSpectator(const std::optional<std::string>& userId) {
    const auto isMeant = [&](const SessionUser& user) { return !userId || user.Profile.UserId == *userId; };
    // Without a userId everybody is meant. Former players lose only the flag and remain members;
    // clearing it first keeps the removal below from taking them.
    for (SessionUser& user : users) {
        if (user.IsGamer && isMeant(user)) user.IsSpectator = false;
    }
    const UserIds removed = RemoveMembersIf([&](const SessionUser& user) { return user.IsSpectator && isMeant(user); });
    if (removed.empty()) return false;

    for (const std::string& spectator : removed) {
        if (_gameServer) _gameServer->OnSpectatorLeft(spectator);
    }
    UpdatePresence(removed, PelmixPlayerStatus::Online);
    NotifyRemovedFromSession(removed);
    BroadcastRoomUpdate();
    return true;
}

void ActiveRoomSession::OnChangeModirator(const std::string& newAdmin) {
    if (newAdmin == room.Modir) return;
    SetModirator(newAdmin);
    BroadcastRoomUpdate();
}

void ActiveRoomSession::EnsureModirator() {
    // An empty room has no candidate and keeps its old moderator. Nothing is broadcast here, so
    // callers do that themselves once their other changes are made.
    if (!users.empty() && !GetUserById(room.Modir)) SetModirator(SelectBestModirCandidate());
}

void ActiveRoomSession::SetModirator(const std::string& userId) {
    room.Modir = userId;
    for (SessionUser& user : users) user.IsRoomCreator = user.Profile.UserId == userId;
    // A moderator without a clan leaves the room's clan as it is.
    const std::optional<RoomClan> clan = IsClanGame() ? Store().GetMyClan(userId) : std::nullopt;
    if (clan && clan->ID != _clanId) SetClan(clan);
}

std::optional<RoomClan> ActiveRoomSession::Clan() const {
    return _clanId.empty() ? std::nullopt : Store().GetClan(_clanId);
}

// Unlike SetModirator, this clears the room's clan when the moderator has none or the game is not
// a clan game.
void ActiveRoomSession::AdoptModiratorClan() {
    SetClan(IsClanGame() ? Store().GetMyClan(room.Modir) : std::nullopt);
}

void ActiveRoomSession::SetClan(const std::optional<RoomClan>& clan) {
    // An empty _clanId means no clan inside the session, while the room record carries NoClanId
    // for it. Id, star, name and member flags are replaced together so that they describe the same
    // clan.
    _clanId = clan ? clan->ID : "";
    room.ClanID = _clanId.empty() ? NoClanId : _clanId;
    room.Star = clan ? clan->Star : 0;
    ClanName = clan ? clan->Name : "";
    for (SessionUser& user : users) SetClanFlags(user, clan);
}

}  // namespace pelmix
