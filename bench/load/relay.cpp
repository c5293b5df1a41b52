/*
 * Passes datagrams between UDP clients and one server, and loses, doubles and delays them on the
 * way. Admit decides what befalls a datagram and queues its copies by the time they are due;
 * Release sends them on. One thread does this work in Turn, so of the changing state only the cut
 * flag and the counters are atomic.
 */
#include "bench/load/relay.h"

#include <fmt/core.h>
#include <poll.h>

#include <vector>

namespace pelmix::bench {
namespace {

// How late a held datagram, or the end of the thread, can be.
constexpr int TurnMs = 2;

}  // namespace

Relay::Relay(uint16_t serverPort, Weather weather, uint64_t seed)
    : _serverPort(serverPort), _weather(weather), _random(seed), _thread([this](const std::stop_token& stop) {
          while (!stop.stop_requested()) Turn();
      }) {}

void Relay::Turn() {
    std::vector<pollfd> sockets{{_front.Handle(), POLLIN, 0}};
    for (const auto& [port, client] : _clients) sockets.push_back({client.Back.Handle(), POLLIN, 0});
    poll(sockets.data(), sockets.size(), TurnMs);

    auto polled = sockets.begin();
    // The polled sockets stand in the map's order behind the front one, so both are walked in
    // step. New clients may join the map only after this loop.
    for (auto& [port, client] : _clients) {
        if ((++polled)->revents == 0) continue;
        while (const auto datagram = client.Back.Receive()) Admit(client.Down, datagram->Bytes);
    }
    while (const auto datagram = _front.Receive()) {
        Client& client = _clients.try_emplace(datagram->From, _front, datagram->From, _serverPort).first->second;
        Admit(client.Up, datagram->Bytes);
    }
    while (!_held.empty() && _held.begin()->first <= _clock.Now()) Release(_held.extract(_held.begin()).mapped());
}

void Relay::Admit(Lane& lane, std::string_view bytes) {
    ++_seen;
    if (_isCut || _random.Chance(_weather.Loss)) {
        ++_lost;
        return;
    }
    const int copies = _random.Chance(_weather.Duplication) ? 2 : 1;
    _doubled += copies - 1;
    // Both copies of a doubled datagram carry this one number, so the later of them does not count
    // as overtaken.
    ++lane.Entered;
    for (int copy = 0; copy < copies; ++copy) {
        const Duration delay = FromSeconds(_random.NextDouble(0, ToSeconds(_weather.Jitter)));
        _held.emplace(_clock.Now() + delay, Held{lane, lane.Entered, std::string(bytes)});
    }
}

void Relay::Release(const Held& datagram) {
    Lane& lane = datagram.Way;
    _overtaken += datagram.Number < lane.NewestOut;
    lane.NewestOut = std::max(lane.NewestOut, datagram.Number);
    lane.Exit.Send(lane.Target, datagram.Bytes);
}

std::string Relay::Report() const {
    return fmt::format("of {} datagrams {} lost, {} doubled, {} overtaken", _seen.load(), _lost.load(), _doubled.load(),
                       _overtaken.load());
}

}  // namespace pelmix::bench
