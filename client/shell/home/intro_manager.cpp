/*
 * Runs the home page: the constructor registers it, GetPage switches its tabs, and the first login
 * may bring the offer of help. Showing the page hides the game bar and disconnects voice.
 */
#include "client/shell/home/intro_manager.h"

#include "client/core/client_code.h"

namespace pelmix {
namespace {

constexpr int BeginnerTotalLevel = 29;

}  // namespace

introManager::introManager(ClientCode& client)
    : ClientScreen(client, "home", ViewUrl("Pelmix.Shell", "HomeView")),
      _loggedIn(client.Events.LoggedIn.Subscribe([this] { OfferHelp(); })) {
    client.AddPage(*this, {.type = PageType::Home, .isProtected = true});
}

void introManager::OnShown() {
    _client.InGameBar().HideBar();
    _client.Voice().Disconnect();
}

void introManager::GetPage(const QString& id) {
    const ActionEntry* chosen = Tabs.Find(id);
    if (Screen* tab = chosen ? chosen->Tab : nullptr) {
        // Loops over a copy, so a Hide that changes the rows cannot disturb it.
        for (const ActionEntry& entry : std::vector(Tabs.Rows())) {
            if (entry.Tab && entry.Tab != tab) entry.Tab->Hide();
        }
        tab->Show();
    }
    Tabs.Run(id);
}

void introManager::OfferHelp() {
    // The exchange comes first, so the first login uses up the offer even if it is not made.
    if (std::exchange(_helpSet, true) || _client.TotalLevel() > BeginnerTotalLevel ||
        _client.Config.HelpVideoUrl.empty())
        return;
    _client.DialogQuestion("برای آموزش نحوه بازی کردن و آشنایی با امکانات برنامه، روی «میپذیرم» کلیک کنید .",
                           [this] { _client.OpenLink(_client.Config.HelpVideoUrl); });
}

}  // namespace pelmix
