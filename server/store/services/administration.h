// Running the service: blocks and bans, the administrators, and purges.
#pragma once

#include "server/store/services/conversations.h"
#include "server/store/services/delayed_notices.h"

namespace pelmix::store {

class Administration {
public:
    Administration(StoreState& state, Conversations& conversations, DelayedNotices& notices)
        : _state(state), _conversations(conversations), _notices(notices) {}

    void SetBlock(std::string_view userID);
    void AddToIpBanList(const std::string& ip);
    void AddToAdminList(const std::string& userID);
    void RemoveVerification(std::string_view userID);
    std::size_t DellAllUserZeroLevel();
    void delallc(std::string_view userID);
    void SendServerMsgToUser(const std::string& userId);
    std::string UsserBlocker(std::string_view userID);

private:
    void DisconnectSoon(std::string_view userId);

    StoreState& _state;
    Conversations& _conversations;
    DelayedNotices& _notices;
};

/// Clears stale state of the server and sends the operator its status. Takes the store's lock itself.
void SendInfoToAdmin(StoreState& state, const std::string& adminId, const std::string& receiver);

}  // namespace pelmix::store
