// Where the clan card and the chat's hub meet: the hub receives and keeps the clans, and the card shows one of them.
#pragma once

#include <string>

namespace pelmix {

struct Clan;

/// The page of one clan.
class IClanDetail {
public:
    virtual ~IClanDetail() = default;
    /// Opens the page on the clan, or, when it shows that clan already, brings it up to date where it stands.
    virtual void ShowClan(const Clan& clan) = 0;
    virtual void AddGameTimeRow(const std::string& senderName, const std::string& text) = 0;
    /// Empty while the page is closed.
    virtual std::string ShownClanId() const = 0;
    /// The clan is no more: the page that shows it closes, and says so, as it does to a user who asked for it.
    virtual void ShowClanGone(const std::string& clanId, bool asked) = 0;
};

/// The clans that were opened during this run, and their rows in the clan list.
class IClanCache {
public:
    virtual ~IClanCache() = default;
    /// Who shows the clans that arrive; may be null.
    virtual void SetClanDetail(IClanDetail* screen) = 0;
    /// Null when it is not cached.
    virtual Clan* GetCachedClan(const std::string& clanId) = 0;
    /// Asks the server for the clan as it holds it now; the page shows the answer only if it still shows that clan.
    virtual void RefreshClan(const std::string& clanId) = 0;
    virtual void UpdateClanUserCount(const std::string& clanId) = 0;
    virtual void UpdateClanNameCache(const std::string& clanId, const std::string& newName) = 0;
    virtual void UpdateClanInfoCache(const std::string& clanId, const std::string& newInfo) = 0;
    /// From its members and its join requests.
    virtual void RemoveInClan(const std::string& clanId, const std::string& userId) = 0;
    virtual void ClanItemRemover(const std::string& clanId) = 0;
};

}  // namespace pelmix
