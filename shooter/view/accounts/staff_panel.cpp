// The staff's panel of the shop's screens: an account looked up and changed, each change asked first; the paged
// account list and the backend's totals; the diagnostic; the support tickets; the vouchers.
#include "shooter/view/accounts/shop_screens.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/core/rich_text.h"

namespace pelmix {

using namespace shooter;

namespace {

// Turns the staff's clicks into backend requests and packs the latest answers into Qt values for
// the view to read. A change to an account first passes its checks, then waits on a question, and
// only a yes spawns a coroutine on _scope. That coroutine awaits _admin, stores the outcome in the
// members and emits changed(), on which the view reads the getters again. The loads of lists,
// totals and the diagnostic skip the question. The changes act on _found, the account of the last
// search, so a search must succeed before them. All tabs share one message line, _adminLog, where
// the last writer wins.
std::string PlayTimeText(int64_t minutes) {
    // The hours are not wrapped into days and may outgrow two digits: 135 gives "02h:15m", 6005
    // gives "100h:05m".
    return fmt::format("{:02}h:{:02}m", minutes / 60, minutes % 60);
}

}  // namespace

// Held as a local of a coroutine, it marks the work as running for as long as the coroutine's
// frame lives. Loads may overlap, as the list and the totals do on tab 3, so _loading is a count.
// _busy is a plain flag, so two busy tasks must not run at once; that is why search and most
// changes test it first.
ShooterShopScreens::SetLoading::SetLoading(ShooterShopScreens& screens, bool busy) : _screens(screens), _busy(busy) {
    ++_screens._loading;
    if (_busy) _screens._busy = true;
    emit _screens.changed();
}

// Runs on every way out of the coroutine, an exception included. Being the first local, it is
// destroyed last, so this changed() shows the final message and the lowered count together.
ShooterShopScreens::SetLoading::~SetLoading() {
    --_screens._loading;
    if (_busy) _screens._busy = false;
    emit _screens.changed();
}

// Gives an empty map while no account is found. The lines carry markup, so plain() escapes the
// account's own text before it is put between the tags.
QVariantMap ShooterShopScreens::Found() const {
    if (!_found) return {};
    const auto& user = *_found;
    const MireloAccountRole* role = _session.Data().GetRole(user.Role);
    // The coins as the panel lists them: "- [Sekke: 500] " for each.
    std::string coins;
    // A balance's position is its coin's id. A coin the catalogue does not know is listed by that
    // number: a balance of 20 at position 1 without a coin reads "- [1: <b>20</b>] ".
    for (size_t i = 0; i < user.Coins.size(); ++i) {
        const ZORVCoin* coin = _catalogue.Coin(static_cast<int>(i));
        coins += fmt::format("- [{}: <b>{}</b>] ", coin ? coin->CoinName : std::to_string(i), user.Coins[i]);
    }
    const auto date = user.rawData.find("user_date");
    const auto plain = [](const std::string& text) { return ToQt(EscapeMarkup(text)); };
    QStringList lines{"<b>Name:</b> " + plain(user.NickName),
                      QString("<b>Kills:</b> %1").arg(user.Kills),
                      QString("<b>Deaths:</b> %1").arg(user.Deaths),
                      QString("<b>Score:</b> %1").arg(user.Score),
                      "<b>IP:</b> " + plain(user.SavedIP.empty() ? std::string("hidden") : user.SavedIP),
                      "<b>Role:</b> " + (role ? plain(role->RoleName) : QString("None"))};
    // Under the banned role, why and by whom.
    for (const auto& [key, title] : {std::pair{"ban_reason", "Ban Reason"}, std::pair{"banned_by", "Banned By"}}) {
        // The test is on the stored text, not on the role: a key that is absent or empty adds no
        // line.
        if (const auto found = user.rawData.find(key); found != user.rawData.end() && !found->second.empty()) {
            lines << QString("<b>%1:</b> ").arg(title) + plain(found->second);
        }
    }
    lines << ToQt("<b>Play Time:</b> " + PlayTimeText(user.PlayTime)) << "<b>Coins:</b> " + ToQt(coins)
          << "<b>Register Date:</b> " + plain(date != user.rawData.end() ? date->second : std::string());
    // "coins" is the first coin's balance alone, or 0 for an account without any; the full list
    // stands in "lines". unBan() reads "banned" from this same map, so the key must keep its name.
    return {{"name", plain(user.NickName)},
            {"login", plain(user.LoginName)},
            {"lines", lines},
            {"role", user.Role},
            {"banned", user.Role == _session.Data().GetRoleRef("banned")},
            {"coins", user.Coins.empty() ? 0 : static_cast<qlonglong>(user.Coins.front())}};
}

// "status" is the role's index in the full list, the number that changeRole() takes, and not its
// place among the rows returned. With five roles and the banned one at 3, the statuses are 0, 1, 2
// and 4.
QVariantList ShooterShopScreens::Roles() const {
    QVariantList roles;
    const auto& list = _session.Data().roles;
    for (size_t i = 0; i < list.size(); ++i) {
        if (static_cast<int>(i) == _session.Data().GetRoleRef("banned")) continue;
        roles.append(QVariantMap{{"status", static_cast<int>(i)}, {"name", ToQt(ToUpper(list[i].RoleName))}});
    }
    return roles;
}

QStringList ShooterShopScreens::CoinNames() const {
    QStringList names;
    for (const ZORVCoin& coin : _catalogue.Coins) names << ToQt(coin.CoinName);
    return names;
}

// A blank name, or a search while a busy task runs, is dropped without a message.
void ShooterShopScreens::search(const QString& name) {
    if (!name.trimmed().isEmpty() && !_busy) _scope.Spawn(Search(ToStd(name.trimmed())));
}

// Only collects the reason. ban() makes the checks and asks for the confirmation, so the staff
// member answers two windows in a row.
void ShooterShopScreens::intentBan() {
    if (!_found) return;
    AskText("BAN REASON", [this](std::string reason) { ban(ToQt(reason)); }, "Ban");
}

// The first refusal that applies sets the message and falls through to the emit at the end. The
// role checks come before the reason, so an admin's account is refused even with a blank reason.
void ShooterShopScreens::ban(const QString& reason) {
    if (!_found) {
        _adminLog = "Don't have any user to ban";
        return emit changed();
    }
    const zv_SeltraDataBase& data = _session.Data();
    if (_found->Role == data.GetRoleRef("admin")) {
        _adminLog = "Admins can't be banned.";
    } else if (_found->Role == data.GetRoleRef("moderator") && !IsAdmin()) {
        _adminLog = "You have to be logged as Admin to ban a Moderator.";
    } else if (reason.trimmed().isEmpty()) {
        _adminLog = "Write an reason to ban this user.";
    } else if (_busy) {
        return;
    } else {
        // The reason is copied into the callback because the parameter is only a reference, which
        // may be gone by the time the question is answered.
        return Ask(
            ToQt("Ban " + _found->NickName + "?"),
            [this, reason = ToStd(reason.trimmed())] { _scope.Spawn(Ban(reason)); }, "Ban");
    }
    emit changed();
}

void ShooterShopScreens::unBan() {
    if (!_found || !Found()["banned"].toBool() || _busy) return;
    Ask(
        ToQt("Restore " + _found->NickName + " account?"),
        [this] {
            // The coroutine gets self as a parameter, not as a capture. Parameters are copied into
            // the coroutine's frame, while captures stay in the lambda object, a temporary that is
            // gone after this statement though the coroutine may still be suspended. The other
            // spawned lambdas here follow the same rule.
            _scope.Spawn([](ShooterShopScreens* self) -> Task<> {
                const SetLoading busy(*self, true);
                self->_adminLog = ToQt(co_await self->_admin.UnBan(self->_found->LoginName));
                // Reads the account anew, so the role and the ban lines shown are the server's. If
                // the search finds nothing, _found becomes empty and Found() gives an empty map.
                self->_found = co_await self->_admin.Search(self->_found->LoginName);
                emit self->changed();
            }(this));
        },
        "Restore");
}

void ShooterShopScreens::changeRole(int status) {
    if (!_found || _found->LoginName.empty()) return;
    const zv_SeltraDataBase& data = _session.Data();
    // This looks at the role being given: admin and moderator need an admin, while other roles
    // pass on to the question.
    if ((status == data.GetRoleRef("admin") || status == data.GetRoleRef("moderator")) && !IsAdmin()) {
        _adminLog = "Only Admins can rise other Admins or Moderators.";
        return emit changed();
    }
    if (_busy) return;
    Ask(
        "Change account role?",
        [this, status] {
            _scope.Spawn([](ShooterShopScreens* self, int status) -> Task<> {
                const SetLoading busy(*self, true);
                // The local copy takes the new role only after the backend agreed, which spares a
                // second search; on a refusal the panel keeps showing the old one.
                if (co_await self->_admin.ChangeStatus(self->_found->LoginName, status)) {
                    self->_found->Role = status;
                    self->_adminLog = "Player role changed.";
                } else {
                    self->_adminLog = "The role was not changed.";
                }
                emit self->changed();
            }(this, status));
        },
        "Change");
}

void ShooterShopScreens::resetStats() {
    if (!_found || _found->NickName.empty()) return Log::Info("There's not user selected.");
    if (_busy) return;
    Ask(
        "Reset user statistics?",
        [this] {
            _scope.Spawn([](ShooterShopScreens* self) -> Task<> {
                const SetLoading busy(*self, true);
                if (co_await self->_admin.ResetStats(self->_found->ID)) {
                    // Zeroes the same figures in the shown copy, after the server's yes. Coins and
                    // role are left as they are.
                    self->_found->Kills = self->_found->Deaths = self->_found->Score = self->_found->PlayTime = 0;
                    self->_adminLog = "Player stats updated.";
                } else {
                    self->_adminLog = "The statistics were not reset.";
                }
                emit self->changed();
            }(this));
        },
        "Reset");
}

// The amount must be a whole number from 1 up; the direction comes from add alone, never from a
// sign. toLongLong reports failure for "", "12a" and a number too large for 64 bits, and "0" and
// "-5" fail the second test. A refusal goes to the log, not to the panel's message line.
void ShooterShopScreens::changeCoins(int coinId, const QString& amount, bool add) {
    bool number = false;
    const qlonglong value = amount.trimmed().toLongLong(&number);
    if (!number || value < 1) return Log::Info("Coins have to be > 0 to request an update operation.");
    if (!_found || _found->LoginName.empty()) return;
    // The question is the panel's own; the line under it says which coins of whom.
    const ZORVCoin* coin = _catalogue.Coin(coinId);
    const QString coins = QString("%1 %2").arg(value).arg(coin ? ToQt(coin->CoinName) : QString("coins"));
    const QString whom = ToQt(_found->NickName.empty() ? _found->LoginName : _found->NickName);
    // The two texts go into one arg() call, which fills both places in a single pass, so a nick
    // that itself contains "%2" is not substituted again. With 50 Sekke for Ali_1 the line reads
    // "Give 50 Sekke to Ali_1."
    Ask(
        "Confirm Operation", [this, coinId, value, add] { _scope.Spawn(AddCoins(coinId, value, add)); }, "Confirm",
        add ? QString("Give %1 to %2.").arg(coins, whom) : QString("Take %1 from %2.").arg(coins, whom));
}

// Tabs run from 0 to 4 and others are clamped: 7 opens tab 4, and does nothing if 4 is already
// open. Tickets and vouchers are fetched at each opening, the user list and the diagnostic only at
// the first.
void ShooterShopScreens::openStaffTab(int tab) {
    // The window already open stays as it is.
    if (std::clamp(tab, 0, 4) == _staffTab) return;
    _staffTab = std::clamp(tab, 0, 4);
    // A window starts without the last one's log line.
    _adminLog.clear();
    if (_staffTab == 1) _scope.Spawn(LoadTickets());
    if (_staffTab == 2) _scope.Spawn(LoadVouchers());
    // The list's first page and the totals once; later pages only by the page buttons.
    if (_staffTab == 3 && !_listAsked) {
        // Set before the answers arrive, so reopening the tab does not ask again, even after a
        // failed load.
        _listAsked = true;
        _scope.Spawn(GetUserList());
        _scope.Spawn(GetDataBaseStats());
    }
    // Must stay after the clearing of _adminLog above, because runDiagnostic() writes its progress
    // message to that line.
    if (_staffTab == 4 && !_diagnosticRun) runDiagnostic();
    emit changed();
}

Task<> ShooterShopScreens::GetUserList() {
    const SetLoading loading(*this);
    std::optional<AdminUserPage> page = co_await _admin.UserList(usersPerPage, _currentPage);
    // Set whether or not a page came: it tells that an answer was received, not that there are
    // rows.
    _firstFetch = true;
    // No page keeps the rows shown.
    if (page) {
        _userRows = std::move(page->Users);
        // Division rounded up. With 20 rows a page, 40 accounts make 2 pages, 41 make 3 and none
        // make 0, at which changePage() does nothing.
        _pages = static_cast<int>((page->Total + usersPerPage - 1) / usersPerPage);
        _paginationText = QString("%1/%2").arg(_currentPage).arg(_pages);
    }
    emit changed();
}

Task<> ShooterShopScreens::GetDataBaseStats() {
    const SetLoading loading(*this);
    // A failed request leaves the earlier totals in place.
    if (std::optional<BackendTotals> totals = co_await _admin.Statistics()) _totals = *totals;
    emit changed();
}

// Pages count from 1 to _pages, and a step past either end is ignored without a request. The
// number is moved first because GetUserList() reads _currentPage when it asks.
void ShooterShopScreens::changePage(bool forward) {
    if (_pages < 1) return;
    if (forward && _currentPage < _pages) {
        ++_currentPage;
    } else if (!forward && _currentPage >= 2) {
        --_currentPage;
    } else {
        return;
    }
    _scope.Spawn(GetUserList());
}

// Sets the tab directly, so openStaffTab()'s clearing and loading are skipped. While a busy task
// runs, the tab still changes but the search is dropped.
void ShooterShopScreens::viewUser(const QString& loginName) {
    _staffTab = 0;
    search(loginName);
    emit changed();
}

QVariantList ShooterShopScreens::UserRows() const {
    QVariantList rows;
    for (const AdminUserRow& user : _userRows) {
        const MireloAccountRole* role = _session.Data().GetRole(user.Status);
        rows.append(QVariantMap{{"id", static_cast<qlonglong>(user.Id)},
                                {"login", ToQt(user.LoginName)},
                                {"nick", ToQt(user.Nick)},
                                {"kills", static_cast<qlonglong>(user.Kills)},
                                {"score", static_cast<qlonglong>(user.Score)},
                                {"role", role ? ToQt(role->RoleName) : QString("None")},
                                {"items", user.Purchases},
                                {"playTime", ToQt(PlayTimeText(user.PlayTime))}});
    }
    return rows;
}

QVariantMap ShooterShopScreens::Totals() const {
    // Before the first answer the map is empty, which lets the view tell "not known yet" from zero
    // players.
    if (!_totals) return {};
    return {{"players", static_cast<qlonglong>(_totals->Players)},
            {"lastPlayers", static_cast<qlonglong>(_totals->LastPlayers)},
            {"banned", static_cast<qlonglong>(_totals->Banned)},
            {"playTime", ToQt(PlayTimeText(_totals->Minutes))}};
}

void ShooterShopScreens::runDiagnostic() {
    _diagnosticRun = true;
    // Drops the earlier report, so DiagnosticRows() is empty while the new run is under way.
    _diagnostic = {};
    _adminLog = "Checking the backend...";
    emit changed();
    _scope.Spawn([](ShooterShopScreens* self) -> Task<> {
        const SetLoading loading(*self);
        self->_diagnostic = co_await self->_admin.RunDiagnostic(self->_gameVersion);
        self->_adminLog = ToQt(self->_diagnostic.PanelLog);
        emit self->changed();
    }(this));
}

QVariantList ShooterShopScreens::DiagnosticRows() const {
    QVariantList rows;
    for (const DiagnosticReport::Line& line : _diagnostic.Results) {
        rows.append(QVariantMap{{"title", ToQt(line.Title)}, {"value", ToQt(line.Value)}, {"mark", line.Mark}});
    }
    return rows;
}

QVariantList ShooterShopScreens::Tickets() const {
    QVariantList tickets;
    for (const SupportTicketInfo& ticket : _admin.Tickets()) {
        tickets.append(QVariantMap{
            {"id", static_cast<qlonglong>(ticket.Id)}, {"title", ToQt(ticket.Title)}, {"user", ToQt(ticket.User)}});
    }
    return tickets;
}

// Looks the chosen ticket up in the current list at each call, as only its id is kept. The map is
// empty when none is chosen or when a reload no longer brings it.
QVariantMap ShooterShopScreens::Ticket() const {
    for (const SupportTicketInfo& ticket : _admin.Tickets()) {
        if (_ticketId && ticket.Id == *_ticketId) {
            return {{"title", ToQt(ticket.Title)},
                    {"message", ToQt(ticket.Message)},
                    {"user", ToQt(ticket.User)},
                    {"reply", ToQt(ticket.Reply)},
                    {"placeholder", ToQt(std::string(zv_AdminOperations::ReplyPlaceholder))}};
        }
    }
    return {};
}

void ShooterShopScreens::selectTicket(int id) {
    _ticketId = id;
    _adminLog.clear();
    emit changed();
}

void ShooterShopScreens::reloadTickets() {
    _ticketId.reset();
    _adminLog.clear();
    _scope.Spawn(LoadTickets());
}

void ShooterShopScreens::replyTicket(const QString& reply) {
    if (!_ticketId || reply.trimmed().isEmpty()) return;
    // The id and the text are copied into the frame, so choosing another ticket meanwhile does not
    // redirect the answer. The "|" is removed before the "&&" for a reason: "&|&" first becomes
    // "&&" and then nothing, whereas the other order would leave "&&" in the text.
    _scope.Spawn([](ShooterShopScreens* self, int64_t id, std::string reply) -> Task<> {
        // Neither separator of the lists may stand in the answer.
        reply = ReplaceAll(ReplaceAll(reply, "|", ""), "&&", "");
        if (co_await self->_admin.Reply(id, reply)) {
            // Only a sent answer closes the ticket; after a failure it stays chosen and can be
            // answered again.
            self->_ticketId.reset();
            self->_adminLog = "The ticket was answered.";
            co_await self->LoadTickets();
        } else {
            self->_adminLog = "The answer was not sent.";
        }
        emit self->changed();
    }(this, *_ticketId, ToStd(reply.trimmed())));
}

Task<> ShooterShopScreens::LoadTickets() {
    const SetLoading loading(*this);
    // Success writes no message, so the "answered" line that replyTicket() has just set survives
    // the reload.
    if (!co_await _admin.LoadTickets()) _adminLog = "The tickets could not be loaded.";
    emit changed();
}

// "products" holds the names for reading, "productsText" the stored string as it came.
QVariantList ShooterShopScreens::Vouchers() const {
    QVariantList vouchers;
    for (const VoucherJson& voucher : _voucherList) {
        QStringList products;
        for (const ShopProductData& product : GetVoucherData(voucher).Products) products << ProductName(product);
        vouchers.append(QVariantMap{{"id", static_cast<qlonglong>(voucher.id)},
                                    {"name", ToQt(voucher.name)},
                                    {"description", ToQt(voucher.description)},
                                    {"usage", ToQt(UsageText(voucher))},
                                    {"expiration", ToQt(voucher.expiration)},
                                    {"creator", ToQt(voucher.creator)},
                                    {"products", products.join(", ")},
                                    {"productsText", ToQt(voucher.products)}});
    }
    return vouchers;
}

// Each cell's "type" and "id" together name an item, and pickVoucherItem() takes that pair.
QVariantList ShooterShopScreens::VoucherItems() const {
    QVariantList sections;
    for (const zv_VouncherItemSelector::Section& section : _itemSelector.Sections()) {
        QVariantList cells;
        for (const zv_VouncherItemSelector::Cell& cell : section.Cells) {
            cells.append(QVariantMap{{"type", static_cast<int>(cell.Data.Type)},
                                     {"id", cell.Data.ID},
                                     {"name", ToQt(ToUpper(cell.Data.Name))},
                                     {"selected", cell.IsSelected}});
        }
        sections.append(QVariantMap{{"title", ToQt(section.Title)}, {"cells", cells}});
    }
    return sections;
}

// Takes the time from the presenter's clock rather than the system's, in whole seconds, so expiry
// dates follow whatever clock was passed in.
std::chrono::system_clock::time_point ShooterShopScreens::Now() const {
    return std::chrono::system_clock::time_point{std::chrono::seconds(_clock.UtcNow().UnixSeconds())};
}

Task<> ShooterShopScreens::LoadVouchers() {
    const SetLoading loading(*this);
    const auto list = co_await _vouchers.FetchVouchers();
    // A failed fetch keeps the vouchers already shown and only sets the message.
    if (list) {
        _voucherList = *list;
    } else {
        _adminLog = "Couldn't fetch vouchers list.";
    }
    emit changed();
}

QString ShooterShopScreens::generateVoucherName() const {
    return ToQt(GenerateVouncherName());
}

void ShooterShopScreens::pickExpiration(const QString& days) {
    _expirationPicker.OnPickChange(ToStd(days.trimmed()), Now());
    emit changed();
}

void ShooterShopScreens::pickVoucherItem(int type, int itemId) {
    if (_itemSelector.OnClick(static_cast<ShopItemType>(type), itemId)) emit changed();
}

void ShooterShopScreens::copyVoucher(const QString& name) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(name);
    _adminLog = "Voucher copied!";
    emit changed();
}

