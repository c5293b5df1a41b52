// One connection of the reliable UDP transport, as its users see it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace pelmix {

// Bytes that never change, so that one copy can wait in many peers' queues.
using SharedBytes = std::shared_ptr<const std::string>;

inline SharedBytes ShareBytes(std::string bytes) {
    return std::make_shared<const std::string>(std::move(bytes));
}

enum class Delivery {
    Reliable,   // Arrives once and in order, whatever its size.
    Sequenced,  // May be lost; a message that was overtaken is dropped.
};

// Each connection is its own object, and stays safe to use after it has ended.
// Any thread may call it.
class Peer {
public:
    virtual ~Peer() = default;

    // Unique in the process.
    virtual std::uint64_t Id() const = 0;
    // The remote IP address, without the port.
    virtual std::string Address() const = 0;
    virtual std::uint16_t Port() const = 0;
    // False from the moment either side starts to end the connection.
    virtual bool IsConnected() const = 0;
    virtual int RoundTripMs() const = 0;

    // Queues one message. Does nothing once the connection has ended.
    virtual void Send(SharedBytes message, Delivery delivery = Delivery::Reliable, std::uint8_t channel = 0) = 0;
    // Messages given to `Send` that still wait, or that the other side has not acknowledged yet.
    virtual std::size_t Backlog() const = 0;

    // Ends the connection after what was sent has arrived.
    virtual void Disconnect() = 0;
    // Ends the connection now and frees its backlog.
    virtual void Abort() = 0;
};

using PeerPtr = std::shared_ptr<Peer>;

}  // namespace pelmix
