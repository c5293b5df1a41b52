// The pages of contacts, friend requests, recent players and clans. The hub fills them and acts on their clicks.
#pragma once

#include "chat/screens/lists/list_search_filter.h"
#include "chat/screens/lists/presence_cache.h"
#include "chat/service/client/screens.h"
#include "platform/ui/list_model.h"

namespace pelmix::chat {

// A contact reduced to id and name; GetContacts puts the id in place of an empty username.
struct ContactRef {
    std::string UserId;
    std::string Name;
};

// The click methods convert the QML strings and pass the click on, changing no row themselves.
// Rows change through Fill, the setters and the updates, which store the new data first and then
// refresh the models.
class PlayerListManager : public QObject, public IPlayerList {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the chat screens")
    Q_PROPERTY(pelmix::KeyedListModel* contacts READ ContactsModel CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* requests READ RequestsModel CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* recent READ RecentModel CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* clans READ ClansModel CONSTANT)
    Q_PROPERTY(pelmix::chat::ListSearchFilter* playerSearch READ PlayerSearchBox CONSTANT)
    Q_PROPERTY(pelmix::chat::ListSearchFilter* clanSearch READ ClanSearchBox CONSTANT)
    // Which of the contacts tab's two pages is showing.
    Q_PROPERTY(bool contactsActive MEMBER _contactsActive NOTIFY changed)
    Q_PROPERTY(bool clansLoading MEMBER _clansLoading NOTIFY changed)

public:
    // `clock` must outlive the manager, because the last-seen text of the pages reads it on
    // demand.
    PlayerListManager(Clock& clock, Executor& executor);

    // Rows that are there already keep their places; contacts are then ordered by presence.
    void Fill(PlayerPage page, const std::vector<PlayerInfo>& players) override;
    void SetFriendRequests(const std::vector<PlayerInfo>& requests) override;
    // Also accepts a user without a row: the state waits in the cache, but the next Fill drops it
    // if he is on no page by then.
    void UpdatePlayerStatus(const std::string& userId, PelmixPlayerStatus status,
                            const std::string& lastSeenUtc) override;
    void SetFollowState(const std::string& userId, FollowState state);
    // All of them, whatever the search hides.
    std::vector<ContactRef> GetContacts() const;

    // Replaces the whole list and ends the loading state.
    void SetClans(const std::vector<ClanInfo>& clans) override;
    void UpdateClanMembers(const std::string& clanId, int count) override;
    void RemoveClanRow(const std::string& clanId) override;
    void ShowClansLoading() override { SetClansLoading(true); }
    void HideClansLoading() override { SetClansLoading(false); }

    // True shows the contacts, false the other page of that tab.
    Q_INVOKABLE void Select(bool contacts);
    Q_INVOKABLE void RowClicked(const QString& userId) { OnPlayerClicked(ToStd(userId)); }
    Q_INVOKABLE void RecentClicked(const QString& userId) { OnRecentPlayerClicked(ToStd(userId)); }
    Q_INVOKABLE void DeleteClicked(const QString& userId) { OnRecentPlayerDeleteClicked(ToStd(userId)); }
    Q_INVOKABLE void FollowClicked(const QString& userId, int follow) {
        OnFollowClicked(ToStd(userId), static_cast<FollowState>(follow));
    }
    Q_INVOKABLE void AcceptClicked(const QString& userId) { OnRequestAccepted(ToStd(userId)); }
    Q_INVOKABLE void RejectClicked(const QString& userId) { OnRequestRejected(ToStd(userId)); }
    Q_INVOKABLE void ClanClicked(const QString& clanId) { OnClanClicked(ToStd(clanId)); }
    Q_INVOKABLE void CreateClanClicked() { OnCreateClanClicked(); }

    // One search serves the three pages of players, of which only one shows at a time.
    ListSearchFilter PlayerSearch;
    // Separate from the players' search, so typing a clan name leaves their pages as they are.
    ListSearchFilter ClanSearch;

signals:
    void changed();

private:
    // Players holds the complete rows, Shown the ones that pass the search. RefreshPlayers
    // rebuilds Shown from Players, so changes belong in Players.
    struct Page {
        explicit Page(const Clock& clock);

        std::vector<PlayerInfo> Players;
        ListModel<PlayerInfo> Shown;
    };

    // The properties are CONSTANT, so these addresses have to stay the same for the manager's
    // lifetime. `at` relies on the constructor having made the three pages.
    KeyedListModel* ContactsModel() { return &_pages.at(PlayerPage::Contacts).Shown; }
    KeyedListModel* RequestsModel() { return &_pages.at(PlayerPage::Requests).Shown; }
    KeyedListModel* RecentModel() { return &_pages.at(PlayerPage::Recent).Shown; }
    KeyedListModel* ClansModel() { return &_shownClans; }
    ListSearchFilter* PlayerSearchBox() { return &PlayerSearch; }
    ListSearchFilter* ClanSearchBox() { return &ClanSearch; }

    void PruneCaches();
    void SetClansLoading(bool loading);
    void RefreshPlayers();
    void RefreshClans();

    // A std::map does not move its elements, so the model pointers given to QML hold; the
    // constructor adds the three pages and none is removed.
    std::map<PlayerPage, Page> _pages;
    PresenceCache _presence;
    // Complete, whatever the search hides; `_shownClans` is rebuilt from it.
    std::vector<ClanInfo> _clans;
    ListModel<ClanInfo> _shownClans;
    bool _contactsActive = true;
    bool _clansLoading = false;
};

}  // namespace pelmix::chat
