// The pop-ups that all screens share. ClientCode has a short way to open each.
#pragma once

#include "client/core/popups/context_menu.h"
#include "client/core/popups/notices.h"
#include "client/core/popups/people_list.h"
#include "client/core/popups/questions.h"

namespace pelmix {

class ViewStack;

struct Popups {
    Popups(ClientCode& client, ViewStack& views);

    DialogScript Dialog;
    QuestionDialogInputText Input;
    ContextMenu Menu;
    PeopleList People;
    WindoseScripts TimerWindowse;
    NotificationPopup Notification;
    ClientScreen Loding;  ///< Covers everything while the client waits for its login.
};

}  // namespace pelmix
