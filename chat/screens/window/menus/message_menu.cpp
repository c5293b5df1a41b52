/*
 * Carries out what the user chooses for one message. Clicking a bubble records it along with what
 * is allowed for it; each menu entry then takes the bubble, which closes the menu, and acts on it.
 * Deleting has a second step, in which only the message id is kept until the user confirms.
 * Reactions can also be changed from the bubble itself, without the menu.
 */
#include "chat/screens/window/menus/message_menu.h"

#include "chat/service/feature/chat_service.h"
#include "client/core/client_code.h"
#include "client/core/device.h"

namespace pelmix::chat {

std::string ReactionOf(const ChatMessage& message, const std::string& userId) {
    const auto found = std::ranges::find(message.Reactions, userId, &Reaction::UserId);
    return found == message.Reactions.end() ? "" : found->Emoji.Str();
}

MessageMenu::MessageMenu(WindowContext& context, MessageList& list, Composer& composer, PinBar& pin,
                         ForwardPicker& forward)
    : _context(context), _list(list), _composer(composer), _pin(pin), _forward(forward) {
    // Closes the menu when its message is removed. A delete awaiting confirmation is not affected,
    // as its selection has already been cleared.
    _removals = list.Removed.Subscribe([this](MessageId id) {
        if (_selected && _selected->Id() == id) CloseMenu();
    });
}

void MessageMenu::OnBubbleClicked(MessageBubble* bubble) {
    if (!bubble) return;
    const ChatMessage& message = bubble->Message();
    _selected = bubble;
    _open = true;
    // Each right builds on the one before: pinning needs a chat outside a game, deleting also
    // needs the user's own message, and editing also needs it to have been sent.
    _canPin = !_context.IsInGame();
    _canDelete = _canPin && bubble->IsSelf();
    // An edit of what the server has not stored would look delivered and be lost.
    _canEdit = _canDelete && message.State >= MessageState::Sent;
    _canSave = bubble->Media() != nullptr;
    _isPinned = _pin.IsPinned(message.Id);
    _ownReaction = ToQt(ReactionOf(message, _context.MyId()));
    emit changed();
}

void MessageMenu::CloseMenu() {
    _selected.clear();
    _open = false;
    _pendingDeleteId = 0;
    emit changed();
}

MessageBubble* MessageMenu::TakeSelected() {
    // Read before CloseMenu clears the selection. The flags for what is allowed survive the
    // closing, so callers can still test them afterwards.
    MessageBubble* bubble = _selected;
    CloseMenu();
    return bubble;
}

void MessageMenu::MenuCopy() {
    if (const MessageBubble* bubble = TakeSelected()) _context.App.Device().CopyToClipboard(bubble->Message().Text);
}

void MessageMenu::MenuEdit() {
    if (const MessageBubble* bubble = TakeSelected(); bubble && _canEdit) _composer.StartEdit(*bubble);
}

void MessageMenu::MenuReply() {
    _composer.StartReplyTo(TakeSelected());
}

void MessageMenu::MenuSaveMedia() {
    const MessageBubble* bubble = TakeSelected();
    if (!bubble || !_canSave) return;
    _context.ShowToast("در حالِ ذخیره…");
    // The guarded pointer keeps a result that comes after the menu's destruction from reaching it.
    _context.Chat.Saver.Save(bubble->Message(), [self = QPointer(this)](bool ok, const std::string& info) {
        if (self) self->_context.ShowToast(ok ? info : "ذخیره ناموفق بود: " + info);
    });
}

void MessageMenu::MenuReact(const QString& emoji) {
    if (MessageBubble* bubble = TakeSelected()) ToggleReaction(*bubble, ToStd(emoji));
}

void MessageMenu::MenuPin() {
    if (const MessageBubble* bubble = TakeSelected(); bubble && _canPin) _pin.Toggle(bubble->Id());
}

void MessageMenu::MenuForward() {
    if (const MessageBubble* bubble = TakeSelected()) _forward.OpenForwardPicker(bubble->Message());
}

void MessageMenu::MenuDeleteForAll() {
    const MessageBubble* bubble = TakeSelected();
    if (!bubble || !_canDelete) return;
    // Set after TakeSelected, whose CloseMenu resets it to 0; the second signal makes the question
    // appear.
    _pendingDeleteId = bubble->Id();
    emit changed();
}

void MessageMenu::ConfirmDeleteYes() {
    // Read before CloseMenu resets it.
    const MessageId id = _pendingDeleteId;
    CloseMenu();
    // Without a connection nothing is removed locally either, so the message stays visible on both
    // sides.
    if (id == 0 || !_context.EnsureConnected()) return;
    _context.Send(_context.NewAction(ChatAction::Delete, id));
    _list.RemoveById(id);
}

void MessageMenu::ToggleReaction(MessageBubble& bubble, const std::string& emoji) {
    ChatMessage change = bubble.Message();
    // Decided before SetReaction alters the list. With 👍 as the user's own reaction, 👍 again
    // removes it, while 🔥 is sent as an added reaction.
    const bool removes = ReactionOf(change, _context.MyId()) == emoji;
    SetReaction(change, _context.MyId(), removes ? "" : emoji);
    bubble.UpdateReactions(change.Reactions);
    change.Action = removes ? ChatAction::RemoveReaction : ChatAction::AddReaction;
    change.ReactorId = _context.MyId();
    // The change concerns the reaction alone, so the media bytes are left out of what is sent.
    change.MediaData = "";
    _context.Send(change);
}

void MessageMenu::OnReactionBarClicked(MessageBubble* bubble) {
    if (!bubble) return;
    const std::string own = ReactionOf(bubble->Message(), _context.MyId());
    // Passing the user's own emoji back to ToggleReaction matches it there, and so removes it.
    own.empty() ? OnBubbleClicked(bubble) : ToggleReaction(*bubble, own);
}

void MessageMenu::OnReactionAvatarClicked(MessageBubble* bubble, const QString& reactorId) {
    // Three cases: no reactor opens the menu, the user's own portrait takes the reaction back, and
    // someone else's asks for that person's profile.
    if (reactorId.isEmpty()) return OnBubbleClicked(bubble);
    if (ToStd(reactorId) == _context.MyId()) return OnReactionBarClicked(bubble);
    _context.Chat.Hub.RequestProfile(ToStd(reactorId));
}

}  // namespace pelmix::chat