// Sends without a question, once there is a name and at least one chosen item. The expiry date is
// worked out from the time of this call, not from when the days were picked.
void ShooterShopScreens::createVoucher(const QString& name, const QString& description, const QString& usage) {
    if (name.trimmed().isEmpty()) {
        _adminLog = "Voucher name can't be empty";
        return emit changed();
    }
    VoucherData data{.Name = ToStd(name.trimmed()),
                     .Description = ToStd(description.trimmed()),
                     .UsageLimit = UsageLimitFrom(ToStd(usage)),
                     .ExpirationDate = _expirationPicker.GetExpirationDateString(Now()),
                     .Products = _itemSelector.GetSelections()};
    if (data.Products.empty()) {
        _adminLog = "Select one or more game items to unlock with the voucher.";
        return emit changed();
    }
    VoucherJson voucher{.name = data.Name,
                        .description = data.Description,
                        .usage_limit = data.UsageLimit,
                        .products = data.PrepareProductsForDB(),
                        .expiration = data.ExpirationDate};
    _scope.Spawn([](ShooterShopScreens* self, VoucherJson voucher) -> Task<> {
        const SetLoading loading(*self);
        const VoucherCreation made = co_await self->_vouchers.CreateVoucher(voucher);
        // Only code 200 clears the chosen items and tells the view; otherwise the selection stays
        // for another try. The server's message is shown in both cases, unless the reload after it
        // fails and replaces it.
        if (made.Code == 200) {
            self->_itemSelector.Clear();
            emit self->voucherCreated();
        }
        self->_adminLog = ToQt(made.Message);
        co_await self->LoadVouchers();
    }(this, std::move(voucher)));
}

