// The shooter's accounts inside the app: the account server's client over Qt's network classes, the session, and the
// windows, where the app's user comes in by a fresh ticket of the app server.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/async/event.h"
#include "shooter/view/accounts/account_screens.h"
#include "shooter/view/accounts/clan_screens.h"
#include "shooter/view/accounts/shop_screens.h"

namespace pelmix {

class Preferences;

class ShooterAccountsEntry {
public:
    // Hands a fresh ticket of the signed-in user to the callback; empty when there is none.
    using TicketSource = std::function<Subscription(std::function<void(const std::string& ticket)>)>;

    // `url` is the account server's address ("http://127.0.0.1:3110"); `content` the shooter's content folder;
    // `preferences` keeps the remembered session, the sign-in lock and the last confirmation mail between runs.
    ShooterAccountsEntry(Clock& clock, Executor& executor, std::string url, const std::filesystem::path& content,
                         TicketSource tickets, Preferences* preferences = nullptr);
    ~ShooterAccountsEntry();
    // The device the ban checks name, from the app's own device id, which never leaves the app itself.
    void SetDevice(const std::string& deviceIdentifier);

    ZorvAccountScreens& Screens() { return *_screens; }
    ShooterShopScreens& Shop() { return *_shop; }
    ZorvClanScreens& Clans() { return *_clans; }
    // Every page the entry shows, for the app to hold.
    std::vector<Screen*> Pages() { return {_screens.get(), _shop.get(), _clans.get()}; }
    shooter::zv_DataBase& Session() { return *_session; }
    // Shows the windows and signs the app's user in, unless he already is.
    void Open();
    // The shooter's menu, which the windows give way to once he is in.
    void SetMenu(std::function<void()> open) { _screens->OpenMenu = std::move(open); }
    // After a match, and whenever the server changed the account: the account's window, the shop and the clans show
    // the figures that the server keeps; `read`, then `AccountRead`, are told once they are in.
    void RefreshAccount(std::function<void()> read = {});
    std::function<void()> AccountRead;
    // A sign-out, or another account signed in: every window that an account opens starts again for the next.
    void ForgetAccount();

private:
    std::unique_ptr<shooter::IMasterHttp> _http;
    std::unique_ptr<shooter::zv_DataBase> _session;
    std::unique_ptr<ZorvAccountScreens> _screens;
    shooter::zv_EconomyCatalogue _catalogue;
    std::unique_ptr<ShooterShopScreens> _shop;
    std::unique_ptr<ZorvClanScreens> _clans;
    TicketSource _tickets;
};

}  // namespace pelmix
