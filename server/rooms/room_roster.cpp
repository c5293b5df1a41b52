#include "server/rooms/room_roster.h"

#include <algorithm>
#include <utility>

#include "protocol/game_descriptor.h"
#include "protocol/game_types.h"

namespace pelmix {
namespace {

bool IsSeatedAndReady(const SessionUser& user) {
    return user.IsSeated() && user.IsReady;
}

}  // namespace

bool IsListed(const UserIds& list, std::string_view userId) {
    return std::ranges::find(list, userId) != list.end();
}

void AddIfMissing(UserIds& list, const std::string& userId) {
    if (!IsListed(list, userId)) list.push_back(userId);
}

bool IsRobot(const SessionUser& user) {
    return IsRobotId(user.Profile.UserId);
}

bool IsPerson(const SessionUser& user) {
    return !IsRobot(user);
}

bool IsPresentPerson(const SessionUser& user) {
    return IsPerson(user) && (!user.HasExitedGame || user.IsSpectator);
}

const SessionUser* RoomRoster::GetUserById(std::string_view userId) const {
    const auto found = std::ranges::find_if(users, [&](const auto& user) { return user.Profile.UserId == userId; });
    return userId.empty() || found == users.end() ? nullptr : &*found;
}

SessionUser* RoomRoster::GetUserById(std::string_view userId) {
    return const_cast<SessionUser*>(std::as_const(*this).GetUserById(userId));
}

const SessionUser* RoomRoster::GetUserBySeatIndex(int seat) const {
    const auto found = std::ranges::find(users, seat, &SessionUser::SeatIndex);
    return seat < 0 || found == users.end() ? nullptr : &*found;
}

SessionUser* RoomRoster::GetUserBySeatIndex(int seat) {
    return const_cast<SessionUser*>(std::as_const(*this).GetUserBySeatIndex(seat));
}

bool RoomRoster::IsUserSeated(std::string_view userId) const {
    const SessionUser* user = GetUserById(userId);
    return user && user->IsSeated();
}

bool RoomRoster::IsUserReady(std::string_view userId) const {
    const SessionUser* user = GetUserById(userId);
    return user && IsSeatedAndReady(*user);
}

bool RoomRoster::IsSeatFree(int seat) const {
    return seat >= 0 && seat < room.PlayerGameCapacity && IsSeatEmpty(seat);
}

std::string RoomRoster::GetUserIdInSeat(int seat) const {
    const SessionUser* user = GetUserBySeatIndex(seat);
    return user ? user->Profile.UserId.Str() : "";
}

int RoomRoster::GetSeatedCount() const {
    return static_cast<int>(std::ranges::count_if(users, &SessionUser::IsSeated));
}

int RoomRoster::GetReadyCount() const {
    return static_cast<int>(std::ranges::count_if(users, IsSeatedAndReady));
}

UserIds RoomRoster::GetSeatedUserIds() const {
    UserIds ids = UserIdsWhere([](const SessionUser& user) { return user.IsSeated(); });
    std::ranges::stable_sort(ids, {}, [this](const std::string& id) { return GetUserById(id)->SeatIndex; });
    return ids;
}

UserIds RoomRoster::GetReadyUserIds() const {
    return UserIdsWhere(IsSeatedAndReady);
}

UserIds RoomRoster::GetNonRobotUserIds() const {
    return UserIdsWhere([](const SessionUser& user) { return IsPerson(user) && !user.HasExitedGame; });
}

UserIds RoomRoster::GetAllPlayerUserID() const {
    return UserIdsWhere([](const SessionUser&) { return true; });
}

UserIds RoomRoster::GetSpectatorUserIds() const {
    return UserIdsWhere([](const SessionUser& user) { return user.IsSpectator; });
}

UserIds RoomRoster::GetPlayerGameCompat() const {
    UserIds ids;
    for (int seat = 0; seat < room.PlayerGameCapacity; ++seat) ids.push_back(GetUserIdInSeat(seat));
    return ids;
}

void RoomRoster::MakeUserStandUp(std::string_view userId) {
    if (SessionUser* user = GetUserById(userId)) user->StandUp();
}

bool RoomRoster::SitUserInSeat(std::string_view userId, int seat) {
    SessionUser* user = GetUserById(userId);
    if (!user || seat < 0 || seat >= room.PlayerGameCapacity) return false;
    user->SitInSeat(seat);
    return true;
}

bool RoomRoster::ToggleUserReady(std::string_view userId) {
    SetUserReady(userId, !IsUserReady(userId));
    return IsUserSeated(userId);
}

void RoomRoster::SetUserReady(std::string_view userId, bool ready) {
    if (SessionUser* user = GetUserById(userId); user && user->IsSeated()) user->IsReady = ready;
}

bool RoomRoster::IsClanGame() const {
    return Game && Game->ClanGame;
}

void RoomRoster::SetAccessLevel() {
    // A type that no listed game has talks as most games do.
    static const GameDescriptor Ordinary;
    const GameDescriptor& game = Game ? *Game : Ordinary;
    VoiceChatAccessLevel = game.Voice;
    TextChatAccessLevel = game.Text;
}

bool RoomRoster::MayChat(const SessionUser& user) const {
    if (IsBanned(user.Profile.UserId)) return false;
    if (!IsInGame()) return roomStatus == RoomStatus::InRoom;
    const AccessLevel own = user.IsSpectator ? AccessLevel::SpectatorsOnly : AccessLevel::PlayersOnly;
    return TextChatAccessLevel == own || TextChatAccessLevel == AccessLevel::PlayersAndSpectators;
}

std::string RoomRoster::SelectBestModirCandidate() const {
    const auto claim = [](const SessionUser& user) {
        return IsRobot(user) ? 0 : user.IsAdminClan ? 3 : user.IsClanMember ? 2 : 1;
    };
    return users.empty() ? "" : std::ranges::max_element(users, {}, claim)->Profile.UserId.Str();
}

}  // namespace pelmix
