// The clans as the chat's pages know them: the list, asked for once a run, and the details of those that were opened.
#pragma once

#include <map>
#include <set>

#include "chat/service/client/chat_lobby.h"
#include "chat/service/client/screens.h"
#include "client/core/clan_hub.h"

namespace pelmix::chat {

class ClanDirectory final : public IClanCache {
public:
    explicit ClanDirectory(IChatLobby& lobby) : _lobby(lobby) {}

    // Either may be null.
    void SetPlayerList(IPlayerList* screen);
    void SetClanDetail(IClanDetail* screen) override { _clanDetail = screen; }

    void RequestClans();
    // Lets the list be asked for again.
    void ForgetRequest();
    // Shows the clan from the cache, or asks the app server for it.
    void OpenClan(const std::string& clanId);
    // Asks the user for a name first.
    void CreateClan();
    void HandleClanData(const Net_Clan& reply);

    Clan* GetCachedClan(const std::string& clanId) override;
    void RefreshClan(const std::string& clanId) override;
    void UpdateClanUserCount(const std::string& clanId) override;
    void UpdateClanNameCache(const std::string& clanId, const std::string& newName) override;
    void UpdateClanInfoCache(const std::string& clanId, const std::string& newInfo) override;
    void RemoveInClan(const std::string& clanId, const std::string& userId) override;
    void ClanItemRemover(const std::string& clanId) override;

private:
    void AskFor(const std::string& clanId);
    void AddOwnNewClan(Clan clan);
    void CacheAndShow(const Clan& clan);
    void TakeClan(const Clan& clan);
    void Renew(const std::string& clanId);
    // The clan is no more; `asked` when this is the answer to the user's own question.
    void Forget(const std::string& clanId, bool asked);
    // Marks the clan's row as the user's own, or as no longer his.
    void MarkOwn(const std::string& clanId, bool own);
    // When it was the user's own.
    void LeftClan(const std::string& clanId);
    bool IsShown(const std::string& clanId) const;
    void FillClansPage();
    ClanDataMini* FindRow(const std::string& clanId);

    IChatLobby& _lobby;
    IPlayerList* _playerList = nullptr;
    IClanDetail* _clanDetail = nullptr;
    std::map<std::string, Clan> _clanCache;
    // Clans asked for again, whose answers update the page but never open it.
    std::set<std::string> _refreshing;
    std::vector<ClanDataMini> _clanMinis;
    bool _clansLoaded = false;
    bool _clansRequestInFlight = false;
};

}  // namespace pelmix::chat
