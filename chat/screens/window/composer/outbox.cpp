/*
 * Shows outgoing messages at once and follows them until the server echoes them or the wait runs
 * out. Media is uploaded first, with its id in _uploads; OnUploaded continues only if the id is
 * still there, which is how a cancelled upload ends without a message. Text outside a room and
 * uploaded media then meet in SendAndTrack, which keeps a copy in _unsent. The echo or the
 * bubble's removal forgets that copy.
 */
#include "chat/screens/window/composer/outbox.h"

#include <fmt/format.h>
#include <QPointer>

#include "chat/kit/time_util.h"
#include "chat/service/feature/chat_service.h"
#include "client/core/client_code.h"
#include "platform/text/numbers.h"

namespace pelmix::chat {

std::string FormatSize(std::size_t bytes) {
    constexpr double Kilobyte = 1024;
    const double kilobytes = static_cast<double>(bytes) / Kilobyte;
    // 2,048 bytes are shown as 2 kilobytes, and 1,572,864 bytes, being 1,536 kilobytes, as 1.5
    // megabytes.
    return TimeUtil::ToPersianDigits(kilobytes >= Kilobyte ? fmt::format("{:.1f} مگابایت", kilobytes / Kilobyte)
                                                           : fmt::format("{} کیلوبایت", RoundToInt(kilobytes)));
}

std::string BuildSendFailMessage(MediaKind kind, std::size_t base64Length, const std::string& reason, bool connected) {
    const std::string what = kind == MediaKind::Voice ? "ویس" : "عکس";
    // Four base64 characters carry three bytes, so 4,000 characters count as 3,000 bytes. Padding
    // is ignored, which adds two bytes at most.
    const std::string size = FormatSize(base64Length * 3 / 4);
    // Tested first, so a timeout while offline is blamed on the connection and not on a slow
    // upload. "too_large" keeps its own text even when offline.
    if ((reason == "timeout" || reason.empty()) && !connected)
        return what + " ارسال نشد — اتصال به سرورِ چت برقرار نیست (حجم: " + size + ").";
    if (reason == "too_large")
        return what + " ارسال نشد — حجمِ فایل (" + size + ") از حداکثرِ مجاز (۵۰ مگابایت) بیشتر است.";
    if (reason == "timeout")
        return what + " ارسال نشد — زمانِ آپلود تمام شد (حجم: " + size + "). اتصال کند است؛ دوباره تلاش کن.";
    return what + " ارسال نشد (حجم: " + size + "). دوباره تلاش کن.";
}

Outbox::Outbox(WindowContext& context, MessageList& list, Pager& pager, UnsentMessages& unsent)
    : _context(context),
      _list(list),
      _pager(pager),
      _unsent(unsent),
      _pendingSends(context.App.GetClock(), context.App.GetExecutor()) {
    _subscriptions += context.CancelSendRequested.Subscribe([this](MessageId id) { CancelMediaSend(id); });
    _subscriptions += list.Removed.Subscribe([this](MessageId id) {
        // Without its id here, an upload that finishes later is ignored by OnUploaded.
        _uploads.erase(id);
        _unsent.Of(_context.MyId()).Forget(id);
    });
    // The echo tells that the server has it, whether or not its conversation is open.
    _subscriptions += context.Chat.Client.ChatMessageReceived.Subscribe([this](const ChatMessage& message) {
        if (message.Action == ChatAction::Send && _context.IsSelf(message))
            _unsent.Of(_context.MyId()).Forget(message.Id);
    });
}

void Outbox::SendText(const ChatMessage& message) {
    // Room messages are not tracked, so they get no timeout and no unsent copy.
    _context.IsInGame() ? _context.Send(message) : SendAndTrack(message);
    // The message has already been sent at this point; only showing it is left to the pager.
    if (_pager.DeferOutgoingIfJumped(message)) return;
    _list.AddBubble(message, true);
    emit _list.scrollToBottom(true);
}

void Outbox::SendMediaMessage(const ChatMessage& message) {
    ShowAtOnce(message);
    SendAndTrack(message);
}

MessageBubble& Outbox::ShowAtOnce(const ChatMessage& message) {
    _pager.JumpToBottomSyncForMedia();
    MessageBubble& bubble = _list.AddBubble(message, false);
    emit _list.scrollToBottom(false);
    return bubble;
}

// Kept until the echo, since the connection may turn out to have been dead already, and the window then closes.
void Outbox::SendAndTrack(const ChatMessage& message) {
    // Stored before sending, so that even a very quick echo finds the copy to forget.
    _unsent.Of(_context.MyId()).Add(message);
    _context.Chat.Client.SendChat(message);
    _pendingSends.After(SendAckTimeout, [this, id = message.Id] {
        _unsent.Of(_context.MyId()).MarkFailed(id);
        MessageBubble* bubble = _list.Find(id);
        // The echo does not stop this timer, so only a bubble that is still pending may fail. It
        // may also be unloaded by now.
        if (bubble && bubble->Message().State == MessageState::Pending) bubble->UpdateState(MessageState::Failed);
    });
}

void Outbox::SendMediaViaBlob(ChatMessage message, std::string base64) {
    // Copied, since the original is moved into the upload below. OnUploaded needs this copy for
    // the size in a failure text and for Prime.
    message.MediaData = base64;
    // Never null for an image or a voice message, the only kinds this may be called with.
    BubbleMedia* media = ShowAtOnce(message).Media();
    media->BeginUpload();
    // Registered before the upload starts, so that a result finds it however soon it comes.
    _uploads.insert(message.Id);
    _context.Chat.Media.Upload(
        std::move(base64), message.MediaMime, message.Media,
        [self = QPointer(this), message](const std::string& mediaId, const std::string& reason) {
            if (self) self->OnUploaded(message, mediaId, reason);
        },
        [shown = QPointer(media)](float progress) {
            if (shown) shown->SetTransferProgress(progress);
        });
}

void Outbox::OnUploaded(ChatMessage message, const std::string& mediaId, const std::string& reason) {
    if (!_uploads.erase(message.Id)) return;
    MessageBubble* bubble = _list.Find(message);
    if (mediaId.empty()) {
        const bool connected = _context.Chat.Client.Network.IsConnected();
        // Shown even if the bubble is not loaded, as the user would otherwise not learn of the
        // failure.
        _context.ShowToast(BuildSendFailMessage(message.Media, message.MediaData.size(), reason, connected));
        if (!bubble) return;
        bubble->Media()->MarkSendFailed();
        return bubble->UpdateState(MessageState::Failed);
    }

    // Hands over the data under its new id, so it has to come before MediaData is emptied.
    _context.Chat.Media.Prime(mediaId, message.MediaData);
    message.MediaId = mediaId;
    message.MediaData = "";
    if (bubble) {
        bubble->Bind(message);
        bubble->Media()->CompleteTransfer();
    } else if (_context.BelongsHere(message) && !_pager.HasNewer()) {
        // The conversation was opened anew during the upload.
        ShowAtOnce(message);
    }
    SendAndTrack(message);
}

void Outbox::CancelMediaSend(MessageId id) {
    // Dropping the upload and the unsent copy is left to the Removed handler in the constructor.
    _list.RemoveById(id);
    _context.ShowToast("ارسال لغو شد.");
}

}  // namespace pelmix::chat
