// The client's connection to the chat server.
#pragma once

#include "chat/service/wire/packets.h"
#include "platform/async/event.h"
#include "platform/async/executor.h"
#include "platform/net/peer.h"

namespace pelmix {
class NetHost;
}

namespace pelmix::chat {

// What `ChatClient` needs of a connection.
class IChatConnection {
public:
    virtual ~IChatConnection() = default;

    // Does nothing when connected already.
    virtual void Connect(const std::string& ip, std::uint16_t port) = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() const = 0;
    // Packets that the server has not acknowledged yet; -1 when not connected.
    virtual int PendingReliableCount() const = 0;
    // Nothing is queued: without a connection the packet is dropped.
    virtual void Send(const Packet& packet) = 0;

    Event<> Connected;
    // Also for an attempt that failed.
    Event<> Disconnected;
    Event<const Packet&> PacketReceived;
};

// Main thread only. Its own thread wakes when the socket has something, and raises the events on `events`.
class ChatNetworkClient final : public IChatConnection {
public:
    explicit ChatNetworkClient(Executor& events, std::string connectionKey = DefaultChatConnectionKey);
    ~ChatNetworkClient() override;

    void Connect(const std::string& ip, std::uint16_t port) override;
    void Disconnect() override;
    bool IsConnected() const override { return _isOpen && _server->IsConnected(); }
    int PendingReliableCount() const override;
    void Send(const Packet& packet) override;

private:
    void OnConnected();
    void OnDisconnected(std::string_view reason);
    void OnFrame(std::string_view frame);

    // Expires with the client, so that events still on their way to the executor are dropped.
    std::shared_ptr<char> _alive = std::make_shared<char>();
    std::unique_ptr<NetHost> _net;
    PeerPtr _server;  // Also while it is only an attempt.
    bool _isOpen = false;
};

}  // namespace pelmix::chat
