// The HUD's read-out of the match: the player's part, the gun in hand and the loadout strip, the score panel, the
// countdown, the finish screen, the chat and the kill feed, the clock, the ping and the traffic overlay.
#include <fmt/format.h>

#include "shooter/core/event_hub.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_input.h"
#include "shooter/core/game_texts.h"
#include "shooter/core/rich_text.h"
#include "shooter/engine/input.h"
#include "shooter/hud/hud_driver.h"
#include "shooter/hud/hud_widgets.h"
#include "shooter/match/match_hud_state.h"
#include "shooter/match/room_chat.h"
#include "shooter/net/ping_tracker.h"
#include "shooter/net/session.h"
#include "shooter/player/hud_state.h"
#include "shooter/player/match_ui.h"
#include "shooter/player/player_references.h"
#include "shooter/view/hud/stage_hud.h"
#include "shooter/view/shooter_stage.h"
#include "shooter/view/stage_weapons.h"
#include "shooter/weapons/gun.h"
#include "shooter/weapons/loadout_display.h"

namespace pelmix::shooter {

// The stage's world is asked for anew in each method that needs one and never stored here, so
// nothing is held of a world that has gone.
StageHud::StageHud(ShooterStage& stage) : _stage(stage) {}

// Members are destroyed in the reverse order of their declaration, so the traffic overlay goes
// before the figures it was built over, the same order DropNetworkStats keeps by hand.
StageHud::~StageHud() = default;

// The stage must have a world when this is called: it is dereferenced without a test. The signal
// goes out on every call, with no comparison against the last values as ReadWeapon and ReadMatch
// make.
void StageHud::ReadPlayer() {
    World& world = *_stage.world();
    const auto& hud = world.Service<zv_PlayerHud>();
    _health = hud.Health;
    _stance = QString::fromStdString(hud.PlayerStateIcon);
    _damageOverlay = hud.DamageOverlay;
    _spawnProtection = QString::fromStdString(GameRichTextToHtml(hud.SpawnProtection));
    const auto& prompt = world.Service<zv_InputInteractionIndicator>();
    // A prompt tells of a body's action: none for one who has no body.
    _prompt = prompt.Visible && _stage.hasLiveBody()
                  ? QString::fromStdString(GameRichTextToHtml(prompt.inputNameText + "  " + prompt.descriptionText))
                  : QString();
    // With no interface instance in the world the black screen keeps the value it had at the last
    // read.
    if (auto* ui = zv_UIReferences::Instance(world)) _blackScreen = ui->blackScreen;
    // Dead, the view is the kill camera's while it has the killer to look at. In a server's match the panel is the kill
    // camera's sign, also when no body of the killer is there to look at; the stage's own pair reads its camera.
    zv_KillCam* killCam = world.FindComponent<zv_KillCam>();
    const bool looking = killCam && killCam->Showable;
    const auto* panel = HudWidgetOf<zv_KillCamUI>(world);
    // The stage's own pair goes by the camera itself; a server's match goes by the panel, and a
    // world that has no such panel counts as not shown.
    _killCamera = _stage.pair() ? looking : panel && panel->Shown;
    _killer = _killCamera ? QString::fromStdString(world.Service<zv_KillCamInfo>().TargetName) : QString();
    // This follows the camera, not the panel: in a server's match the panel can show the killer's
    // name while this is empty, because there is nobody to look at.
    _watched = looking && killCam->target ? QString::fromStdString(killCam->target->Name()) : QString();
    // The red of the fatal hit is not laid over the killer's picture.
    if (_killCamera) _damageOverlay = 0;
    emit changed();
}

// The strip's current slot, alpha and frame are stored with no signal from here, as their
// properties notify through `framed`. The slots' names, the rounds and the gun's name and mode are
// compared first, and `changed` goes out only when they differ.
void StageHud::ReadWeapon(StageWeapons& weapons) {
    zv_Gun* gun = weapons.Current();
    const zv_WeaponLoadoutUI& strip = weapons.Loadout();
    _loadoutCurrent = strip.current;
    _loadoutAlpha = strip.Shown ? strip.Alpha : 0;
    _loadoutFrame = strip.Frame;
    QStringList names;
    for (const std::string& slot : strip.Slots) names.append(QString::fromStdString(slot));
    if (names != _loadoutSlots) {
        _loadoutSlots = names;
        emit changed();
    }
    // An empty hand is a valid state: without a gun the counts are 0 and the name and mode are
    // empty.
    int ammo = gun ? gun->bulletsLeft() : 0, reserve = gun ? gun->RemainingClips() : 0;
    QString name = gun ? QString::fromStdString(gun->Info().Name) : QString();
    // The fire type's number is the index here, so the table must keep the enum's order and cover
    // all of its values: 1 gives "AUTO", 3 gives "BURST". A new fire type needs its entry in this
    // table too.
    static const char* const modes[] = {"", "AUTO", "SINGLE", "BURST"};
    QString mode = gun ? modes[static_cast<int>(gun->GetFireType())] : QString();
    if (ammo != _ammo || reserve != _reserve || name != _weaponName || mode != _fireMode) {
        _ammo = ammo, _reserve = reserve, _weaponName = name, _fireMode = mode;
        emit changed();
    }
}

// The whole map is built afresh and compared with the last one, so the view hears of a match only
// when some value in it differs. Without a world the old map stays until Clear empties it.
void StageHud::ReadMatch() {
    World* active = _stage.world();
    if (!active) return;
    const MatchHudState state = ReadMatchHud(*active);
    auto text = [](const std::string& value) { return QString::fromStdString(value); };
    auto rich = [](const std::string& value) { return QString::fromStdString(GameRichTextToHtml(value)); };
    QStringList feed, chat;
    QVariantList scoreboard;
    for (const auto& row : state.Scoreboard) {
        scoreboard.append(QVariantMap{{"name", text(row.Name)},
                                      {"team", row.Team},
                                      {"kills", row.Kills},
                                      {"deaths", row.Deaths},
                                      {"score", row.Score},
                                      {"local", row.Local}});
    }
    for (const std::string& line : state.Feed) feed.append(rich(line));
    QVariantList feedRows;
    for (const auto& row : state.FeedRows) {
        // A kill's text passes as plain text, while a notice's text may carry the game's tags and
        // is turned into HTML.
        feedRows.append(QVariantMap{{"kill", row.Kill},
                                    {"left", text(row.Left)},
                                    {"right", text(row.Right)},
                                    {"color", text(row.Color)},
                                    {"icon", text(row.Icon)},
                                    {"text", row.Kill ? text(row.Text) : rich(row.Text)},
                                    {"headShot", row.HeadShot}});
    }
    for (const std::string& line : state.Chat) chat.append(text(line));
    // The keys are a contract with their readers: killFeed() looks up "feed" and clock() looks up
    // "clock" in this map, so renaming one here silently empties the other side.
    QVariantMap match{
        {"mode", text(state.Mode)},
        {"scorePanel", state.ScorePanelShown},
        {"team1Score", state.Team1Score},
        {"team2Score", state.Team2Score},
        {"team1Name", text(state.Team1Name)},
        {"team2Name", text(state.Team2Name)},
        {"team1Color", text(state.Team1Color)},
        {"team2Color", text(state.Team2Color)},
        {"flag1State", state.Flag1State},
        {"flag2State", state.Flag2State},
        {"countdown", state.Countdown},
        {"joinButtons", state.JoinButtons},
        {"spectating", state.Spectating},
        {"spectatorQuestion", text(std::string(zv_GameTexts::EnterAsSpectator))},
        {"waiting", rich(state.WaitingText)},
        {"finishShown", state.FinishShown},
        {"oneTeam", state.OneTeam},
        {"finishHeader", text(state.FinishHeader)},
        {"finishWinner", text(state.FinishWinner)},
        {"finishCount", state.FinishCount},
        {"matchFinished", state.MatchFinished},
        {"clock", text(state.Clock)},
        {"feed", feed},
        {"feedRows", feedRows},
        {"chat", chat},
        {"chatAlpha", state.ChatAlpha},
        {"chatOpen", state.ChatOpen},
        {"chatTarget", text(state.ChatTarget)},
        {"scoreboardShown", state.ScoreboardShown},
        {"scoreboard", scoreboard},
    };
    // Read before the comparison and kept in a variable, so that the modes' panels are brought up
    // to date even when the match alone would have called for the signal. One `changed` then
    // serves both.
    const bool modes = ReadModes();
    if (match == _match && !modes) return;
    _match = std::move(match);
    emit changed();
}

// With the map empty, killFeed() falls back to the lines added by hand.
void StageHud::Clear() {
    _match.clear();
    emit changed();
}

// A line is taken only while the chat's editor is open. The match is read again at once, so the
// closed editor and the new line show without waiting for the next read.
void StageHud::sendChat(const QString& text) {
    World* world = _stage.world();
    auto* chat = world ? world->FindComponent<zv_RoomChat>() : nullptr;
    if (!chat || !chat->IsEditorOpen()) return;
    chat->InputText = text.toStdString();
    chat->OnSubmit();
    ReadMatch();
}

void StageHud::setChatFocused(bool focused) {
    if (World* world = _stage.world()) world->Service<InputGate>().isChating = focused;
}

// The stage is refreshed only after a press that did something; a press without a world or without
// effect returns false and leaves the view alone.
bool StageHud::pressPrompt() {
    World* world = _stage.world();
    if (!world || !world->Service<zv_InputInteractionIndicator>().Press()) return false;
    _stage.Refresh();
    return true;
}

void StageHud::pickUp() {
    if (World* world = _stage.world()) PickUpFromPrompt(*world);
}

void StageHud::changeKillCameraTarget(bool next) {
    World* world = _stage.world();
    if (!world) return;
    if (auto* camera = world->FindComponent<zv_KillCam>(); camera && camera->Showable) camera->ChangeTarget(next);
}

// An empty feed counts as no feed, so the lines added by hand show until the match has its first
// line.
QStringList StageHud::killFeed() const {
    const QStringList feed = _match.value("feed").toStringList();
    return feed.isEmpty() ? _killFeed : feed;
}

// The kill feed widget's rows, newest first, once the match's feed has had news; before, the lines a picture gave.
QVariantList StageHud::killFeedRows() const {
    // The key's presence decides, not the number of rows: once the widget has given its rows, even
    // an empty list keeps the lines added by hand from coming back.
    if (_widgets.contains("feedRows")) return _widgets.value("feedRows").toList();
    QVariantList rows;
    // Lines are appended as they come, so walking backwards puts the newest first.
    for (auto line = _killFeed.crbegin(); line != _killFeed.crend(); ++line) {
        rows.append(QVariantMap{{"kill", false}, {"text", *line}});
    }
    return rows;
}

// The tags are converted once, on the way in, so the stored lines are ready to draw. Four lines
// are kept: a fifth pushes out the oldest.
void StageHud::addFeedLine(const QString& text) {
    _killFeed.append(QString::fromStdString(GameRichTextToHtml(text.toStdString())));
    while (_killFeed.size() > 4) _killFeed.removeFirst();
    emit changed();
}

// The text holds until the next ReadPlayer, which overwrites it with the world's own prompt.
void StageHud::setPrompt(const QString& text) {
    _prompt = QString::fromStdString(GameRichTextToHtml(text.toStdString()));
    emit changed();
}

QString StageHud::clock() const {
    const World* world = _stage.world();
    if (!world) return {};
    // In a server's match the clock is the round's, and shows nothing before the round starts.
    if (_stage.serverMatch() || !_match.value("clock").toString().isEmpty()) return _match.value("clock").toString();
    // Fractions are dropped and the minutes run on past an hour: 125.7 seconds give "02:05", and
    // 3725 seconds give "62:05".
    int seconds = static_cast<int>(world->Time().Time);
    return QString::fromStdString(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
}

void StageHud::ReadPing() {
    const zv_PingTracker* tracker = _stage.pingTracker();
    // Starting from blank values means that a tracker which has gone, or a setting switched off,
    // clears what the view showed before.
    QVariantMap ping{{"text", QString()}, {"high", false}, {"warning", QString()}};
    if (tracker) {
        ping["text"] = tracker->isShowingPing ? QString::fromStdString(tracker->PingText) : QString();
        ping["high"] = tracker->HighPingIndicatorShown;
        if (tracker->isWarned) {
            ping["warning"] =
                QStringLiteral("HIGH PING: OVER %1 MS YOU WILL BE TAKEN OUT OF THE ROOM").arg(tracker->maxPingAllowed);
        }
    }
    if (ping == _ping) return;
    _ping = ping;
    emit pingChanged();
}

// The figures are made and started first, because the overlay is built over a reference to them
// and must not outlive them.
void StageHud::ShowNetworkStats(zv_ShooterSession& session, VirtualLoop& loop) {
    _networkStats = std::make_unique<zv_RealtimeNetworkStats>(session.Transport, loop, loop);
    _networkStats->Start();
    _networkStatsOverlay = std::make_unique<ZorvNetworkStatsOverlay>(loop, loop, *_networkStats);
    _networkStatsOverlay->Show();
    emit networkStatsChanged();
}

// Calling this with nothing shown does nothing, so it may be called more than once. It has to run
// while the session still lives.
void StageHud::DropNetworkStats() {
    if (!_networkStats) return;
    // The view lets go of the overlay, which lets go of the figures, which stop sampling the session.
    auto overlay = std::move(_networkStatsOverlay);
    // The member has already been moved from, so a view that reads networkStats() on this signal
    // gets null while the overlay itself is still alive.
    emit networkStatsChanged();
    overlay.reset();
    _networkStats.reset();
}

}  // namespace pelmix::shooter
