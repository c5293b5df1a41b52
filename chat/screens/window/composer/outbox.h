// Takes the user's new messages on their way: shows them, uploads their media, sends them and watches for the echo.
#pragma once

#include <set>

#include "chat/screens/window/history/pager.h"

namespace pelmix::chat {

// "۱.۵ مگابایت"
std::string FormatSize(std::size_t bytes);
// `reason` is the media service's.
std::string BuildSendFailMessage(MediaKind kind, std::size_t base64Length, const std::string& reason, bool connected);

class Outbox : public QObject {
public:
    static constexpr Duration SendAckTimeout = 12s;

    Outbox(WindowContext& context, MessageList& list, Pager& pager, UnsentMessages& unsent);

    void SendText(const ChatMessage& message);
    // A message whose media, if any, needs no upload.
    void SendMediaMessage(const ChatMessage& message);
    // The message is sent when its upload ends, even if the window has moved on by then.
    void SendMediaViaBlob(ChatMessage message, std::string base64);

private:
    MessageBubble& ShowAtOnce(const ChatMessage& message);
    void SendAndTrack(const ChatMessage& message);
    void OnUploaded(ChatMessage message, const std::string& mediaId, const std::string& reason);
    void CancelMediaSend(MessageId id);

    WindowContext& _context;
    MessageList& _list;
    Pager& _pager;
    UnsentMessages& _unsent;
    // Removing a message takes it out, and its upload's result is then dropped.
    std::set<MessageId> _uploads;
    Scope _pendingSends;
    Subscriptions _subscriptions;
};

}  // namespace pelmix::chat
