// What the conversation list asks of the window in which it opens conversations.
#pragma once

#include "chat/screens/lists/conversations/conversation_row.h"
#include "chat/service/client/screens.h"

namespace pelmix::chat {

// A row is only lent for the call: the window looks it up again with ChatListManager::Find.
class IConversationWindow : public IChatWindow {
public:
    virtual bool IsOpenFor(const std::string& peerId, bool isGroup) const = 0;
    virtual void Open(const ConversationRow& row) = 0;
    // A conversation that has no row yet.
    virtual void OpenPeer(const std::string& peerId, const std::string& title, bool isGroup) = 0;
    // The open conversation has got its row.
    virtual void AdoptRow(const ConversationRow& row) = 0;
    // The conversation is gone from the list: the messages kept as failed in it go too.
    virtual void ForgetUnsent(const std::string& peerId, bool isGroup) = 0;

    virtual void SetHeaderTitleExternal(const std::string& title) = 0;
    virtual void SetPeerPresenceHint(const std::string& peerId, PelmixPlayerStatus status,
                                     const std::string& lastSeenUtc) = 0;
    virtual void RefreshStatusSubtitle() = 0;
};

}  // namespace pelmix::chat
