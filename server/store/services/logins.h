// The data side of signing in: finds or creates the account, and gives the client its first picture.
#pragma once

#include "server/store/services/delayed_notices.h"
#include "server/store/services/group_chats.h"
#include "server/store/services/profiles.h"

namespace pelmix::store {

/// A user id that no account has; nothing when ten draws find none.
std::optional<std::string> DrawFreeUserId(StoreState& state);

class Logins {
public:
    Logins(StoreState& state, Profiles& profiles, Medals& medals, GroupChats& groups, DelayedNotices& notices)
        : _state(state), _profiles(profiles), _medals(medals), _groups(groups), _notices(notices) {}

    // The short answers that the wire side decides by.
    std::optional<Net_userinformation> getuserInformation(const Net_userinformation& ui);
    std::optional<Net_userinformation> getuserInformationByMobile(const Net_userinformation& ui);
    std::optional<Net_userinformation> getuserInformationByDiviceIDOrMobile(const Net_userinformation& ui);

    void getuserinformationandconnet(const Net_userinformation& ui, const PeerPtr& nc, std::string_view userID,
                                     bool SerchByMobile);
    int setuserInformation(const Net_userinformation& ui, const PeerPtr& nc);

private:
    bool Admit(Account* user, const Net_userinformation& ui, const PeerPtr& nc, bool SerchByMobile);
    std::vector<Net_Profile> TidyFriends(Account& user);
    Net_Profile LoginProfile(Account& user, const Net_userinformation& ui);
    std::vector<Net_Profile> TidyRequests(Account& user);
    Account NewAccount(std::string userid, const Net_userinformation& ui, const PeerPtr& nc);
    ConnectionPtr MakeConnection(const Account& user, Net_Profile profile, const Net_userinformation& ui,
                                 const PeerPtr& nc);

    StoreState& _state;
    Profiles& _profiles;
    Medals& _medals;
    GroupChats& _groups;
    DelayedNotices& _notices;
};

}  // namespace pelmix::store
