#include "voice-music/music/client/music_transport.h"

#include <QWebSocket>

#include "platform/ui/qt_text.h"

namespace pelmix {
namespace {

constexpr double BackoffStartSec = 1, BackoffMaxSec = 15, JitterFraction = 0.3;

}  // namespace

void WebSocketMusicTransport::Connect(const std::string& wsUrl) {
    if (wsUrl.empty() || wsUrl == _url) return;
    Close();
    _url = wsUrl;
    _backoffSec = BackoffStartSec;
    Attempt();
}

void WebSocketMusicTransport::Attempt() {
    _socket = new QWebSocket;
    QObject::connect(_socket, &QWebSocket::connected, _socket, [this] {
        _connected = true;
        _backoffSec = BackoffStartSec;
        Connected();
    });
    QObject::connect(_socket, &QWebSocket::textMessageReceived, _socket,
                     [this](const QString& text) { MessageReceived(ToStd(text)); });
    QObject::connect(_socket, &QWebSocket::stateChanged, _socket, [this](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::UnconnectedState) OnAttemptEnded();
    });
    _socket->open(QUrl(ToQt(_url)));
}

void WebSocketMusicTransport::OnAttemptEnded() {
    const bool isOrderly = _connected && _socket->closeCode() == QWebSocketProtocol::CloseCodeNormal;
    const std::string reason = isOrderly ? "closed" : ToStd(_socket->errorString());
    DropSocket();
    _retry.Start(FromSeconds(_backoffSec * (1 + _random.NextDouble(-JitterFraction, JitterFraction))),
                 [this] { Attempt(); });
    _backoffSec = std::min(_backoffSec * 2, BackoffMaxSec);
    Disconnected(reason);
}

void WebSocketMusicTransport::Send(const std::string& json) {
    if (!_connected || json.empty()) return;
    // A socket that cannot be written is given up, so that the back-off brings a new one.
    if (_socket->sendTextMessage(ToQt(json)) < std::ssize(json) && _socket) OnAttemptEnded();
}

void WebSocketMusicTransport::Close() {
    _url.clear();
    _retry.Stop();
    DropSocket();
}

void WebSocketMusicTransport::DropSocket() {
    _connected = false;
    QWebSocket* socket = std::exchange(_socket, nullptr);
    if (!socket) return;
    QObject::disconnect(socket, nullptr, socket, nullptr);
    socket->abort();
    // We may be inside one of its signals.
    socket->deleteLater();
}

}  // namespace pelmix
