// The removal of inactive clans, and the periodic tidying of the others.
#pragma once

#include "server/store/store_state.h"

namespace pelmix::store {

/// Announced game times are kept in Iran's time, this far ahead of UTC.
inline constexpr auto IranTimeOffset = 3h + 30min;
/// A clan with this many announced games can add no more.
inline constexpr std::size_t MaxGameTimes = 11;

/// At start: small clans that have not played in their first month.
void RemoveUnActiveClan(StoreState& state);

/// On the operator's command: very small clans without a weekly score.
void RemoveInactiveClans(StoreState& state);

/// Drops admins who are no members, and makes room in full lists of announced games.
void ClanPeriodicCleanup(StoreState& state);

}  // namespace pelmix::store
