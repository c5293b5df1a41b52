// What an account is linked to: the user who invited it, and its device.
#pragma once

#include "server/store/services/medals.h"

namespace pelmix::store {

class AccountLinks {
public:
    AccountLinks(StoreState& state, Medals& medals) : _state(state), _medals(medals) {}

    void InviteManagerInDataBase(Net_AddToDavatList req);
    std::optional<Net_Profile> RestoreAccount(const Net_userinformation& ui);
    void SetNotVerifiction(const std::string& userID);

private:
    std::optional<Notice> RefusalOf(const Account& user, const Account* inviter) const;
    void LinkToInviter(Account& user, Account& inviter, Net_AddToDavatList req);

    StoreState& _state;
    Medals& _medals;
};

}  // namespace pelmix::store
