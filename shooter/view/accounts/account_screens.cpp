/*
 * Holds the state behind the account windows: checks the player's input, passes sign-in and
 * password work to the login flow, and asks the account server itself for clan, ranking, nick and
 * support tickets. State is changed first and `changed` emitted after, so that the view can read
 * the getters anew. OpenWindow is where `_window` changes; it also starts the requests and loops a
 * window needs, and those loops end themselves once `_window` is another. Answers arrive in
 * coroutines, so busy flags and a message counter keep a late or repeated one from upsetting newer
 * state.
 */
#include "shooter/view/accounts/account_screens.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/async/wait.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "shooter/accounts/clans.h"
#include "shooter/core/game_data.h"
#include "shooter/core/rich_text.h"
#include "shooter/net/names.h"

namespace pelmix {

using namespace shooter;

namespace {

// Tags in the text take effect here, which is why UserName and FetchRanking strip the angle
// brackets from a nick before it comes in.
QString Rich(std::string_view text) {
    return ToQt(GameRichTextToHtml(text));
}

}  // namespace

ZorvAccountScreens::ZorvAccountScreens(Clock& clock, Executor& executor, zv_DataBase& database,
                                       LoginFlowSettings settings)
    : Screen(clock, executor, "accountScreens", ViewUrl("Pelmix.Shooter.Accounts", "AccountWindows")),
      _clock(clock),
      _database(database),
      _navigation(clock),
      _flow(std::make_unique<zv_Seltra>(clock, executor, database, *this, std::move(settings))),
      _friends(database, zv_GameData{}.MaxFriendsAdded),
      _counting(clock, executor) {
    // ChangeNick also calls this by hand after it alters the local user. The clan's name costs a
    // request, so it is asked for only while the summary is on show; other windows just get the
    // signal.
    _database.OnUpdateData = [this](const LoginUserInfo&) {
        // The account as the server has it now: a clan made or joined meanwhile is named too.
        if (IsActive() && _window == AccountWindow::Summary) ShowClanLine();
        emit changed();
    };
}

// Without a signed-in clan member the name goes at once and no request is made. Otherwise the old
// name stays up until LoadClanName has its answer, and that task emits the signal itself.
void ZorvAccountScreens::ShowClanLine() {
    if (_database.IsUserLogged() && _database.LocalUser().HaveAClan()) return _counting.Spawn(LoadClanName());
    _clanName.clear();
    emit changed();
}

bool ZorvAccountScreens::EmailRequired() const {
    return _database.Data().RequiredEmailVerification;
}

bool ZorvAccountScreens::OwnAccount() const {
    return _database.ShownUser().authenticationType == AuthenticationType::Mirelo;
}

// The role's prefix may bring its own tags, so it is joined to the stripped nick before Rich runs
// over both. A role the data does not know is null and gives no prefix.
QString ZorvAccountScreens::UserName() const {
    const LoginUserInfo& user = _database.ShownUser();
    const MireloAccountRole* role = _database.Data().GetRole(user.Role);
    const std::string prefix = role && _database.Data().showStatusPrefix ? role->GetRolePrefix() : std::string();
    // The nick is the player's: its letters are shown, never read as tags.
    std::string nick;
    // Only the brackets are dropped, not what stands between them: "<b>Al" is shown as "bAl".
    for (const char c : user.NickName) {
        if (c != '<' && c != '>') nick += c;
    }
    return Rich(prefix.empty() ? nick : prefix + " " + nick);
}

QString ZorvAccountScreens::Kills() const {
    return QString::number(_database.ShownUser().Kills);
}

QString ZorvAccountScreens::Deaths() const {
    return QString::number(_database.ShownUser().Deaths);
}

QString ZorvAccountScreens::Score() const {
    return QString::number(_database.ShownUser().Score);
}

// Play time is counted in minutes: 125 gives "02h:05m". Hours are not carried into days, so 6000
// gives "100h:00m".
QString ZorvAccountScreens::PlayTime() const {
    const int64_t minutes = _database.ShownUser().PlayTime;
    return ToQt(fmt::format("{:02}h:{:02}m", minutes / 60, minutes % 60));
}

QString ZorvAccountScreens::Coins() const {
    const auto& coins = _database.ShownUser().Coins;
    return coins.empty() ? QStringLiteral("0") : QString::number(coins.front());
}

QVariantList ZorvAccountScreens::CoinTiles() const {
    const auto& coins = _database.ShownUser().Coins;
    QVariantList tiles;
    // Runs to the longer of the two lists, and at least once, so an account with no balances still
    // has a tile. With balances {50} and names {"Gold", "Gem"} the tiles are GOLD 50 and GEM 0; a
    // balance without a name is called COINS.
    for (size_t i = 0; i < std::max(coins.size(), _coinNames.size()) || i == 0; ++i) {
        const QString name = i < _coinNames.size() ? ToQt(ToUpper(_coinNames[i])) : QStringLiteral("COINS");
        // The pair is wrapped in a QVariant on purpose: appending a bare QVariantList would join
        // its two items onto `tiles` instead of adding one nested entry.
        tiles.append(QVariant(QVariantList{name, QString::number(i < coins.size() ? coins[i] : 0)}));
    }
    return tiles;
}

void ZorvAccountScreens::signIn(const QString& user, const QString& password) {
    // A second press while the loading notice is up starts no second login.
    if (_loading) return;
    _flow->Login(ToStd(user), ToStd(password));
}

void ZorvAccountScreens::signUp(const QString& user, const QString& nick, const QString& password,
                                const QString& repeat, const QString& email) {
    // CheckSignUp answers with the text of the refusal, and empty means the form passed. A refused
    // form never reaches SinUp.
    const std::string refused =
        _flow->CheckSignUp(ToStd(user), ToStd(nick), ToStd(password), ToStd(repeat), ToStd(email));
    if (!refused.empty()) return SetLogText(refused);
    _flow->SinUp(ToStd(user), ToStd(nick), ToStd(password), ToStd(email));
}

void ZorvAccountScreens::requestReset(const QString& user, const QString& email) {
    // Kept for reset(): the window that takes the key has no field for the user, so the name of
    // the last request is used there.
    _resetUser = ToStd(user);
    _flow->RequestNewPassword(_resetUser, ToStd(email));
}

void ZorvAccountScreens::reset(const QString& key, const QString& password, const QString& repeat) {
    if (password.isEmpty()) return SetLogText("New Password is empty");
    if (repeat.isEmpty()) return SetLogText("Confirm password is empty");
    if (password != repeat) return SetLogText("New Passwords do not match.");
    // The key is trimmed, since one pasted from elsewhere easily brings a space along. The
    // password goes as typed, because a space may be part of it.
    _flow->ResetPassword(_resetUser, ToStd(key.trimmed()), ToStd(password));
}

// The checks run in order and the first that fails shows its message and ends the call, so only
// input that passes them all is sent to the server.
void ZorvAccountScreens::changePassword(const QString& current, const QString& next, const QString& repeat) {
    if (current.isEmpty()) return SetLogText("Password is empty");
    // The password of this sign-in, where the session knows it; the server counts every wrong one against the lock.
    if (NickNeedsPassword() && ToStd(current) != _database.CacheAccessToken) {
        return SetLogText("Password doesn't match!");
    }
    if (next.isEmpty()) return SetLogText("New Password is empty");
    if (repeat.isEmpty()) return SetLogText("Confirm password is empty");
    if (next != repeat) return SetLogText("New Passwords do not match.");
    if (next == current) return SetLogText("New password can't be the same as the current.");
    _flow->ChangePassword(ToStd(current), ToStd(next));
}

void ZorvAccountScreens::deleteAccount(const QString& confirmation) {
    if (!_database.IsUserLogged()) return;
    // Case and outer spaces do not matter: " zorv " is accepted.
    if (confirmation.trimmed().toUpper() != QStringLiteral("ZORV")) return SetLogText("Wrong confirmation text");
    ShownScope().Spawn(Delete());
}

Task<> ZorvAccountScreens::Delete() {
    if (co_await _database.DeleteAccount()) {
        // The message is set before the window changes and survives it: OpenWindow leaves
        // `_logText` alone, where open() would clear it.
        SetLogText("Your account has been deleted.");
        OpenWindow(AccountWindow::SignIn);
    } else {
        SetLogText("The account could not be deleted.");
    }
}

void ZorvAccountScreens::resend(const QString& email) {
    // The first press only uncovers the address field; a later one sends. OpenWindow covers the
    // field again each time the NotVerified window opens.
    if (!_resendFieldShown) {
        _resendFieldShown = true;
        emit changed();
        return;
    }
    if (email.trimmed().isEmpty()) return SetLogText("Email is empty");
    // Pressed before the pause is over, the button does nothing and shows no message.
    if (ResendWait() > 0) return;
    _flow->ResendVerification(ToStd(email.trimmed()));
}

void ZorvAccountScreens::setRemember(bool remember) {
    _flow->SetRememberMe(remember);
    emit changed();
}

void ZorvAccountScreens::endLock() {
    if (!LockDone()) return;
    _flow->EndLock();
    open(static_cast<int>(AccountWindow::SignIn));
}

void ZorvAccountScreens::signOut() {
    // This drops only what the screen itself remembers; ending the session is left to the flow.
    ForgetAccount();
    _flow->SignOut();
}

// Clears what belongs to the account that leaves, so the next one to sign in does not meet its
// ticket, clan or friends. `_ranking` stays, as it belongs to no single account.
void ZorvAccountScreens::ForgetAccount() {
    _logText.clear();
    _ticket.reset();
    _ticketId = 0;
    _clanName.clear();
    _friendStates.clear();
    _isExpand = false;
    _onlineFirst = true;
    emit changed();
}

int64_t ZorvAccountScreens::LockLeft() const {
    const int64_t until = _flow->LockedUntil();
    // Zero means no lock is set, while a lock that has run out gives zero or less: until 1000,
    // asked at 1010, gives -10. LockText clamps that for display.
    return until > 0 ? until - _clock.UtcNow().UnixSeconds() : 0;
}

QString ZorvAccountScreens::LockText() const {
    const int64_t left = std::max<int64_t>(0, LockLeft());
    // 125 seconds left reads "02m:05s".
    return ToQt(fmt::format("{:02}m:{:02}s", left / 60, left % 60));
}

int ZorvAccountScreens::ResendWait() const {
    const int64_t last = _flow->LastResend();
    if (last <= 0) return 0;
    // Were the pause 60 seconds, a mail sent 20 seconds ago would leave 40. The lower bound covers
    // a pause long over; the upper one covers a clock set back, where `last` lies ahead of now and
    // the wait would otherwise exceed the pause.
    return static_cast<int>(std::clamp<int64_t>(last + zv_Seltra::allowResendEach - _clock.UtcNow().UnixSeconds(), 0,
                                                zv_Seltra::allowResendEach));
}

// The times are worked out afresh by the getters, so this loop stores nothing and only emits once
// a second to have them read again. It ends when the time is up or the player has gone to another
// window.
Task<> ZorvAccountScreens::CountDown() {
    for (;;) {
        const bool locked = _window == AccountWindow::Blocked && LockLeft() > 0;
        const bool waiting = _window == AccountWindow::NotVerified && ResendWait() > 0;
        if (!locked && !waiting) break;
        co_await Delay(1s);
        emit changed();
    }
    // One more signal after the loop, so that the view also sees the state with no time left.
    emit changed();
}

Task<> ZorvAccountScreens::LoadClanName() {
    const MireloResult result =
        co_await _database.WebRequest().POST(_database.Data().GetUrl(URLType::Clans), {{"type", "1"}});
    // A failed request and an answer that cannot be read both end as an empty name, the same as
    // having no clan.
    const std::optional<zv_ClanInfo> clan = result.isError() ? std::nullopt : zv_ClanInfo::FromAnswer(result.RawText);
    _clanName = clan ? ToQt(clan->Name) : QString();
    emit changed();
}

bool ZorvAccountScreens::IsStaff() const {
    // The role is taken from LocalUser, where UserName goes by ShownUser. An unknown role is null
    // and grants nothing, and neither does any role while nobody is signed in.
    const MireloAccountRole* role = _database.Data().GetRole(_database.LocalUser().Role);
    return _database.IsUserLogged() && role && role->HasModerationRights;
}

void ZorvAccountScreens::refreshRanking() {
    // Both the refresh button and OpenWindow come through here, so going in and out of the window
    // does not pile up requests.
    if (_rankingBusy) return;
    _counting.Spawn(FetchRanking());
}

Task<> ZorvAccountScreens::FetchRanking() {
    _rankingBusy = true;
    // A plain form: the ranking is everybody's.
    const MireloResult result =
        co_await _database.WebRequest().POST(_database.Data().GetUrl(URLType::Ranking), {{"top", "100"}});
    // Released as soon as the answer is in, before it is read, so that no outcome below can leave
    // the refresh blocked.
    _rankingBusy = false;
    if (result.HTTPCode == 204) {
        Log::Info("Not player registered yet.");
    } else if (result.HTTPCode != 200) {
        Log::Warning("[Accounts] The ranking failed: {}", LogSafe(result.Describe()));
    } else {
        try {
            const JsonValue answer = JsonValue::Parse(result.RawText);
            // The rows are gathered aside and replace `_ranking` only once the whole list has been
            // read; an answer that breaks off halfway leaves the earlier table standing.
            QVariantList rows;
            // Ranks follow the order of the server's list, from 1 up. Nothing is sorted here, and
            // players with equal scores still get different ranks.
            int rank = 0;
            for (const JsonValue& player : answer["players"].AsList()) {
                const MireloAccountRole* role = _database.Data().GetRole(static_cast<int>(player["status"].AsInt()));
                const std::string prefix =
                    role && _database.Data().showStatusPrefix ? role->GetRolePrefix() : std::string();
                std::string nick;
                for (const char c : player["nick"].AsString()) {
                    if (c != '<' && c != '>') nick += c;
                }
                rows.append(QVariantMap{{"rank", ++rank},
                                        {"name", Rich(prefix.empty() ? nick : prefix + " " + nick)},
                                        {"score", static_cast<qlonglong>(player["score"].AsInt())},
                                        {"kills", static_cast<qlonglong>(player["kills"].AsInt())},
                                        {"deaths", static_cast<qlonglong>(player["deaths"].AsInt())}});
            }
            _ranking = rows;
        } catch (const JsonError&) {
            Log::Warning("Unexpected response: {}", LogSafe(result.RawText));
        }
    }
    emit changed();
}

QVariantList ZorvAccountScreens::Friends() const {
    // When sorting is off every row goes into `online`, which keeps the order of the friends list.
    // With A offline and B online, sorting gives B, A and no sorting gives A, B.
    QVariantList online, offline;
    for (const std::string& name : _friends.GetFriends()) {
        // A friend the last poll did not mention counts as offline.
        const auto state = std::ranges::find(_friendStates, name, &FriendState::Name);
        const bool on = state != _friendStates.end() && state->Online;
        const std::string room = on ? state->Room : std::string();
        // As the friend row shows it: "[ONLINE]" or "[OFFLINE]", and where he is once the window is wide.
        const QVariantMap row{{"name", ToQt(name)},
                              {"online", on},
                              {"status", ToQt(fmt::format("[{0}]", on ? "ONLINE" : "OFFLINE"))},
                              {"room", ToQt(room)},
                              {"where", !on            ? QStringLiteral("Not playing now")
                                        : room.empty() ? QStringLiteral("In the lobby")
                                                       : ToQt("Playing in " + room)}};
        (on || !_onlineFirst ? online : offline).append(row);
    }
    return online + offline;
}

void ZorvAccountScreens::sortOnline(bool onlineFirst) {
    _onlineFirst = onlineFirst;
    emit changed();
}

void ZorvAccountScreens::expand() {
    _isExpand = !_isExpand;
    emit changed();
}

QString ZorvAccountScreens::FriendsOnline() const {
    const std::vector<std::string> names = _friends.GetFriends();
    // Counts over the friends list rather than over `_friendStates`, since those may still hold
    // someone removed after the last poll. Two of five online reads "2/5".
    const auto on = std::ranges::count_if(names, [&](const std::string& name) {
        const auto state = std::ranges::find(_friendStates, name, &FriendState::Name);
        return state != _friendStates.end() && state->Online;
    });
    return ToQt(fmt::format("{}/{}", on, names.size()));
}

// Runs while the friends window is open, with a second's rest between lookups. `_polling` marks
// the one running loop: if the player leaves and returns during the rest, this loop simply carries
// on and OpenWindow starts no other.
Task<> ZorvAccountScreens::PollFriends() {
    while (_window == AccountWindow::Friends && LookUpFriends) {
        if (const std::vector<std::string> names = _friends.GetFriends(); !names.empty()) {
            // A lookup without an answer leaves the last known states on show instead of turning
            // everybody offline.
            if (auto states = co_await LookUpFriends(names)) {
                _friendStates = std::move(*states);
                emit changed();
            }
        }
        co_await Delay(1s);
    }
    // There is no suspension between the failed loop check and this line, so OpenWindow cannot see
    // the flag set for a loop that has already decided to stop.
    _polling = false;
}

void ZorvAccountScreens::joinFriend(const QString& name) {
    // The room is the one from the last poll, not asked for anew. A friend in the lobby has no
    // room to join and gets the message as well.
    const auto state = std::ranges::find(_friendStates, ToStd(name), &FriendState::Name);
    if (state == _friendStates.end() || state->Room.empty()) return SetLogText("This room doesn't exits more");
    if (JoinFriendRoom) JoinFriendRoom(state->Room);
}

void ZorvAccountScreens::addFriend(const QString& name) {
    // `_friendBusy` is shared with removeFriend, so an addition and a removal never run at the
    // same time.
    if (name.trimmed().isEmpty() || _friendBusy) return;
    _friendBusy = true;
    emit changed();
    // The lambda takes `self` and the name as parameters and captures nothing. Parameters are kept
    // in the coroutine's frame, while captures would live in this temporary lambda, which is gone
    // by the time the task resumes. The other spawned lambdas here follow the same rule.
    _counting.Spawn([](ZorvAccountScreens* self, std::string name) -> Task<> {
        const std::string message = co_await self->_friends.AddFriend(std::move(name));
        self->_friendBusy = false;
        self->SetLogText(message);
    }(this, ToStd(name)));
}

void ZorvAccountScreens::removeFriend(const QString& name) {
    if (_friendBusy) return;
    _friendBusy = true;
    _counting.Spawn([](ZorvAccountScreens* self, std::string name) -> Task<> {
        const std::string message = co_await self->_friends.RemoveFriend(std::move(name));
        self->_friendBusy = false;
        self->SetLogText(message);
    }(this, ToStd(name)));
}

void ZorvAccountScreens::changeNick(const QString& password, const QString& nick) {
    if (NickNeedsPassword() && ToStd(password) != _database.CacheAccessToken)
        return SetLogText("Password doesn't match!");
    const std::string wanted = ToStd(nick.trimmed());
    if (wanted.empty()) return SetLogText("Empty nick name");
    // "Al" is refused, "Ali" passes.
    if (wanted.size() <= 2) return SetLogText("Nick name should have 3 or more characters");
    _counting.Spawn(ChangeNick(wanted));
}

Task<> ZorvAccountScreens::ChangeNick(std::string nick) {
    const MireloResult result = co_await _database.WebRequest().POST(
        _database.Data().GetUrl(URLType::Account), {{"data", nick}, {"type", DBCommands::ACCOUNT_CHANGE_NICKNAME}});
    // The order of the branches matters. Code 0, where no answer came, is tested before the
    // general error so that the player reads a plain sentence; other errors show the server's own
    // text, and what remains is an answered refusal that ErrorType puts into words.
    if (result.isSuccess()) {
        // The local copy is changed by hand, and OnUpdateData is then called so that its listener
        // learns of the new nick.
        _database.LocalUser().NickName = nick;
        if (_database.OnUpdateData) _database.OnUpdateData(_database.LocalUser());
        SetLogText("Changed nick name!");
        // OpenWindow and not open(), which would wipe the message just set.
        OpenWindow(AccountWindow::Summary);
    } else if (result.HTTPCode == 0) {
        SetLogText("The account server does not answer. Try again.");
    } else if (result.isError()) {
        SetLogText(result.RawText);
    } else {
        SetLogText(zv_Seltra::ErrorType(result.Text()));
    }
}

// Empty without a ticket; a ticket whose second part is empty is still waiting for its answer.
QString ZorvAccountScreens::TicketReply() const {
    if (!_ticket) return {};
    return _ticket->second.empty() ? QStringLiteral("AWAITING FOR REPLY...") : ToQt(_ticket->second);
}

Task<MireloResult> ZorvAccountScreens::Support(HttpPairs form) {
    // Puts the player's nick at the head of each support form, so callers pass only their own
    // fields. `form` is taken by value, since the coroutine needs it for as long as the request
    // runs.
    form.insert(form.begin(), {"name", _database.LocalUser().NickName});
    co_return co_await _database.WebRequest().POST(_database.Data().GetUrl(URLType::Support), form);
}

Task<> ZorvAccountScreens::CheckTicket() {
    const MireloResult result = co_await Support({{"type", DBCommands::SUPPORT_CHANGE_TICKET}});
    const std::vector<std::string> parts = Split(result.RawText, "|");
    // "reply|Lag|Fixed|12" gives the pair "Lag" and "Fixed" with the id 12. Any other answer that
    // is not an error means there is no ticket and drops the one held, while a failed request
    // leaves it as it was.
    if (!result.isError() && parts.size() >= 4 && parts[0].find("reply") != std::string::npos) {
        _ticket = std::pair{parts[1], parts[2]};
        _ticketId = ParseInt64(parts[3]).value_or(0);
    } else if (!result.isError()) {
        _ticket.reset();
    }
    emit changed();
}

void ZorvAccountScreens::submitTicket(const QString& title, const QString& text) {
    if (!_database.IsUserLogged() || !ticketReady(title, text)) return;
    _counting.Spawn([](ZorvAccountScreens* self, std::string title, std::string text) -> Task<> {
        // Neither separator of the server's lists may stand in a field.
        const auto sanitised = [](std::string value) { return ReplaceAll(ReplaceAll(value, "|", ""), "&&", ""); };
        // The bars are taken out before the double ampersands, and that order counts: "a&|&b"
        // first becomes "a&&b" and then "ab". The other way round would leave a separator behind.
        const MireloResult result = co_await self->Support(
            {{"title", sanitised(title)}, {"content", sanitised(text)}, {"type", DBCommands::SUPPORT_SUBMIT_TICKET}});
        if (!result.isError() && result.RawText.find("success") != std::string::npos) {
            self->SetLogText("Summited!");
            // Asks for the ticket again because its id comes from the server, and closeTicket
            // needs that id.
            co_await self->CheckTicket();
        } else {
            self->SetLogText(result.HTTPCode == 0 ? "The account server does not answer. Try again." : result.RawText);
        }
    }(this, ToStd(title.trimmed()), ToStd(text.trimmed())));
}

void ZorvAccountScreens::closeTicket() {
    if (!TicketCanClose()) return;
    _counting.Spawn([](ZorvAccountScreens* self) -> Task<> {
        const MireloResult result = co_await self->Support(
            {{"id", std::to_string(self->_ticketId)}, {"type", DBCommands::SUPPORT_CLOSE_TICKET}});
        if (!result.isError() && result.RawText.find("success") != std::string::npos) {
            self->SetLogText("Close ticket!");
            // The ticket is dropped here without asking the server again, its answer having
            // confirmed the closing.
            self->_ticket.reset();
            emit self->changed();
        }
    }(this));
}

void ZorvAccountScreens::OnShown() {
    // Each opening starts without the last visit's messages, and the summary names the clan as it is now.
    _logText.clear();
    if (_window == AccountWindow::Summary) ShowClanLine();
    emit changed();
}

void ZorvAccountScreens::retry() {
    if (!_retry) return;
    // The action is moved out, and the message taken down, before it is called: it may fail again
    // and set a new message and retry, which clearing afterwards would wipe.
    const auto again = std::move(_retry);
    _retry = nullptr;
    _message = -1;
    emit changed();
    again();
}

void ZorvAccountScreens::open(int window) {
    // The number comes from the view, so it is checked before the cast. The bound takes Friends as
    // the highest value of the enum; a window added after it could not be opened from here until
    // the bound moves.
    if (window < 0 || window > static_cast<int>(AccountWindow::Friends)) return;
    // A window the player opens starts without the message of the one he leaves.
    _logText.clear();
    OpenWindow(static_cast<AccountWindow>(window));
}

void ZorvAccountScreens::tab(bool shift) {
    if (!_navigation.Tab(shift)) return;
    emit changed();
    // Sent only when a key moved the selection; select() emits `changed` alone.
    emit selectionMoved();
}

void ZorvAccountScreens::arrow(double vertical, bool letterHeld) {
    if (!_navigation.Axis(static_cast<float>(vertical), letterHeld)) return;
    emit changed();
    emit selectionMoved();
}

void ZorvAccountScreens::select(const QString& name) {
    // Naming the control already selected ends here, so no signal is repeated for it.
    if (ToStd(name) == _navigation.Selected()) return;
    _navigation.Select(ToStd(name));
    emit changed();
}

void ZorvAccountScreens::submitKey() {
    _navigation.SubmitSelected();
}

void ZorvAccountScreens::ShowLoading(std::string_view text) {
    _loading = true;
    _loadingText = Rich(text);
    emit changed();
}

void ZorvAccountScreens::HideLoading() {
    _loading = false;
    emit changed();
}

// `_window` is set before anything is spawned, since the loops and SetLogText go by it. The log
// text is left as it is, which lets a caller set a message and then change the window.
void ZorvAccountScreens::OpenWindow(AccountWindow window) {
    _window = window;
    // -1 stands for no message window.
    _message = -1;
    if (window == AccountWindow::NotVerified) _resendFieldShown = false;
    if (window == AccountWindow::Ranking) refreshRanking();
    // `LookUpFriends` is tested before the exchange: the flag must not be set when no loop is
    // going to start, or polling would stay blocked.
    if (window == AccountWindow::Friends && LookUpFriends && !std::exchange(_polling, true)) {
        _counting.Spawn(PollFriends());
    }
    if (window == AccountWindow::Support && _database.IsUserLogged()) _counting.Spawn(CheckTicket());
    if (window == AccountWindow::Summary) ShowClanLine();
    // The new window's controls are in place before the signals go out, so a handler that asks for
    // the selection does not meet the old window's.
    Walk(window);
    emit changed();
    emit windowOpened(static_cast<int>(window));
    // With no time left to count the task ends at once, so it needs no check here.
    if (window == AccountWindow::Blocked || window == AccountWindow::NotVerified) _counting.Spawn(CountDown());
}

void ZorvAccountScreens::SetLogText(std::string_view text) {
    _logText = Rich(text);
    emit changed();
    // The profile's messages go after a while, the friends' sooner; the way in keeps its own until the next.
    using enum AccountWindow;
    const bool profile = _window == Summary || _window == Ranking || _window == ChangeNick ||
                         _window == ChangePassword || _window == Support;
    // An empty text or a window of the way in starts no timer.
    if (_logText.isEmpty() || (!profile && _window != Friends)) return;
    _counting.Spawn([](ZorvAccountScreens* self, uint64_t shown, Duration after) -> Task<> {
        co_await Delay(after);
        // Each timed message takes the next number. If message 7 is still waiting when 8 is shown,
        // its task wakes, finds 8 and leaves the newer text alone; the task of 8 clears it in its
        // own time.
        if (self->_logShown != shown) co_return;
        self->_logText.clear();
        emit self->changed();
    }(this, ++_logShown, _window == Friends ? FriendMessageTime : ProfileMessageTime));
}

void ZorvAccountScreens::SetActiveMessageWindow(MessageType message, std::function<void()> retry) {
    // Kept as a number so that -1 can mean none. The action is stored with it and used up by one
    // call of retry().
    _message = static_cast<int>(message);
    _retry = std::move(retry);
    emit changed();
}

void ZorvAccountScreens::ShowBan(std::string_view reasonLine, std::string_view authorLine) {
    _banReason = Rich(reasonLine);
    _banAuthor = Rich(authorLine);
    // A ban ends the loading state itself, with no HideLoading needed, and signIn accepts a press
    // again.
    _loading = false;
    emit changed();
}

void ZorvAccountScreens::HideBan() {
    _banReason.clear();
    _banAuthor.clear();
    emit changed();
}

void ZorvAccountScreens::SetPlayAsGuestButtonActive(bool shown) {
    // The server's setting has the last word: asking for the button does not show it where guests
    // are not allowed.
    _guestShown = shown && _database.Data().allowPlayAsGuest;
    emit changed();
}

void ZorvAccountScreens::LoadScene(const std::string& scene) {
    // The way in is done: the windows give way to the shooter's menu.
    _scene = scene;
    emit changed();
    // The windows hide for any scene, but only "MainMenu" goes on to open the menu, and only if a
    // handler is set.
    Hide();
    if (scene == "MainMenu" && OpenMenu) OpenMenu();
}

// Lists the controls the keys can reach in the given window. The strings are the names the view
// knows its controls by, and `pressed` hands them back to it, so a name changed on one side must
// change on the other. A window without a case of its own gets just the back button.
void ZorvAccountScreens::Walk(AccountWindow window) {
    std::vector<std::string> names;
    switch (window) {
        case AccountWindow::SignIn:
            names = {"signInUser", "signInPassword", "RememberToggle", "signInButton", "toSignUp", "toReset"};
            break;
        case AccountWindow::SignUp:
            names = {"signUpUser",   "signUpNick",   "signUpEmail", "signUpPassword",
                     "signUpRepeat", "signUpButton", "toSignIn"};
            break;
        case AccountWindow::Nick: names = {"nickInput", "nickButton", "toSignIn"}; break;
        case AccountWindow::ResetRequest: names = {"resetUser", "resetEmail", "resetSend", "toSignIn"}; break;
        case AccountWindow::ResetWithKey:
            names = {"resetKey", "resetPassword", "resetRepeat", "resetButton", "toResetRequest"};
            break;
        case AccountWindow::ChangePassword:
            names = {"currentPassword", "newPassword", "repeatPassword", "changeButton", "toSummary"};
            break;
        case AccountWindow::Summary:
            names = {"continueButton", "toShop",  "toClans",          "toRanking",     "ChangeNameButton",
                     "toSupport",      "toStaff", "ChangePassButton", "signOutButton", "toDeletion"};
            break;
        case AccountWindow::Deletion: names = {"deletionInput", "deleteButton", "toSummary"}; break;
        case AccountWindow::ChangeNick: names = {"nickPassword", "newNick", "changeNickButton", "toSummary"}; break;
        case AccountWindow::Support:
            names = {"ticketTitle", "ticketText", "submitTicket", "closeTicket", "toSummary"};
            break;
        case AccountWindow::Ranking: names = {"refreshRanking", "toSummary"}; break;
        case AccountWindow::Friends: names = {"friendName", "addFriend", "toSummary"}; break;
        case AccountWindow::NotVerified: names = {"resendEmail", "resendButton", "backButton"}; break;
        default: names = {"backButton"}; break;
    }
    std::vector<zv_AxisUINavigation::Selectable> selectables;
    // Field or button is decided by the name's ending, so a new control's name must fit:
    // "resetKey" is a field and has an empty Submit, while "resetButton" emits `pressed`.
    for (const std::string& name : names) {
        // Fields take the keys themselves; a submit key presses buttons only.
        const bool isField = name.ends_with("User") || name.ends_with("Password") || name.ends_with("Nick") ||
                             name.ends_with("Email") || name.ends_with("Repeat") || name.ends_with("Input") ||
                             name.ends_with("Key") || name == "ticketTitle" || name == "ticketText";
        // The lambda copies `name`, because the list it comes from is gone once this method
        // returns, long before a key is pressed.
        selectables.push_back(
            {.Name = name, .Submit = isField ? std::function<void()>() : [this, name] { emit pressed(ToQt(name)); }});
    }
    _navigation.SetSelectables(std::move(selectables));
}

}  // namespace pelmix
