// One message of the open conversation, as its bubble shows it.
#pragma once

#include <QVariantList>

#include "chat/screens/window/bubbles/bubble_media.h"

namespace pelmix::chat {

// It lives as long as the message is loaded; a view of it exists only while it is near the screen.
class MessageBubble : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Bubbles belong to the message list")
    Q_PROPERTY(QString key READ Key CONSTANT)
    Q_PROPERTY(bool own READ IsSelf CONSTANT)
    // Null for a message that is only text.
    Q_PROPERTY(pelmix::chat::BubbleMedia* media READ Media CONSTANT)
    Q_PROPERTY(QString text READ Body NOTIFY bound)
    Q_PROPERTY(bool rightToLeft READ IsRightToLeft NOTIFY bound)
    Q_PROPERTY(QString time READ Time NOTIFY bound)
    // For others' messages in a group: {userId, name, hasPicture}. Empty otherwise, like the next two.
    Q_PROPERTY(QVariantMap sender READ Sender NOTIFY bound)
    // A picture does not live through a map that QML keeps in a property, so it comes on its own. Null without one.
    Q_PROPERTY(QImage senderPicture READ SenderPicture NOTIFY bound)
    // {userId, text}
    Q_PROPERTY(QVariantMap forwarded READ Forwarded NOTIFY bound)
    // {messageId, name, text}
    Q_PROPERTY(QVariantMap quote READ Quote NOTIFY bound)
    Q_PROPERTY(Mark mark READ DeliveryMark NOTIFY stateChanged)
    // Pills of {userId, name, text, own}; the one that counts the rest has no user.
    Q_PROPERTY(QVariantList reactions READ ReactionPills NOTIFY reactionsChanged)
    // The heading above the first message of a day.
    Q_PROPERTY(QString separator MEMBER _separator NOTIFY lookChanged)
    // It follows a message of the same sender.
    Q_PROPERTY(bool continues MEMBER _continues NOTIFY lookChanged)
    Q_PROPERTY(QString day MEMBER _day NOTIFY lookChanged)
    Q_PROPERTY(bool searchMarked MEMBER _searchMarked NOTIFY lookChanged)
    Q_PROPERTY(bool leaving MEMBER _leaving NOTIFY lookChanged)

public:
    enum class Mark { None, Failed, Sent, Delivered, Seen };
    Q_ENUM(Mark)

    static constexpr std::size_t MaxReactionPills = 3;

    MessageBubble(WindowContext& context, ChatMessage message, QObject* parent);

    const ChatMessage& Message() const { return _message; }
    MessageId Id() const { return _message.Id; }
    QString Key() const { return QString::number(Id()); }
    bool IsSelf() const { return _isSelf; }
    bool IsLeaving() const { return _leaving; }
    BubbleMedia* Media() const { return _media; }

    // Shows another version of the same message.
    void Bind(ChatMessage message);
    void UpdateState(MessageState state);
    void UpdateReactions(std::vector<Reaction> reactions);
    void SetSearchMark(bool on);
    void UpdateDayLabel();
    // `above` is null for the oldest message.
    void PlaceUnder(const MessageBubble* above);
    void Collapse();

    void AppearAnimated() { _appears = true; }
    // True for the first view of a message that has just been sent or received.
    Q_INVOKABLE bool TakeAppearance() { return std::exchange(_appears, false); }

    QString Body() const;
    bool IsRightToLeft() const;
    QString Time() const;
    QVariantMap Sender() const;
    QImage SenderPicture() const;
    QVariantMap Forwarded() const;
    QVariantMap Quote() const;
    Mark DeliveryMark() const;
    QVariantList ReactionPills() const;

signals:
    void bound();
    void stateChanged();
    void reactionsChanged();
    void lookChanged();

private:
    WindowContext& _context;
    ChatMessage _message;
    const bool _isSelf;
    BubbleMedia* _media = nullptr;
    QString _day;
    QString _separator;
    bool _continues = false;
    bool _searchMarked = false;
    bool _leaving = false;
    bool _appears = false;
};

}  // namespace pelmix::chat
