// The conversation's one pinned message. The bar shows what the server last said.
#pragma once

#include "chat/screens/window/history/pager.h"

namespace pelmix::chat {

class PinBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the window")
    Q_PROPERTY(bool shown READ IsShown NOTIFY changed)
    // It stays while the bar slides away.
    Q_PROPERTY(QString text MEMBER _text NOTIFY changed)

public:
    PinBar(WindowContext& context, MessageList& list, Pager& pager);

    bool IsShown() const { return _pinnedId != 0; }
    bool IsPinned(MessageId id) const { return IsShown() && id == _pinnedId; }

    void SetPinned(const ChatMessage& message);
    void ClearPinned();
    // Asks the server to pin the message, or to unpin it when it is the pinned one.
    void Toggle(MessageId id);

    Q_INVOKABLE void OnPinBarClicked();
    Q_INVOKABLE void OnUnpinButton();

signals:
    void changed();

private:
    WindowContext& _context;
    Pager& _pager;
    MessageId _pinnedId = 0;
    QString _text;
    Subscriptions _subscriptions;
};

}  // namespace pelmix::chat
