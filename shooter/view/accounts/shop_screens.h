// The shooter's shop, its checkout, the battle pass, the staff's panel and the player's clan card, in the game's
// English. What they show is the catalogue's and the account server's; what they do goes through the Qt-free checkout,
// pass and staff requests. The shop is written in shop_screens.cpp, the pass in battle_pass_window.cpp and the staff's
// panel in staff_panel.cpp.
#pragma once

#include <QVariantList>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "platform/ui/screen.h"
#include "shooter/accounts/battle_pass.h"
#include "shooter/accounts/checkout.h"
#include "shooter/accounts/staff.h"
#include "shooter/accounts/vouchers.h"

namespace pelmix {

class ShooterShopScreens;

// What makes a card of the shop show its product.
class zv_ShopItemUIBase {
public:
    virtual ~zv_ShopItemUIBase() = default;
    virtual void Setup(const shooter::ShopProductData& product) = 0;
};

// One card of the shop's list: its product's name, type and state, set once when the card is made.
class zv_ShopItemUI : public zv_ShopItemUIBase {
public:
    explicit zv_ShopItemUI(ShooterShopScreens& manager) : _manager(manager) {}
    void Setup(const shooter::ShopProductData& product) override;
    // The card's buy button: the checkout, the window that says the coins do not reach, or the want of an account.
    void OnBuy();
    // What the list's delegate shows of the card.
    QVariantMap View() const;

    QString NameText, typeText;
    // The image shown: 1 for operators, 2 for camos, 0 for the rest.
    int Icons = 0;
    bool BuyButton = false, OwnedUI = false, BuyUI = false, levelBlockUI = false;
    // The price in each coin that may pay it, shown while a purchase opens the item.
    QStringList priceUI;
    // What the card says under its name: owned, unlocked, a level or a price; and the level that also gives it.
    QString StateText, FreeAtText;
    int ID = 0;
    shooter::ShopItemType TypeID = shooter::ShopItemType::Weapon;
    shooter::ShopProductData Info;
    bool isOwned = false;
    bool canPurchase = true;

private:
    ShooterShopScreens& _manager;
};

class ShooterShopScreens : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int tab READ Tab NOTIFY changed)
    Q_PROPERTY(QVariantList items READ Items NOTIFY changed)
    Q_PROPERTY(QStringList categories READ Categories NOTIFY changed)
    Q_PROPERTY(int category READ Category NOTIFY changed)
    Q_PROPERTY(bool ownedOnly READ OwnedOnly NOTIFY changed)
    Q_PROPERTY(QVariantMap preview READ Preview NOTIFY changed)
    Q_PROPERTY(QString noCoins READ NoCoins NOTIFY changed)
    Q_PROPERTY(QString banner READ Banner NOTIFY changed)
    Q_PROPERTY(bool lockShown READ LockShown NOTIFY changed)
    Q_PROPERTY(QString voucherMessage READ VoucherMessage NOTIFY changed)
    Q_PROPERTY(QStringList redeemedProducts READ RedeemedProducts NOTIFY changed)
    Q_PROPERTY(bool redeeming READ Redeeming NOTIFY changed)
    Q_PROPERTY(QString wallet READ Wallet NOTIFY changed)
    Q_PROPERTY(bool checkoutOpen READ CheckoutOpen NOTIFY changed)
    Q_PROPERTY(QString checkoutName READ CheckoutName NOTIFY changed)
    Q_PROPERTY(int checkoutPanel READ CheckoutPanel NOTIFY changed)
    Q_PROPERTY(QVariantList buyButtons READ BuyButtons NOTIFY changed)
    Q_PROPERTY(QString checkoutShort READ CheckoutShort NOTIFY changed)
    // Why the server refused the last purchase, in its own words; empty until one is refused.
    Q_PROPERTY(QString checkoutRefusal READ CheckoutRefusal NOTIFY changed)
    Q_PROPERTY(QVariantList levels READ Levels NOTIFY changed)
    Q_PROPERTY(int passXp READ PassXp NOTIFY changed)
    Q_PROPERTY(int maxScore READ MaxScore NOTIFY changed)
    Q_PROPERTY(bool hasPass READ HasPass NOTIFY changed)
    Q_PROPERTY(QString seasonText READ SeasonText NOTIFY changed)
    Q_PROPERTY(QString timeText READ TimeText NOTIFY changed)
    Q_PROPERTY(QString passTypeText READ PassTypeText NOTIFY changed)
    Q_PROPERTY(int skipCount READ SkipCount NOTIFY changed)
    Q_PROPERTY(int skipMax READ MaxCount NOTIFY changed)
    Q_PROPERTY(QString skipCostText READ SkipCostText NOTIFY changed)
    Q_PROPERTY(QString passPrice READ PassPrice NOTIFY changed)
    Q_PROPERTY(QString question READ Question NOTIFY changed)
    Q_PROPERTY(QString questionDetail READ QuestionDetail NOTIFY changed)
    Q_PROPERTY(bool questionCanBuy READ QuestionCanBuy NOTIFY changed)
    Q_PROPERTY(bool questionInput READ QuestionInput NOTIFY changed)
    Q_PROPERTY(QString questionYes READ QuestionYes NOTIFY changed)
    Q_PROPERTY(QString claimedName READ ClaimedName NOTIFY changed)
    Q_PROPERTY(QString clanName READ ClanName NOTIFY changed)
    Q_PROPERTY(QString clanTag READ ClanTag NOTIFY changed)
    Q_PROPERTY(QString clanColor READ ClanColor NOTIFY changed)
    Q_PROPERTY(QString clanMembers READ ClanMembers NOTIFY changed)
    Q_PROPERTY(QString clanScore READ ClanScore NOTIFY changed)
    Q_PROPERTY(QString message READ Message NOTIFY changed)
    Q_PROPERTY(bool isStaff READ IsStaff NOTIFY changed)
    Q_PROPERTY(QVariantMap found READ Found NOTIFY changed)
    Q_PROPERTY(QString adminLog READ AdminLog NOTIFY changed)
    Q_PROPERTY(bool loading READ Loading NOTIFY changed)
    Q_PROPERTY(int staffTab READ StaffTab NOTIFY changed)
    Q_PROPERTY(QVariantList roles READ Roles CONSTANT)
    Q_PROPERTY(bool isAdmin READ IsAdmin NOTIFY changed)
    Q_PROPERTY(QStringList coinNames READ CoinNames CONSTANT)
    Q_PROPERTY(QVariantList tickets READ Tickets NOTIFY changed)
    Q_PROPERTY(QVariantMap ticket READ Ticket NOTIFY changed)
    Q_PROPERTY(QVariantList vouchers READ Vouchers NOTIFY changed)
    Q_PROPERTY(QVariantList voucherItems READ VoucherItems NOTIFY changed)
    Q_PROPERTY(QString expirationPreview READ ExpirationPreview NOTIFY changed)
    Q_PROPERTY(QVariantList userRows READ UserRows NOTIFY changed)
    Q_PROPERTY(QString paginationText READ PaginationText NOTIFY changed)
    Q_PROPERTY(QVariantMap totals READ Totals NOTIFY changed)
    Q_PROPERTY(QVariantList diagnosticRows READ DiagnosticRows NOTIFY changed)
    Q_PROPERTY(QString diagnosticLog READ DiagnosticLog NOTIFY changed)

