/*
 * Judges whether a room can still be used, and sums up all rooms as text. The cleanup queues its
 * check on each room's own queue, so `CheckInvalid` reads the roster, and the room is removed,
 * between that room's other actions. The report instead reads the summaries from the calling
 * thread and does not wait for any room, so its numbers may belong to slightly different moments.
 */
#include "server/rooms/room_cleanup.h"

#include <algorithm>

#include "platform/log/log.h"
#include "protocol/game_types.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/room_registry.h"

namespace pelmix {
namespace {

using GamesOfType = std::pair<std::string, int>;

std::string DescribeGames(const std::map<std::string, int>& gamesByType) {
    if (gamesByType.empty()) return "No games running \n";
    std::vector<GamesOfType> ranked(gamesByType.begin(), gamesByType.end());
    // The map is sorted by name and the sort is stable, so equal counts stay in alphabetical
    // order: a 2, b 5, c 2 becomes b, a, c.
    std::ranges::stable_sort(ranked, std::greater(), &GamesOfType::second);
    std::string text = "=== Active Games === \n";
    int total = 0;
    for (const auto& [type, count] : ranked) {
        text += fmt::format("{}: {} \n", type, count);
        total += count;
    }
    return text + fmt::format("─────────────── \nTotal Games: {} \n", total);
}

}  // namespace

std::optional<std::string_view> CheckInvalid(const RoomRoster& session) {
    // Has to come first: `all_of` is true for an empty list, which would otherwise be reported as
    // a room full of robots.
    if (session.users.empty()) return "خالی";
    if (!session.room.AiRoom && IsRobotId(session.room.Modir)) return "مدیر ربات";
    if (!session.room.AiRoom && std::ranges::all_of(session.users, IsRobot)) return "همه ربات";
    // A room that waits for a game is judged no further, even if all its people are disconnected.
    if (!session.IsInGame()) return std::nullopt;

    const auto plays = [](const SessionUser& user) { return IsPerson(user) && !user.IsSpectator; };
    // Robots play on while their lone person is away, and the game's timers bring it to its end: so his seat waits for
    // him as it does in a room where other people play on.
    const bool robotsPlay =
        std::ranges::any_of(session.users, [](const SessionUser& user) { return IsRobot(user) && user.IsSeated(); });
    const auto stillPlays = [&](const SessionUser& user) {
        return plays(user) && !user.HasExitedGame && (!user.IsDisconnected || robotsPlay);
    };
    // Two people play, one has exited and the other is disconnected: without robots the room goes,
    // with a seated robot the second still counts and it stays. The first half keeps out rooms
    // where no person plays at all, for which `none_of` would be true as well.
    if (std::ranges::any_of(session.users, plays) && std::ranges::none_of(session.users, stillPlays)) {
        return "همه exit/disconnect در بازی";
    }
    // Catches a robot room in a game that has no person left, which the tests above let pass.
    if (session.GetNonRobotUserIds().empty()) return "همه robot در بازی";
    return std::nullopt;
}

void CleanupInvalidRooms(const RoomRegistry& registry) {
    for (const RoomPtr& checked : registry.AllSessions()) {
        // The plain reference will do, since the action sits in the queue of the very room that it
        // refers to.
        checked->Run([&session = *checked] {
            const std::optional<std::string_view> reason = CheckInvalid(session);
            if (!reason) return;
            Log::Info("[Cleanup] 🗑️ [{}] {}", session.room.Roomid.Str(), *reason);
            session.RemoveSession();
        });
    }
}

std::string DescribeActiveGames(const RoomRegistry& registry, size_t connections) {
    const std::vector<RoomPtr> rooms = registry.AllSessions();
    // The number of connections is not reported in this case.
    if (rooms.empty()) return "No active sessions";

    std::map<std::string, int> gamesByType;
    int waiting = 0;
    int robotRooms = 0;
    for (const RoomPtr& session : rooms) {
        const RoomSummaryPtr summary = session->Summary();
        if (summary->Status == RoomStatus::InGame)
            ++gamesByType[summary->roomType.empty() ? "unknown" : summary->roomType];
        // Adds 0 or 1. A room in any other state counts in the total alone.
        waiting += summary->Status == RoomStatus::InRoom;
        robotRooms += summary->AiRoom;
    }
    return DescribeGames(gamesByType) +
           fmt::format("=== Room Stats === \nTotal Rooms: {} \nWaiting: {} \nAI Rooms: {} \nAl Clients: {} \n",
                       rooms.size(), waiting, robotRooms, connections);
}

}  // namespace pelmix
