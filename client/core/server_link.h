// The connection to the app server: it signs in when it connects, and tries again for ever when it is lost.
#pragma once

#include <string>

#include "platform/async/timer.h"
#include "protocol/lite_net_client.h"
#include "protocol/login_records.h"

namespace pelmix {

class ClientCode;

class ServerLink {
public:
    explicit ServerLink(ClientCode& client);

    void Start();
    /// Sends the record at once; without a connection it is lost.
    void Send(const AnyRecord& record);
    /// Sends what is queued and the logout, and connects no more.
    void Close();

    /// Queues the device's login record.
    void setuserinformation();
    /// A login record of this type that says who the device is.
    Net_userinformation LoginRecord(const char* type) const;

    // For developers.
    void SendFakeuserinformationForTest();
    /// Forgets the login, so that the next record from the server makes the client sign in again.
    void DissconnectFromServer();
    void RequireUserrFromServer(const std::string& userId);
    int PingMilliseconds() const { return _transport.GetRTT(); }

    Event<const AnyRecord&> RecordSent;

private:
    void InitializeClient(Duration delay);
    void HandleOnClientConnectionState(bool connected);

    ClientCode& _client;
    LiteNetClient _transport;
    Timer _retry;
    Subscriptions _subscriptions;
};

}  // namespace pelmix
