// What the user is writing: a new message, a reply or an edit, and the typing signals that go with it.
#pragma once

#include "chat/screens/window/composer/outbox.h"

namespace pelmix::chat {

// Media that is ready to be sent. Of `Details`, only the fields that describe media count.
struct PendingMedia {
    std::string Base64;
    ChatMessage Details;
};

// Kind, type, picture size, length and waveform.
void CopyMediaDetails(const ChatMessage& from, ChatMessage& to);

class Composer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the window")
    Q_PROPERTY(QString text MEMBER _text NOTIFY changed)
    Q_PROPERTY(bool showsAttach READ ShowsAttach NOTIFY changed)
    // The microphone stands in its place otherwise.
    Q_PROPERTY(bool showsSend READ ShowsSend NOTIFY changed)
    Q_PROPERTY(bool editing MEMBER _editing NOTIFY changed)
    Q_PROPERTY(bool showsReplyBar READ HasTarget NOTIFY changed)
    Q_PROPERTY(QString replyBarUsername MEMBER _replyBarUsername NOTIFY changed)
    Q_PROPERTY(QString replyBarText MEMBER _replyBarText NOTIFY changed)

public:
    static constexpr Duration TypingThrottle = 2500ms;
    static constexpr std::size_t MaxMediaLength = 52'428'800;

    Composer(WindowContext& context, MessageList& list, Outbox& outbox);

    bool ShowsAttach() const { return !_context.IsInGame() && !_editing; }
    bool ShowsSend() const;
    bool HasTarget() const { return _target.has_value(); }

    void Reset();
    Q_INVOKABLE void OnInputChanged(const QString& value);
    Q_INVOKABLE void OnSendButton();
    Q_INVOKABLE void StartReplyTo(pelmix::chat::MessageBubble* bubble);
    void StartEdit(const MessageBubble& bubble);
    // Ends an edit too.
    Q_INVOKABLE void CancelReply();
    void SendPendingMedia(PendingMedia media, const std::string& caption);

signals:
    void changed();
    void focusRequested();

private:
    void OpenReplyBar(const ChatMessage& target, const std::string& heading);
    ChatMessage NewOutgoing(const std::string& text) const;
    void CommitEdit();
    void SendTyping();
    void SendStopTyping();

    WindowContext& _context;
    MessageList& _list;
    Outbox& _outbox;
    QString _text;
    // The message being answered or edited. A copy, since its page may be unloaded meanwhile.
    std::optional<ChatMessage> _target;
    bool _editing = false;
    QString _replyBarUsername;
    QString _replyBarText;
    // Set from a typing signal until the stop.
    std::optional<Duration> _lastTypingSentAt;
    Subscription _removals;
};

}  // namespace pelmix::chat
