/*
 * Keeps the client connected to the server. Start subscribes to the transport and makes the first
 * attempt; a connect queues the login record, a loss resets the room ids, voice and login flag and
 * sets the retry timer. Received payloads go straight to the dispatcher, and outgoing records are
 * encoded in Send. Close depends on its order: queue, logout, timer, subscriptions.
 */
#include "client/core/server_link.h"

#include "client/core/client_code.h"
#include "client/core/device.h"
#include "client/core/outgoing_queue.h"
#include "client/core/receive_dispatcher.h"
#include "platform/async/random.h"
#include "platform/log/log_helper.h"
#include "protocol/envelope.h"

namespace pelmix {
namespace {

constexpr Duration RetryDelay = 2s;

// Seven significant digits of a float: 2500000 stays "2500000", while 12345678901 becomes
// "1.234568E+10".
std::string RandomNumberText(Random& random, double from, double to) {
    return fmt::format("{:.7G}", static_cast<float>(random.NextDouble(from, to)));
}

std::string IdOfNoRoom(Random& random) {
    return RandomNumberText(random, 1'111'111, 1e14);
}

}  // namespace

ServerLink::ServerLink(ClientCode& client)
    : _client(client),
      _transport(client.Config.ConnectionKey, client.GetExecutor()),
      _retry(client.GetClock(), client.GetExecutor()) {}

void ServerLink::Start() {
    _subscriptions += _transport.OnConnected.Subscribe([this] { HandleOnClientConnectionState(true); });
    _subscriptions += _transport.OnDisconnected.Subscribe([this] { HandleOnClientConnectionState(false); });
    _subscriptions += _transport.OnDataReceived.Subscribe(
        [this](std::string_view payload) { _client.Dispatcher().OnDataBroadcast(payload); });
    InitializeClient({});
}

void ServerLink::InitializeClient(Duration delay) {
    if (_transport.IsConnected()) return;
    // The address is read when the timer fires, so a change to the config during the delay counts
    // for this attempt.
    _retry.Start(delay, [this] {
        const ServerData& server = _client.Config.serverData;
        _transport.Connect(server.ConnectToVps ? server.server_VPS_IP : server.server_Local_IP, server.ServerPort);
    });
}

void ServerLink::HandleOnClientConnectionState(bool connected) {
    _client.connectedtoserver = connected;
    if (connected) {
        Log::Info("Client.Started");
        setuserinformation();
        return;
    }
    Log::Info("Client.Disconect");
    _client.WaitingRoom().SetRoomId(IdOfNoRoom(_client.GetRandom()));
    _client.MyRoom.room.Roomid = IdOfNoRoom(_client.GetRandom());
    _client.Voice().Disconnect();
    _client.ConecctetComplet = false;
    InitializeClient(RetryDelay);
    // Raised last, so listeners find the ids, voice and flags already reset and the retry waiting.
    _client.Events.Disconnected();
}

void ServerLink::Send(const AnyRecord& record) {
    try {
        _transport.SendReliable(EncodePayload(record));
    } catch (const std::exception&) {
        LogHelper::LogException("[ClientCode] A record could not be sent", std::current_exception(), record.TypeName());
    }
    // Also raised after a logged failure: it tells of an attempt, not of a delivery.
    RecordSent(record);
}

void ServerLink::Close() {
    _client.Outgoing().Flush();
    // Goes through Send, not the queue, because no later frame may come to empty it.
    Send(Net_DisConnect{});
    _retry.Stop();
    // With the subscriptions gone, the coming disconnect cannot reach the handler and start the
    // retry again.
    _subscriptions.Clear();
    _client.connectedtoserver = _client.ConecctetComplet = false;
}

Net_userinformation ServerLink::LoginRecord(const char* type) const {
    return {.storeType = _client.Config.Storetype,
            .AppVersion = _client.Config.AppVersion,
            .deviceid = _client.DiviceID,
            .DeviceModel = _client.Device().Model(),
            .type = type};
}

void ServerLink::setuserinformation() {
    _client.SendDataToServer(LoginRecord("deviceid"));
}

void ServerLink::SendFakeuserinformationForTest() {
    Net_userinformation login = LoginRecord("deviceid");
    login.deviceid = RandomNumberText(_client.GetRandom(), 1e10, 1e11);
    _client.SendDataToServer(std::move(login));
}

void ServerLink::DissconnectFromServer() {
    _client.connectedtoserver = false;
    // While the transport is still connected this returns at once, and just the flag has changed.
    InitializeClient(RetryDelay);
}

void ServerLink::RequireUserrFromServer(const std::string& userId) {
    _client.SendDataToServer(Net_getuserToserver{.userId = userId});
}

}  // namespace pelmix
