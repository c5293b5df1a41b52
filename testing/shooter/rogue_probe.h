// A shooter client that writes whatever bytes it likes, as a rogue one would: any event, aimed at anyone, of any
// size, rate or shape, and raw bytes that are no message at all. It keeps what the server sends it.
#pragma once

#include <string>
#include <vector>

#include "platform/net/host.h"
#include "shooter/net/frames.h"

namespace pelmix {

class RogueProbe {
public:
    explicit RogueProbe(uint16_t port, const std::string& address = "127.0.0.1");
    ~RogueProbe() { _host.Stop(); }
    RogueProbe(const RogueProbe&) = delete;
    RogueProbe& operator=(const RogueProbe&) = delete;

    void Send(const std::string& bytes, Delivery delivery = Delivery::Reliable);
    void SendEvent(uint8_t code, const shooter::PropertyTable& table, Delivery delivery = Delivery::Reliable) {
        Send(shooter::EncodeEvent(code, &table), delivery);
    }
    void SendTargeted(int32_t target, uint8_t code, const shooter::PropertyTable& table) {
        Send(shooter::EncodeTargetedEvent(target, code, &table));
    }
    // The lobby's requests, as an honest client words them.
    void Register(const std::string& nickName, const std::string& clientId = {}, const std::string& ticket = {});
    void Join(const std::string& password = {});
    // His operator confirmed ("OpReady"), as an honest client does once in the room, so that the server's clock does
    // not wait for him.
    void ConfirmOperator();

    void Poll() { _host.Poll(); }
    bool Connected() const { return _peer->IsConnected(); }
    // The actor that the server's join information gave it; 0 before.
    int32_t Actor() const;

    std::vector<shooter::ShooterMessage> Received;
    std::vector<uint8_t> Channels;  // Of each message received.
    // How many of the received messages have this code.
    int Count(uint8_t code) const;

private:
    NetHost _host;
    PeerPtr _peer;
};

}  // namespace pelmix
