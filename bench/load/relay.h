// A bad network between UDP clients and one server on the loopback address.
#pragma once

#include <atomic>
#include <map>
#include <thread>

#include "bench/load/udp_socket.h"
#include "platform/async/random.h"
#include "platform/async/system_clock.h"

namespace pelmix::bench {

// What befalls each datagram, in either direction.
struct Weather {
    double Loss = 0;
    double Duplication = 0;
    Duration Jitter{};  // Each copy is held for up to this long, so later ones overtake it.
};

// Clients connect to its port in place of the server's. It works on a thread of its own.
class Relay {
public:
    Relay(uint16_t serverPort, Weather weather, uint64_t seed);

    uint16_t Port() const { return _front.Port(); }
    // From now on everything is lost.
    void Cut() { _isCut = true; }
    // What it has done so far, in words.
    std::string Report() const;

private:
    // The way between one client and the server, in one direction.
    struct Lane {
        const UdpSocket& Exit;
        uint16_t Target;
        int Entered = 0;
        int NewestOut = 0;
    };
    struct Client {
        Client(const UdpSocket& front, uint16_t port, uint16_t serverPort) : Up{Back, serverPort}, Down{front, port} {}

        const UdpSocket Back;  // The server knows the client by it.
        Lane Up, Down;
    };
    struct Held {
        Lane& Way;
        int Number;
        std::string Bytes;
    };

    void Turn();
    void Admit(Lane& lane, std::string_view bytes);
    void Release(const Held& datagram);

    const uint16_t _serverPort;
    const Weather _weather;
    const SystemClock _clock;
    const UdpSocket _front;
    Random _random;
    std::map<uint16_t, Client> _clients;
    std::multimap<Duration, Held> _held;
    std::atomic<bool> _isCut = false;
    std::atomic<int> _seen = 0, _lost = 0, _doubled = 0, _overtaken = 0;
    std::jthread _thread;
};

}  // namespace pelmix::bench
