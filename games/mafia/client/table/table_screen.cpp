/*
 * Connects the Mafia state and its manager to the QML view. Events, game records and the viewer's
 * taps all lead to Refresh, which lets the manager update, rebuilds the rows and maps from the
 * state and signals the values that differ. Refresh then sets one timer for the next moment at
 * which time alone alters the picture, and that timer calls Refresh again. Taps and presses are
 * checked against the current state before anything is done, because the view may still show an
 * older one.
 */
#include "games/mafia/client/table/table_screen.h"

#include "client/core/client_code.h"
#include "client/core/emojis.h"

namespace pelmix::mafia {
namespace {

using std::chrono::seconds;

// The next moment at which the table looks different though nothing has happened: a banner or a reaction goes, the
// night falls, the vote button comes back, or the clock shows a second less.
std::optional<Duration> NextChange(const MafiaGameManager& manager) {
    const TableState& table = manager.Table;
    const Duration now = table.Now();
    std::optional<Duration> next;
    // Keeps the earliest moment that lies strictly ahead. One that has passed, or is exactly now,
    // has already been drawn and would only make the timer fire at once again.
    const auto consider = [&](Duration at) {
        if (at > now && (!next || at < *next)) next = at;
    };
    for (const TableFacts::Banner& banner : table.Banners) consider(banner.Until);
    for (const ProfileShower& seat : table.activedProfiles)
        if (seat.Reaction) consider(seat.Reaction->Until);
    if (manager.Switches.DarkFrom) consider(*manager.Switches.DarkFrom);
    consider(manager.Switches.HideVotButtonUntil);
    // Capped at the phase's full length, as in RefreshTimeline, so both work from the same
    // remaining time.
    const Duration left = std::min(table.targetTime - now, table.totalTime);
    if (left > Duration()) {
        const Duration intoSecond = left % seconds(1);
        // The seconds shown are rounded up, so they change when the remainder reaches a whole
        // second. With 12.4 s left the screen shows 13 and wakes in 0.4 s to show 12; with exactly
        // 12 s left it waits a full second to show 11.
        consider(now + (intoSecond > Duration() ? intoSecond : seconds(1)));
    }
    return next;
}

std::vector<Choice> operator+(std::vector<Choice> first, const std::vector<Choice>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Whether that was a change.
template <class Value>
bool Replace(Value& held, Value value) {
    // Stores the value before the caller emits its signal, so whoever reads the property in
    // response gets the new one. Equal values leave everything alone and save the view a redraw.
    if (held == value) return false;
    held = std::move(value);
    return true;
}

}  // namespace

MafiaTable::MafiaTable(ClientCode& client)
    : GameTable(client, MafiaTypeKey, ViewUrl("Pelmix.Mafia", "MafiaTableView")),
      _skin(client.Config.DataPath, client.Config.AppVersion),
      _wake(client.GetClock(), client.GetExecutor()) {
    _subscriptions += State.SoundRequested.Subscribe([this](AudioType type) { _sounds.PlaySFX(type); });
    _subscriptions += State.Changed.Subscribe([this] { Refresh(); });
    // The number of spectators comes from the room and not from the game state, so a change there
    // needs a refresh of its own.
    _subscriptions += client.Events.MyRoomChanged.Subscribe([this] {
        if (IsActive()) Refresh();
    });
    _subscriptions += Manager.StopSoundRequested.Subscribe([this] { _sounds.StopPlay(); });
    _subscriptions += Manager.TimerPanelRequested.Subscribe([this] { emit timerPanelRequested(); });
    // Fills the table map before the view first reads it. The timer rows need their own call,
    // because Refresh does not touch them.
    _table = DescribeTable(Manager);
    RefreshTimers();
}

// The manager is prepared first, so that Refresh draws the state as OnShown leaves it.
void MafiaTable::Reset() {
    Manager.OnShown();
    Refresh();
}

// The manager is told before Refresh, so the rows drawn last come from the state it leaves behind.
void MafiaTable::OnHidden() {
    _wake.Stop();
    Manager.OnHidden();
    Refresh();
    GameTable::OnHidden();
}

void MafiaTable::Draw(const AnyRecord& gameData) {
    // As gives null for a record of another type; the manager then hears nothing and the table is
    // merely redrawn.
    if (const auto* record = gameData.As<Net_MafiaGame>()) Manager.OnGameDataReceived(*record, IsSpectator());
    Refresh();
}

void MafiaTable::Refresh() {
    // Must come first, since everything below reads what the manager has just updated.
    Manager.Update();
    RefreshLists();
    RefreshTimeline();
    if (Replace(_table, DescribeTable(Manager))) emit tableChanged();
    if (Replace(_mainButtons, DescribeChoices(State, MainButtons()))) emit mainButtonsChanged();
    if (Replace(_deskButtons, DescribeChoices(State, DeskButtons()))) emit deskButtonsChanged();
    // The old wake-up was set for the previous state, so it goes before a new one is chosen. An
    // inactive table sets none and stays still until something else refreshes it.
    _wake.Stop();
    if (!IsActive()) return;
    if (const std::optional<Duration> next = NextChange(Manager))
        _wake.Start(*next - State.Now(), [this] { Refresh(); });
}

void MafiaTable::RefreshLists() {
    std::vector<SeatRow> seats;
    std::vector<ArrowRow> arrows;
    std::vector<BannerRow> banners;
    std::vector<DialogRow> dialogs;
    for (const ProfileShower& seat : State.activedProfiles) seats.push_back(DescribeSeat(Manager, seat));
    for (const ArrowMaker& arrow : Manager.Arrows.ArrowMakeDs())
        arrows.push_back({std::to_string(arrow.Id), arrow.UserId, arrow.TargetUserID, arrow.ActionText, arrow.Hue});
    for (const auto& banner : State.Banners) banners.push_back({banner.Id, banner.Text});
    for (const Dialog& dialog : State.Dialogs) dialogs.push_back(DescribeDialog(State, dialog));
    _seats.Assign(std::move(seats));
    _arrows.Assign(std::move(arrows));
    _banners.Assign(std::move(banners));
    _dialogs.Assign(std::move(dialogs));
}

void MafiaTable::RefreshTimeline() {
    // Clamped to between zero and the full length, so a passed deadline gives 0 and a distant one
    // gives a full bar.
    const Duration left = std::clamp(State.targetTime - State.Now(), Duration(), State.totalTime);
    // A positive remainder is never above totalTime, so totalTime is positive too and the division
    // is sound. With 12.4 s left of 30 s the share is about 0.41.
    const double share = left > Duration() ? static_cast<double>(left.count()) / State.totalTime.count() : 0;
    // Set before the signal below, because secondsLeft is announced by the same timeChanged.
    _secondsLeft = static_cast<int>(std::chrono::ceil<std::chrono::seconds>(left).count());
    if (Replace(_timeLeft, share)) emit timeChanged();
}

void MafiaTable::RefreshTimers() {
    std::vector<TimerRow> rows;
    for (const PhaseTimer& timer : _timers.All())
        rows.push_back({timer.Name, timer.Label, timer.Seconds, timer.Shortest, timer.Longest});
    _timerRows.Assign(std::move(rows));
}

// Builds the buttons from the current state at each call, so Press gets actions that fit the
// present moment and not the last drawing.
std::vector<Choice> MafiaTable::MainButtons() {
    return TurnButtons(Manager) + ModeratorButtons(Manager);
}

std::vector<Choice> MafiaTable::DeskButtons() {
    return SeatPickButtons(Manager) + Panels.Buttons() + ModeratorTableButtons(Manager);
}

QVariantList MafiaTable::Stickers() const {
    QVariantList stickers;
    // A sticker's name is its position, counted from 0 as the list grows, and this is the number
    // that SendSticker expects.
    for (const std::string_view name : Emojies())
        stickers.append(QVariantMap{{"name", QString::number(stickers.size())}, {"picture", ToQt(EmojiShoter(name))}});
    return stickers;
}

QVariantMap MafiaTable::Settings() const {
    const MafiaSaveSprite& skin = _skin.MafiaSetting();
    return {{"desk", skin.DeskIndex},
            {"chair", skin.ChairIndex},
            {"background", skin.BackgroundIndex},
            {"sound", _sounds.EnableSound}};
}

// One tap can mean several things, and the first case that fits wins: an action waiting on the
// seat, the moderator's menu, a challenge request, a colour mark, and at last the player's
// profile. An id without a seat is ignored.
void MafiaTable::TapSeat(const QString& userId) {
    ProfileShower* seat = State.GetProfile(ToStd(userId));
    if (!seat) return;
    // A copy, because the tap may clear itself.
    if (const auto tap = seat->Tap) {
        tap(*seat);
    } else if (State.IsModerator()) {
        OpenGodAbilityMenu(Manager, *seat);
    } else if (CanApplayChallengeRequest(State, *seat)) {
        GetChallengeRequest(Manager, *seat);
    } else if (OffersColorMark(State, *seat)) {
        AskForColorMark(State, *seat);
    } else {
        OpenProfileViewer(userId);
    }
    Refresh();
}

// Goes straight to the request, so a waiting tap or the moderator's menu does not come first as it
// would in TapSeat.
void MafiaTable::GrantChallenge(const QString& userId) {
    if (const ProfileShower* seat = State.GetProfile(ToStd(userId))) GetChallengeRequest(Manager, *seat);
    Refresh();
}

void MafiaTable::OpenProfileViewer(const QString& userId) {
    _client.ProfileViewOpen(ToStd(userId));
}

void MafiaTable::Press(const QString& button, const QString& shownFor) {
    // A local copy, so the pressed action stays alive while it runs, even if it changes the state
    // that the buttons were built from. Main buttons come first and would win if a desk button had
    // the same name.
    const std::vector<Choice> buttons = MainButtons() + DeskButtons();
    const auto pressed = std::ranges::find(buttons, ToStd(button), &Choice::Name);
    if (pressed != buttons.end() && pressed->UserId == ToStd(shownFor)) pressed->Action();
    Refresh();
}

void MafiaTable::Choose(const QString& dialog, const QString& choice) {
    State.Choose(ToStd(dialog), ToStd(choice));
    Refresh();
}

void MafiaTable::CloseBanner(int id) {
    // An id that is no longer there removes nothing, so closing a banner that has just expired
    // does no harm.
    std::erase_if(State.Banners, [&](const TableFacts::Banner& banner) { return banner.Id == id; });
    Refresh();
}

void MafiaTable::PushToTalk(bool held) {
    if (IsActive()) Manager.Voice.MafiaPushToTalk(held);
}

void MafiaTable::OpenSeeProfiles() {
    _client.PlayerLists().ShowInGameUserList(IPlayerLists::Spectators);
}

void MafiaTable::SetTimer(const QString& name, int seconds) {
    // Changes only the local timers; SendNewTimersToServer sends them. The rows are then read
    // back, so the view shows what _timers has kept.
    _timers.Set(ToStd(name), seconds);
    RefreshTimers();
}

// The pointer to member says which index to change, so desk, chair and background share this one
// path and one signal.
void MafiaTable::ChangeSkin(int MafiaSaveSprite::* index) {
    _skin.Change(index);
    emit settingsChanged();
}

void MafiaTable::SetSound(bool on) {
    _sounds.EnableSound = on;
    emit settingsChanged();
}

void MafiaTable::Fix() {
    // The restart is handed to the question as a callback and does not run at once.
    _client.DialogQuestion("این دکمه مثل ایجکت جنگنده میمونه اگه باگ خوردی ازش استفاده کن",
                           [this] { _client.QuitAndRestartApp(); });
}

}  // namespace pelmix::mafia
