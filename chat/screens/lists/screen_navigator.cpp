/*
 * Switches between the tabs and passes on the badge counts, which are read from the chat client
 * and the hub on demand, so the subscriptions need do no more than emit `changed`.
 */
#include "chat/screens/lists/screen_navigator.h"

#include "chat/service/client/vod_arav_hub.h"

namespace pelmix::chat {

ScreenNavigator::ScreenNavigator(ClientCode& app, ChatClient& chat, VodAravHub& hub, ChatListManager& conversations,
                                 PlayerListManager& players)
    : ClientScreen(app, "chatTabs", ViewUrl("Pelmix.Chat.Lists", "ChatTabsView")),
      _chat(chat),
      _hub(hub),
      _conversations(&conversations),
      _players(&players) {
    _subscriptions += chat.TotalUnreadChanged.Subscribe([this](int) { emit changed(); });
    _subscriptions += hub.RequestCountChanged.Subscribe([this](int) { emit changed(); });
}

void ScreenNavigator::ShowTab(const QString& key) {
    _current = key;
    // Runs before `changed` and OnTabShown, so that their listeners find the searches and the
    // selection already cleared.
    ResetPages();
    emit changed();
    OnTabShown(_current);
}

// A page always appears with all its rows, and with its dates counted from today.
void ScreenNavigator::ResetPages() {
    _conversations->Selection.ExitSelection();
    _conversations->Search.Reset();
    _players->PlayerSearch.Reset();
    _players->ClanSearch.Reset();
}

int ScreenNavigator::UnreadCount() const {
    return _chat.TotalUnread();
}

int ScreenNavigator::RequestCount() const {
    return _hub.RequestCount();
}

}  // namespace pelmix::chat
