// What can be done with one message: its menu, its reactions, and the question before it is deleted.
#pragma once

#include <QPointer>

#include "chat/screens/window/history/pin_bar.h"
#include "chat/screens/window/menus/forward_picker.h"

namespace pelmix::chat {

class MessageMenu : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the window")
    Q_PROPERTY(bool open MEMBER _open NOTIFY changed)
    Q_PROPERTY(bool canEdit MEMBER _canEdit NOTIFY changed)
    Q_PROPERTY(bool canDelete MEMBER _canDelete NOTIFY changed)
    Q_PROPERTY(bool canPin MEMBER _canPin NOTIFY changed)
    Q_PROPERTY(bool canSave MEMBER _canSave NOTIFY changed)
    Q_PROPERTY(bool isPinned MEMBER _isPinned NOTIFY changed)
    Q_PROPERTY(QString ownReaction MEMBER _ownReaction NOTIFY changed)
    Q_PROPERTY(bool confirmingDelete READ IsConfirmingDelete NOTIFY changed)

public:
    MessageMenu(WindowContext& context, MessageList& list, Composer& composer, PinBar& pin, ForwardPicker& forward);

    bool IsConfirmingDelete() const { return _pendingDeleteId != 0; }

    Q_INVOKABLE void OnBubbleClicked(pelmix::chat::MessageBubble* bubble);
    // Also drops a delete that has not been confirmed.
    Q_INVOKABLE void CloseMenu();

    Q_INVOKABLE void MenuCopy();
    Q_INVOKABLE void MenuEdit();
    Q_INVOKABLE void MenuReply();
    Q_INVOKABLE void MenuSaveMedia();
    Q_INVOKABLE void MenuReact(const QString& emoji);
    Q_INVOKABLE void MenuLike() { MenuReact("❤️"); }
    Q_INVOKABLE void MenuPin();
    Q_INVOKABLE void MenuForward();
    Q_INVOKABLE void MenuDeleteForAll();
    Q_INVOKABLE void ConfirmDeleteYes();
    Q_INVOKABLE void ConfirmDeleteNo() { CloseMenu(); }

    // Takes the user's reaction back; without one, opens the menu.
    Q_INVOKABLE void OnReactionBarClicked(pelmix::chat::MessageBubble* bubble);
    // The pill that counts the further reactions has no reactor, and opens the menu.
    Q_INVOKABLE void OnReactionAvatarClicked(pelmix::chat::MessageBubble* bubble, const QString& reactorId);

signals:
    void changed();

private:
    // Closes the menu; null when its message has gone meanwhile.
    MessageBubble* TakeSelected();
    void ToggleReaction(MessageBubble& bubble, const std::string& emoji);

    WindowContext& _context;
    MessageList& _list;
    Composer& _composer;
    PinBar& _pin;
    ForwardPicker& _forward;
    QPointer<MessageBubble> _selected;
    bool _open = false;
    bool _canEdit = false;
    bool _canDelete = false;
    bool _canPin = false;
    bool _canSave = false;
    bool _isPinned = false;
    QString _ownReaction;
    MessageId _pendingDeleteId = 0;
    Subscription _removals;
};

// The emoji with which the user has reacted to the message, or nothing.
std::string ReactionOf(const ChatMessage& message, const std::string& userId);

}  // namespace pelmix::chat
