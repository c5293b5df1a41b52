#include "chat/service/client/clan_directory.h"

#include <algorithm>
#include <utility>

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
    const Clan* cached = GetCachedClan(clanId);
    if (!cached) return AskFor(clanId);
    CacheAndShow(Clan(*cached));
    // What others changed meanwhile comes with the answer.
    RefreshClan(clanId);
}

void ClanDirectory::RefreshClan(const std::string& clanId) {
    if (clanId.empty()) return;
    _refreshing.insert(clanId);
    AskFor(clanId);
}

void ClanDirectory::AskFor(const std::string& clanId) {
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
            if (reply.ClanTarget) TakeClan(*reply.ClanTarget);
            break;
        // The server tells the owner of a request to join, the administrators of one taken back, and the members of
        // one who left.
        case ClanAction::AddUserToQuestionForAddToClan:
        case ClanAction::RemoveUserFromAddQuestionAndUserList: Renew(reply.ID); break;
        // And the user himself that he was accepted, put out or refused.
        case ClanAction::AddUserToClan:
        case ClanAction::Kik:
            if (reply.UserIdForAddAndRemove == _lobby.MyProfile().UserId) {
                MarkOwn(reply.ID, reply.ActionType == ClanAction::AddUserToClan);
                // A clan made after the list came has no row yet: its answer brings one.
                if (reply.ActionType == ClanAction::AddUserToClan) {
                    RefreshClan(reply.ID);
                    break;
                }
            }
            Renew(reply.ID);
            break;
        // And the one promoted, demoted or handed the clan.
        case ClanAction::AddAdmin:
        case ClanAction::RemoveAdmin:
        case ClanAction::AddOwner: Renew(reply.ID); break;
        // The clan was deleted, or did not exist when it was asked for.
        case ClanAction::ClanRemove: Forget(reply.ID, reply.Sender == _lobby.MyProfile().UserId); break;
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
    _lobby.SetMyClan(clan.ID);
    CacheAndShow(clan);
}

void ClanDirectory::CacheAndShow(const Clan& clan) {
    if (clan.ID.empty()) return;
    _clanCache[clan.ID] = clan;
    if (_clanDetail) _clanDetail->ShowClan(clan);
}

void ClanDirectory::TakeClan(const Clan& clan) {
    if (clan.ID.empty()) return;
    const bool refreshed = _refreshing.erase(clan.ID) > 0;
    _clanCache[clan.ID] = clan;
    // Its row in the list follows what the server holds too, such as the name that it kept when it refused another.
    UpdateClanUserCount(clan.ID);
    if (ClanDataMini* row = FindRow(clan.ID); row && row->Name != clan.Name) {
        row->Name = clan.Name;
        FillClansPage();
    }
    const Text& myId = _lobby.MyProfile().UserId;
    const bool member = std::ranges::find(clan.ProfileList, myId, &Net_Profile::UserId) != clan.ProfileList.end();
    // The list is asked for once a run, so the user's clan may have been made after it came.
    if (member && _clansLoaded && !FindRow(clan.ID)) {
        _clanMinis.insert(_clanMinis.begin(), {.ID = clan.ID,
                                               .Name = clan.Name,
                                               .UserCont = static_cast<int>(clan.ProfileList.size()),
                                               .ClanLevel = clan.ClanLevel});
    }
    MarkOwn(clan.ID, member);
    if (refreshed ? IsShown(clan.ID) : _clanDetail != nullptr) _clanDetail->ShowClan(clan);
}

// A user belongs to one clan at most. His profile follows too, for what puts his clan's rooms and games first.
void ClanDirectory::MarkOwn(const std::string& clanId, bool own) {
    bool changed = false;
    for (ClanDataMini& row : _clanMinis) {
        const bool mine = row.ID == clanId ? own : row.IsMyClan && !own;
        changed |= std::exchange(row.IsMyClan, mine) != mine;
    }
    if (changed) FillClansPage();
    if (own) {
        _lobby.SetMyClan(clanId);
    } else {
        LeftClan(clanId);
    }
}

void ClanDirectory::LeftClan(const std::string& clanId) {
    if (!clanId.empty() && _lobby.MyProfile().ClanID == clanId) _lobby.SetMyClan("");
}

// The clan has changed on the server: the page or the row of the list that shows it asks again, and a copy that
// nobody looks at is dropped for the next click to fetch.
void ClanDirectory::Renew(const std::string& clanId) {
    if (clanId.empty()) return;
    if (IsShown(clanId) || FindRow(clanId)) return RefreshClan(clanId);
    _clanCache.erase(clanId);
}

void ClanDirectory::Forget(const std::string& clanId, bool asked) {
    if (clanId.empty()) return;
    _refreshing.erase(clanId);
    ClanItemRemover(clanId);
    if (_clanDetail) _clanDetail->ShowClanGone(clanId, asked);
}

bool ClanDirectory::IsShown(const std::string& clanId) const {
    return _clanDetail && _clanDetail->ShownClanId() == clanId;
}

// The rows keep the server's order, so that a clan that the user leaves goes back to its place.
void ClanDirectory::FillClansPage() {
    if (!_playerList) return;
    std::vector<ClanDataMini> ordered = _clanMinis;
    std::ranges::stable_partition(ordered, &ClanDataMini::IsMyClan);
    std::vector<ClanInfo> rows;
    for (const ClanDataMini& clan : ordered) {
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
    if (!userId.empty() && userId == _lobby.MyProfile().UserId) LeftClan(clanId);
    Clan* clan = GetCachedClan(clanId);
    if (!clan || userId.empty()) return;
    const auto isUser = [&](const Net_Profile& profile) { return profile.UserId == userId; };
    std::erase_if(clan->ProfileList, isUser);
    std::erase_if(clan->AddQuestionProfileList, isUser);
}

// The clan is deleted, or its owner has left it.
void ClanDirectory::ClanItemRemover(const std::string& clanId) {
    if (clanId.empty()) return;
    LeftClan(clanId);
    std::erase_if(_clanMinis, [&](const ClanDataMini& clan) { return clan.ID == clanId; });
    if (_playerList) _playerList->RemoveClanRow(clanId);
    _clanCache.erase(clanId);
}

}  // namespace pelmix::chat
