/*
 * Turns the panel's buttons into requests to the chat client and logs what comes back. A request
 * has two halves: a button checks its fields and sends, and the server's answer arrives later
 * through the subscriptions made in Listen. The last created or joined group links the two, since
 * OnGroupOp stores it and the group buttons then prefer it to the typed id. Buttons that talk to
 * the server first pass EnsureConnected, and what they refuse they report as a log line, with
 * EnterRoom's missing group as the quiet exception.
 */
#include "chat/service/feature/chat_test_harness.h"

#include "chat/service/client/vod_arav_hub.h"
#include "client/core/client_code.h"
#include "client/core/device.h"
#include "platform/log/log.h"

namespace pelmix::chat {
namespace {

constexpr qsizetype MaxLogEntries = 200;
constexpr std::size_t LoggedTextLength = 40;
constexpr char NoPeer[] = "Peer id خالی است";

// Trimmed, so a field of spaces counts as blank: "  u7 " gives "u7", and "   " gives an empty
// string, which the callers' empty checks catch.
std::string Typed(const QString& field) {
    return ToStd(field.trimmed());
}

}  // namespace

ChatTestHarness::ChatTestHarness(ClientCode& app, ChatClient& chat, VodAravHub& hub)
    : ClientScreen(app, "chatHarness", ViewUrl("Pelmix.Chat.Service", "ChatTestPanel")), _chat(chat), _hub(hub) {
    Listen();
    app.AddBar(*this);
    Show();
}

void ChatTestHarness::Listen() {
    _subscriptions += _chat.LoggedIn.Subscribe(
        [this] { AddLog(fmt::format("LoggedIn as '{}' ({})", _chat.MyUserId, _chat.MyUsername)); });
    _subscriptions += _chat.PresenceChanged.Subscribe([this](const std::string& userId, bool online) {
        AddLog(fmt::format("Presence: {} → {}", userId, online ? "online" : "offline"));
    });
    _subscriptions +=
        _chat.ServerNotice.Subscribe([this](const std::string& text, int) { AddLog("ServerNotice: " + text); });
    _subscriptions += _chat.ChatMessageReceived.Subscribe(std::bind_front(&ChatTestHarness::OnMessage, this));
    _subscriptions += _chat.GroupOpReceived.Subscribe(std::bind_front(&ChatTestHarness::OnGroupOp, this));
    // Status reads the connection afresh and stores nothing, so the view has to be told to read it
    // again after either event.
    for (const Event<>* event : {&_chat.Network.Connected, &_chat.Network.Disconnected})
        _subscriptions += event->Subscribe([this] { emit changed(); });
}

QString ChatTestHarness::Status() const {
    // The id is escaped because the line is shown as markup, where a "<" in it would be taken for
    // a tag.
    return ToQt(fmt::format("Me: <b>{}</b>   Conn: {}", _chat.MyUserId.empty() ? "—" : EscapeMarkup(_chat.MyUserId),
                            _chat.Network.IsConnected() ? "<color=#5f5>YES</color>" : "<color=#f55>NO</color>"));
}

void ChatTestHarness::OnMessage(const ChatMessage& message) {
    const std::string place =
        message.IsGroupMessage ? "group " + message.GroupId : "private " + message.FromUserId + "->" + message.ToUserId;
    AddLog(fmt::format("Msg[{}] {}: {}", EnumName(message.Action), place, Shorten(message.Text, LoggedTextLength)));
}

// Only a Join or Create that carries a snapshot changes the panel; the rest is just logged.
void ChatTestHarness::OnGroupOp(const Packet_GroupOp& op) {
    if (!op.GroupSnapshot || (op.Op != GroupOp::Join && op.Op != GroupOp::Create))
        return AddLog(fmt::format("GroupOp received: {} id={}", EnumName(op.Op), op.GroupId));

    const ChatGroup& group = *op.GroupSnapshot;
    // Stored before changed() and before CopyGroupId, which takes the id from this field.
    _lastGroupId = ToQt(group.GroupId);
    _lastGroupName = ToQt(group.Name);
    emit changed();
    if (op.Op == GroupOp::Join) {
        AddLog(
            fmt::format("JOINED GROUP ✓  id={} name='{}' members={}", group.GroupId, group.Name, group.Members.size()));
    } else {
        CopyGroupId();
        AddLog(fmt::format("GROUP CREATED ✓  id={} name='{}' (در کلیپبورد کپی شد)", group.GroupId, group.Name));
    }
    _chat.RequestGroupConversations();
}

void ChatTestHarness::StartPrivate() {
    if (!EnsureConnected()) return;
    const std::string peer = Typed(_peerId);
    if (peer.empty()) return AddLog(NoPeer);
    if (peer == _chat.MyUserId) return AddLog("نمیتوانی با خودت چت کنی 🙂");
    // Without a chat list no window can open, so the message goes out directly. QuickSendPrivate
    // checks the fields again for itself.
    if (!_hub.ChatList()) {
        AddLog("ChatListManager پیدا نشد؛ مستقیماً یک پیام میفرستم.");
        return QuickSendPrivate();
    }
    // A blank name falls back on the id.
    _hub.ChatList()->OpenPrivate(peer, Typed(_peerName).empty() ? peer : Typed(_peerName));
    AddLog(fmt::format("Opened private chat with '{}'. حالا یک پیام بفرست تا سرور گفتگو را بسازد.", peer));
}

void ChatTestHarness::QuickSendPrivate() {
    if (!EnsureConnected()) return;
    const std::string peer = Typed(_peerId);
    if (peer.empty()) return AddLog(NoPeer);
    _chat.SendChat(_chat.NewMessage(ToStd(_quickText), false, peer));
    AddLog(fmt::format("→ private to '{}': {}", peer, Shorten(ToStd(_quickText), LoggedTextLength)));
}

void ChatTestHarness::CreateGroup() {
    if (!EnsureConnected()) return;
    const std::string name = Typed(_groupName).empty() ? "Group" : Typed(_groupName);
    // There is no id to store yet: it comes with the server's answer, where OnGroupOp picks it up.
    _chat.SendGroupOp({.Op = GroupOp::Create, .GroupName = name});
    AddLog(fmt::format("→ Create group '{}' ... منتظرِ GroupId از سرور (در پاسخ کپی میشود).", name));
}

void ChatTestHarness::JoinGroup() {
    if (!EnsureConnected()) return;
    const std::string id = Typed(_joinGroupId);
    if (id.empty()) return AddLog("GroupId برای Join خالی است");
    _chat.SendGroupOp({.Op = GroupOp::Join, .GroupId = id});
    AddLog(fmt::format("→ Join group '{}' ...", id));
}

void ChatTestHarness::CopyGroupId() {
    _client.Device().CopyToClipboard(ToStd(_lastGroupId));
}

void ChatTestHarness::OpenGroupChat() {
    if (!EnsureConnected()) return;
    const std::string id = ChosenGroupId();
    if (id.empty()) return AddLog("هیچ گروهی برای باز کردن نداری (اول Create/Join کن).");
    if (!_hub.ChatList()) return AddLog("ChatListManager پیدا نشد.");
    _hub.ChatList()->OpenGroup(id, _lastGroupName.isEmpty() ? id : ToStd(_lastGroupName));
    AddLog(fmt::format("Opened group chat '{}'. حالا میتوانی از خودِ پنجره پیام بفرستی.", id));
}

void ChatTestHarness::EnterRoom() {
    // Uses only the stored group, not the typed id, and does nothing at all when there is none.
    if (!EnsureConnected() || _lastGroupId.isEmpty()) return;
    _chat.SendGroupOp({.Op = GroupOp::EnterRoom, .GroupId = ToStd(_lastGroupId)});
    AddLog("→ EnterRoom " + ToStd(_lastGroupId));
}

void ChatTestHarness::QuickSendGroup() {
    if (!EnsureConnected()) return;
    const std::string id = ChosenGroupId();
    if (id.empty()) return AddLog("هیچ گروهی برای ارسال نداری (اول Create/Join کن).");
    _chat.SendChat(_chat.NewMessage(ToStd(_quickText), true, id));
    AddLog(fmt::format("→ group {}: {}", id, Shorten(ToStd(_quickText), LoggedTextLength)));
}

// Being connected is not enough: until the login is complete MyUserId is empty, and that gives
// false too. Either refusal logs its reason, so callers simply return.
bool ChatTestHarness::EnsureConnected() {
    if (!_chat.Network.IsConnected()) {
        AddLog("هنوز به سرور وصل/لاگین نشدهای. اول از صفحهی Connect وارد شو.");
        return false;
    }
    if (_chat.MyUserId.empty()) AddLog("MyUserId خالی است (هنوز لاگین کامل نشده).");
    return !_chat.MyUserId.empty();
}

// With "g1" stored and "g2" typed the result is "g1"; the typed id counts as long as no group is
// stored. Empty when both are.
std::string ChatTestHarness::ChosenGroupId() const {
    return _lastGroupId.isEmpty() ? Typed(_joinGroupId) : ToStd(_lastGroupId);
}

void ChatTestHarness::AddLog(const std::string& text) {
    Log::Info("[TestHarness] {}", text);
    _log.append(ToQt(fmt::format("[{}] {}", _client.GetClock().UtcNow().ToLocal().Format("%H:%M:%S"), text)));
    // One line comes in per call, so dropping one is enough: the 201st pushes out the oldest, and
    // 200 remain.
    if (_log.size() > MaxLogEntries) _log.removeFirst();
    emit logChanged();
}

}  // namespace pelmix::chat
