// A client without screens that speaks the real protocol over real UDP, for tests to script.
#pragma once

#include <condition_variable>
#include <deque>

#include "platform/net/host.h"
#include "protocol/envelope.h"
#include "protocol/lite_net_client.h"
#include "protocol/login_records.h"
#include "server/rooms/game_catalog.h"

namespace pelmix {

// It receives on a thread of its own into an inbox. Every wait throws after 30 s, saying what the inbox holds.
class ScriptedClient {
public:
    // New enough for every game.
    static constexpr char AppVersion[] = "999";

    // The protocol's records and those of the games.
    static RecordRegistry RecordsWith(const GameCatalog& games);

    // Returns once it is connected. It reads `records`, which must outlive it.
    ScriptedClient(uint16_t port, const RecordRegistry& records, std::string connectionKey = DefaultConnectionKey);

    // Signs in as this device's account, which is made without a phone number if there is none.
    Net_DataConnection LogIn(const std::string& deviceId, const std::string& appVersion = AppVersion);
    // Waits for the answer to a login that the test has sent itself.
    Net_DataConnection ExpectLogin();
    // Of the last login.
    const Net_Profile& Profile() const { return _profile; }
    const std::string& UserId() const { return _profile.UserId; }

    void Send(const AnyRecord& record);
    // One transport message, as it is.
    void SendRaw(std::string message);

    // Waits for the first such record and takes it out of the inbox; the others stay.
    template <class T>
    T Expect(std::type_identity_t<std::function<bool(const T&)>> matches = {}) {
        const auto fits = [&](const AnyRecord& record) {
            return record.Is<T>() && (!matches || matches(*record.As<T>()));
        };
        return *Take(TypeOf<T>().ShortName(), fits).template As<T>();
    }
    // Waits for the `Net_ServerMessage` that holds this text.
    void ExpectNotice(std::string_view text);

    // What is in the inbox now.
    std::vector<AnyRecord> Inbox() const;
    template <class T>
    std::vector<T> Received() const {
        std::vector<T> records;
        for (const AnyRecord& record : Inbox()) {
            if (const T* wanted = record.As<T>()) records.push_back(*wanted);
        }
        return records;
    }
    void ClearInbox();

    // Returns when the server has dispatched all that was sent, and all that it had sent by then has arrived. Work that
    // it handed to its pool or to a room may still be under way.
    void Sync();

    bool IsConnected() const { return _server->IsConnected(); }
    void Disconnect() { _server->Disconnect(); }
    void WaitUntilDisconnected();

private:
    NetEvents Handlers();
    AnyRecord Take(std::string_view name, const std::function<bool(const AnyRecord&)>& fits);
    void WaitUntil(std::unique_lock<std::mutex>& lock, std::string_view what, const std::function<bool()>& holds);

    const EnvelopeReader _reader;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<AnyRecord> _inbox;
    bool _ended = false;
    Net_Profile _profile;
    NetHost _host;
    PeerPtr _server;
};

}  // namespace pelmix
