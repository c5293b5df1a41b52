/*
 * Adds the points that games earn to users' levels and answers requests for leaderboards. The
 * SathUpdater methods go through AddPoints, which changes the account and the copy held by an open
 * connection; those for lists and duels then broadcast the profile. GetBestGamerProfile takes
 * weekly and monthly boards from Medals and the all-time one from AllTimeBoard, which works it out
 * from the accounts and keeps it for 10 minutes.
 */
#include "server/store/services/levels.h"

#include <numeric>

#include "protocol/game_types.h"

namespace pelmix::store {
namespace {

constexpr int WinFactor = 3;
constexpr int TopPlayerLevelSum = 50;
constexpr auto AllTimeBoardLifetime = 10min;

/// `Net_BestGamer::type`; any other value asks for the all-time board.
enum BoardType : int { Monthly = 1, Weekly = 2 };

bool IsGameIndex(int gameIndex) {
    return gameIndex >= 0 && gameIndex < GameIndexCount;
}

// Grows the list with zeros when needed and never shrinks it: with 2 levels, index 4 makes it 5
// long. The index must have passed IsGameIndex, and the reference holds until the next resize.
int& LevelAt(std::vector<int>& levels, int gameIndex) {
    levels.resize(std::max<std::size_t>(levels.size(), gameIndex + 1));
    return levels[gameIndex];
}

}  // namespace

std::int64_t IntListJam(const std::vector<int>& levels) {
    // The 64-bit start value keeps the sum from overflowing an int: two levels of 2,000,000,000
    // give 4,000,000,000.
    return std::accumulate(levels.begin(), levels.end(), std::int64_t{0});
}

Account* Levels::AddPoints(std::string_view userId, int gameIndex, int points) {
    Account* user = _state.Users.GetUserById(userId);
    if (!user || !IsGameIndex(gameIndex)) {
        return nullptr;
    }
    const int level = LevelAt(user->Sath, gameIndex) += points;
    _state.Users.MarkDirty(*user);
    if (const ConnectionPtr connection = _state.Server.GetNclist(userId)) {
        // The connection gets the new total, not the points, so a copy that lagged behind is put
        // right.
        connection->ChangeNameAndLevels([&](Text&, std::vector<int>& levels) { LevelAt(levels, gameIndex) = level; });
    }
    return user;
}

void Levels::SathUpdaterGroup(const std::vector<std::string>& winners, int gameIndex, int points) {
    // The set credits a winner who is listed twice only once. With 10 points he gets 30.
    for (const std::string& userId : HashSet(winners.begin(), winners.end())) {
        AddPoints(userId, gameIndex, WinFactor * points);
    }
}

void Levels::SathUpdaterList(const std::vector<std::string>& userIds, int gameIndex, int points) {
    for (const std::string& userId : userIds) {
        SathUpdaterDuel(userId, gameIndex, WinFactor * points);
    }
}

void Levels::SathUpdaterDuel(std::string_view userId, int gameIndex, int points) {
    if (const Account* user = AddPoints(userId, gameIndex, points)) {
        _profiles.BroadcastProfile(*user);
    }
}

void Levels::SetLevel(const Net_FriendMsg& msg, int gameIndex, int level) {
    const bool allowed =
        _state.Server.IsOwnerAccount(msg.Sender) || HasId(_state.Settings.LevelSettingAccounts, msg.Sender);
    if (allowed && IsGameIndex(gameIndex)) {
        _state.Users.Change(msg.Reciver, [&](Account& user) {
            int& present = LevelAt(user.Sath, gameIndex);
            // Only ever raises a level: from 12, a request for 8 leaves 12 and one for 20 gives
            // 20.
            present = std::max(present, level);
        });
    }
}

std::vector<std::string> Levels::GetTopPlayerUserId() const {
    std::vector<std::string> ids;
    for (const Account& user : _state.Users.GetAllValues()) {
        if (IntListJam(user.Sath) >= TopPlayerLevelSum) {
            ids.push_back(user.userid);
        }
    }
    return ids;
}

void Levels::GetBestGamerProfile(Net_BestGamer request) {
    if (request.type == Weekly) {
        request.lp = _profiles.GetProfileList(_medals.GetTop25WeeklyPlayers(request.index), "see");
    } else if (request.type == Monthly) {
        request.lp = _profiles.GetProfileList(_medals.GetTop25MonthlyPlayers(request.index), "see");
    } else {
        request.lp = AllTimeBoard(request.index);
    }
    _medals.CalculateMedalsForProfiles(request.lp);
    // Copied first, because the request is moved from in the same call that needs the id.
    const std::string requester = request.userid;
    _state.Replies.Send(std::move(request), requester);
}

std::vector<Net_Profile> Levels::AllTimeBoard(int gameIndex) {
    if (!IsGameIndex(gameIndex)) {
        return {};
    }
    CachedBoard& board = _alltimeLeaderboardCache[gameIndex];
    if (_state.Now() - board.MadeAt < AllTimeBoardLifetime) {
        return board.Best;
    }
    // One pass that keeps only the best so far; among equals, the one met first.
    std::multimap<int, const Account*, std::greater<>> best;
    for (const Account& user : _state.Users.GetAllValues()) {
        // rbegin() is the weakest one kept. On a full board of 9, 7, 7, another 7 stays out, while
        // an 8 goes in and the last 7 drops off.
        if (gameIndex < std::ssize(user.Sath) &&
            (best.size() < Medals::LeaderboardSize || user.Sath[gameIndex] > best.rbegin()->first)) {
            best.emplace(user.Sath[gameIndex], &user);
            if (best.size() > Medals::LeaderboardSize) {
                best.erase(std::prev(best.end()));
            }
        }
    }
    // Also empties Best, so the old board is gone before the new one is filled in.
    board = {.MadeAt = _state.Now()};
    for (const auto& [level, user] : best) {
        board.Best.emplace_back(BasicProfile(*user)).GameCount = user->GameCount;
    }
    return board.Best;
}

}  // namespace pelmix::store
