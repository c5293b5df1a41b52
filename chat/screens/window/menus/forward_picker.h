// Sends a copy of a message to one of the user's contacts.
#pragma once

#include "chat/screens/lists/list_search_filter.h"
#include "chat/screens/lists/people/player_list_manager.h"
#include "chat/screens/window/composer/composer.h"

namespace pelmix::chat {

// Handles one forward at a time, from OpenForwardPicker until a contact is chosen or the picker is
// closed. The rows and the search are members, so the pointers given to the interface stay the
// same for the picker's whole life.
class ForwardPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the window")
    Q_PROPERTY(bool open READ IsOpen NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* rows READ Rows CONSTANT)
    Q_PROPERTY(pelmix::chat::ListSearchFilter* search READ ForwardSearch CONSTANT)

public:
    ForwardPicker(WindowContext& context, Outbox& outbox, const PlayerListManager& players);

    bool IsOpen() const { return _forwardSource.has_value(); }
    KeyedListModel* Rows() { return &_forwardRows; }
    ListSearchFilter* ForwardSearch() { return &_forwardSearch; }

    void OpenForwardPicker(const ChatMessage& source);
    Q_INVOKABLE void CloseForwardPicker();
    Q_INVOKABLE void DoForwardTo(const QString& destPeerId, const QString& destTitle);

signals:
    void changed();

private:
    void FillRows();
    // Needs a stored source, which it dereferences without checking; DoForwardTo checks first.
    ChatMessage CopyFor(const std::string& destPeerId) const;

    WindowContext& _context;
    Outbox& _outbox;
    const PlayerListManager& _players;
    // Stored by value, so the forward does not depend on the original bubble staying alive. Having
    // a value is what open means.
    std::optional<ChatMessage> _forwardSource;
    ListModel<ContactRef> _forwardRows{{"userId", &ContactRef::UserId}, {"title", &ContactRef::Name}};
    // Declared after the rows that its callback fills, so they are constructed before it and
    // destroyed after it.
    ListSearchFilter _forwardSearch;
};

}  // namespace pelmix::chat
