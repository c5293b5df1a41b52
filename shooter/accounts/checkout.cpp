/*
 * Takes one item from the shop to a finished purchase. Checkout puts it in the cart and picks the
 * panel from the wallet's state, the text and button methods work out what to show from the cart,
 * the catalogue and the balances, and ConfimrPurchase checks again and starts Purchase in the
 * window's scope. The server's answer then either updates the user record and closes the window,
 * or picks a panel for the failure. Changes of state end in Tell, which makes the view read the
 * window again.
 */
#include "shooter/accounts/checkout.h"

#include <fmt/format.h>

#include <optional>

#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/net/names.h"

namespace pelmix::shooter {

// Gives 0 without an account, for a negative id and for a coin that has no entry: id 2 with two
// balances held is 0.
int64_t zv_UserWallet::GetCoins(const zv_DataBase& session, int coinId) {
    if (!session.IsUserLogged() || coinId < 0) return 0;
    const auto& coins = session.LocalUser().Coins;
    return static_cast<size_t>(coinId) < coins.size() ? coins[static_cast<size_t>(coinId)] : 0;
}

// The price is converted into the coin before it is compared, so `price` is never a coin amount
// itself. A coin that the catalogue does not know cannot pay.
bool zv_UserWallet::HasFundsFor(const zv_DataBase& session, const zv_EconomyCatalogue& catalogue, int price,
                                int coinId) {
    const ZORVCoin* coin = catalogue.Coin(coinId);
    return coin && session.IsUserLogged() && GetCoins(session, coinId) >= coin->DoConversion(price);
}

bool zv_UserWallet::HasFundsFor(const zv_DataBase& session, const zv_EconomyCatalogue& catalogue,
                                const ZORVItemUnlockability& item) {
    if (!session.IsUserLogged()) {
        Log::Info("You need an account to check funds.");
        return false;
    }
    // One coin must cover the whole price; balances of several coins are not added up.
    for (int coin = 0; coin < static_cast<int>(catalogue.Coins.size()); ++coin) {
        if (item.AllowsCoin(coin) && HasFundsFor(session, catalogue, item.Price, coin)) return true;
    }
    return false;
}

// The session and the catalogue are held by reference and must outlive the window.
zv_CheckoutWindow::zv_CheckoutWindow(Clock& clock, Executor& executor, zv_DataBase& session,
                                     const zv_EconomyCatalogue& catalogue)
    : _session(session), _catalogue(catalogue), _scope(clock, executor) {}

void zv_CheckoutWindow::Checkout(ShopProductData item, std::function<void()> onComplete) {
    _item = std::move(item);
    _onComplete = std::move(onComplete);
    // Without an account nothing is sold; with too few coins the window says so before any button.
    _panel = !_session.IsUserLogged()                                                     ? Panel::AccountRequired
             : zv_UserWallet::HasFundsFor(_session, _catalogue, _item->UnlockabilityInfo) ? Panel::Confirm
                                                                                          : Panel::NotEnoughCoins;
    // A refusal of an earlier item must not show beside the new one.
    _message.clear();
    _open = true;
    Tell();
}

std::string zv_CheckoutWindow::ShortfallText() const {
    if (!_item) return {};
    // In each coin that may pay: "You need 1000 more SK or 600 more GH."
    std::vector<std::string> missing;
    for (int coin = 0; coin < static_cast<int>(_catalogue.Coins.size()); ++coin) {
        if (!_item->UnlockabilityInfo.AllowsCoin(coin)) continue;
        const ZORVCoin& data = _catalogue.Coins[static_cast<size_t>(coin)];
        // Converted prices of 1500 and 700 against balances of 500 and 100 leave 1000 and 600
        // missing.
        const int64_t short_ =
            data.DoConversion(_item->UnlockabilityInfo.Price) - zv_UserWallet::GetCoins(_session, coin);
        // One coin that suffices ends the whole text, even when shortfalls of earlier coins are
        // already gathered.
        if (short_ <= 0) return {};
        missing.push_back(fmt::format("{} more {}", short_, data.Acronym));
    }
    // Nothing is gathered when no coin of the catalogue may pay, and then there is no sentence
    // either.
    return missing.empty() ? std::string() : "You need " + Join(missing, " or ") + ".";
}

std::string zv_CheckoutWindow::PriceText() const {
    if (!_item) return {};
    // Catalogue order decides: when two coins could pay, the one with the lower id is shown.
    for (int coin = 0; coin < static_cast<int>(_catalogue.Coins.size()); ++coin) {
        if (!_item->UnlockabilityInfo.AllowsCoin(coin) ||
            !zv_UserWallet::HasFundsFor(_session, _catalogue, _item->UnlockabilityInfo.Price, coin)) {
            continue;
        }
        const ZORVCoin& data = _catalogue.Coins[static_cast<size_t>(coin)];
        return fmt::format("{} {}", data.DoConversion(_item->UnlockabilityInfo.Price), data.Acronym);
    }
    return {};
}

std::vector<zv_CheckoutWindow::BuyButton> zv_CheckoutWindow::Buttons() const {
    std::vector<BuyButton> buttons;
    if (!_item) return buttons;
    for (int coin = 0; coin < static_cast<int>(_catalogue.Coins.size()); ++coin) {
        if (!_item->UnlockabilityInfo.AllowsCoin(coin)) continue;
        const ZORVCoin& data = _catalogue.Coins[static_cast<size_t>(coin)];
        // A coin that falls short still gets its button, only not a usable one, so the player sees
        // each price.
        buttons.push_back(
            {.CoinID = coin,
             .PriceText = fmt::format("<b>{}</b> <size=10>{}</size>", data.DoConversion(_item->UnlockabilityInfo.Price),
                                      data.Acronym),
             .Interactable = zv_UserWallet::HasFundsFor(_session, _catalogue, _item->UnlockabilityInfo.Price, coin)});
    }
    return buttons;
}

void zv_CheckoutWindow::ConfimrPurchase(int coinID) {
    // A second click during a running purchase ends here, so it sends no second order.
    if (_isBusy || !_item) return;
    if (!_session.IsUserLogged()) {
        _panel = Panel::AccountRequired;
        Log::Info("You have to log in with an account in order to make a purchase.");
        return Tell();
    }
    // Asks whether any allowed coin suffices; the answer for a single coin is in its button's
    // Interactable.
    if (!zv_UserWallet::HasFundsFor(_session, _catalogue, _item->UnlockabilityInfo)) {
        _panel = Panel::NotEnoughCoins;
        return Tell();
    }
    // Set before the spawn and told at once, so the view can show the wait while the request runs.
    _isBusy = true;
    Tell();
    _scope.Spawn(Purchase(coinID));
}

Task<> zv_CheckoutWindow::Purchase(int coinID) {
    const ShopProductData item = *_item;
    const MireloResult result = co_await _session.WebRequest().POST(
        _session.Data().GetUrl(URLType::Shop), {{"type", "0"},
                                                {"typeId", std::to_string(static_cast<int>(item.Type))},
                                                {"id", std::to_string(item.ID)},
                                                {"coinid", std::to_string(coinID)}});
    // Released before the answer is judged, so a refused purchase can be tried again.
    _isBusy = false;
    const std::vector<std::string> parts = Split(result.RawText, "|");
    // An answer "done|350|..." sets the balance of the coin paid with to 350 and takes the third
    // part as the new purchases.
    if (!result.isError() && parts.size() == 3 && parts[0] == "done") {
        // The server's balance and list, whatever this side thought.
        try {
            _session.LocalUser().SetCoinLocally(coinID, std::stoll(parts[1]));
        } catch (const std::exception&) {
        }
        _session.LocalUser().Purchases = parts[2];
        Log::Info("Purchase successfully");
        // Closed before the callbacks run, so they find the window shut and may open another
        // checkout.
        _open = false;
        if (_onComplete) _onComplete();
        if (onItemPurchased) onItemPurchased();
        if (_session.OnUpdateData) _session.OnUpdateData(_session.LocalUser());
    } else {
        // Code 0 means that no HTTP answer came, so there is no body to quote.
        _message = result.HTTPCode == 0 ? result.ErrorText : result.RawText;
        Log::Warning("[Shop] The purchase was refused: {}", LogSafe(_message));
        if (result.HTTPCode == 402) _panel = Panel::NotEnoughCoins;
        if (result.HTTPCode == 0 || result.HTTPCode >= 500) _panel = Panel::Unreachable;
    }
    Tell();
}

void zv_CheckoutWindow::Tell() {
    // Calling an empty std::function would throw, and a window without a listener is allowed.
    if (Changed) Changed();
}

}  // namespace pelmix::shooter
