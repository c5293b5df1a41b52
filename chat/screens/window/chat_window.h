// The conversation window: one private chat, group or room chat at a time. It opens and closes conversations and hands
// their live traffic to the parts that show it.
#pragma once

#include "chat/screens/lists/conversation_window.h"
#include "chat/screens/window/history/message_search.h"
#include "chat/screens/window/media/caption_dialog.h"
#include "chat/screens/window/media/image_viewer.h"
#include "chat/screens/window/media/voice_bar.h"
#include "chat/screens/window/media/voice_recording.h"
#include "chat/screens/window/menus/message_menu.h"
#include "chat/screens/window/window_header.h"
#include "chat/service/wire/packets.h"
#include "platform/ui/screen.h"

namespace pelmix::chat {

// Owns the parts of the window by value and ties them together through one shared WindowContext.
// The parts live as long as the window and only their content changes with the conversation, which
// is why QML gets them as constant properties. `changed` covers the mode and group flags, and
// Begin emits it once both are set.
class ChatWindow : public Screen, public IConversationWindow {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the chat screens")
    Q_PROPERTY(bool inGame READ IsInGame NOTIFY changed)
    Q_PROPERTY(bool isGroup READ IsGroup NOTIFY changed)
    Q_PROPERTY(pelmix::chat::WindowHeader* header READ HeaderPart CONSTANT)
    Q_PROPERTY(pelmix::chat::MessageList* messages READ MessagesPart CONSTANT)
    Q_PROPERTY(pelmix::chat::Pager* pager READ PagerPart CONSTANT)
    Q_PROPERTY(pelmix::chat::PinBar* pin READ PinPart CONSTANT)
    Q_PROPERTY(pelmix::chat::MessageSearch* search READ SearchPart CONSTANT)
    Q_PROPERTY(pelmix::chat::Composer* composer READ ComposerPart CONSTANT)
    Q_PROPERTY(pelmix::chat::ForwardPicker* forward READ ForwardPart CONSTANT)
    Q_PROPERTY(pelmix::chat::MessageMenu* menu READ MenuPart CONSTANT)
    Q_PROPERTY(pelmix::chat::CaptionDialog* caption READ CaptionPart CONSTANT)
    Q_PROPERTY(pelmix::chat::ImageViewer* viewer READ ViewerPart CONSTANT)
    Q_PROPERTY(pelmix::chat::VoiceRecording* recording READ RecordingPart CONSTANT)
    Q_PROPERTY(pelmix::chat::VoiceBar* voiceBar READ VoiceBarPart CONSTANT)

public:
    ChatWindow(ClientCode& app, ChatService& chat, ToastManager& toasts, ChatListManager& list,
               const PlayerListManager& players, ImageEditorScreen& editor);
    // Calls into the chat service and the list, so both have to outlive the window.
    ~ChatWindow() override;

    bool IsOpen() const override { return IsActive(); }
    // False during a room chat, even if the ids happen to match.
    bool IsOpenFor(const std::string& peerId, bool isGroup) const override;
    ChatMode Mode() const override { return _context.Mode; }
    void SetMode(ChatMode mode) override;
    void Open(const ConversationRow& row) override;
    // Unlike Open, it does not mark the conversation as seen, and a refusal is not reported to the
    // caller.
    void OpenPeer(const std::string& peerId, const std::string& title, bool isGroup) override {
        OpenInternal(peerId, title, isGroup);
    }
    // The row's content is not used; its arrival only prompts a new subtitle.
    void AdoptRow(const ConversationRow&) override { _header.UpdateSubtitle(); }
    // Takes the conversation as arguments, since it need not be the open one.
    void ForgetUnsent(const std::string& peerId, bool isGroup) override {
        _unsent.Of(_context.MyId()).ForgetConversation(isGroup, peerId);
    }
    // The cleanup is in OnHidden, not here.
    void Close() override { Hide(); }
    bool TakeBack() override;

