/*
 * Speaks the shooter's wire format straight to a server, without a session in between. Sends go
 * out on the peer made at construction, and Poll serves the host, whose callback decodes what
 * arrives into the lists that Actor and Count read.
 */
#include "testing/shooter/rogue_probe.h"

#include <algorithm>

#include "shooter/net/keys.h"
#include "shooter/net/lobby.h"
#include "shooter/net/transport.h"

namespace pelmix {

using namespace shooter;

RogueProbe::RogueProbe(uint16_t port, const std::string& address)
    : _host(NetSettings{.ConnectionKey = std::string(zv_LiteNetTransport::DefaultConnectionKey), .Channels = 2},
            NetEvents{.OnMessage = [this](const PeerPtr&, std::string_view bytes, uint8_t channel) {
                try {
                    // Decoding comes first: bytes that fail to decode throw here and add to
                    // neither list, so the two stay matched by index.
                    Received.push_back(DecodeMessage(bytes));
                    Channels.push_back(channel);
                } catch (const WireError&) {
                }
            }}) {
    _peer = _host.Connect(address, port);
}

void RogueProbe::Send(const std::string& bytes, Delivery delivery) {
    _peer->Send(
        ShareBytes(bytes), delivery,
        delivery == Delivery::Sequenced ? zv_LiteNetTransport::SequencedChannel : zv_LiteNetTransport::ReliableChannel);
}

void RogueProbe::Register(const std::string& nickName, const std::string& clientId, const std::string& ticket) {
    PropertyTable table = BuildClientRegistration({.NickName = nickName, .ClientId = clientId, .Ticket = ticket});
    // An empty id is left out of the message altogether, not sent as empty text.
    if (clientId.empty()) table.Erase("clientId");
    SendEvent(EventCode::ClientRegisterEvent, table);
}

void RogueProbe::Join(const std::string& password) {
    PropertyTable table;
    if (!password.empty()) table.Set("password", password);
    SendEvent(EventCode::JoinRoomRequestEvent, table);
}

void RogueProbe::ConfirmOperator() {
    PropertyTable ready;
    ready.Set(std::string(Keys::OperatorReadyKey), true);
    PropertyTable change;
    // The properties travel as a table nested in the event's own.
    change.Set("properties", std::make_shared<PropertyTable>(ready));
    SendEvent(EventCode::PlayerPropertiesEvent, change);
}

int32_t RogueProbe::Actor() const {
    // The oldest join information wins, and later ones are not looked at.
    for (const auto& message : Received) {
        if (message.Code == EventCode::JoinInfo) return message.Table->ReadInt32("actorNumber", 0);
    }
    return 0;
}

int RogueProbe::Count(uint8_t code) const {
    return static_cast<int>(std::ranges::count_if(Received, [&](const auto& message) { return message.Code == code; }));
}

}  // namespace pelmix
