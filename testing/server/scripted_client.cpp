#include "testing/server/scripted_client.h"

#include <algorithm>

#include "platform/text/strings.h"
#include "protocol/frame.h"
#include "protocol/notice_records.h"
#include "protocol/registry.h"

namespace pelmix {
namespace {

constexpr auto Patience = 30s;

}  // namespace

RecordRegistry ScriptedClient::RecordsWith(const GameCatalog& games) {
    RecordRegistry registry;
    RegisterProtocolRecords(registry);
    games.RegisterRecords(registry);
    return registry;
}

ScriptedClient::ScriptedClient(uint16_t port, const RecordRegistry& records, std::string connectionKey)
    : _reader(records),
      _host({.ConnectionKey = std::move(connectionKey),
             .Threads = 1,
             .DisconnectTimeout = Patience,
             .ConnectTimeout = Patience,
             .AcknowledgementHold = NetSettings::ClientAcknowledgementHold},
            Handlers()),
      _server(_host.Connect("127.0.0.1", port)) {
    std::unique_lock lock(_mutex);
    WaitUntil(lock, "a connection", [this] { return IsConnected(); });
}

NetEvents ScriptedClient::Handlers() {
    NetEvents events;
    events.OnConnected = [this](const PeerPtr&) {
        std::lock_guard lock(_mutex);
        _changed.notify_all();
    };
    events.OnDisconnected = [this](const PeerPtr&, DisconnectReason) {
        std::lock_guard lock(_mutex);
        _ended = true;
        _changed.notify_all();
    };
    events.OnMessage = [this](const PeerPtr&, std::string_view message, uint8_t) {
        AnyRecord record = _reader.Decode(ReadPayload(message, FrameReader::Client).value());
        std::lock_guard lock(_mutex);
        _inbox.push_back(std::move(record));
        _changed.notify_all();
    };
    return events;
}

Net_DataConnection ScriptedClient::LogIn(const std::string& deviceId, const std::string& appVersion) {
    Send(Net_userinformation{
        .storeType = StoreType::GooglePlay, .AppVersion = appVersion, .deviceid = deviceId, .type = "deviceid"});
    return ExpectLogin();
}

Net_DataConnection ScriptedClient::ExpectLogin() {
    Net_DataConnection data = Expect<Net_DataConnection>();
    for (const Net_Profile& profile : data.Profile) {
        if (profile.Type == "my") _profile = profile;
    }
    return data;
}

void ScriptedClient::Send(const AnyRecord& record) {
    SendRaw(FramePayload(EncodePayload(record)));
}

void ScriptedClient::SendRaw(std::string message) {
    _server->Send(ShareBytes(std::move(message)));
}

void ScriptedClient::ExpectNotice(std::string_view text) {
    Take(text, [text](const AnyRecord& record) {
        return record.Is<Net_ServerMessage>() && Contains(record.As<Net_ServerMessage>()->msg, text);
    });
}

std::vector<AnyRecord> ScriptedClient::Inbox() const {
    std::lock_guard lock(_mutex);
    return {_inbox.begin(), _inbox.end()};
}

void ScriptedClient::ClearInbox() {
    std::lock_guard lock(_mutex);
    _inbox.clear();
}

void ScriptedClient::Sync() {
    Send(Net_connecsionLive());
    Expect<Net_connecsionLive>();
}

void ScriptedClient::WaitUntilDisconnected() {
    std::unique_lock lock(_mutex);
    WaitUntil(lock, "the disconnect", [this] { return _ended; });
}

AnyRecord ScriptedClient::Take(std::string_view name, const std::function<bool(const AnyRecord&)>& fits) {
    std::unique_lock lock(_mutex);
    auto found = _inbox.end();
    WaitUntil(lock, name, [&] { return (found = std::ranges::find_if(_inbox, fits)) != _inbox.end(); });
    AnyRecord record = std::move(*found);
    _inbox.erase(found);
    return record;
}

void ScriptedClient::WaitUntil(std::unique_lock<std::mutex>& lock, std::string_view what,
                               const std::function<bool()>& holds) {
    bool held = false;
    _changed.wait_for(lock, Patience, [&] { return (held = holds()) || _ended; });
    if (held) return;

    std::string complaint = fmt::format("The client waited in vain for {}{}. Its inbox:", what,
                                        _ended ? ", and has been disconnected" : "");
    for (const AnyRecord& record : _inbox) {
        complaint += fmt::format(" {}", record.TypeName());
        if (const auto* notice = record.As<Net_ServerMessage>()) complaint += "(" + notice->msg + ")";
    }
    throw std::runtime_error(complaint);
}

}  // namespace pelmix
