/*
 * Builds the chat's screens, adds them to the app and wires them to the hub. Changes of the unread
 * and request counts make the hub refresh its badges, and SetCounts passes the numbers on to the
 * home tab. The hub holds plain pointers to objects in here, so they are taken back on
 * destruction.
 */
#include "chat/screens/chat_screens.h"

#include "chat/service/feature/chat_service.h"
#include "client/core/client_code.h"
#include "client/core/view_stack.h"
#include "client/shell/action_list.h"

namespace pelmix::chat {
namespace {

// Add and SetCount must use the same id for the counts to land on the chat's tab.
constexpr const char* HomeTabId = "chats";

}  // namespace

// Members are built in the order of their declaration, and the later screens take references to
// the earlier ones, so that order matters.
ChatScreens::ChatScreens(ClientCode& app, ChatService& chat, ActionList& homeTabs)
    : Toasts(app.GetClock(), app.GetExecutor()),
      List(app, chat.Client, chat.Hub, Toasts),
      Players(app.GetClock(), app.GetExecutor()),
      Navigator(app, chat.Client, chat.Hub, List, Players),
      Editor(app.GetClock(), app.GetExecutor()),
      Window(app, chat, Toasts, List, Players, Editor),
      _hub(chat.Hub),
      _homeTabs(homeTabs) {
    homeTabs.Add({.Id = HomeTabId, .Label = "گفتگوها", .Icon = "forum", .Tab = &Navigator});
    app.AddOverlay(Editor);
    app.Views().Add(Toasts, ViewLayer::Notice);

    _hub.SetChatList(&List);
    _hub.SetPlayerList(&Players);
    _hub.SetBadges(this);
    _subscriptions += List.TotalUnreadChanged.Subscribe([this](int) { _hub.RefreshBadges(); });
    _subscriptions += _hub.RequestCountChanged.Subscribe([this](int) { _hub.RefreshBadges(); });
    _subscriptions += Navigator.OnTabShown.Subscribe([this](const QString& key) {
        if (key == ScreenNavigator::ClansKey) _hub.Clans().RequestClans();
    });
    _subscriptions += chat.Client.ServerNotice.Subscribe(
        [this](const std::string& message, int seconds) { Toasts.OnServerNotice(message, seconds); });
}

// This body runs before the members are destroyed, so the hub lets go of the screens while they
// still exist.
ChatScreens::~ChatScreens() {
    _hub.SetBadges(nullptr);
    _hub.SetPlayerList(nullptr);
    _hub.SetChatList(nullptr);
}

void ChatScreens::SetCounts(int unreadMessages, int friendRequests) {
    _homeTabs.SetCount(HomeTabId, unreadMessages, friendRequests);
}

}  // namespace pelmix::chat
