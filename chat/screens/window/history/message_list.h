// The loaded messages of the open conversation, their day separators, and what the view is asked to scroll to.
#pragma once

#include "chat/screens/window/bubbles/message_bubble.h"
#include "platform/async/scope.h"
#include "platform/async/timer.h"
#include "platform/ui/list_model.h"

namespace pelmix::chat {

class MessageList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the window")
    // Newest first: the view grows upwards, so older pages are added where they cannot move anything.
    Q_PROPERTY(pelmix::KeyedListModel* rows READ Rows CONSTANT)
    // The view keeps this true.
    Q_PROPERTY(bool nearBottom MEMBER _nearBottom NOTIFY nearBottomChanged)

public:
    static constexpr Duration CollapseTime = 260ms;
    static constexpr Duration CullInterval = 150ms;
    static constexpr int PicturesPerPass = 3;
    static constexpr Duration DayCheckInterval = 30s;

    explicit MessageList(WindowContext& context);

    KeyedListModel* Rows() { return &_rows; }
    // Oldest first.
    const std::vector<MessageBubble*>& Bubbles() const { return _bubbles; }
    bool IsEmpty() const { return _bubbles.empty(); }
    bool IsNearBottom() const { return _nearBottom; }
    // Null when it is not loaded, or has been removed.
    MessageBubble* Find(MessageId id) const;
    // The same, for the message of that sender only.
    MessageBubble* Find(const ChatMessage& message) const;

    // At the newest end. What is on screen stays where it is.
    MessageBubble& AddBubble(const ChatMessage& message, bool animate);
    // Both leave out what is shown already.
    void Append(const std::vector<ChatMessage>& messages) { Insert(_bubbles.size(), messages); }
    void Prepend(const std::vector<ChatMessage>& messages) { Insert(0, messages); }
    // Among the shown messages by its id, which tells when it was written.
    void Place(const ChatMessage& message);
    void RemoveById(MessageId id);
    void ClearMessages();
    void RebuildSeparators();

    // Also for a message that was not loaded.
    Event<MessageId> Removed;

signals:
    void nearBottomChanged();
    void aboutToGrow();
    // The view must let go of removed bubbles before this returns.
    void rowsChanged();
    void scrollToBottom(bool smooth);
    // The message is flashed on arrival.
    void scrollToMessage(const QString& key, bool smooth);

private:
    void Insert(std::size_t position, const std::vector<ChatMessage>& messages);
    MessageBubble* MakeBubble(const ChatMessage& message);
    void Discard(const std::vector<MessageBubble*>& bubbles);
    void Publish();
    void CullMedia();
    void CheckDay();

    WindowContext& _context;
    std::vector<MessageBubble*> _bubbles;  // Children of this object.
    ListModel<MessageBubble*> _rows{{"key", &MessageBubble::Id}, {"bubble", std::identity()}};
    bool _nearBottom = true;
    DateTime _lastSeparatorDay;
    Scope _activeCollapses;
    Timer _cullPass;
    Timer _dayCheck;
};

}  // namespace pelmix::chat
