/*
 * Turns the clan client's state into the lists and maps the view binds to, and the player's
 * actions into asynchronous commands. Nearly every command passes through Run, which admits one at
 * a time, and Running, which frees the screen, writes the log and emits changed. While the screen
 * is shown, a timer calls PollClan, whose quiet re-read shares the flags _busy and _polling with
 * Run, so a command asked for during a poll is parked and started when the poll ends. The getters
 * compute their answer from current state at each call, so whatever alters that state must end in
 * changed.
 */
#include "shooter/view/accounts/clan_screens.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/ui/qt_text.h"

namespace pelmix {

using namespace shooter;

// The clock, session and catalogue are kept as references and must outlive the screen. In the
// class _scope is the last member, so it is destroyed first, before the client and the lists its
// coroutines use.
ZorvClanScreens::ZorvClanScreens(Clock& clock, Executor& executor, zv_DataBase& session,
                                 const zv_EconomyCatalogue& catalogue, zv_ClanSettings settings)
    : Screen(clock, executor, "clanScreens", ViewUrl("Pelmix.Shooter.Accounts", "ClanWindows")),
      _clock(clock),
      _session(session),
      _catalogue(catalogue),
      _client(session, std::move(settings)),
      _clanPoll(clock, executor),
      _scope(clock, executor) {}

QVariantList ZorvClanScreens::TopClans() const {
    QVariantList rows;
    for (const zv_ClanInfo& clan : _top) {
        rows.append(QVariantMap{
            {"name", ToQt(clan.Name)},
            {"tag", ToQt(clan.Tag)},
            {"color", ToQt(_client.Settings().TagColor(clan.TagColor))},
            {"members", QString("%1 / %2 MEMBERS").arg(clan.Members.size()).arg(_client.Settings().maxClanMembers)},
            {"score", QString::number(clan.Score)}});
    }
    return rows;
}

// An empty map means no clan has been found yet. At most one of canJoin, canRequest and invited is
// true: all three need a clan with room and a player without one, an invitation rules out the
// first two, and isPublic decides between those. With a limit of 20, a clan of 20 members reads
// "PUBLIC [FULL]" and offers none of them.
QVariantMap ZorvClanScreens::Card() const {
    if (!_card) return {};
    const zv_ClanInfo& clan = *_card;
    const LoginUserInfo& user = _session.LocalUser();
    const bool full = static_cast<int>(clan.Members.size()) >= _client.Settings().maxClanMembers;
    const bool invited = std::ranges::find(_invitations, clan.ID, &ClanRequestRow::ID) != _invitations.end();
    const bool free = !full && !user.HaveAClan();
    return {{"id", QVariant::fromValue<qint64>(clan.ID)},
            {"name", ToQt(clan.Name)},
            {"tag", ToQt(clan.Tag)},
            {"color", ToQt(_client.Settings().TagColor(clan.TagColor))},
            {"score", QString::number(clan.Score)},
            {"members", QString("%1 / %2").arg(clan.Members.size()).arg(_client.Settings().maxClanMembers)},
            {"date", ToQt(clan.Date)},
            {"description", ToQt(clan.Description)},
            {"status", QString(clan.isPublic ? "PUBLIC" : "PRIVATE") + (full ? " [FULL]" : "")},
            {"canJoin", free && !invited && clan.isPublic},
            {"canRequest", free && !invited && !clan.isPublic && !_requested},
            {"invited", free && invited}};
}

QVariantList ZorvClanScreens::Invitations() const {
    QVariantList rows;
    for (const ClanRequestRow& row : _invitations) {
        rows.append(QVariantMap{{"id", QVariant::fromValue<qint64>(row.ID)},
                                {"name", ToQt(row.Name)},
                                {"score", QString::number(row.Score)}});
    }
    return rows;
}

QStringList ZorvClanScreens::TagColors() const {
    QStringList colors;
    for (size_t i = 0; i < _client.Settings().tagColors.size(); ++i) {
        colors.append(ToQt(_client.Settings().TagColor(static_cast<int>(i))));
    }
    return colors;
}

// The stored price is converted into the creation coin's own amount. If the catalogue has no such
// coin, the raw price stands with an empty acronym. The property is declared CONSTANT, so the view
// is not told of later changes.
QString ZorvClanScreens::Price() const {
    const zv_ClanSettings& settings = _client.Settings();
    const ZORVCoin* coin = _catalogue.Coin(settings.clanCreationCoin);
    const int price = coin ? coin->DoConversion(settings.clanCreationPrice) : settings.clanCreationPrice;
    return QString("%1 %2").arg(price).arg(coin ? ToQt(coin->Acronym) : QString());
}

QVariantMap ZorvClanScreens::Clan() const {
    // Every key, also without a clan, so that the view binds nothing undefined.
    const zv_ClanInfo& clan = _client.PlayerClan();
    const zv_ClanSettings& settings = _client.Settings();
    const int leaderRole = settings.RoleId("leader");
    // The first member holding the leader role is taken. Without one the search ends at end(),
    // which must not be dereferenced, hence the "None" below.
    const auto leader = std::ranges::find(clan.Members, leaderRole, &zv_ClanMember::Role);
    const int own = _client.OwnRole();
    return {{"name", ToQt(clan.Name)},
            {"tag", ToQt(clan.Tag)},
            {"color", ToQt(settings.TagColor(clan.TagColor))},
            {"colorId",
             clan.TagColor >= 0 && clan.TagColor < static_cast<int>(settings.tagColors.size()) ? clan.TagColor : 0},
            {"leader", leader == clan.Members.end() ? QString("None") : ToQt(leader->Name)},
            {"score", QString::number(clan.Score)},
            {"date", ToQt(clan.Date)},
            // The window's own figure, whatever the clan's limit.
            {"members", QString("%1 / 20").arg(clan.Members.size())},
            {"lastMember", clan.Members.empty() ? QString("None") : ToQt(clan.Members.back().Name)},
            {"description", ToQt(clan.Description)},
            {"isPublic", clan.isPublic},
            {"allCanInvite", clan.AllCanInvite},
            {"state", clan.isPublic ? "PUBLIC" : "PRIVATE"},
            {"invitations", clan.AllCanInvite ? "ALL" : "ONLY LEADER"},
            {"role", ToQt(settings.Role(own).RoleName)},
            {"canEdit", own > 1},
            {"canAnswer", own > 0},
            {"canInvite", clan.AllCanInvite || own >= settings.RoleId("tier2")}};
}

// Builds one row per member, in the client's order. The four button marks come from
// MemberButtonsFor, which weighs the player's own role against the member's and is told whether
// the row is the player himself.
QVariantList ZorvClanScreens::Members() const {
    QVariantList rows;
    const zv_ClanInfo& clan = _client.PlayerClan();
    const int64_t self = _session.LocalUser().ID;
    const zv_ClanSettings& settings = _client.Settings();
    for (const zv_ClanMember& member : clan.Members) {
        const ClanMemberButtons buttons = MemberButtonsFor(settings, _client.OwnRole(), member.Role, member.ID == self);
        const ClanMemberRole& role = settings.Role(member.Role);
        rows.append(QVariantMap{{"id", QVariant::fromValue<qint64>(member.ID)},
                                {"name", ToQt(member.Name)},
                                {"role", ToQt(role.RoleName)},
                                {"roleColor", ToQt(role.RoleColor.substr(0, 7))},
                                {"score", QString::number(member.Score)},
                                {"self", member.ID == self},
                                {"kick", buttons.Kick},
                                {"promote", buttons.Promote},
                                {"transfer", buttons.Transfer},
                                {"demote", buttons.Demote}});
    }
    return rows;
}

QVariantList ZorvClanScreens::Requests() const {
    QVariantList rows;
    for (const ClanRequestRow& row : _requests) {
        rows.append(QVariantMap{{"id", QVariant::fromValue<qint64>(row.ID)}, {"name", ToQt(row.Name)}});
    }
    return rows;
}

// A command that comes while another is busy is dropped, not queued. One that comes during a poll
// is parked in _waiting with _busy already set. That is why a single slot is enough: no second
// command gets past the first line until the parked one has run.
void ZorvClanScreens::Run(Task<bool> command, QString done) {
    if (_busy) return;
    _busy = true;
    emit changed();
    if (_polling) {
        _waiting.emplace(std::move(command), std::move(done));
        return;
    }
    _scope.Spawn(Running(std::move(command), std::move(done)));
}

// Clears _busy before emitting, so the view sees the screen free and the result together. The log
// is overwritten in either case: with `done`, which is empty for most commands, or with the
// client's last error. Text a command wrote to _log itself would be lost here.
Task<> ZorvClanScreens::Running(Task<bool> command, QString done) {
    const bool made = co_await std::move(command);
    _busy = false;
    _log = made ? done : ToQt(_client.LastError());
    emit changed();
}

// Each list has its own time mark, set before the request goes out, so a slow or failed read also
// counts as asked. With the top list asked for at 100 s, opening the home at 110 s shows the list
// held, and at 115 s it is read anew. An empty mark forces a read, which is how other methods make
// the list refresh at once.
Task<bool> ZorvClanScreens::LoadHome() {
    const Duration now = _clock.Now();
    if (!_topAt || now - *_topAt >= TopClansEvery) {
        _topAt = now;
        _top = co_await _client.TopClans();
    }
    // A player in a clan has no use for invitations, so the old ones are removed without asking
    // the server. _invitationsAt stays as it is.
    if (_session.LocalUser().HaveAClan()) {
        _invitations.clear();
    } else if (!_invitationsAt || now - *_invitationsAt >= InvitationsEvery) {
        _invitationsAt = now;
        _invitations = co_await _client.Invitations();
    }
    co_return true;
}

Task<bool> ZorvClanScreens::LoadPlayerClan() {
    const bool loaded = co_await _client.LoadPlayerClan();
    // The view follows what the client holds after the read, not whether the read succeeded.
    // `loaded` only decides what Running writes to the log.
    _view = _client.PlayerClan().IsLoaded() ? PlayerClanView : Home;
    if (_view == Home) co_await LoadHome();
    co_return loaded;
}

Task<bool> ZorvClanScreens::LoadRequests() {
    _requests = co_await _client.JoinRequests();
    co_return true;
}

// Shared by join and acceptInvitation. A refusal leaves through the first line with view and card
// untouched, so the player stays where he was and Running shows the error. After success the card
// is dropped and the clan opens on its members.
Task<bool> ZorvClanScreens::JoinThenShow(int64_t clanId) {
    if (!co_await _client.Join(clanId)) co_return false;
    _topAt.reset();  // its members changed
    _card.reset();
    _view = PlayerClanView;
    _section = 0;
    if (ClanChanged) ClanChanged();
    co_return true;
}

void ZorvClanScreens::OnShown() {
    initialize();
    _clanPoll.Repeat(ClanEvery, [this] { PollClan(); });
}

void ZorvClanScreens::OnHidden() {
    _clanPoll.Stop();
}

// Skips a turn while a command or an earlier poll is under way, so the timer never stacks reads.
// _polling is set before the coroutine is spawned, so from that point Run parks its commands.
void ZorvClanScreens::PollClan() {
    if (_busy || _polling || !_session.IsUserLogged()) return;
    // The member's list, or the clanless player's home and invitations, whom a leader may take in meanwhile; never
    // the form he is filling in.
    const bool members = _view == PlayerClanView && _section == 0;
    if (!members && _view != Home && _view != InvitationsView) return;
    _polling = true;
    _scope.Spawn(Polling());
}

Task<> ZorvClanScreens::Polling() {
    // Quietly: a failed read leaves the list as it was, and the next one tries again.
    co_await _client.LoadPlayerClan();
    // Membership is judged from the client's state after the read and compared with the view on
    // show. Only two mismatches move the player: no clan while on the clan's view, and a clan
    // while on the home or the invitations. Otherwise the view stays.
    const bool inClan = _client.PlayerClan().IsLoaded();
    if (!inClan && _view == PlayerClanView) {
        _view = Home;  // he was put out of the clan, or it is gone
        if (ClanChanged) ClanChanged();
        co_await LoadHome();
    } else if (inClan && (_view == Home || _view == InvitationsView)) {
        // His request was taken: his clan opens on its members, as a clan shown anew, without the card's last words.
        _card.reset();
        _requested = false;
        _log.clear();
        _topAt.reset();
        _view = PlayerClanView;
        _section = 0;
        if (ClanChanged) ClanChanged();
    }
    _polling = false;
    // The parked command is moved out and the slot emptied before it starts. _busy has been set
    // since Run parked it and is cleared by Running, so it must not be cleared here.
    if (_waiting) {
        auto [command, done] = std::move(*_waiting);
        _waiting.reset();
        _scope.Spawn(Running(std::move(command), std::move(done)));
    }
    emit changed();
}

// The scope is cancelled first, so that no old command writes into the state reset below. Running
// clears _busy and Polling clears _polling only at their ends, which a cancelled one does not
// reach. Left set, they would make Run and PollClan turn everything away for the next account.
void ZorvClanScreens::ForgetAccount() {
    // The commands still under way are dropped, and with them their busy marks.
    _scope.Cancel();
    _client.Forget();
    _busy = _polling = _requested = false;
    _waiting.reset();
    _view = Home;
    _section = 0;
    _log.clear();
    _top.clear();
    _topAt.reset();
    _invitationsAt.reset();
    _card.reset();
    _invitations.clear();
    _requests.clear();
    RenewView();
    emit changed();
}

void ZorvClanScreens::initialize() {
    if (!_session.IsUserLogged()) {
        _log = "You need an account access to the clan data.";
        emit changed();
        return;
    }
    Run(LoadPlayerClan());
}

// Out-of-range numbers are clamped to the four values of Views. The view changes even when Run
// drops the load because another command is busy; the lists then show what was last read.
void ZorvClanScreens::openView(int view) {
    _view = std::clamp(view, 0, 3);
    _log.clear();
    if (_view == Home || _view == InvitationsView) Run(LoadHome());
    emit changed();
}

// Sections 0 and 1 load data on opening, the members and the join requests. The other two only
// switch the section and clear the log.
void ZorvClanScreens::openSection(int section) {
    _section = std::clamp(section, 0, 3);
    _log.clear();
    if (_section == 0) Run(_client.LoadMembers());
    if (_section == 1) Run(LoadRequests());
    emit changed();
}

void ZorvClanScreens::search(const QString& name) {
    // The coroutine takes self and the name as parameters rather than captures. Parameters live in
    // the coroutine's frame, while captures would live in the lambda object, which is gone when
    // this statement ends. The other coroutine lambdas here follow the same rule.
    _scope.Spawn([](ZorvClanScreens* self, std::string name) -> Task<> {
        self->_busy = true;
        emit self->changed();
        std::optional<zv_ClanInfo> found = co_await self->_client.Search(name);
        self->_busy = false;
        // A failed search keeps the card already shown. A new card resets _requested, since that
        // mark belongs to the clan shown before.
        if (found) {
            self->_card = std::move(found);
            self->_requested = false;
        }
        // Moving from the optional empties the clan inside it, not the optional itself, so `found`
        // still tells here whether the search succeeded.
        self->_log = found ? QString() : ToQt(self->_client.LastError());
        emit self->changed();
    }(this, ToStd(name.trimmed())));
}

// The row only supplies the name. The card is filled by a search on the server, so it can be newer
// than the top list.
void ZorvClanScreens::showClan(int index) {
    if (index < 0 || index >= static_cast<int>(_top.size())) return;
    search(ToQt(_top[static_cast<size_t>(index)].Name));
}

void ZorvClanScreens::join() {
    if (_card) Run(JoinThenShow(_card->ID));
}

void ZorvClanScreens::requestJoin() {
    if (!_card) return;
    Run(
        [](ZorvClanScreens* self, int64_t clanId) -> Task<bool> {
            if (!co_await self->_client.RequestJoin(clanId)) co_return false;
            // Asked: the card offers no second request.
            self->_requested = true;
            co_return true;
        }(this, _card->ID),
        "Join request send");
}

void ZorvClanScreens::acceptInvitation(qint64 clanId) {
    Run(JoinThenShow(clanId));
}

void ZorvClanScreens::denyInvitation(qint64 clanId) {
    Run([](ZorvClanScreens* self, int64_t id) -> Task<bool> {
        if (!co_await self->_client.DenyInvitation(id)) co_return false;
        std::erase_if(self->_invitations, [&](const ClanRequestRow& row) { return row.ID == id; });
        co_return true;
    }(this, clanId));
}

// Does not go through Run, as nothing is sent: the fields are checked on the spot. An empty answer
// from CheckClanCreation means they passed, and it also clears the log. Each field is trimmed here
// as in create, so what is checked is what is later sent.
void ZorvClanScreens::IntentCreation(const QString& name, const QString& tag, const QString& description) {
    if (_busy) return;
    const std::string refused =
        CheckClanCreation(ToStd(name.trimmed()), ToStd(tag.trimmed()), ToStd(description.trimmed()));
    _log = ToQt(refused);
    emit changed();
    if (!refused.empty()) {
        // The log names the tag's fault as the other fields' are named.
        const bool tag = refused == "Clan Tag can only contain letters and numbers";
        return Log::Info("[Clans] {}", tag ? "Clan Tag contain no allowed characters." : refused);
    }
    emit creationAsked("Create the clan for " + Price() + "?");
}

void ZorvClanScreens::create(const QString& name, const QString& tag, const QString& description, int color,
                             bool isPublic, bool allCanInvite) {
    Run([](ZorvClanScreens* self, std::string name, std::string tag, std::string description, int color, bool isPublic,
           bool allCanInvite) -> Task<bool> {
        if (!co_await self->_client.Create(name, tag, description, color, isPublic, allCanInvite)) co_return false;
        self->_topAt.reset();  // the new clan stands in the top list at once
        self->_view = PlayerClanView;
        self->_section = 0;
        // Emitted while the command is still running, so _busy is true for its receivers. The
        // changed that shows the new view follows from Running.
        emit self->clanCreated();
        // The price is the server's: the account, read again, shows the balance and the clan.
        if (self->ClanChanged) self->ClanChanged();
        co_return true;
    }(this, ToStd(name.trimmed()), ToStd(tag.trimmed()), ToStd(description.trimmed()), color, isPublic, allCanInvite));
}

void ZorvClanScreens::kick(qint64 userId) {
    Run(_client.Kick(userId));
}

void ZorvClanScreens::changeRole(qint64 userId, const QString& change) {
    Run(_client.ChangeRole(userId, ToStd(change)));
}

void ZorvClanScreens::leave() {
    Run([](ZorvClanScreens* self) -> Task<bool> {
        if (!co_await self->_client.Leave()) co_return false;
        self->_topAt.reset();
        self->_requested = false;  // the clan's card may be asked again
        self->_view = Home;
        if (self->ClanChanged) self->ClanChanged();
        co_await self->LoadHome();
        co_return true;
    }(this));
}

void ZorvClanScreens::saveSettings(const QString& description, bool isPublic, bool allCanInvite, int color,
                                   const QString& tag) {
    Run(_client.SaveSettings(ToStd(description.trimmed()), isPublic, allCanInvite, color, ToStd(tag.trimmed())),
        "Saved.");
}

// The requests are read again whether or not the answer went through, so the list matches the
// server in both cases. The command's result is still that of the answer, not of the re-read.
void ZorvClanScreens::answerRequest(qint64 userId, bool accept) {
    Run([](ZorvClanScreens* self, int64_t id, bool accept) -> Task<bool> {
        const bool made = co_await self->_client.AnswerRequest(id, accept);
        self->_requests = co_await self->_client.JoinRequests();
        co_return made;
    }(this, userId, accept));
}

void ZorvClanScreens::invite(const QString& nick) {
    Run(_client.Invite(ToStd(nick.trimmed())), "<font color=\"#3ECF8E\">Player Invited.</font>");
}

}  // namespace pelmix
