// Which stretch of the conversation is loaded: pages older and newer, jumps to any message, and the way back to the
// newest. Page 1 holds the newest messages.
#pragma once

#include "chat/screens/window/composer/unsent_messages.h"
#include "chat/screens/window/history/message_list.h"

namespace pelmix::chat {

struct Packet_MessagePage;

class Pager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the window")
    Q_PROPERTY(bool loading READ IsLoading NOTIFY changed)
    // The last request was never answered.
    Q_PROPERTY(bool timedOut MEMBER _timedOut NOTIFY changed)
    Q_PROPERTY(bool hasOlder MEMBER _hasOlder NOTIFY changed)
    Q_PROPERTY(bool hasNewer READ HasNewer NOTIFY changed)
    // Others' messages that came while the newest were out of view.
    Q_PROPERTY(int unread MEMBER _unreadWhileScrolledUp NOTIFY changed)

public:
    static constexpr std::size_t PageSizeClient = 20;
    static constexpr Duration PageTimeout = 8s;

    Pager(WindowContext& context, MessageList& list, UnsentMessages& unsent);

    bool IsLoading() const { return _pageTimeout.IsRunning(); }
    bool HasNewer() const { return _bottomPage > 1; }

    // Forgets the messages and whatever was asked for.
    void Reset();
    void LoadNewest();

    Q_INVOKABLE void OnLoadMoreButton();
    Q_INVOKABLE void OnLoadNewerButton();
    Q_INVOKABLE void OnJumpToLatest();
    Q_INVOKABLE void JumpToMessage(const QString& id);

    // A new message of somebody else.
    void Receive(const ChatMessage& message);
    // While an older stretch is shown, holds the message back until the newest page is there again.
    bool DeferOutgoingIfJumped(const ChatMessage& message);
    // Makes room for a message that has to be shown at once; the newest page follows above it.
    void JumpToBottomSyncForMedia();

    Event<const ChatMessage&> PinReceived;
    Event<> PageShown;

signals:
    void changed();

private:
    enum class Wanted { Newest, Older, Newer, Anchored };

    struct Request {
        Wanted Kind;
        int Page = 1;
        std::optional<MessageId> Anchor;
    };

    void RequestPage(Request request);
    void OnPage(const Packet_MessagePage& page);
    void ShowOlder(const Packet_MessagePage& page);
    void ShowNewer(const Packet_MessagePage& page);
    void ShowAnchored(const Packet_MessagePage& page);
    void OnLoggedIn();
    void FlushDeferredOutgoing();
    // What the server turns out to have is no longer the user's to keep.
    void ForgetReceivedUnsent(const Packet_MessagePage& page);
    // The user's unsent messages that the loaded stretch of the conversation covers.
    void PlaceUnsent();
    void CatchUpAtBottom();

    WindowContext& _context;
    MessageList& _list;
    UnsentMessages& _unsent;
    // It stays after a time-out, since a late page is still welcome.
    std::optional<Request> _awaited;
    Timer _pageTimeout;
    bool _timedOut = false;
    int _topPage = 1;
    int _bottomPage = 1;
    bool _hasOlder = false;
    int _unreadWhileScrolledUp = 0;
    std::vector<ChatMessage> _deferredOutgoing;
    Subscriptions _subscriptions;
};

}  // namespace pelmix::chat
