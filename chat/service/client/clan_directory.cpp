#include "chat/service/client/clan_directory.h"

#include <algorithm>

namespace pelmix::chat {

void ClanDirectory::SetPlayerList(IPlayerList* screen) {
    _playerList = screen;
    if (_clansLoaded) FillClansPage();
}

void ClanDirectory::RequestClans() {
    const Text& myId = _lobby.MyProfile().UserId;
    if (_clansLoaded || _clansRequestInFlight || myId.empty()) return;
    _clansRequestInFlight = true;
    if (_playerList) _playerList->ShowClansLoading();
    _lobby.SendDataToServer(Net_Clan{.ActionType = ClanAction::SendClanList, .Sender = myId});
}

void ClanDirectory::ForgetRequest() {
    _clansRequestInFlight = false;
    if (_playerList) _playerList->HideClansLoading();
}

void ClanDirectory::OpenClan(const std::string& clanId) {
    if (const Clan* cached = GetCachedClan(clanId)) return CacheAndShow(Clan(*cached));
    _lobby.SendDataToServer(
        Net_Clan{.ID = clanId, .ActionType = ClanAction::SendTargetClan, .Sender = _lobby.MyProfile().UserId});
}

void ClanDirectory::CreateClan() {
    if (_lobby.MyProfile().UserId.empty()) return;
    _lobby.AskText("یک نام برای لابی خود وارد کنید", [&lobby = _lobby](const std::string& name) {
        lobby.SendDataToServer(
            Net_Clan{.ActionType = ClanAction::MakeClan, .Name = name, .Sender = lobby.MyProfile().UserId});
    });
}

void ClanDirectory::HandleClanData(const Net_Clan& reply) {
    switch (reply.ActionType) {
        case ClanAction::SendClanList:
            _clansLoaded = true;
            ForgetRequest();
            _clanMinis = reply.clanDataMinis;
            FillClansPage();
            break;
        case ClanAction::SendTargetClan:
            if (reply.ClanTarget) CacheAndShow(*reply.ClanTarget);
            break;
        case ClanAction::AddUserToQuestionForAddToClan:
            // Somebody asks to join, so the next click fetches the clan afresh.
            _clanCache.erase(reply.ID);
            break;
        case ClanAction::MakeClan:
            if (reply.ClanTarget) AddOwnNewClan(*reply.ClanTarget);
            break;
        case ClanAction::AddGameTime:
            if (_clanDetail) _clanDetail->AddGameTimeRow(reply.Name, reply.Info);
            break;
        default: break;
    }
}

void ClanDirectory::AddOwnNewClan(Clan clan) {
    clan.ProfileList.push_back(_lobby.MyProfile());
    const int members = static_cast<int>(clan.ProfileList.size());
    _clanMinis.insert(_clanMinis.begin(), {.IsMyClan = true, .ID = clan.ID, .Name = clan.Name, .UserCont = members});
    FillClansPage();
    CacheAndShow(clan);
}

void ClanDirectory::CacheAndShow(const Clan& clan) {
    if (clan.ID.empty()) return;
    _clanCache[clan.ID] = clan;
    if (_clanDetail) _clanDetail->ShowClan(clan);
}

void ClanDirectory::FillClansPage() {
    if (!_playerList) return;
    std::ranges::stable_partition(_clanMinis, &ClanDataMini::IsMyClan);
    std::vector<ClanInfo> rows;
    for (const ClanDataMini& clan : _clanMinis) {
        rows.push_back({.ClanId = clan.ID,
                        .Name = clan.Name,
                        .WeekScore = clan.WeekScore,
                        .Stability = clan.Stability,
                        .Stars = clan.Star,
                        .Members = clan.UserCont});
    }
    _playerList->SetClans(rows);
}

ClanDataMini* ClanDirectory::FindRow(const std::string& clanId) {
    const auto row = std::ranges::find_if(_clanMinis, [&](const ClanDataMini& clan) { return clan.ID == clanId; });
    return row == _clanMinis.end() ? nullptr : &*row;
}

Clan* ClanDirectory::GetCachedClan(const std::string& clanId) {
    const auto cached = _clanCache.find(clanId);
    return cached == _clanCache.end() ? nullptr : &cached->second;
}

void ClanDirectory::UpdateClanUserCount(const std::string& clanId) {
    const Clan* clan = GetCachedClan(clanId);
    if (!clan) return;
    const int members = static_cast<int>(clan->ProfileList.size());
    if (ClanDataMini* row = FindRow(clanId)) row->UserCont = members;
    if (_playerList) _playerList->UpdateClanMembers(clanId, members);
}

void ClanDirectory::UpdateClanNameCache(const std::string& clanId, const std::string& newName) {
    if (Clan* clan = GetCachedClan(clanId)) clan->Name = newName;
    if (ClanDataMini* row = FindRow(clanId)) {
        row->Name = newName;
        FillClansPage();
    }
}

void ClanDirectory::UpdateClanInfoCache(const std::string& clanId, const std::string& newInfo) {
    if (Clan* clan = GetCachedClan(clanId)) clan->Info = newInfo;
}

void ClanDirectory::RemoveInClan(const std::string& clanId, const std::string& userId) {
    Clan* clan = GetCachedClan(clanId);
    if (!clan || userId.empty()) return;
    const auto isUser = [&](const Net_Profile& profile) { return profile.UserId == userId; };
    std::erase_if(clan->ProfileList, isUser);
    std::erase_if(clan->AddQuestionProfileList, isUser);
}

void ClanDirectory::ClanItemRemover(const std::string& clanId) {
    if (clanId.empty()) return;
    std::erase_if(_clanMinis, [&](const ClanDataMini& clan) { return clan.ID == clanId; });
    if (_playerList) _playerList->RemoveClanRow(clanId);
    _clanCache.erase(clanId);
}

}  // namespace pelmix::chat
