/*
 * Keeps the draft and turns it into a new message, a reply or an edit. _target holds the message
 * concerned in the last two cases, and _editing tells them apart. New messages are built while
 * _target is still set, then the state is cleared and the Outbox takes over; an edit changes its
 * bubble and is sent from here. _lastTypingSentAt is set only while a typing signal awaits its
 * stop.
 */
#include "chat/screens/window/composer/composer.h"

#include "chat/service/wire/preview_text.h"
#include "client/core/client_code.h"
#include "platform/text/strings.h"

namespace pelmix::chat {

void CopyMediaDetails(const ChatMessage& from, ChatMessage& to) {
    to.Media = from.Media;
    to.MediaMime = from.MediaMime;
    to.ImageWidth = from.ImageWidth;
    to.ImageHeight = from.ImageHeight;
    to.AudioDurationMs = from.AudioDurationMs;
    to.Waveform = from.Waveform;
}

Composer::Composer(WindowContext& context, MessageList& list, Outbox& outbox)
    : _context(context), _list(list), _outbox(outbox) {
    _removals = list.Removed.Subscribe([this](MessageId id) {
        // Compared by id, since _target is a copy and not the removed bubble's own message.
        if (_target && _target->Id == id) CancelReply();
    });
}

bool Composer::ShowsSend() const {
    // An edit shows the button even when blank, because a media caption may be emptied.
    return _context.IsInGame() || _editing || !IsBlank(ToStd(_text));
}

void Composer::Reset() {
    // OnHidden calls this while the context still names the old peer, so the stop reaches the
    // right one. The Reset in Begin then has nothing left to send.
    SendStopTyping();
    _text.clear();
    CancelReply();
}

void Composer::OnInputChanged(const QString& value) {
    if (value == _text) return;
    _text = value;
    value.isEmpty() ? SendStopTyping() : SendTyping();
    emit changed();
}

void Composer::SendTyping() {
    const Duration now = _context.App.GetClock().Now();
    if (_context.PeerId.empty() || _context.IsInGame()) return;
    // With keys at 0, 1000 and 2600 ms, signals go out at 0 and 2600.
    if (_lastTypingSentAt && now - *_lastTypingSentAt < TypingThrottle) return;
    _lastTypingSentAt = now;
    _context.Send(_context.NewAction(ChatAction::Typing));
}

void Composer::SendStopTyping() {
    if (std::exchange(_lastTypingSentAt, {})) _context.Send(_context.NewAction(ChatAction::StopTyping));
}

void Composer::OnSendButton() {
    if (_editing) return CommitEdit();
    if (IsBlank(ToStd(_text))) return;
    // Built before Reset, which drops both the text and the reply target.
    const ChatMessage message = NewOutgoing(ToStd(_text));
    Reset();
    _outbox.SendText(message);
}

void Composer::SendPendingMedia(PendingMedia media, const std::string& caption) {
    if (media.Base64.empty()) return;
    if (media.Base64.size() > MaxMediaLength) return _context.ShowToast("فایل خیلی بزرگ است (حداکثر ۵۰ مگابایت).");
    ChatMessage message = NewOutgoing(caption);
    CopyMediaDetails(media.Details, message);
    CancelReply();
    SendStopTyping();
    _outbox.SendMediaViaBlob(std::move(message), std::move(media.Base64));
}

ChatMessage Composer::NewOutgoing(const std::string& text) const {
    ChatMessage message = _context.NewOutgoing(text);
    // While editing, the bar's heading is a caption and not an author's name, so it must not end
    // up in a reply.
    if (_target && !_editing) {
        message.ReplyToId = _target->Id;
        message.ReplyText = PreviewText(*_target);
        message.ReplyUserId = _target->FromUserId;
        message.ReplyUsername = ToStd(_replyBarUsername);
    }
    return message;
}

void Composer::StartReplyTo(MessageBubble* bubble) {
    if (!bubble) return;
    // Ends a running edit first, so that its text does not become the reply.
    CancelReply();
    OpenReplyBar(bubble->Message(), _context.AuthorOf(bubble->Message()));
}

void Composer::StartEdit(const MessageBubble& bubble) {
    _editing = true;
    _text = ToQt(bubble.Message().Text);
    OpenReplyBar(bubble.Message(), "ویرایش پیام");
}

void Composer::OpenReplyBar(const ChatMessage& target, const std::string& heading) {
    _target = target;
    _replyBarUsername = ToQt(heading);
    _replyBarText = ToQt(PreviewText(target)).simplified();
    emit changed();
    emit focusRequested();
}

void Composer::CancelReply() {
    _target.reset();
    // Only an edit takes its text along; cancelling a reply keeps the draft.
    if (std::exchange(_editing, false)) {
        _text.clear();
        SendStopTyping();
    }
    emit changed();
}

void Composer::CommitEdit() {
    // _editing implies a target: StartEdit sets both and CancelReply clears both. The bubble may
    // be unloaded by now, and the edit is then dropped.
    MessageBubble* bubble = _list.Find(*_target);
    if (!bubble) return CancelReply();
    ChatMessage message = bubble->Message();
    const bool isBlank = IsBlank(ToStd(_text));
    // Blank text is refused for a text message but removes the caption of a media one.
    if (isBlank && message.Media == MediaKind::None) return;
    const std::string newText = isBlank ? "" : ToStd(_text);
    if (newText == message.Text) return CancelReply();
    // Returns without cancelling, so the typed text survives a lost connection.
    if (!_context.EnsureConnected()) return;

    message.Text = newText;
    message.State = MessageState::Sent;
    message.IsEdited = true;
    message.DateUtc = _context.App.GetClock().UtcNow().ToFullString();
    message.Action = ChatAction::Edit;
    bubble->Bind(message);
    _list.RebuildSeparators();
    CancelReply();
    // Done after Bind, so the bubble keeps the data and only the sent copy relies on MediaId.
    if (!message.MediaId.empty()) message.MediaData = "";
    _context.Send(message);
}

}  // namespace pelmix::chat
