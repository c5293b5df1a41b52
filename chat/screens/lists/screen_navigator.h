// The chat's four tabs with their badges. It is one tab of the home page.
#pragma once

#include "chat/screens/lists/conversations/chat_list_manager.h"
#include "chat/screens/lists/people/player_list_manager.h"
#include "client/core/client_screen.h"

namespace pelmix::chat {

class ScreenNavigator : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the chat screens")
    Q_PROPERTY(QString current READ Current NOTIFY changed)
    Q_PROPERTY(int unreadCount READ UnreadCount NOTIFY changed)
    Q_PROPERTY(int requestCount READ RequestCount NOTIFY changed)
    Q_PROPERTY(pelmix::chat::ChatListManager* conversations MEMBER _conversations CONSTANT)
    Q_PROPERTY(pelmix::chat::PlayerListManager* players MEMBER _players CONSTANT)

public:
    // The other keys are "contacts" and "recent".
    static constexpr const char* StartKey = "chat";
    static constexpr const char* ClansKey = "clans";

    ScreenNavigator(ClientCode& app, ChatClient& chat, VodAravHub& hub, ChatListManager& conversations,
                    PlayerListManager& players);

    Q_INVOKABLE void ShowTab(const QString& key);
    const QString& Current() const { return _current; }

    // Also each time the navigator itself is shown again.
    Event<const QString&> OnTabShown;

private:
    int UnreadCount() const;
    int RequestCount() const;
    void OnShown() override { ShowTab(_current); }
    void OnHidden() override { ResetPages(); }
    void ResetPages();

    ChatClient& _chat;
    VodAravHub& _hub;
    ChatListManager* _conversations;
    PlayerListManager* _players;
    QString _current = StartKey;
    Subscriptions _subscriptions;
};

}  // namespace pelmix::chat
