// Fills the shared list with people: friends to invite, the room's players and spectators, blocked users, or any
// others.
#pragma once

#include "client/core/collaborators.h"
#include "client/core/popups/requests.h"
#include "platform/async/event.h"
#include "protocol/room_records.h"

namespace pelmix {

class ClientCode;

class PlayerLists : public IPlayerLists {
public:
    explicit PlayerLists(ClientCode& client);

    /// The online friends who are free to be invited, as often as the player likes.
    void ShowOnlineList();
    /// The same friends, best first, each to be invited once or followed into his room.
    void ShowInviteOnlineList() override;
    void ShowInGameUserList(int mode) override;
    void ShowBlockList();
    void ShowProfilesList(std::vector<Net_Profile> profiles, std::string title);

private:
    std::vector<Net_Profile> FreeFriends() const;
    void DavatSend(const std::string& userId);
    void Follow(const std::string& userId);
    void OpenModeratorMenu(const SessionUser& user, int mode);
    void SetSilenced(const std::string& userId, bool silenced, int mode);
    void ShowProfileRows(const std::vector<Net_Profile>& profiles, PeopleListContent list);

    ClientCode& _client;
    Subscription _presence;
};

std::vector<std::string> Net_ProfileListToUserListString(const std::vector<Net_Profile>& profiles);

/// The sum (jam) of the numbers.
int IntListJam(const std::vector<int>& numbers);

}  // namespace pelmix
