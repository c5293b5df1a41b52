// The screens that every user has: sign-up, home with its games and settings, quick match and the profile card.
//
// A feature puts its own controls on them:
//   shell.Home.Tabs.Add({.Id = "chats", .Label = "گفتگوها", .Icon = "forum", .Tab = &screen});   or .Run, for a page
//   shell.Home.Tabs.SetCount("chats", unread);
//   shell.Games.Buttons, shell.Settings.AccountRows, shell.Card.Buttons                          likewise
#pragma once

#include "client/shell/home/auto_play_manager_client.h"
#include "client/shell/home/game_manager_parent.h"
#include "client/shell/home/intro_manager.h"
#include "client/shell/profile/profile_view.h"
#include "client/shell/settings/settings_manager.h"
#include "client/shell/settings/sing_up.h"

namespace pelmix {

struct Shell {
    explicit Shell(ClientCode& client);

    SingUp SignUp;
    introManager Home;
    AutoPlayManagerClient QuickMatch;
    GameManagerParent Games;
    SettingsManager Settings;
    ProfileView Card;
};

}  // namespace pelmix
