/*
 * Opens, switches and closes the one conversation on screen. Both ways of opening go through
 * Begin, which closes the previous conversation, writes the new mode and peer into the shared
 * _context and shows the window. Private and group chats then announce themselves through the
 * client and load the newest page, while a room chat is filled from the history it is given.
 * OnHidden is the counterpart: it resets the parts and leaves the group while _context still names
 * it, and clears the peer last.
 */
#include "chat/screens/window/chat_window.h"

#include "chat/screens/lists/conversations/chat_list_manager.h"
#include "chat/service/feature/chat_service.h"
#include "client/core/client_code.h"

namespace pelmix::chat {

ChatWindow::ChatWindow(ClientCode& app, ChatService& chat, ToastManager& toasts, ChatListManager& list,
                       const PlayerListManager& players, ImageEditorScreen& editor)
    : Screen(app.GetClock(), app.GetExecutor(), "chatWindow", ViewUrl("Pelmix.Chat.Window", "ChatWindowView")),
      _context{app, chat, toasts},
      _list(list),
      _unsent(app.Config.DataPath),
      _forward(_context, _outbox, players),
      _caption(_context, _composer, editor),
      _incoming(
          chat.Client.ChatMessageReceived.Subscribe([this](const ChatMessage& message) { OnIncoming(message); })) {
    app.AddOverlay(*this);
    list.SetWindow(this);
    chat.RoomChat.SetWindow(this);
}

// The room chat and the list hold a plain pointer to this window, so both are told to drop it.
ChatWindow::~ChatWindow() {
    _context.Chat.RoomChat.SetWindow(nullptr);
    _list.SetWindow(nullptr);
}

bool ChatWindow::IsOpenFor(const std::string& peerId, bool isGroup) const {
    return IsOpen() && !IsInGame() && _context.PeerId == peerId && _context.IsGroup == isGroup;
}

void ChatWindow::SetMode(ChatMode mode) {
    // Only closes on a change. The mode itself is written by Begin and put back by OnHidden.
    if (mode != _context.Mode) Close();
}

void ChatWindow::Open(const ConversationRow& row) {
    if (OpenInternal(row.PeerId, row.DisplayTitle, row.IsGroup)) _context.MarkSeen();
}

bool ChatWindow::OpenInternal(const std::string& peerId, const std::string& title, bool isGroup) {
    ChatClient& client = _context.Chat.Client;
    // Checked before Begin, so a refused peer leaves the conversation that is open untouched.
    if (!isGroup && !client.CanChatWith(peerId)) {
        _context.ShowToast("برای چت باید در لیست دوستان باشید");
        return false;
    }
    Begin(ChatMode::PrivateOrGroup, peerId, isGroup, title);
    // Has to follow Begin, because SendGroupOp takes the group id from _context.
    isGroup ? SendGroupOp(GroupOp::EnterRoom) : client.SetActivePeer(peerId);
    _pager.LoadNewest();
    return true;
}

// Whatever was open is closed first, so that no recording or draft goes to the wrong person.
void ChatWindow::Begin(ChatMode mode, const std::string& peerId, bool isGroup, const std::string& title) {
    // OnHidden clears the peer and resets the mode, so closing any later would wipe what the next
    // lines set.
    Close();
    _context.Mode = mode;
    _context.PeerId = peerId;
    _context.IsGroup = isGroup;
    _header.SetHeaderTitle(title);
    _composer.Reset();
    emit changed();
    Show();
}

// The Back key closes the search strip before the conversation, as the header's arrow does.
bool ChatWindow::TakeBack() {
    if (!_search.IsOpen()) return false;
    _search.CloseSearch();
    return true;
}

void ChatWindow::OnHidden() {
    _recording.CancelActiveRecording();
    _context.Chat.Player.Stop();
    _caption.OnCaptionCancel();
    _viewer.CloseFullImage();
    _menu.CloseMenu();
    _forward.CloseForwardPicker();
    _search.CloseSearch();
    // May send a stop-typing signal, which needs the peer that is cleared at the end.
    _composer.Reset();
    _pin.ClearPinned();
    _header.StopTyping();
    _pager.Reset();

    // ExitRoom also reads the peer from _context, so it goes out before the clearing below.
    if (IsGroup() && !IsInGame()) SendGroupOp(GroupOp::ExitRoom);
    _context.Chat.Client.SetActivePeer({});
    _context.Mode = ChatMode::PrivateOrGroup;
    _context.PeerId.clear();
}

void ChatWindow::SendGroupOp(GroupOp op) const {
    _context.Chat.Client.SendGroupOp({.Op = op, .GroupId = _context.PeerId, .ActorUserId = _context.MyId()});
}

void ChatWindow::SetHeaderTitleExternal(const std::string& title) {
    if (!title.empty()) _header.SetHeaderTitle(title);
}

void ChatWindow::SetPeerPresenceHint(const std::string& peerId, PelmixPlayerStatus status,
                                     const std::string& lastSeenUtc) {
    _header.SetPeerPresenceHint(peerId, status, lastSeenUtc);
}

bool ChatWindow::IsShowingInGameRoom(const std::string& roomId) const {
    // An empty id asks whether any room is showing.
    return IsOpen() && IsInGame() && (roomId.empty() || roomId == _context.PeerId);
}

void ChatWindow::OpenInGame(const std::string& roomId, const std::string&, const std::vector<ChatMessage>& history) {
    // Opening the room that is already shown does nothing, so its history is not appended twice.
    if (roomId.empty() || IsShowingInGameRoom(roomId)) return;
    // The room id becomes the peer, which ReceiveInGameMessage later compares with a message's
    // GroupId.
    Begin(ChatMode::InGame, roomId, true, _context.Chat.RoomChat.GameTitle());
    _messages.Append(history);
    emit _messages.scrollToBottom(false);
}

void ChatWindow::CloseInGame() {
    if (IsInGame()) Close();
}

void ChatWindow::DeleteCurrentChat() {
    const std::string peerId = _context.PeerId;
    // Without a connection it stops here, before the list or the window changes.
    if (peerId.empty() || IsInGame() || !_context.EnsureConnected()) return;
    if (IsGroup()) {
        SendGroupOp(GroupOp::Leave);
        _list.RemoveRow(peerId, true);
    } else {
        _list.DeleteConversationForBoth(peerId);
    }
    Close();
}

void ChatWindow::OpenProfile(const QString& userId) {
    if (!userId.isEmpty()) _context.Chat.Hub.RequestProfile(ToStd(userId));
}

}  // namespace pelmix::chat