void ShooterShopScreens::deleteVoucher(int id) {
    Ask(
        "Delete this voucher?\nThis operation can't be undone",
        [this, id] {
            _scope.Spawn([](ShooterShopScreens* self, int64_t id) -> Task<> {
                // co_await binds tighter than the conditional, so the awaited result picks the
                // message. The list is reloaded after a failure too.
                self->_adminLog = co_await self->_vouchers.DeleteVoucher(id)
                                      ? "Voucher deleted."
                                      : "Couldn't delete voucher, check the console for more information.";
                co_await self->LoadVouchers();
            }(this, id));
        },
        "Delete");
}

// Takes the name by value, since the coroutine may outlive the caller's string.
Task<> ShooterShopScreens::Search(std::string name) {
    const SetLoading busy(*this, true);
    // A search without a result also drops the account found before, so the changes then have
    // nobody to act on.
    _found = co_await _admin.Search(std::move(name));
    _adminLog = _found ? "information obtained." : "User not found, have you sign out?";
    emit changed();
}

Task<> ShooterShopScreens::Ban(std::string reason) {
    const SetLoading busy(*this, true);
    _adminLog = ToQt(co_await _admin.Ban(_found->LoginName, std::move(reason)));
    // Read again whatever the answer was, so the panel shows the role and reason the server now
    // holds.
    _found = co_await _admin.Search(_found->LoginName);
    emit changed();
}

Task<> ShooterShopScreens::AddCoins(int coinId, int64_t amount, bool add) {
    const SetLoading loading(*this);
    // The server's total, or nothing changed.
    const std::optional<int64_t> total = co_await _admin.UpdateCoins(_found->ID, coinId, amount, add);
    // Stores the server's total instead of adding locally. If the panel shows 500 but the player
    // has since spent 20, giving 50 brings 530, and 530 is shown. Without a total the balance
    // stays as it was.
    if (total) _found->SetCoinLocally(coinId, *total);
    _adminLog = total ? QString("User coins updated, the new total is: %1").arg(*total)
                      : QString("The coins were not changed.");
    emit changed();
}

}  // namespace pelmix
