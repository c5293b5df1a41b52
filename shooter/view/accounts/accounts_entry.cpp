/*
 * Builds the account server's client, the session and the three sets of windows, and ties them
 * together by callbacks. The constructor reads settings, version, catalogue and pass data from the
 * content folder and joins the sign-in flow to the preferences and the ticket source. From then on
 * the callbacks carry control: a changed account or clan has the account read again before the
 * windows refresh, and a sign-out or a switch of account clears them. All three sets of windows
 * work on the same session.
 */
#include "shooter/view/accounts/accounts_entry.h"

#include <fstream>
#include <sstream>

#include "platform/async/wait.h"
#include "platform/crypto/crypto.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/ui/preferences.h"
#include "shooter/accounts/local_store.h"
#include "shooter/master_qt/qt_master_http.h"

namespace pelmix {
namespace {

// When this runs out, FetchTicket returns an empty string, so a silent app server cannot hold the
// sign-in for good.
constexpr Duration TicketWait = 15s;
// The remembered session's preference: the game's name before ".login.remember".
std::string GetRememberMeKey() {
    return "ZORV.login.remember";
}

// A missing file leaves the default settings without a word; one that does not parse leaves them
// too, but with a warning.
shooter::zv_SeltraDataBase SettingsFrom(const std::filesystem::path& content, const std::string& url) {
    shooter::zv_SeltraDataBase settings;
    std::ifstream file(content / "SeltraDataBase.json");
    std::stringstream text;
    text << file.rdbuf();
    if (file) {
        try {
            settings = shooter::zv_SeltraDataBase::FromJson(JsonValue::Parse(text.str()));
        } catch (const JsonError& error) {
            Log::Warning("[Accounts] SeltraDataBase.json is unusable: {}", error.what());
        }
    }
    // Set last, so that the caller's address wins over one that the file may have brought.
    settings.PhpHostPath = url;
    return settings;
}

std::string GameVersionIn(const std::filesystem::path& content) {
    std::ifstream file(content / "GameData.json");
    std::stringstream text;
    text << file.rdbuf();
    try {
        return JsonValue::Parse(text.str())["GameVersion"].AsString();
    } catch (const JsonError&) {
        return {};
    }
}

// The app's ticket as a wait: empty when none comes in time.
Task<std::string> FetchTicket(const ShooterAccountsEntry::TicketSource* source) {
    // The callback shares ownership of the string, so a ticket that comes after the time limit
    // still writes to live memory. The subscription stays in this coroutine's frame, which keeps
    // the request open for the length of the wait.
    auto ticket = std::make_shared<std::string>();
    Subscription request;
    co_await Suspension(TicketWait, [&](Waker wake) {
        request = (*source)([ticket, wake](const std::string& fresh) {
            *ticket = fresh;
            wake();
        });
    });
    co_return *ticket;
}

}  // namespace

ShooterAccountsEntry::ShooterAccountsEntry(Clock& clock, Executor& executor, std::string url,
                                           const std::filesystem::path& content, TicketSource tickets,
                                           Preferences* preferences)
    : _http(std::make_unique<shooter::zv_QtMasterHttp>()),
      _session(std::make_unique<shooter::zv_DataBase>(clock, executor, *_http, SettingsFrom(content, url))),
      _tickets(std::move(tickets)) {
    shooter::LoginFlowSettings flow{.GameVersion = GameVersionIn(content)};
    // Points at the member, as the constructor's own parameter is gone by the time the flow asks
    // for a ticket.
    flow.RequestTicket = [this] { return FetchTicket(&_tickets); };
    if (preferences) {
        // Key and value enciphered alike, so that the same key is found again.
        flow.LoadPreference = [preferences](const std::string& key) {
            return shooter::LocalDecrypt(preferences->GetString(shooter::LocalEncrypt(key)));
        };
        flow.StorePreference = [preferences](const std::string& key, const std::string& value) {
            // An empty value removes the entry instead of leaving an enciphered empty string
            // behind.
            if (value.empty()) {
                preferences->DeleteKey(shooter::LocalEncrypt(key));
            } else {
                preferences->SetString(shooter::LocalEncrypt(key), shooter::LocalEncrypt(value));
            }
        };
        flow.LoadRemembered = [preferences] {
            // Unlike the preferences above, this key is stored in plain form and only its value is
            // enciphered; reading, writing and deleting must agree on that or the session is not
            // found again.
            return shooter::LocalDecrypt(preferences->GetString(GetRememberMeKey()));
        };
        // An empty entry deletes the preference.
        flow.StoreRemembered = [preferences](const std::string& entry) {
            if (entry.empty()) {
                preferences->DeleteKey(GetRememberMeKey());
            } else {
                preferences->SetString(GetRememberMeKey(), shooter::LocalEncrypt(entry));
            }
        };
    }
    // `flow` is moved away here, so its callbacks have to be set before this line.
    _screens = std::make_unique<ZorvAccountScreens>(clock, executor, *_session, std::move(flow));
    try {
        // If this throws, the catalogue stays a default one and the windows are still built, only
        // without the content's coins. It has to be filled before the coin names are taken and the
        // shop and clans are made from it.
        _catalogue = shooter::zv_EconomyCatalogue::Load(content.string());
    } catch (const std::exception& error) {
        Log::Warning("[Accounts] The shop has no catalogue: {}", error.what());
    }
    std::vector<std::string> coinNames;
    for (const shooter::ZORVCoin& coin : _catalogue.Coins) coinNames.push_back(coin.CoinName);
    _screens->SetCoinNames(std::move(coinNames));
    const shooter::zv_ClanSettings clans = shooter::zv_ClanSettings::Load(content.string());
    _shop = std::make_unique<ShooterShopScreens>(clock, executor, *_session, _catalogue, clans.tagColors,
                                                 clans.maxClanMembers);
    {
        std::ifstream file(content / "BattlePassData.json");
        std::stringstream text;
        text << file.rdbuf();
        try {
            if (file) _shop->SetPassData(shooter::zv_BattlePassData::FromJson(JsonValue::Parse(text.str())));
        } catch (const JsonError& error) {
            Log::Warning("[Accounts] BattlePassData.json is unusable: {}", error.what());
        }
    }
    _shop->SetPreviewBars(ShooterShopScreens::PreviewBarsIn(content));
    _shop->SetGameVersion(GameVersionIn(content));
    _clans = std::make_unique<ZorvClanScreens>(clock, executor, *_session, _catalogue, clans);
    _screens->OpenShop = [this] { _shop->Show(); };
    _shop->OpenAccount = [this] {
        _shop->Hide();
        Open();
    };
    _screens->OpenClans = [this] { _clans->Show(); };
    // The administration panel is a tab of the shop, so the shop is shown first.
    _screens->LoadAdminPanel = [this] {
        _shop->Show();
        _shop->openTab(3);
    };
    // A staff grant, a price paid, a match credited or a role given: the server's word, read again.
    _session->OnAccountChanged = [this] { RefreshAccount(); };
    // A clan made, joined or left: the summary's line, the shop's card and the balance.
    _clans->ClanChanged = [this] { RefreshAccount(); };
    _screens->Flow().OnLogOut = [this] { ForgetAccount(); };
    _session->OnAccountSwitched = [this] { ForgetAccount(); };
}

// Clears the windows only; the session is left as it is.
void ShooterAccountsEntry::ForgetAccount() {
    _screens->ForgetAccount();
    _shop->ForgetAccount();
    _clans->ForgetAccount();
}

// The steps run once the flow reports the account read: the shop first, then the clans' bindings,
// then the caller's `read`, and `AccountRead` last, so both callbacks find the windows up to date.
// Either one may be empty.
void ShooterAccountsEntry::RefreshAccount(std::function<void()> read) {
    _screens->Flow().RefreshAccount([this, read = std::move(read)] {
        _shop->AccountRead();
        emit _clans->changed();
        if (read) read();
        if (AccountRead) AccountRead();
    });
}

// Declaring a destructor suppresses the implicit moves and the unique_ptr members rule out copies,
// so the `this` held by the callbacks cannot change while the entry lives.
ShooterAccountsEntry::~ShooterAccountsEntry() = default;

// The identifier is hashed behind a fixed prefix and cut to 32 of its 64 hex digits, which keeps
// the raw one out of the session. An empty identifier stays empty; hashed, it would give all
// devices without one the same id.
void ShooterAccountsEntry::SetDevice(const std::string& deviceIdentifier) {
    _session->DeviceId =
        deviceIdentifier.empty() ? std::string() : Sha256Hex("zorv-device:" + deviceIdentifier).substr(0, 32);
}

// With a user already signed in the windows are only shown, so coming back from the shop does not
// start the sign-in again.
void ShooterAccountsEntry::Open() {
    _screens->Show();
    if (!_session->IsUserLogged()) _screens->start();
}

}  // namespace pelmix
