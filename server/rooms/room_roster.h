// A room's record with the look-ups and seat changes that need nothing but the record. None of them sends anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "protocol/room_records.h"

namespace pelmix {

using UserIds = std::vector<std::string>;

bool IsListed(const UserIds& list, std::string_view userId);
void AddIfMissing(UserIds& list, const std::string& userId);

bool IsRobot(const SessionUser& user);
bool IsPerson(const SessionUser& user);
// A person who has not left the running game, or who watches it after leaving.
bool IsPresentPerson(const SessionUser& user);

// A pointer to a member is good until somebody joins or leaves, which the end of a game causes too.
struct RoomRoster : RoomRecord {
    SessionUser* GetUserById(std::string_view userId);
    const SessionUser* GetUserById(std::string_view userId) const;
    SessionUser* GetUserBySeatIndex(int seat);
    const SessionUser* GetUserBySeatIndex(int seat) const;

    bool IsUserSeated(std::string_view userId) const;
    bool IsUserReady(std::string_view userId) const;
    bool IsSeatEmpty(int seat) const { return !GetUserBySeatIndex(seat); }
    // The room has such a seat, and it is empty.
    bool IsSeatFree(int seat) const;
    // Empty for an empty seat.
    std::string GetUserIdInSeat(int seat) const;
    int GetSeatedCount() const;
    int GetReadyCount() const;

    // In seat order; the other lists are in order of joining.
    UserIds GetSeatedUserIds() const;
    UserIds GetReadyUserIds() const;
    // The people, spectators too, who have not left the game.
    UserIds GetNonRobotUserIds() const;
    UserIds GetAllPlayerUserID() const;
    UserIds GetSpectatorUserIds() const;
    // One entry a seat, empty for an empty seat.
    UserIds GetPlayerGameCompat() const;
    UserIds GetPlayerOkCompat() const { return GetReadyUserIds(); }

    template <class Test>
    UserIds UserIdsWhere(Test test) const {
        UserIds ids;
        for (const SessionUser& user : users) {
            if (test(user)) ids.push_back(user.Profile.UserId);
        }
        return ids;
    }

    void MakeUserStandUp(std::string_view userId);
    // False for a missing seat or member. Whether the seat is free is the caller's matter.
    bool SitUserInSeat(std::string_view userId, int seat);
    // False for somebody who is not seated.
    bool ToggleUserReady(std::string_view userId);
    void SetUserReady(std::string_view userId, bool ready);

    bool IsInGame() const { return roomStatus == RoomStatus::InGame; }
    bool IsBanned(std::string_view userId) const { return IsListed(BanedList, userId); }
    // The room belongs to its moderator's clan.
    bool IsClanGame() const;
    // Sets who may talk and write, by the room's game.
    void SetAccessLevel();
    // Whether the member may write and read the room's chat at this moment.
    bool MayChat(const SessionUser& user) const;
    // A clan admin before a clan member before any person before a robot; empty without members.
    std::string SelectBestModirCandidate() const;
};

}  // namespace pelmix
