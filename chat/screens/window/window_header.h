// The top of the conversation window: whose conversation it is, and whether he is typing, online or away.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "chat/screens/window/window_context.h"
#include "platform/async/timer.h"

namespace pelmix::chat {

class ChatListManager;

class WindowHeader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the window")
    Q_PROPERTY(QString title MEMBER _title NOTIFY changed)
    Q_PROPERTY(QString subtitle MEMBER _subtitle NOTIFY changed)
    // Somebody is typing, or the peer is online.
    Q_PROPERTY(bool lively MEMBER _lively NOTIFY changed)
    // Empty in a group.
    Q_PROPERTY(QString userId READ UserId NOTIFY changed)
    // Only in a room.
    Q_PROPERTY(QString gameIcon READ GameIcon NOTIFY changed)

public:
    static constexpr Duration TypingTimeout = 5s;

    WindowHeader(WindowContext& context, const ChatListManager& list);

    QString UserId() const;
    QString GameIcon() const;

    void SetHeaderTitle(const std::string& title);
    // For a peer without a row in the list.
    void SetPeerPresenceHint(const std::string& peerId, PelmixPlayerStatus status, const std::string& lastSeenUtc);
    void StartTyping(const std::string& userId);
    void StopTyping();
    bool IsTyping(const std::string& userId) const { return _peerTypingId == userId; }
    void UpdateSubtitle();

signals:
    void changed();

private:
    struct Presence {
        std::string PeerId;
        PelmixPlayerStatus Status = PelmixPlayerStatus::Offline;
        std::string LastSeenUtc;
    };

    Presence PeerPresence() const;
    std::string Subtitle() const;

    WindowContext& _context;
    const ChatListManager& _list;
    QString _title, _subtitle;
    bool _lively = false;
    Presence _hint;
    std::string _peerTypingId;
    Timer _peerTypingUntil;
};

}  // namespace pelmix::chat
