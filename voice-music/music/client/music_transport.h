// The WebSocket to the music service, which comes back by itself after growing waits. What it receives is handed on
// once a frame, on the main thread.
#pragma once

#include <deque>
#include <vector>

#include "platform/async/event.h"
#include "platform/async/random.h"
#include "platform/async/timer.h"
#include "voice-music/music/client/web_socket_frames.h"

class QTcpSocket;

namespace pelmix {

class FrameTicker;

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
    static constexpr double BackoffStartSec = 1, BackoffMaxSec = 15, JitterFraction = 0.3;
    static constexpr size_t ReceiveBufferBytes = 8192;
    // Of messages and of connection events alike: a main thread that stalls loses the oldest.
    static constexpr size_t MaxQueuedMessages = 256;
    // In the queue of connection events; any other text is the reason of a disconnect.
    static constexpr std::string_view ConnectedMarker = "";

    WebSocketMusicTransport(Clock& clock, Executor& mainThread, Random& random, FrameTicker& frames);
    ~WebSocketMusicTransport() override;

    bool IsConnected() const override { return _connected; }
    void Connect(const std::string& wsUrl) override;
    void Send(const std::string& json) override;
    void Close() override;

private:
    void Attempt();
    void OnSocketConnected();
    void OnReadable();
    bool ReadHandshake(std::string_view& bytes);
    void ReadFrames(std::string_view bytes);
    void AnswerClose();
    void EndAttempt(std::string reason);
    void DropSocket(bool isOrderly);
    void SendFrame(WebSocketOpcode opcode, std::string_view payload);

    void Enqueue(std::deque<std::string>& queue, std::string item);
    void Drain();

    Random& _random;
    FrameTicker& _frames;
    Timer _retry;
    std::string _url;
    QTcpSocket* _socket = nullptr;
    // One for the transport's life: it bounds what one read takes, not what a message may hold.
    std::vector<char> _buffer = std::vector<char>(ReceiveBufferBytes);
    WebSocketFrameReader _reader;
    std::string _key, _handshake, _message;
    bool _connected = false, _closeReceived = false, _isDrainDue = false;
    double _backoffSec = BackoffStartSec;
    std::deque<std::string> _inbox, _events;
    Subscription _drain;
};

}  // namespace pelmix
