/*
 * Lets the user pick a contact and sends that contact a copy of the chosen message. Opening stores
 * the source and fills the rows, which are filled again when the search calls back. Choosing a row
 * builds the copy, closes the picker and sends it by one of two ways, depending on whether it
 * belongs to the conversation on screen.
 */
#include "chat/screens/window/menus/forward_picker.h"

#include "chat/service/feature/chat_service.h"
#include "client/core/client_code.h"

namespace pelmix::chat {

ForwardPicker::ForwardPicker(WindowContext& context, Outbox& outbox, const PlayerListManager& players)
    : _context(context),
      _outbox(outbox),
      _players(players),
      _forwardSearch(context.App.GetClock(), context.App.GetExecutor(), [this] { FillRows(); }) {}

void ForwardPicker::OpenForwardPicker(const ChatMessage& source) {
    _forwardSource = source;
    _forwardSearch.Reset();
    FillRows();
    emit changed();
}

void ForwardPicker::CloseForwardPicker() {
    _forwardSource.reset();
    emit changed();
}

void ForwardPicker::FillRows() {
    std::vector<ContactRef> rows;
    for (ContactRef contact : _players.GetContacts()) {
        // A contact without a name is listed and searched by its id; one without an id is left
        // out, as nothing could be addressed to it.
        if (contact.Name.empty()) contact.Name = contact.UserId;
        if (!contact.UserId.empty() && _forwardSearch.RowMatches({contact.Name})) rows.push_back(std::move(contact));
    }
    _forwardRows.Assign(std::move(rows));
}

void ForwardPicker::DoForwardTo(const QString& destPeerId, const QString& destTitle) {
    if (!_forwardSource || !_context.EnsureConnected()) return CloseForwardPicker();
    // Built before closing, because closing empties the source it is copied from.
    const ChatMessage copy = CopyFor(ToStd(destPeerId));
    CloseForwardPicker();
    // A copy for the open conversation goes through the outbox; one for elsewhere goes straight to
    // the client, and the toast is the visible sign of it.
    if (_context.BelongsHere(copy)) return _outbox.SendMediaMessage(copy);
    _context.Chat.Client.SendChat(copy);
    _context.ShowToast("هدایت شد به " + ToStd(destTitle));
}

// A forward of a forward names the first author.
ChatMessage ForwardPicker::CopyFor(const std::string& destPeerId) const {
    const ChatMessage& source = *_forwardSource;
    ChatMessage copy = _context.Chat.Client.NewMessage(source.Text, false, destPeerId);
    copy.IsForwarded = true;
    // Name and id fall back separately: a forward that carries a name but no id keeps the name and
    // takes the id of its sender.
    const bool namesAuthor = source.IsForwarded && !source.ForwardedFromName.empty();
    const bool knowsAuthor = source.IsForwarded && !source.ForwardedFromUserId.empty();
    copy.ForwardedFromName = namesAuthor ? source.ForwardedFromName.Str() : _context.AuthorOf(source);
    copy.ForwardedFromUserId = knowsAuthor ? source.ForwardedFromUserId : source.FromUserId;
    CopyMediaDetails(source, copy);
    copy.MediaId = source.MediaId;
    // The bytes travel along only when there is no media id to refer to them.
    if (source.Media != MediaKind::None && source.MediaId.empty()) copy.MediaData = source.MediaData;
    return copy;
}

}  // namespace pelmix::chat