    void SetHeaderTitleExternal(const std::string& title) override;
    void SetPeerPresenceHint(const std::string& peerId, PelmixPlayerStatus status,
                             const std::string& lastSeenUtc) override;
    void RefreshStatusSubtitle() override { _header.UpdateSubtitle(); }

    bool IsShowingInGameRoom(const std::string& roomId) const override;
    // The title comes from the room chat service; `roomName` is ignored.
    void OpenInGame(const std::string& roomId, const std::string& roomName,
                    const std::vector<ChatMessage>& history) override;
    // Room messages enter through this call. OnIncoming turns away whatever arrives while a room
    // is showing.
    void ReceiveInGameMessage(const ChatMessage& message) override;
    void RefreshInGameSubtitle() override { _header.UpdateSubtitle(); }
    void CloseInGame() override;

    // Ends a recording only; the conversation stays open.
    void OnApplicationPause() { _recording.CancelActiveRecording(); }

    // Leaves a group, or deletes a private chat for both sides.
    Q_INVOKABLE void DeleteCurrentChat();
    Q_INVOKABLE void MarkChatRead() { _context.MarkSeen(); }
    Q_INVOKABLE void OpenProfile(const QString& userId);

    MessageList* MessagesPart() { return &_messages; }

private:
    bool IsInGame() const { return _context.IsInGame(); }
    bool IsGroup() const { return _context.IsGroup; }
    WindowHeader* HeaderPart() { return &_header; }
    Pager* PagerPart() { return &_pager; }
    PinBar* PinPart() { return &_pin; }
    MessageSearch* SearchPart() { return &_search; }
    Composer* ComposerPart() { return &_composer; }
    ForwardPicker* ForwardPart() { return &_forward; }
    MessageMenu* MenuPart() { return &_menu; }
    CaptionDialog* CaptionPart() { return &_caption; }
    ImageViewer* ViewerPart() { return &_viewer; }
    VoiceRecording* RecordingPart() { return &_recording; }
    VoiceBar* VoiceBarPart() { return &_voiceBar; }

    // False when a private peer may not be chatted with; nothing has changed then.
    bool OpenInternal(const std::string& peerId, const std::string& title, bool isGroup);
    void Begin(ChatMode mode, const std::string& peerId, bool isGroup, const std::string& title);
    // Needs _context to still describe the conversation being left, and clears its peer at the
    // end.
    void OnHidden() override;
    void SendGroupOp(GroupOp op) const;

    // In chat_window_traffic.cpp.
    void OnIncoming(const ChatMessage& message);
    void HandleIncomingSend(const ChatMessage& message);
    void UpdateExisting(const ChatMessage& message);
    // Applies to the user's own loaded bubbles at once, not to a single message.
    void MarkOutgoingState(MessageState state);
    void ApplyInGameReaction(const ChatMessage& incoming);

    // Members are built in this order and destroyed in reverse. Each part takes references to ones
    // above it, and some subscribe to them while being built: Outbox and Composer both use the
    // list's Removed event in their constructors. Moving a part above something it takes would
    // hand it an object that does not exist yet.
    WindowContext _context;
    ChatListManager& _list;
    // Kept per user: each access goes through Of with the current user's id.
    UnsentMessages _unsent;
    WindowHeader _header{_context, _list};
    MessageList _messages{_context};
    Pager _pager{_context, _messages, _unsent};
    PinBar _pin{_context, _messages, _pager};
    MessageSearch _search{_messages, _pager};
    Outbox _outbox{_context, _messages, _pager, _unsent};
    Composer _composer{_context, _messages, _outbox};
    // This and _caption need constructor arguments, so they are set up in the constructor's list,
    // but still at their place in this order.
    ForwardPicker _forward;
    MessageMenu _menu{_context, _messages, _composer, _pin, _forward};
    CaptionDialog _caption;
    ImageViewer _viewer{_context};
    VoiceRecording _recording{_context, _composer};
    VoiceBar _voiceBar{_context};
    // Last, so it is built after the parts that OnIncoming passes messages to, and destroyed
    // before them.
    Subscription _incoming;
};

}  // namespace pelmix::chat
