/*
 * Builds the screens, makes two of them tabs of the home page and links a click on the player's
 * own profile to the settings tab.
 */
#include "client/shell/shell.h"

namespace pelmix {

Shell::Shell(ClientCode& client)
    : SignUp(client), Home(client), QuickMatch(client), Games(client, QuickMatch), Settings(client), Card(client) {
    Home.Tabs.Add({.Id = "games", .Label = "بازی‌ها", .Icon = "gamepad-variant", .Order = 0, .Tab = &Games});
    Home.Tabs.Add({.Id = "settings", .Label = "تنظیمات", .Icon = "settings", .Order = 100, .Tab = &Settings});
    // Comes after both tabs are added, so that Settings gets hidden.
    Home.GetPage("games");
    QObject::connect(&Games, &GameManagerParent::ownProfileClicked, &Home, [this] { Home.GetPage("settings"); });
}

}  // namespace pelmix
