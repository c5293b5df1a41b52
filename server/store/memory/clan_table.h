// Every clan in memory, and the index that says which clan a user belongs to.
#pragma once

#include "server/store/clan_document.h"
#include "server/store/memory/containers.h"

#include <ranges>

namespace pelmix::store {

class ClanTable {
public:
    // Lookups give null for no clan.
    Model_Clan* GetClan(std::string_view clanId) { return Find(_clans, clanId); }
    Model_Clan* GetMyClan(std::string_view userId);

    /// A view; adding or removing a clan ends it.
    auto All() { return _clans | std::views::values; }
    /// The best clan of the week first.
    std::vector<const Model_Clan*> ByWeekScore() const;
    std::size_t Count() const { return _clans.size(); }
    std::size_t IndexedMembers() const { return _userClanIndex.size(); }

    /// Keeps the clan and indexes its members and admins.
    Model_Clan& Add(Model_Clan clan);
    /// Drops the clan and every index entry that names it.
    void Remove(std::string_view clanId);

    void ClanIndexAdd(std::string_view userId, const Model_Clan& clan);
    /// An entry that names another clan stays.
    void ClanIndexRemove(std::string_view userId, const Model_Clan& clan);

private:
    SortedMap<Model_Clan> _clans;
    HashMap<std::string> _userClanIndex;
};

}  // namespace pelmix::store
