// The WebSocket to the music service, which comes back by itself after growing waits.
#pragma once

#include "platform/async/event.h"
#include "platform/async/random.h"
#include "platform/async/timer.h"

class QWebSocket;

namespace pelmix {

class IMusicTransport {
public:
    virtual ~IMusicTransport() = default;

    Event<> Connected;
    Event<const std::string&> MessageReceived;
    // An open connection ended, or an attempt failed; not raised by Close().
    Event<const std::string&> Disconnected;

    virtual bool IsConnected() const = 0;
    // Keeps reconnecting to that address until Close().
    virtual void Connect(const std::string& wsUrl) = 0;
    // Dropped while not connected.
    virtual void Send(const std::string& json) = 0;
    virtual void Close() = 0;
};

class WebSocketMusicTransport final : public IMusicTransport {
public:
    WebSocketMusicTransport(Clock& clock, Executor& mainThread, Random& random)
        : _random(random), _retry(clock, mainThread) {}
    ~WebSocketMusicTransport() override { Close(); }

    bool IsConnected() const override { return _connected; }
    void Connect(const std::string& wsUrl) override;
    void Send(const std::string& json) override;
    void Close() override;

private:
    void Attempt();
    void OnAttemptEnded();
    void DropSocket();

    Random& _random;
    Timer _retry;
    std::string _url;
    QWebSocket* _socket = nullptr;
    bool _connected = false;
    double _backoffSec = 0;
};

}  // namespace pelmix
