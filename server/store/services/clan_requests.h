// What users ask of clans: looking, founding, joining, running and leaving.
#pragma once

#include <set>

#include "server/store/services/profiles.h"

namespace pelmix::store {

/// The caller has made sure that the acting user sent the record.
class ClanRequests {
public:
    enum InviteState : int { Offered, Accepted };

    ClanRequests(StoreState& state, Profiles& profiles) : _state(state), _profiles(profiles) {}

    void ClanManagerInDB(const Net_Clan& request);
    /// `room` is the one that the invitation names, if it exists: its moderator may invite to its clan.
    void OfferInvitation(Net_Invite invite, const std::optional<StoreRooms::Room>& room);
    void AcceptInvitation(const Net_Invite& invite);

private:
    void SendClanList(Net_Clan request);
    void MakeClan(Net_Clan request);

    // The actions on an existing clan, by somebody who may take them.
    void SendTargetClan(Model_Clan& clan, const Net_Clan& request);
    void Leave(Model_Clan& clan, const Net_Clan& request);
    void AcceptRequest(Model_Clan& clan, const Net_Clan& request);
    void AskToJoin(Model_Clan& clan, const Net_Clan& request);
    void ChangeName(Model_Clan& clan, const Net_Clan& request);
    void ChangeInfo(Model_Clan& clan, const Net_Clan& request);
    void Expel(Model_Clan& clan, const Net_Clan& request);
    void TellTheUserActedUpon(const Model_Clan& clan, Net_Clan request);
    void TellWhoStays(const Model_Clan& clan, Net_Clan request, bool toMembers);
    void DeleteOrHandOn(Model_Clan& clan, const Net_Clan& request);
    void AddGameTime(Model_Clan& clan, const Net_Clan& request);
    void RemoveGameTime(Model_Clan& clan, const Net_Clan& request);
    void AddAdmin(Model_Clan& clan, const Net_Clan& request);
    void RemoveAdmin(Model_Clan& clan, const Net_Clan& request);
    void AddOwner(Model_Clan& clan, const Net_Clan& request);

    void Join(Model_Clan& clan, const std::string& userId);
    void Detach(Model_Clan& clan, const std::string& userId);
    void DropJoinRequests(const std::string& userId);

    StoreState& _state;
    Profiles& _profiles;
    std::set<std::pair<std::string, std::string>> _pendingInvitations;  // Clan id and user id; lost at a restart.
};

}  // namespace pelmix::store
