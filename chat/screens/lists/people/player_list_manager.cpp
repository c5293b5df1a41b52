/*
 * Keeps full lists of players and clans and derives from them the filtered models that are shown.
 * New data and live changes first go into the stored rows or the presence cache; RefreshPlayers or
 * RefreshClans then rebuilds the models, as a search does too. The three player pages share one
 * cache and one search, so a change of a user's status reaches his rows on whichever pages he is.
 */
#include "chat/screens/lists/people/player_list_manager.h"

#include <algorithm>
#include <set>

#include "chat/kit/time_util.h"
#include "platform/async/clock.h"

namespace pelmix::chat {
namespace {

// In a game, then in a room, then online; an unknown status counts as offline.
int StatusRank(const PlayerInfo& player) {
    // The rank is the enum value itself, so the order depends on how the enumerators from Online
    // to InGame are numbered.
    const bool isKnown = player.Status >= PelmixPlayerStatus::Online && player.Status <= PelmixPlayerStatus::InGame;
    return isKnown ? static_cast<int>(player.Status) : 0;
}

std::string LastSeenText(const PlayerInfo& player, DateTime now) {
    // The date of somebody who was never seen lies in the year 1.
    const bool wasSeen = DateTime::Parse(player.LastSeenUtc).value_or(DateTime()).Civil().Year > 1;
    if (player.Status != PelmixPlayerStatus::Offline || !wasSeen) return {};
    return TimeUtil::RelativeLastSeen(player.LastSeenUtc, now).Text;
}

}  // namespace

PlayerListManager::Page::Page(const Clock& clock)
    : Shown{{"userId", &PlayerInfo::UserId},
            {"username", &PlayerInfo::Username},
            {"subtitle", &PlayerInfo::Subtitle},
            {"status", &PlayerInfo::Status},
            {"follow", &PlayerInfo::Follow},
            {"isRequest", &PlayerInfo::IsRequest},
            {"lastSeen", [&clock](const PlayerInfo& player) { return LastSeenText(player, clock.UtcNow()); }}} {}

PlayerListManager::PlayerListManager(Clock& clock, Executor& executor)
    : PlayerSearch(clock, executor, [this] { RefreshPlayers(); }),
      ClanSearch(clock, executor, [this] { RefreshClans(); }),
      _shownClans{{"clanId", &ClanInfo::ClanId},       {"clanName", &ClanInfo::Name},
                  {"weekScore", &ClanInfo::WeekScore}, {"stability", &ClanInfo::Stability},
                  {"stars", &ClanInfo::Stars},         {"city", &ClanInfo::City},
                  {"members", &ClanInfo::Members}} {
    for (const PlayerPage page : {PlayerPage::Contacts, PlayerPage::Requests, PlayerPage::Recent})
        _pages.try_emplace(page, clock);
}

// Players.

void PlayerListManager::Fill(PlayerPage page, const std::vector<PlayerInfo>& players) {
    // Only the pages made in the constructor can be filled.
    if (!_pages.contains(page)) return;
    std::vector<PlayerInfo>& rows = _pages.at(page).Players;
    // Maps each user to his index. With rows a, b, c and players c, d, a, the rows c and a are
    // overwritten in place, d is appended and b is erased, which leaves a, c, d.
    std::map<std::string, std::size_t> places;
    for (const PlayerInfo& row : rows) places.emplace(row.UserId, places.size());

    std::set<std::string> listed;
    for (const PlayerInfo& player : players) {
        // A repeated id keeps its first entry. This also keeps ids unique within a page, on which
        // the indices in `places` rely.
        if (player.UserId.empty() || !listed.insert(player.UserId).second) continue;
        const auto place = places.find(player.UserId);
        (place == places.end() ? rows.emplace_back() : rows[place->second]) = player;
    }
    std::erase_if(rows, [&](const PlayerInfo& row) { return !listed.contains(row.UserId); });
    // Comes after the new rows are in, so that presence received before a user was listed is kept
    // for him.
    PruneCaches();
    RefreshPlayers();
}

void PlayerListManager::SetFriendRequests(const std::vector<PlayerInfo>& requests) {
    std::vector<PlayerInfo> rows = requests;
    for (PlayerInfo& row : rows) row.IsRequest = true;
    Fill(PlayerPage::Requests, rows);
}

// An entry goes when its user is on none of the pages; leaving one page is not enough, since the
// others share the cache.
void PlayerListManager::PruneCaches() {
    std::set<std::string> liveIds;
    for (const auto& [key, page] : _pages) {
        for (const PlayerInfo& player : page.Players) liveIds.insert(player.UserId);
    }
    const auto isGone = [&](const auto& entry) { return !liveIds.contains(entry.first); };
    std::erase_if(_presence.Statuses, isGone);
    std::erase_if(_presence.Follows, isGone);
}

void PlayerListManager::UpdatePlayerStatus(const std::string& userId, PelmixPlayerStatus status,
                                           const std::string& lastSeenUtc) {
    _presence.Statuses[userId] = {status, lastSeenUtc};
    RefreshPlayers();
}

void PlayerListManager::SetFollowState(const std::string& userId, FollowState state) {
    _presence.Follows[userId] = state;
    RefreshPlayers();
}

void PlayerListManager::RefreshPlayers() {
    for (auto& [key, page] : _pages) {
        // Cached presence is written into the stored rows before the sort, so the order follows
        // the live status and not the one that came with the list.
        for (PlayerInfo& player : page.Players) _presence.ApplyLiveCaches(player, player.UserId);
        // Highest rank first; the stable sort lets contacts of equal rank keep their places.
        if (key == PlayerPage::Contacts) std::ranges::stable_sort(page.Players, std::greater(), StatusRank);
        // The search thins out a copy, so the hidden rows return when it ends.
        std::vector<PlayerInfo> shown = page.Players;
        std::erase_if(shown,
                      [this](const PlayerInfo& row) { return !PlayerSearch.RowMatches({row.Username, row.Subtitle}); });
        page.Shown.Assign(std::move(shown));
    }
}

std::vector<ContactRef> PlayerListManager::GetContacts() const {
    std::vector<ContactRef> contacts;
    for (const PlayerInfo& player : _pages.at(PlayerPage::Contacts).Players)
        contacts.push_back({player.UserId, player.Username.empty() ? player.UserId : player.Username});
    return contacts;
}

void PlayerListManager::Select(bool contacts) {
    _contactsActive = contacts;
    emit changed();
}

// Clans.

void PlayerListManager::SetClans(const std::vector<ClanInfo>& clans) {
    _clans = clans;
    RefreshClans();
    // An empty list ends the loading state too.
    HideClansLoading();
}

void PlayerListManager::UpdateClanMembers(const std::string& clanId, int count) {
    const auto clan = std::ranges::find(_clans, clanId, &ClanInfo::ClanId);
    if (clan == _clans.end()) return;
    clan->Members = count;
    RefreshClans();
}

void PlayerListManager::RemoveClanRow(const std::string& clanId) {
    std::erase_if(_clans, [&](const ClanInfo& clan) { return clan.ClanId == clanId; });
    RefreshClans();
}

void PlayerListManager::SetClansLoading(bool loading) {
    _clansLoading = loading;
    emit changed();
}

void PlayerListManager::RefreshClans() {
    std::vector<ClanInfo> shown = _clans;
    std::erase_if(shown, [this](const ClanInfo& clan) { return !ClanSearch.RowMatches({clan.Name}); });
    _shownClans.Assign(std::move(shown));
}

}  // namespace pelmix::chat
