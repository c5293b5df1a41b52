// The lists of private and group conversations: keeps their rows in step with the chat, opens them in the window, and
// pins, hides and deletes them. It listens also while its page is hidden.
#pragma once

#include "chat/screens/lists/conversation_window.h"
#include "chat/screens/lists/conversations/chat_list_selection_controller.h"
#include "chat/screens/lists/conversations/conversation_rows.h"
#include "chat/screens/lists/conversations/pin_store.h"
#include "chat/screens/lists/list_search_filter.h"
#include "chat/screens/lists/presence_cache.h"
#include "platform/ui/list_model.h"

namespace pelmix {
class ToastManager;
}

namespace pelmix::chat {

class ChatClient;
class VodAravHub;
struct ConversationPreview;

class ChatListManager : public QObject, public IChatList {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the chat screens")
    Q_PROPERTY(pelmix::KeyedListModel* privateRows READ PrivateModel CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* groupRows READ GroupModel CONSTANT)
    Q_PROPERTY(pelmix::chat::ListSearchFilter* search READ SearchBox CONSTANT)
    Q_PROPERTY(pelmix::chat::ChatListSelectionController* selection READ Selector CONSTANT)
    Q_PROPERTY(bool groupListVisible MEMBER _groupListVisible NOTIFY changed)
    // Of the private and of the group rows.
    Q_PROPERTY(QList<int> unreadCounts READ UnreadCounts NOTIFY changed)
    Q_PROPERTY(bool connected READ IsConnected NOTIFY changed)
    Q_PROPERTY(bool loaded MEMBER _loaded NOTIFY changed)

public:
    static constexpr std::size_t MaxConversations = 50;
    static constexpr Duration TypingDisplay = 6s;

    ChatListManager(ClientCode& app, ChatClient& chat, VodAravHub& hub, ToastManager& toasts);

    // The window gives itself when it is made and null before it ends.
    void SetWindow(IConversationWindow* window) { _window = window; }
    IChatWindow* Window() override { return _window; }

    // Good until the list next changes.
    const ConversationRow* Find(const std::string& peerId, bool isGroup) const { return Rows(isGroup).Find(peerId); }
    // Those that the search does not hide.
    const std::vector<ConversationRow>& VisiblePrivateRows() const { return _privateModel.Rows(); }
    std::vector<ConversationRow> AllDestinations() const;
    int TotalUnread() const override { return _private.TotalUnread() + _groups.TotalUnread(); }
    bool IsConnected() const;

    void OpenPrivate(const std::string& userId, const std::string& username) override;
    void OpenGroup(const std::string& groupId, const std::string& groupName) override;
    // Clears the row's counter and its mention mark.
    void MarkRead(const std::string& peerId, bool isGroup);
    void TogglePin(const std::string& peerId);

    // For both sides. The row goes even without a connection, because the friendship has ended.
    void DeletePrivateConversation(const std::string& userId) override;
    // Both are false, change nothing and tell the user so while the chat server is out of reach.
    bool DeleteConversationForBoth(const std::string& peerId);
    bool HideConversationOneSided(const std::string& peerId);
    // Also frees its pin. Nothing is sent.
    void RemoveRow(const std::string& peerId, bool isGroup);
    void ClearContainer(bool isGroup);

    void SetRowName(const std::string& peerId, const std::string& name) override;
    void SetRowStatus(const std::string& peerId, PelmixPlayerStatus status, const std::string& lastSeenUtc) override;
    void SetRowFollow(const std::string& peerId, FollowState follow);

    Q_INVOKABLE void SetGroupListVisible(bool visible);
    Q_INVOKABLE void OnRowTapped(const QString& peerId, bool isGroup);
    Q_INVOKABLE void FollowClicked(const QString& peerId);

    void Notify(const std::string& message);

    Event<int> TotalUnreadChanged;
    ListSearchFilter Search;
    ChatListSelectionController Selection;

signals:
    void changed();

private:
    using Model = ListModel<ConversationRow>;

    KeyedListModel* PrivateModel() { return &_privateModel; }
    KeyedListModel* GroupModel() { return &_groupModel; }
    ListSearchFilter* SearchBox() { return &Search; }
    ChatListSelectionController* Selector() { return &Selection; }
    QList<int> UnreadCounts() const { return {_private.TotalUnread(), _groups.TotalUnread()}; }

    ConversationRows& Rows(bool isGroup) { return isGroup ? _groups : _private; }
    const ConversationRows& Rows(bool isGroup) const { return isGroup ? _groups : _private; }
    PinStore& Pins();
    bool IsOpenFor(const std::string& peerId, bool isGroup) const;
    std::string ResolveDisplayName(const std::string& peerId, const std::string& fallbackTitle) const;
    bool PassesFriendGate(const std::string& peerId);
    bool EnsureConnected();
    void OpenConversation(const std::string& peerId, bool isGroup);
    void CloseAndRemove(const std::string& peerId);
    void Delete(const std::string& peerId, ChatAction action);
    void Refresh();

    // What the chat server sends; in chat_list_traffic.cpp.
    void Subscribe();
    void OnInitialConversations(const std::vector<ConversationPreview>& previews);
    void Rebuild(bool isGroup, const std::vector<ConversationPreview>& previews);
    ConversationRow& CreateRow(const ConversationPreview& preview);
    void EnforceConversationCap();
    void OnChatMessage(const ChatMessage& message);
    void OnSend(const ChatMessage& message);
    void SetTyping(const std::string& peerId, bool isGroup, bool isTyping);

    Clock& _clock;
    Executor& _executor;
    ChatClient& _chat;
    VodAravHub& _hub;
    ToastManager& _toasts;
    IConversationWindow* _window = nullptr;

    ConversationRows _private;
    ConversationRows _groups;
    Model _privateModel;
    Model _groupModel;
    PinStore _pins;
    PresenceCache _presence;
    std::map<std::pair<std::string, bool>, Timer> _typingEnds;
    bool _groupListVisible = false;
    bool _loaded = false;
    bool _changedSinceLogin = false;
    int _totalUnread = 0;
    Subscriptions _subscriptions;
};

}  // namespace pelmix::chat
