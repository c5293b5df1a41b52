// Buying an item of the shop: the checkout shows its price in each coin that may pay, tells the player when he has
// not enough of any or needs an account, and sends the purchase, which the account server prices, checks, pays and
// records in one step. Only the server's answer changes the player's coins and items.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/scope.h"
#include "shooter/accounts/account_session.h"
#include "shooter/economy/economy.h"

namespace pelmix::shooter {

struct ShopProductData {
    std::string Name;
    ShopItemType Type = ShopItemType::Weapon;
    int ID = 0;
    ZORVItemUnlockability UnlockabilityInfo;
};

// The signed-in player's wallet, as the catalogue prices things.
class zv_UserWallet {
public:
    // Whether any coin that may pay has at least the price converted into it; false without an account.
    static bool HasFundsFor(const zv_DataBase& session, const zv_EconomyCatalogue& catalogue,
                            const ZORVItemUnlockability& item);
    static bool HasFundsFor(const zv_DataBase& session, const zv_EconomyCatalogue& catalogue, int price, int coinId);
    static int64_t GetCoins(const zv_DataBase& session, int coinId);
};

class zv_CheckoutWindow {
public:
    // Unreachable: the account server gave no answer (or failed), so the player may try again.
    enum class Panel { Confirm = 0, NotEnoughCoins = 1, AccountRequired = 2, Unreachable = 3 };
    struct BuyButton {
        int CoinID = 0;
        // "<b>100</b> <size=10>GH</size>"
        std::string PriceText;
        bool Interactable = false;
    };

    zv_CheckoutWindow(Clock& clock, Executor& executor, zv_DataBase& session, const zv_EconomyCatalogue& catalogue);

    void Checkout(ShopProductData item, std::function<void()> onComplete = {});
    // A buy button: pays with that coin.
    void ConfimrPurchase(int coinID);
    void Close() { _open = false; }

    bool IsOpen() const { return _open; }
    bool isBusy() const { return _isBusy; }
    Panel CurrentPanel() const { return _panel; }
    const std::optional<ShopProductData>& ItemInCart() const { return _item; }
    // One button a coin that may pay, in coin order.
    std::vector<BuyButton> Buttons() const;
    // With too few coins of every kind that may pay: "You need 1000 more SK or 600 more GH."; empty when one can pay.
    std::string ShortfallText() const;
    // The price in the first coin that can pay, "150 SK"; empty when none can.
    std::string PriceText() const;
    // The last refusal, for the log line.
    const std::string& LastMessage() const { return _message; }

    // After every purchase that the server made.
    std::function<void()> onItemPurchased;
    std::function<void()> Changed;

private:
    Task<> Purchase(int coinID);
    void Tell();

    zv_DataBase& _session;
    const zv_EconomyCatalogue& _catalogue;
    std::optional<ShopProductData> _item;
    std::function<void()> _onComplete;
    Panel _panel = Panel::Confirm;
    bool _open = false;
    bool _isBusy = false;
    std::string _message;
    Scope _scope;
};

}  // namespace pelmix::shooter
