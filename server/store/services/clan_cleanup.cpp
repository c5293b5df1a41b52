/*
 * Removes idle clans from memory and database, and trims the lists of those that stay. Both
 * removals go through RemoveClansIf and differ in their test and in what they log.
 * ClanPeriodicCleanup deletes no clan; it edits the clans in place.
 */
#include "server/store/services/clan_cleanup.h"

#include "platform/log/log.h"
#include "server/store/calendar.h"

namespace pelmix::store {
namespace {

constexpr int DaysToPlayFirstGame = 30;
constexpr std::size_t MembersToStayUnplayed = 50;
constexpr std::size_t MembersToStayInactive = 10;

/// Removes them from memory and database, and gives their ids.
std::vector<std::string> RemoveClansIf(StoreState& state, auto goes) {
    // The ids are collected first, so that no clan is removed while All() is being walked.
    std::vector<std::string> ids;
    for (const Model_Clan& clan : state.Clans.All()) {
        if (goes(clan)) {
            ids.push_back(clan.ID);
        }
    }
    for (const std::string& id : ids) {
        state.Clans.Remove(id);
    }
    state.Writes.BulkDeleteFromPg(Table::ClanData, ids);
    return ids;
}

}  // namespace

void RemoveUnActiveClan(StoreState& state) {
    RemoveClansIf(state, [now = state.Now()](const Model_Clan& clan) {
        // Both limits are strict: a clan of 49 members at day 31 goes, one of 50 members or at day
        // 30 stays.
        return clan.ClanLevel == 0 && clan.UserList.size() < MembersToStayUnplayed &&
               CalculateDayDifference(clan.CrateTime, now) > DaysToPlayFirstGame;
    });
}

void RemoveInactiveClans(StoreState& state) {
    const std::vector<std::string> removed = RemoveClansIf(state, [](const Model_Clan& clan) {
        return clan.WeekScore == 0 && clan.UserList.size() < MembersToStayInactive;
    });
    if (removed.empty()) {
        Log::Info("[ClanCleanup] No inactive clans found.");
        return;
    }
    for (const std::string& id : removed) {
        Log::Info("[ClanCleanup] Clan {} removed from RAM.", id);
    }
    Log::Info("[ClanCleanup] Removed {} inactive clans from both RAM and database.", removed.size());
}

void ClanPeriodicCleanup(StoreState& state) {
    const int today = (state.Now() + IranTimeOffset).Civil().Day;
    for (Model_Clan& clan : state.Clans.All()) {
        // Walks a copy, because RemoveAll changes AdminList. If the first admin goes, the next one
        // becomes the owner.
        for (const std::string& admin : std::vector(clan.AdminList)) {
            if (!HasId(clan.UserList, admin)) {
                RemoveAll(clan.AdminList, admin);
                state.Clans.ClanIndexRemove(admin, clan);
            }
        }
        if (clan.GameTimes.size() >= MaxGameTimes) {
            // The rows were stored with the offset added, so today needs it too: 21:00 UTC on the
            // 4th is already 00:30 on the 5th.
            std::erase_if(clan.GameTimes, [&](const GameTimeClass& row) { return row.dateTime.Civil().Day != today; });
        }
    }
}

}  // namespace pelmix::store