public:
    ShooterShopScreens(Clock& clock, Executor& executor, shooter::zv_DataBase& session,
                       const shooter::zv_EconomyCatalogue& catalogue, std::vector<std::string> clanColors,
                       int maxClanMembers);

    // The staff's tab is nobody else's.
    int Tab() const { return _tab == StaffTabIndex && !IsStaff() ? 0 : _tab; }
    // The account was read again: what the shop shows of it follows.
    void AccountRead();
    // Another account signs in, or none: the shop starts again on its first tab, with nothing of the last account's
    // panels, questions and fields, and its requests still on their way dropped.
    void ForgetAccount();
    // The cards made, in the list's order.
    QVariantList Items() const;
    // "ALL", then the content's categories.
    QStringList Categories() const { return _categories; }
    int Category() const { return _category; }
    bool OwnedOnly() const { return _ownedOnly; }
    // The item in the preview panel; empty before one was previewed.
    QVariantMap Preview() const;
    // What the window that the coins do not reach says: "You need 120 more SK."; empty while it is closed.
    QString NoCoins() const { return _noCoins; }

    // The screen's catalogue: every weapon, operator and camo but the bare one, and the badges where the shop
    // settings sell them.
    void BuildData();
    // The cards of what the category, the listing settings and the shop's order show, the first previewed.
    void InstanceItems();
    void SetUpUI();
    void CleanPanel() { cacheUI.clear(); }
    void Preview(const shooter::ShopProductData& product, bool isOwned, bool canPurchase);
    // The checkout for the product; the position of the card is not used.
    void PreviewItem(const shooter::ShopProductData& product, int position = 0);
    // The price of the item in each coin that may pay it, "500 SK".
    QStringList ShowPrices(const shooter::ZORVItemUnlockability& unlockability) const;
    // Tells a player without an account that he needs one, for three seconds.
    void NeedAccount();
    // The window shown when no coin that may pay has enough for the item.
    void NoCoinsWindow(const shooter::ShopProductData& product);
    const shooter::zv_DataBase& Session() const { return _session; }
    const shooter::zv_EconomyCatalogue& Catalogue() const { return _catalogue; }
    // Makes the cards; another kind of card may stand in for the shop's own.
    std::function<std::unique_ptr<zv_ShopItemUI>()> ItemPrefab;
    QString Banner() const { return _banner; }
    QString VoucherMessage() const { return _voucherMessage; }
    // What the voucher just redeemed granted, for the window's success panel; empty while it shows the code's field.
    QStringList RedeemedProducts() const { return _redeemedProducts; }
    // A code is being checked.
    bool Redeeming() const { return _redeeming; }
    // Without an account the shop is covered, unless the settings sell to guests.
    bool LockShown() const;
    // What the preview's bars say of each item: a label and a fill from 0 to 1.
    using PreviewBars = std::vector<std::pair<std::string, double>>;
    static std::map<std::pair<shooter::ShopItemType, int>, PreviewBars> PreviewBarsIn(
        const std::filesystem::path& content);
    void SetPreviewBars(std::map<std::pair<shooter::ShopItemType, int>, PreviewBars> bars) { _bars = std::move(bars); }
    // The account windows, for the lock screen's way to an account.
    std::function<void()> OpenAccount;
    QString Wallet() const;
    bool CheckoutOpen() const { return _checkout.IsOpen(); }
    QString CheckoutName() const;
    int CheckoutPanel() const { return static_cast<int>(_checkout.CurrentPanel()); }
    QVariantList BuyButtons() const;
    QString CheckoutShort() const { return ToQt(_checkout.ShortfallText()); }
    QString CheckoutRefusal() const { return ToQt(_checkout.LastMessage()); }
    QVariantList Levels() const;
    int PassXp() const { return _pass.Progress().PassXP; }
    int MaxScore() const;
    bool HasPass() const { return _pass.HasPass(); }
    QString SeasonText() const;
    // "Time Remaining: 12 Days", to the season's end.
    QString TimeText() const;
    QString PassTypeText() const;
    int SkipCount() const { return _skipCount; }
    // The levels left above the player's.
    int MaxCount() const;
    QString SkipCostText() const;
    QString PassPrice() const;
    // A purchase asked before it is sent, or the want of coins told; empty when none is shown.
    QString Question() const { return _question; }
    // What the question is about, in a line of its own under it; empty for most.
    QString QuestionDetail() const { return _questionDetail; }
    bool QuestionCanBuy() const { return static_cast<bool>(_onYes) || static_cast<bool>(_onInput); }
    // The question takes a text, as a ban takes its reason.
    bool QuestionInput() const { return static_cast<bool>(_onInput); }
    QString QuestionYes() const { return _questionYes; }
    // The reward just claimed, for its pop-up.
    QString ClaimedName() const { return _claimedName; }
    void SetPassData(shooter::zv_BattlePassData data) { _passData = std::move(data); }
    QString ClanName() const { return _clanName; }
    QString ClanTag() const { return _clanTag; }
    QString ClanColor() const { return _clanColor; }
    QString ClanMembers() const { return _clanMembers; }
    QString ClanScore() const { return _clanScore; }
    QString Message() const { return _message; }
    // Moderators and admins: the role as the server gave it at sign-in; the server checks each command again.
    bool IsStaff() const {
        const shooter::MireloAccountRole* role = _session.Data().GetRole(_session.LocalUser().Role);
        return _session.IsUserLogged() && role && role->HasModerationRights;
    }
    QVariantMap Found() const;
    QString AdminLog() const { return _adminLog; }
    // A request of the staff's panel is under way.
    bool Loading() const { return _loading > 0; }
    // A look-up or change of the account is under way: another waits for it.
    bool IsBusy() const { return _busy; }
    int StaffTab() const { return _staffTab; }
    // The role buttons: every role but the banned one.
    QVariantList Roles() const;
    bool IsAdmin() const {
        return _session.IsUserLogged() && _session.LocalUser().Role == _session.Data().GetRoleRef("admin");
    }
    QStringList CoinNames() const;
    QVariantList Tickets() const;
    QVariantMap Ticket() const;
    QVariantList Vouchers() const;
    // The voucher creator's products under their headings, each cell picked or not.
    QVariantList VoucherItems() const;
    QString ExpirationPreview() const { return ToQt(_expirationPicker.datePreviewText()); }
    // The paged account list: a row per account, "page/pages", and the backend's totals.
    QVariantList UserRows() const;
    QString PaginationText() const { return _paginationText; }
    QVariantMap Totals() const;
    static constexpr int usersPerPage = 10;
    QVariantList DiagnosticRows() const;
    QString DiagnosticLog() const { return ToQt(_diagnostic.LogText); }
    // The version this client is, which the diagnostic compares with the backend's.
    void SetGameVersion(std::string version) { _gameVersion = std::move(version); }

    Q_INVOKABLE void openTab(int tab);
    // The shop's L key: the catalogue, its cards and its categories built again at once.
    Q_INVOKABLE void rebuild();
    Q_INVOKABLE void ChangeCategory(int index);
    Q_INVOKABLE void showInventory();
    // The card at that place in the list: the pointer came onto it, or its buy button was pressed.
    Q_INVOKABLE void previewCard(int index);
    Q_INVOKABLE void buyCard(int index);
    Q_INVOKABLE void closeNoCoins();
    // The preview's buy button.
    Q_INVOKABLE void ShowCurrentPreview();
    // A voucher's code as typed; the server checks, counts and credits it.
    Q_INVOKABLE void redeem(const QString& code);
    // The system clipboard's text, for the code's field.
    Q_INVOKABLE QString pasteClipboard() const;
    // Back from the success panel to the code's field.
    Q_INVOKABLE void closeRedeemed();
    Q_INVOKABLE void CreateAccount() {
        if (OpenAccount) OpenAccount();
    }
    Q_INVOKABLE void buy(int coinId) { _checkout.ConfimrPurchase(coinId); }
    Q_INVOKABLE void closeCheckout();
    Q_INVOKABLE void claim(int levelId);
    // The premium pass and a skip, each asked first with its price.
    Q_INVOKABLE void activatePass();
    Q_INVOKABLE void changeSkip(int delta);
    Q_INVOKABLE void setSkip(const QString& count);
    Q_INVOKABLE void skip();
    Q_INVOKABLE void answer(bool yes);
    Q_INVOKABLE void answerInput(bool yes, const QString& text);
    Q_INVOKABLE void search(const QString& name);
    // Each change of an account asks first.
    // Asks the reason first, then the ban itself.
    Q_INVOKABLE void intentBan();
    Q_INVOKABLE void ban(const QString& reason);
    Q_INVOKABLE void unBan();
    Q_INVOKABLE void changeRole(int status);
    Q_INVOKABLE void resetStats();
    Q_INVOKABLE void changeCoins(int coinId, const QString& amount, bool add);
    Q_INVOKABLE void openStaffTab(int tab);
    Q_INVOKABLE void selectTicket(int id);
    // The open tickets asked again, the one chosen let go.
    Q_INVOKABLE void reloadTickets();
    Q_INVOKABLE void replyTicket(const QString& reply);
    // The products picked in the selector and the picker's expiry; a limit below 1 is unlimited.
    Q_INVOKABLE void createVoucher(const QString& name, const QString& description, const QString& usage);
    Q_INVOKABLE QString generateVoucherName() const;
    Q_INVOKABLE void pickExpiration(const QString& days);
    Q_INVOKABLE void pickVoucherItem(int type, int itemId);
    // The code to the clipboard.
    Q_INVOKABLE void copyVoucher(const QString& name);
    Q_INVOKABLE void deleteVoucher(int id);
    Q_INVOKABLE void changePage(bool forward);
    // A row of the list opens its account in the account tab.
    Q_INVOKABLE void viewUser(const QString& loginName);
    // Clears the last results and asks the backend again.
    Q_INVOKABLE void runDiagnostic();

