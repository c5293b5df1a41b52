// A peer without a network, which keeps what is sent to it.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/net/peer.h"

namespace pelmix {

class FakePeer final : public Peer {
public:
    explicit FakePeer(std::string address = "127.0.0.1") : _address(std::move(address)) {}

    std::uint64_t Id() const override { return reinterpret_cast<std::uintptr_t>(this) / sizeof(FakePeer); }
    std::string Address() const override { return _address; }
    std::uint16_t Port() const override { return 0; }
    bool IsConnected() const override { return _connected; }
    int RoundTripMs() const override { return 0; }

    void Send(SharedBytes message, Delivery, std::uint8_t) override {
        std::lock_guard lock(_mutex);
        _sent.push_back(std::move(message));
    }
    // Nothing is ever acknowledged.
    std::size_t Backlog() const override {
        std::lock_guard lock(_mutex);
        return _sent.size();
    }
    void Disconnect() override { _connected = false; }
    void Abort() override { _connected = false; }

    std::vector<SharedBytes> Sent() const {
        std::lock_guard lock(_mutex);
        return _sent;
    }

private:
    const std::string _address;
    std::atomic<bool> _connected = true;
    mutable std::mutex _mutex;
    std::vector<SharedBytes> _sent;
};

}  // namespace pelmix
