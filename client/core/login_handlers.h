// The server's answers to a login: sign up first, update first, or welcome.
#pragma once

#include <vector>

#include "protocol/login_records.h"
#include "protocol/notice_records.h"

namespace pelmix {

class ClientCode;

class LoginHandlers {
public:
    explicit LoginHandlers(ClientCode& client) : _client(client) {}

    void LoginManager(const Net_loginManager& result);
    void ConectComplate(const Net_DataConnection& connection);
    void AppUpdater(const Net_AppUpdate& update);
    void IpAdressManager(const std::vector<IpManagerClass>& addresses);

private:
    void TakeAddress(const IpManagerClass& address);
    void TakeProfiles(const std::vector<Net_Profile>& profiles);
    void OfferRating(const Net_Profile& own);
    void OpenFirstPage();
    /// A login never stops on a failure: the user is shown it under this heading, to pass on to support.
    template <class Step>
    void Attempt(const std::string& heading, Step step);

    ClientCode& _client;
    bool _reconnecting = false;
};

}  // namespace pelmix
