// All screens of the chat, joined to the chat's service and to the home page.
#pragma once

#include "chat/kit/toast_manager.h"
#include "chat/screens/editor/image_editor_screen.h"
#include "chat/screens/lists/screen_navigator.h"
#include "chat/screens/window/chat_window.h"

namespace pelmix {
class ActionList;
}

namespace pelmix::chat {

class ChatService;

class ChatScreens final : private IBadges {
public:
    ChatScreens(ClientCode& app, ChatService& chat, ActionList& homeTabs);
    ~ChatScreens() override;

    ToastManager Toasts;
    ChatListManager List;
    PlayerListManager Players;
    ScreenNavigator Navigator;
    ImageEditorScreen Editor;
    ChatWindow Window;

private:
    void SetCounts(int unreadMessages, int friendRequests) override;

    VodAravHub& _hub;
    ActionList& _homeTabs;
    Subscriptions _subscriptions;
};

}  // namespace pelmix::chat
