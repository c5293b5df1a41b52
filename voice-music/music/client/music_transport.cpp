/*
 * Holds one WebSocket connection to a given address and brings it back after each loss with
 * growing pauses. Attempt opens a plain or encrypted socket, OnSocketConnected sends the upgrade
 * request, and OnReadable passes the bytes first to ReadHandshake and then to ReadFrames. Texts
 * and connection events wait in two queues until Drain hands them to the listeners on a frame
 * tick. Failures and closes by the service meet in EndAttempt, which plans the next attempt; Close
 * ends everything without one.
 */
#include "voice-music/music/client/music_transport.h"

#include <QSslSocket>
#include <QUrl>
#include <algorithm>

#include "platform/text/encoding.h"
#include "platform/text/strings.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/qt_text.h"

namespace pelmix {
namespace {

constexpr double ShortestRetrySec = 0.1;
constexpr std::string_view HeadEnd = "\r\n\r\n", CloseDescription = "bye", OrderlyEnd = "closed";
constexpr size_t KeyBytes = 16;

// The value of that header in the service's answer, or nothing.
std::string HeaderValue(std::string_view head, std::string_view name) {
    for (const std::string& line : Split(head, "\r\n")) {
        const size_t colon = line.find(':');
        // Header names ignore case, so they are lowered here and `name` must be given in lower
        // case. Splitting at the first colon leaves later colons in the value.
        if (colon != std::string::npos && ToLower(Trim(line.substr(0, colon))) == name)
            return Trim(line.substr(colon + 1));
    }
    return {};
}

bool IsSecure(const QUrl& url) {
    return url.scheme() == "wss";
}
uint16_t PortOf(const QUrl& url) {
    // The default applies only when the address names no port.
    return url.port(IsSecure(url) ? 443 : 80);
}

}  // namespace

WebSocketMusicTransport::WebSocketMusicTransport(Clock& clock, Executor& mainThread, Random& random,
                                                 FrameTicker& frames)
    : _random(random), _frames(frames), _retry(clock, mainThread) {}

WebSocketMusicTransport::~WebSocketMusicTransport() {
    Close();
}

void WebSocketMusicTransport::Connect(const std::string& wsUrl) {
    // The running attempts keep serving the same address.
    if (wsUrl.empty() || wsUrl == _url) return;
    Close();
    // Must follow Close, which clears the address.
    _url = wsUrl;
    _backoffSec = BackoffStartSec;
    Attempt();
}

void WebSocketMusicTransport::Attempt() {
    // What a lost connection left half read must not run into the bytes of the new one.
    _reader = {};
    _handshake.clear();
    _message.clear();
    _closeReceived = false;

    const QUrl url(ToQt(_url));
    auto* secure = IsSecure(url) ? new QSslSocket : nullptr;
    _socket = secure ? secure : new QTcpSocket;
    const auto opened = [this] { OnSocketConnected(); };
    // An encrypted socket emits connected before its encryption is agreed, so the upgrade request
    // waits for encrypted instead.
    if (secure)
        QObject::connect(secure, &QSslSocket::encrypted, _socket, opened);
    else
        QObject::connect(_socket, &QAbstractSocket::connected, _socket, opened);
    QObject::connect(_socket, &QIODevice::readyRead, _socket, [this] { OnReadable(); });
    // A failure often emits both this and disconnected. Whichever comes first ends the attempt,
    // and DropSocket then cuts the other off.
    QObject::connect(_socket, &QAbstractSocket::errorOccurred, _socket,
                     [this](QAbstractSocket::SocketError) { EndAttempt(ToStd(_socket->errorString())); });
    QObject::connect(_socket, &QAbstractSocket::disconnected, _socket, [this] { EndAttempt(std::string(OrderlyEnd)); });
    if (secure)
        secure->connectToHostEncrypted(url.host(), PortOf(url));
    else
        _socket->connectToHost(url.host(), PortOf(url));
}

void WebSocketMusicTransport::OnSocketConnected() {
    std::string key;
    // Each draw gives 8 bytes, so two fill the 16 that the WebSocket standard asks for.
    while (key.size() < KeyBytes) {
        const uint64_t bits = _random.NextUInt64();
        key.append(reinterpret_cast<const char*>(&bits), sizeof bits);
    }
    // Kept until the answer comes, since ReadHandshake checks the service's accept value against
    // it.
    _key = ToBase64(key);
    const QUrl url(ToQt(_url));
    const QString path = url.path(QUrl::FullyEncoded) + (url.hasQuery() ? "?" + url.query(QUrl::FullyEncoded) : "");
    const std::string host = ToStd(url.host()) + ":" + std::to_string(PortOf(url));
    _socket->write(QByteArray::fromStdString(WebSocketUpgradeRequest(host, ToStd(path), _key)));
}

void WebSocketMusicTransport::OnReadable() {
    // Handling a block may drop the socket or meet a close, so both are checked before each
    // further read.
    while (_socket && !_closeReceived) {
        const qint64 count = _socket->read(_buffer.data(), std::ssize(_buffer));
        if (count <= 0) return;
        std::string_view bytes(_buffer.data(), count);
        // After the answer's head, `bytes` holds only what followed it, which may already be the
        // first frames.
        if (!_connected && !ReadHandshake(bytes)) continue;
        ReadFrames(bytes);
    }
}

bool WebSocketMusicTransport::ReadHandshake(std::string_view& bytes) {
    const size_t before = _handshake.size();
    // The head may come in several blocks, so it is gathered, and its end is sought in the whole,
    // where the end mark may straddle two blocks.
    _handshake.append(bytes);
    const size_t end = _handshake.find(HeadEnd);
    if (end == std::string::npos) {
        // Bounds what is gathered from a peer that never ends its head.
        if (_handshake.size() > ReceiveBufferBytes) EndAttempt("the music service's answer has no end");
        return false;
    }
    // Removes only the part of the head that came in this block. With 100 bytes held before and
    // the end mark at 98, the head ends at 102, so 2 bytes go.
    bytes.remove_prefix(end + HeadEnd.size() - before);
    const std::string_view head = std::string_view(_handshake).substr(0, end);
    const std::string_view status = head.substr(0, head.find("\r\n"));
    // The accept value is derived from the key just sent, so a match shows that the answer belongs
    // to this request and comes from a WebSocket server.
    if (!status.starts_with("HTTP/1.1 101") || HeaderValue(head, "sec-websocket-accept") != WebSocketAcceptFor(_key)) {
        EndAttempt("the music service refused the WebSocket: " + std::string(status));
        return false;
    }
    _connected = true;
    // Reset only here and in Connect, so a service that takes the connection but refuses the
    // upgrade still meets growing pauses.
    _backoffSec = BackoffStartSec;
    Enqueue(_events, std::string(ConnectedMarker));
    return true;
}

void WebSocketMusicTransport::ReadFrames(std::string_view bytes) {
    const bool isWhole = _reader.Feed(bytes, [this](const WebSocketFrameReader::Piece& piece) {
        // Frames behind a close in the same block are ignored, as nothing may follow it.
        if (_closeReceived) return;
        switch (piece.Opcode) {
            case WebSocketOpcode::Text:
                _message += piece.Payload;
                // A message may come in pieces; it is queued whole, and the exchange leaves the
                // buffer empty for the next one.
                if (piece.IsEndOfMessage) Enqueue(_inbox, std::exchange(_message, {}));
                break;
            // The service sends no binary messages.
            case WebSocketOpcode::Binary: _message.clear(); break;
            case WebSocketOpcode::Ping: SendFrame(WebSocketOpcode::Pong, piece.Payload); break;
            // Only noted here, so that the socket is dropped after the reader has returned from
            // Feed.
            case WebSocketOpcode::Close: _closeReceived = true; break;
            default: break;
        }
    });
    // Checked before isWhole, because broken bytes after a close no longer matter.
    if (_closeReceived) return AnswerClose();
    if (!isWhole) EndAttempt("the music service broke the WebSocket protocol");
}

void WebSocketMusicTransport::AnswerClose() {
    SendFrame(WebSocketOpcode::Close, WebSocketClosePayload(WebSocketNormalClosure, CloseDescription));
    EndAttempt(std::string(OrderlyEnd));
}

void WebSocketMusicTransport::EndAttempt(std::string reason) {
    // Without a socket the attempt has already ended, so one loss gives one event and one retry.
    if (!_socket) return;
    _connected = false;
    DropSocket(_closeReceived);
    Enqueue(_events, reason.empty() ? std::string(OrderlyEnd) : std::move(reason));

    // The random share spreads the clients, so that they do not all return at the same moment
    // after an outage.
    const double jitter = 1 + _random.NextDouble(-JitterFraction, JitterFraction);
    const double wait = std::max(ShortestRetrySec, _backoffSec * jitter);
    // Doubles the value without the jitter: after 2 s comes 4 s, whatever the wait really was, up
    // to BackoffMaxSec.
    _backoffSec = std::min(_backoffSec * 2, BackoffMaxSec);
    _retry.Start(FromSeconds(wait), [this] { Attempt(); });
}

void WebSocketMusicTransport::DropSocket(bool isOrderly) {
    QTcpSocket* socket = std::exchange(_socket, nullptr);
    if (!socket) return;
    // Aborting can emit disconnected at once, which must not reach the handlers set in Attempt.
    QObject::disconnect(socket, nullptr, socket, nullptr);
    if (isOrderly && socket->state() == QAbstractSocket::ConnectedState) {
        // The answer to the service's close still leaves.
        QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        // Sends what is still waiting before it closes, and the disconnected signal then deletes
        // the socket. One that is not connected might never emit it, so that case is aborted and
        // deleted below.
        socket->disconnectFromHost();
        return;
    }
    socket->abort();
    // We may be inside one of its signals.
    socket->deleteLater();
}

void WebSocketMusicTransport::Send(const std::string& json) {
    // A message sent while there is no connection is dropped, not kept for the next one.
    if (!_connected || !_socket || json.empty() || _socket->state() != QAbstractSocket::ConnectedState) return;
    SendFrame(WebSocketOpcode::Text, json);
}

void WebSocketMusicTransport::SendFrame(WebSocketOpcode opcode, std::string_view payload) {
    // The WebSocket standard has a client mask each frame with a fresh, unpredictable 32-bit
    // value.
    const std::string frame = WebSocketFrame(opcode, payload, static_cast<uint32_t>(_random.NextUInt64()));
    // The socket keeps the order of what is written while earlier frames still leave; a failed write ends the
    // connection, which the back-off then brings back.
    if (_socket->write(frame.data(), std::ssize(frame)) != std::ssize(frame)) _connected = false;
}

void WebSocketMusicTransport::Close() {
    // With the address gone, Connect accepts the same one again.
    _url.clear();
    _connected = false;
    _retry.Stop();
    DropSocket(false);
    // What was still waiting is never delivered, and no disconnected event is raised for a wanted
    // close.
    _inbox.clear();
    _events.clear();
    _isDrainDue = false;
    _drain = {};
}

// A full queue loses its oldest item, so the newest are kept when nothing drains it.
void WebSocketMusicTransport::Enqueue(std::deque<std::string>& queue, std::string item) {
    while (queue.size() >= MaxQueuedMessages) queue.pop_front();
    queue.push_back(std::move(item));
    // The frames tick only while somebody listens, so an idle transport costs nothing.
    if (!std::exchange(_isDrainDue, true)) _drain = _frames.Subscribe([this](double) { Drain(); });
}

void WebSocketMusicTransport::Drain() {
    // A listener may close the transport, which empties both queues.
    while (!_events.empty()) {
        // Moved out before the call, since a listener that closes the transport destroys what the
        // queue holds.
        const std::string event = std::move(_events.front());
        _events.pop_front();
        // Each event other than the marker is the reason why an attempt ended. Events go before
        // messages, so listeners hear of a connection before its first message.
        event == ConnectedMarker ? Connected() : Disconnected(event);
    }
    while (!_inbox.empty()) {
        const std::string message = std::move(_inbox.front());
        _inbox.pop_front();
        MessageReceived(message);
    }
    // A listener may have caused new items; the subscription then stays for the next frame.
    if (!_events.empty() || !_inbox.empty()) return;
    _isDrainDue = false;
    _drain = {};
}

}  // namespace pelmix