signals:
    // A reward was claimed: the pop-up and its sound.
    void claimed();
    // A voucher was made: the creator's fields start again.
    void voucherCreated();

protected:
    // Back closes the question, then the checkout, before the shop.
    bool TakeBack() override;
    // The account may have changed while the shop was away: a sign-in, or a purchase elsewhere.
    void OnShown() override;

private:
    Task<> LoadPass();
    Task<> Claim(int levelId);
    // "500 SK", or the want of it: "You need 120 more SK."; empty when the coins are there.
    std::string Shortfall(int price, int coinId) const;
    // `yesText` names the accepting button: a purchase buys, staff's operations go ahead by their own word.
    void Ask(QString question, std::function<void()> yes, QString yesText = "Buy", QString detail = {});
    // A question that takes a text, as a ban takes its reason: nothing of the last question stays with it.
    void AskText(QString question, std::function<void(std::string)> then, QString yesText);
    void CloseQuestion();
    Task<> LoadClan();
    Task<> RunPass(Task<bool> command, std::string failed);
    Task<> Search(std::string name);
    Task<> Ban(std::string reason);
    Task<> AddCoins(int coinId, int64_t amount, bool add);
    Task<> LoadTickets();
    Task<> LoadVouchers();
    Task<> GetUserList();
    Task<> GetDataBaseStats();

    shooter::zv_DataBase& _session;
    const shooter::zv_EconomyCatalogue& _catalogue;
    Clock& _clock;
    std::vector<std::string> _clanColors;
    int _maxClanMembers;
    shooter::zv_CheckoutWindow _checkout;
    shooter::zv_BattlePassManager _pass;
    shooter::zv_AdminOperations _admin;
    std::optional<shooter::LoginUserInfo> _found;
    QString _adminLog;
    int _loading = 0;
    bool _busy = false;
    // Held by a request of the panel while it runs; `busy` for those that look up or change the account.
    class SetLoading {
    public:
        SetLoading(ShooterShopScreens& screens, bool busy = false);
        ~SetLoading();
        SetLoading(const SetLoading&) = delete;
        SetLoading& operator=(const SetLoading&) = delete;

    private:
        ShooterShopScreens& _screens;
        bool _busy;
    };
    int _staffTab = 0;
    std::optional<int64_t> _ticketId;
    std::vector<shooter::VoucherJson> _voucherList;
    std::vector<shooter::AdminUserRow> _userRows;
    int _currentPage = 1;
    int _pages = 0;
    bool _firstFetch = false;
    bool _listAsked = false;
    QString _paginationText;
    std::optional<shooter::BackendTotals> _totals;
    shooter::DiagnosticReport _diagnostic;
    bool _diagnosticRun = false;
    std::string _gameVersion;
    bool IsListed(const shooter::ShopProductData& product) const;

