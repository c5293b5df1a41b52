// A link between UDP clients and one server, held in a test: each client that sends to the relay reaches the server
// from a port of its own, and what goes either way can be lost or held up as on a poor line.
//
//   UdpRelay relay(serverPort);
//   client.Connect("127.0.0.1", relay.Port());
//   relay.Cut();                 // nothing passes, as when the line drops
//   relay.Mend();
//   relay.Slow(600ms);           // every round trip takes that much longer
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace pelmix {

class UdpRelay {
public:
    // To the server at that port of 127.0.0.1. Throws when it cannot open its socket.
    explicit UdpRelay(std::uint16_t serverPort);
    ~UdpRelay();
    UdpRelay(const UdpRelay&) = delete;
    UdpRelay& operator=(const UdpRelay&) = delete;

    // Where the clients send, on 127.0.0.1.
    std::uint16_t Port() const;
    std::uint16_t ServerPort() const;

    // Every datagram either way is lost from now on, until `Mend`.
    void Cut();
    void Mend();
    // Each datagram is held half of that each way from now on; zero lets them through at once.
    void Slow(std::chrono::milliseconds roundTrip);
    // How many clients have sent through it so far, each from his own address.
    int Clients() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace pelmix
