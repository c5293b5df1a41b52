/*
 * Keeps clans by id and, beside them, a map from a user to the id of one clan. A member lookup
 * goes through both maps, so an index entry whose clan is gone yields null, not a dangling
 * pointer.
 */
#include "server/store/memory/clan_table.h"

namespace pelmix::store {

Model_Clan* ClanTable::GetMyClan(std::string_view userId) {
    const std::string* clanId = Find(_userClanIndex, userId);
    return clanId ? GetClan(*clanId) : nullptr;
}

std::vector<const Model_Clan*> ClanTable::ByWeekScore() const {
    std::vector<const Model_Clan*> clans;
    for (const auto& [id, clan] : _clans) {
        clans.push_back(&clan);
    }
    // Equal scores keep the id order of the sorted map.
    std::ranges::stable_sort(clans, std::greater(), &Model_Clan::WeekScore);
    return clans;
}

Model_Clan& ClanTable::Add(Model_Clan clan) {
    // Copied first, since the clan itself is moved from in the next statement.
    std::string id = clan.ID;
    Model_Clan& kept = _clans.insert_or_assign(std::move(id), std::move(clan)).first->second;
    for (const auto* ids : {&kept.UserList, &kept.AdminList}) {
        for (const std::string& userId : *ids) {
            ClanIndexAdd(userId, kept);
        }
    }
    return kept;
}

void ClanTable::Remove(std::string_view clanId) {
    const Model_Clan* clan = GetClan(clanId);
    if (!clan) {
        return;
    }
    // Done before the erase, because ClanIndexRemove finds the clan through the table to compare
    // addresses.
    for (const auto* ids : {&clan->UserList, &clan->AdminList}) {
        for (const std::string& userId : *ids) {
            ClanIndexRemove(userId, *clan);
        }
    }
    EraseKey(_clans, clanId);
}

void ClanTable::ClanIndexAdd(std::string_view userId, const Model_Clan& clan) {
    // A user has one entry, so a later clan replaces an earlier one.
    _userClanIndex.insert_or_assign(std::string(userId), clan.ID);
}

void ClanTable::ClanIndexRemove(std::string_view userId, const Model_Clan& clan) {
    if (GetMyClan(userId) == &clan) {
        EraseKey(_userClanIndex, userId);
    }
}

}  // namespace pelmix::store