public:
    // Open to the player by his level or his purchases.
    bool IsUnlockedFor(const shooter::ShopProductData& product) const;
    // Why the item is closed to the player, at his level and with what he bought.
    shooter::LockReason GetLockReason(const shooter::ShopProductData& product) const;

private:
    // The screen's catalogue, in the order of its last shuffle.
    std::vector<shooter::ShopProductData> _items;
    std::vector<std::unique_ptr<zv_ShopItemUI>> cacheUI;
    QStringList _categories;
    shooter::ShopItemType sortByType = shooter::ShopItemType::None;
    static constexpr int StaffTabIndex = 3;
    int _tab = 0;
    int _category = 0;
    bool _ownedOnly = false;
    void AddCard(const shooter::ShopProductData& product, size_t position);
    // The cards in their places, set up again from the account as it is now.
    void SetUpCardsAgain();
    std::optional<shooter::ShopProductData> infoPreviewData;
    bool _previewOwned = false, _previewCanPurchase = false;
    QString _noCoins;
    std::map<std::pair<shooter::ShopItemType, int>, PreviewBars> _bars;
    QString _banner;
    QString _voucherMessage;
    shooter::zv_Vouchers _vouchers;
    shooter::zv_VouncherItemSelector _itemSelector;
    shooter::zv_VoucherExpirationPicker _expirationPicker;
    QStringList _redeemedProducts;
    bool _redeeming = false;
    // The product's name as the shop calls it: a coin bundle by its name, an item by the catalogue's.
    QString ProductName(const shooter::ShopProductData& product) const;
    std::chrono::system_clock::time_point Now() const;
    std::function<void(std::string)> _onInput;
    void ShowBanner(const std::string& text);
    shooter::zv_BattlePassData _passData;
    int _skipCount = 0;
    QString _question;
    QString _questionDetail;
    QString _questionYes;
    std::function<void()> _onYes;
    QString _claimedName;
    QString _clanName, _clanTag, _clanColor, _clanMembers, _clanScore, _message;
    Scope _scope;
};

}  // namespace pelmix
