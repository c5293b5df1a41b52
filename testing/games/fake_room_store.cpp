/*
 * Answers clan questions from a list that the test fills, and appends what rooms report to plain
 * containers that the test reads afterwards. The reporting methods share one lock, since rooms may
 * report from several threads.
 */
#include "testing/games/fake_room_store.h"

#include <algorithm>

namespace pelmix {

std::optional<RoomClan> FakeRoomStore::GetMyClan(const std::string& userId) {
    // The first clan that lists the user wins, and a user in none gets an empty result.
    const auto found = std::ranges::find_if(
        Clans, [&](const RoomClan& clan) { return std::ranges::count(clan.UserList, userId) > 0; });
    return found == Clans.end() ? std::nullopt : std::optional(*found);
}

std::optional<RoomClan> FakeRoomStore::GetClan(const std::string& clanId) {
    const auto found = std::ranges::find(Clans, clanId, &RoomClan::ID);
    return found == Clans.end() ? std::nullopt : std::optional(*found);
}

void FakeRoomStore::ClanLevelUpdater(const std::string& clanId, int level) {
    const std::lock_guard lock(_mutex);
    // A clan's first report starts from zero and later ones add up: 2 and then 3 leave 5.
    ClanLevels[clanId] += level;
}

void FakeRoomStore::SathUpdaterGroup(const std::vector<std::string>& winners, const std::vector<std::string>& losers,
                                     int gameIndex, int) {
    const std::lock_guard lock(_mutex);
    Credits.push_back({winners, losers, gameIndex});
}

void FakeRoomStore::ExitGameUpdater(const std::string& userId) {
    const std::lock_guard lock(_mutex);
    Exits.push_back(userId);
}

void FakeRoomStore::SaveGame(const std::string&, const std::string& gameType, DateTime,
                             const std::vector<DataHolder>& winners, const std::vector<DataHolder>& losers,
                             const std::string&) {
    const std::lock_guard lock(_mutex);
    SavedGames.push_back({gameType, winners, losers});
}

}  // namespace pelmix
