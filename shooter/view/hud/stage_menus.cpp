/*
 * Turns the world's menus into maps and lists for the view to draw, and the view's presses into
 * calls on the world. Read() takes a snapshot of the pause menu, levels, operators and loadout
 * through the free functions below, and announces it only when something differs. Pause menu
 * presses go through PressPause to callbacks that Hook sets, which act on the room menu in a
 * server's match and on the interface references otherwise; RoomMenu() makes that choice. The
 * ability selector is kept between calls and made anew for another world.
 */
#include "shooter/view/hud/stage_menus.h"

#include <cmath>
#include <map>

#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_input.h"
#include "shooter/core/game_texts.h"
#include "shooter/engine/input.h"
#include "shooter/hud/hud_driver.h"
#include "shooter/hud/levels.h"
#include "shooter/hud/operators.h"
#include "shooter/hud/pause_menu.h"
#include "shooter/hud/scoreboard.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/match_context.h"
#include "shooter/match/room_camera.h"
#include "shooter/match/room_menu.h"
#include "shooter/modes/killstreak_handler.h"
#include "shooter/modes/killstreak_ui.h"
#include "shooter/modes/mode_camera.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/match_ui.h"
#include "shooter/player/player_references.h"
#include "shooter/runtime/runtime.h"
#include "shooter/view/hud/hud_values.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix::shooter {
namespace {

// The name is a template's name without its folder, as a card's `Prefab` gives it; the folder is
// added here.
QVariantMap BodyColours(World& world, const std::string& templateName) {
    const OperatorColours colours =
        OperatorColours::FromTemplate(world.Service<Resources>().Json("templates/" + templateName));
    return {{"skin", QString::fromStdString(colours.Skin)},
            {"torso", QString::fromStdString(colours.Torso)},
            {"legs", QString::fromStdString(colours.Legs)}};
}

// The bars of an operator's card, none for a template without a player body.
QVariantMap StatisticsOf(World& world, const std::string& templateName) {
    const auto figures = OperatorStatistics::FromTemplate(world.Service<Resources>().Json("templates/" + templateName));
    if (!figures) return {};
    QVariantMap stats{{"health", figures->Health}, {"speed", figures->Speed}, {"regeneration", figures->Regeneration}};
    // The key is left out when the template gives no stealth figure, so the view can tell a
    // missing bar from one at zero.
    if (figures->Stealth) stats["stealth"] = *figures->Stealth;
    return stats;
}

// A closed selector gives an empty map, which is how the view knows that there is no list to show.
QVariantMap ReadOperators(World& world) {
    const auto& selector = world.Service<zv_PlayerSelector>();
    if (!selector.IsOpen()) return {};
    QVariantList cards;
    for (const zv_PlayerSelectorUI& card : selector.Cards()) {
        cards.append(QVariantMap{{"id", card.Info.ID},
                                 {"name", QString::fromStdString(card.Info.Name)},
                                 {"locked", card.LockedUI},
                                 {"equipped", card.isEquipedOne},
                                 {"price", card.Info.Price()},
                                 {"colours", BodyColours(world, card.Info.Prefab)},
                                 {"stats", StatisticsOf(world, card.Info.Prefab)}});
    }
    const Team team = selector.SelectTeam();
    // The seconds left are rounded up, so 2.1 shows as 3 and the count reaches 0 only when the
    // time is up. When no automatic choice is pending the value is 0 as well.
    QVariantMap shown{{"team", QString::fromStdString(zv_Extensions::GetTeamName(GameDataOf(world), team))},
                      {"teamId", static_cast<int>(team)},
                      {"left", static_cast<int>(std::ceil(selector.AutoSelectLeft().value_or(0)))},
                      {"cards", cards}};
    // A pressed card on its way to the centre: its progress and how far its curve raises it.
    if (const auto& flight = selector.Flight()) {
        // Progress is measured against real time at the moment of the read, so the map differs
        // between reads while a card is moving, and the comparison in Read() lets each new
        // position through to the view.
        const float t = flight->Progress(world.Time().RealTime);
        shown["flight"] =
            QVariantMap{{"id", flight->Id}, {"t", t}, {"rise", CardFlight::VerticalCurve(t) * CardFlight::Rise}};
    }
    return shown;
}

// The level's number arrives as text: "12" becomes 12, and a text that is no number becomes 0.
QVariantMap RenderOf(const zv_LevelRender& render) {
    return {{"id", QString::fromStdString(render.levelNumberText).toInt()},
            {"name", QString::fromStdString(render.levelNameText)},
            {"icon", QString::fromStdString(render.levelIcon)}};
}

// The progression, the list and the unlocks are built for this one read and thrown away with it;
// only their texts and numbers go into the map. Nothing here keeps state between reads.
QVariantMap ReadLevels(const zv_LevelManager& levels) {
    zv_LevelProgression progression;
    progression.OnEnable(levels);
    // No number on the current level means that there is no progress to show, and the empty map
    // tells the view so before the longer lists are built.
    if (progression.currentLevelRender.levelNumberText.empty()) return {};
    zv_LevelList list;
    list.Build(levels);
    QVariantList rows;
    for (const zv_LevelListRender& row : list.cachedUI) {
        // A row's ID runs one above the ID the level manager takes, so the row with ID 5 looks up
        // level 4.
        rows.append(QVariantMap{{"level", LevelOf(levels.GetLevelByID(row.LevelID - 1))},
                                {"name", QString::fromStdString(row.NameText)},
                                {"xp", QString::fromStdString(row.XpText)},
                                {"opacity", row.canvasGroup},
                                {"current", row.CurrentMarkUI}});
    }
    zv_LevelUnlockList unlockList;
    unlockList.Build(levels);
    QVariantList unlocks;
    for (const zv_LevelUnlockRender& unlock : unlockList.listHandler) {
        unlocks.append(QVariantMap{{"name", QString::fromStdString(unlock.nameText)},
                                   {"level", QString::fromStdString(unlock.levelText)},
                                   {"preview", QString::fromStdString(unlock.levelIconImg)},
                                   {"kind", QString::fromStdString(unlock.kind)},
                                   {"opacity", unlock.canvasGroup},
                                   {"locked", unlock.lockUI}});
    }
    const zv_LevelBarProgression& bar = progression.barProgression;
    return {{"current", RenderOf(progression.currentLevelRender)},
            {"next", RenderOf(progression.nextLevelRender)},
            {"last", progression.last},
            {"fill", bar.barImage},
            {"required", QString::fromStdString(bar.requiredScoreText)},
            {"score", QString::fromStdString(bar.currentScoreText)},
            {"list", rows},
            {"scroll", list.scrollRect},
            {"unlocks", unlocks}};
}

// The question comes in from the caller, who also compares and stores it, so the map and the
// stored text cannot differ. A closed menu gives an empty map.
QVariantMap ReadPause(const zv_PauseMenu& pause, const QString& question) {
    if (!pause.isMenuOpen) return {};
    QVariantList options;
    for (const PauseMenuOption& option : pause.Options()) {
        options.append(QVariantMap{{"key", QString::fromStdString(option.Key)},
                                   {"label", QString::fromStdString(option.Label)},
                                   {"toggle", option.Toggle},
                                   {"on", option.On}});
    }
    QVariantMap layouts;
    // Each layout root is keyed by its name with whether it shows now, so the view can look one up
    // without knowing the order of the roots.
    for (size_t root = 0; root < zv_PauseMenu::layoutRoots.size(); ++root) {
        layouts[QString::fromStdString(std::string(zv_PauseMenu::layoutRoots[root]))] = pause.LayoutShown(root);
    }
    return {{"window", QString::fromStdString(std::string(pause.Current()))},
            {"options", options},
            {"teamsByRoom", pause.TeamsByRoom},
            {"layouts", layouts},
            {"question", question}};
}

// The loadout's tiers as the screen draws them, with the selected item marked.
QVariantList LoadoutOf(const zv_KillStreakSelectorList& selector, zv_KillStreakData& data) {
    // A group holds indexes into the selector's one list of items, and the item's mark of being
    // equipped or selected is read from there. The ability's number goes out as "id", the same
    // number that selectAbility, equipAbility and unequipAbility take back.
    QVariantList list;
    for (const zv_KillStreakSelectorGroup& group : selector.Groups()) {
        QVariantList items;
        for (const size_t index : group.groupItems) {
            const zv_KillStreakSelectorItem& item = selector.Items()[index];
            const zv_KillstreakAbilityInfo* ability = data.GetAbility(item.AbilityInfo);
            // An item whose ability the data does not know is left out, so a tier can show fewer
            // items than its group holds.
            if (!ability) continue;
            items.append(QVariantMap{
                {"id", static_cast<int>(item.AbilityInfo)},
                {"name", QString::fromStdString(ability->AbilityName)},
                {"icon", QString::fromStdString(ability->Icon)},
                {"description", QString::fromStdString(ability->description)},
                {"equipped", item.equippedIndicator},
                {"selected", item.selectionIndicator},
                {"selectable", !item.unselectable},
            });
        }
        list.append(QVariantMap{{"header", QString::fromStdString(group.headerText)}, {"items", items}});
    }
    return list;
}

}  // namespace

StageMenus::StageMenus(ShooterStage& stage) : _stage(stage) {}

StageMenus::~StageMenus() = default;

// The stage must have a world here. The order matters: the pause menu is hooked and given its
// inputs, a finish may close it, and only then are the snapshots taken.
void StageMenus::Read() {
    World& world = *_stage.world();
    // The pause menu: its window's buttons for where the player is, or the question before leaving.
    auto& pause = InstallHudWidget<zv_PauseMenu>(world);
    // An empty `OnResume` is the sign of a menu not hooked yet, such as the one a new world
    // brings. Hook sets it along with the others, so the callbacks are set once for each menu.
    if (!pause.OnResume) Hook(pause);
    // These two are set ahead of the options read below, so the menu answers for the present state
    // and not for that of the last read.
    pause.KillCamera = _stage.killCamera();
    pause.TouchInput = _stage.touch()->enabled();
    // The finish of the round or of the match has the screen: a pause menu open as it comes closes.
    const zv_MatchScreens& screens = world.Service<zv_MatchTimeManager>().Screens;
    const bool finish = screens.RoundFinishShown || screens.MatchFinishShown;
    // Only the moment the finish appears closes the menu; `_finishShown` remembers it. A menu
    // opened while the finish is already up stays open, and so does a window other than the menu's
    // own.
    if (finish && !_finishShown && pause.Current() == zv_PauseMenu::MenuWindow) ResumeMatch();
    _finishShown = finish;
    // Asked afresh and not kept from the test above, since ResumeMatch may just have changed the
    // window.
    const bool open = pause.Current() == zv_PauseMenu::MenuWindow;
    const QString question = QString::fromStdString(pause.Question());
    QVariantMap shown = ReadPause(pause, question);
    // The levels are built only while the menu window is open; otherwise the empty map clears them
    // and the work is saved.
    QVariantMap levels = open ? ReadLevels(world.Service<zv_LevelManager>()) : QVariantMap();
    QVariantMap operators = ReadOperators(world);
    // Selector() is null only without a world, which this method already requires.
    QVariantList loadout = LoadoutOf(*Selector(), world.Service<zv_KillStreakData>());
    // All six values are compared before any is stored, so an unchanged read costs the view
    // nothing and a changed one brings a single signal.
    if (open == _pauseOpen && question == _leaveQuestion && shown == _pause && levels == _levels &&
        operators == _operators && loadout == _loadout) {
        return;
    }
    _pauseOpen = open;
    _leaveQuestion = question;
    _pause = std::move(shown);
    _levels = std::move(levels);
    _operators = std::move(operators);
    _loadout = std::move(loadout);
    emit changed();
}

// The signal goes out even when the list is the same, because openLoadout changes `_loadoutOpen`
// and relies on this call to announce it. Without a world the list is emptied.
void StageMenus::ReadLoadout() {
    World* world = _stage.world();
    QVariantList loadout = world ? LoadoutOf(*Selector(), world->Service<zv_KillStreakData>()) : QVariantList();
    if (loadout != _loadout) _loadout = std::move(loadout);
    emit changed();
}

// The pause menu's buttons act on the match: a server's match through its room menu, the stage's own pair through
// its interface.
void StageMenus::Hook(zv_PauseMenu& pause) {
    // The callbacks capture `this`, so these menus must live for as long as the pause menu can be
    // pressed. They ask the stage for its world at each press, which keeps them from holding one.
    pause.OnResume = [this] { ResumeMatch(); };
    pause.OnSuicide = [this] {
        SuicideInMatch();
        ResumeMatch();
    };
    pause.OnOperators = [this] { openOperators(); };
    pause.ChangeTeamAllowed = [this] {
        World* world = _stage.world();
        auto* ui = world ? zv_UIReferences::Instance(*world) : nullptr;
        return ui && ui->ChangeTeamOffered();
    };
    pause.TeamsSetByRoom = [this] {
        World* world = _stage.world();
        auto* ui = world ? zv_UIReferences::Instance(*world) : nullptr;
        return ui && ui->TeamsSetByRoom();
    };
    pause.OnChangeTeam = [this] {
        // The menu closes first, and the world is asked for only afterwards, so the change of team
        // acts on what is there once the match has resumed.
        ResumeMatch();
        World* world = _stage.world();
        if (auto* ui = world ? zv_UIReferences::Instance(*world) : nullptr) ui->ChangeTeam();
    };
    pause.OnEditControls = [this] { _stage.touch()->editLayout(true); };
    pause.OnLeaveAsked = [this] {
        World* world = _stage.world();
        // The condition before the question mark is taken as a whole: only a stage without a room
        // menu tells its interface. In a server's match this callback does nothing further.
        if (auto* ui = !RoomMenu(false) && world ? zv_UIReferences::Instance(*world) : nullptr) ui->LeftRoom(false);
    };
    pause.OnStay = [this] {
        World* world = _stage.world();
        if (auto* ui = !RoomMenu(false) && world ? zv_UIReferences::Instance(*world) : nullptr) {
            ui->ConfirmLeave(false);
        }
    };
    pause.OnLeave = [this] {
        // A room menu takes the leaving and ends the callback here; the interface's own
        // confirmation is only for a stage without one.
        if (zv_RoomMenu* menu = RoomMenu(false)) return menu->LeaveRoom();
        World* world = _stage.world();
        if (auto* ui = world ? zv_UIReferences::Instance(*world) : nullptr) ui->ConfirmLeave(true);
    };
}

// TogglePause flips the state, so it is called only on a paused menu; on a running match it would
// open the pause instead of closing it. This makes resuming harmless when nothing is paused.
void StageMenus::ResumeMatch() {
    World* world = _stage.world();
    if (zv_RoomMenu* menu = RoomMenu(false)) {
        if (menu->isPaused) menu->TogglePause();
    } else if (auto* ui = world ? zv_UIReferences::Instance(*world) : nullptr) {
        ui->Resume();
    }
}

// Returns whether the death was accepted. In a server's match it needs a local body with a health
// manager, and a missing link on that way gives false; otherwise the interface decides.
bool StageMenus::SuicideInMatch() {
    World* world = _stage.world();
    if (!world) return false;
    if (RoomMenu(false)) {
        GameObject* body = world->Service<zv_GameManager>().LocalPlayer;
        auto* player = body ? body->GetComponent<zv_PlayerReferences>() : nullptr;
        return player && player->playerHealthManager && player->playerHealthManager->Suicide();
    }
    auto* ui = zv_UIReferences::Instance(*world);
    return ui && ui->Suicide();
}

// True when the pause menu accepted the key, which the callers use to decide whether to act
// without the menu. The world is asked for again after the press, so the earlier pointer is not
// used once a callback may have ended the match.
bool StageMenus::PressPause(std::string_view key) {
    World* world = _stage.world();
    if (!world) return false;
    const bool pressed = InstallHudWidget<zv_PauseMenu>(*world).Press(key);
    // Leaving may have taken the match.
    if (_stage.world()) _stage.Refresh();
    return pressed;
}

// Null means that the stage's own interface is to be used, or that there is no world. With
// `playing` false any room menu of a server's match is given; with true, only while the player has
// joined and the match is not finished.
zv_RoomMenu* StageMenus::RoomMenu(bool playing) {
    World* world = _stage.world();
    auto* menu = _stage.serverMatch() && world ? world->FindComponent<zv_RoomMenu>() : nullptr;
    if (!menu || !playing) return menu;
    const auto& manager = world->Service<zv_GameManager>();
    // Either sign is enough: the finish flag, or a match state that is already finishing.
    const bool finished = manager.GameFinish || manager.GameMatchState == MatchState::Finishing;
    return manager.Joined && !finished ? menu : nullptr;
}

void StageMenus::resume() {
    // When the menu does not take the key, the match is resumed directly.
    if (!PressPause("resume")) ResumeMatch();
}

bool StageMenus::suicide() {
    // The answer is kept before the menu closes and the stage refreshes, since it must tell of the
    // death and not of what follows.
    const bool taken = SuicideInMatch();
    ResumeMatch();
    if (_stage.world()) _stage.Refresh();
    return taken;
}

void StageMenus::pressPauseOption(const QString& key) {
    PressPause(key.toStdString());
}

void StageMenus::leaveMatch() {
    // A press that was taken has done the work. The world is tested after it, as leaving can take
    // the match away.
    if (PressPause("leaveMatch") || !_stage.world()) return;
    // With the menu closed the question is asked all the same.
    if (RoomMenu(true)) {
        askToLeave();
    } else if (auto* ui = zv_UIReferences::Instance(*_stage.world())) {
        // The same call that the menu's own leave option makes for the stage's pair, so both ways
        // lead to the same question.
        ui->LeftRoom(false);
        _stage.Refresh();
    }
}

void StageMenus::confirmLeave(bool yes) {
    // The interface is answered directly only when the menu did not take the key, a world remains
    // and there is no room menu; otherwise the answer would be given twice or to the wrong side.
    if (PressPause(yes ? "leaveYes" : "leaveNo") || !_stage.world() || RoomMenu(false)) return;
    if (auto* ui = zv_UIReferences::Instance(*_stage.world())) ui->ConfirmLeave(yes);
}

// The order of the cases sets what the key does: first it ends spectating, then it steps back in
// an open menu, and last it toggles the room menu's pause. False means the key was not used, so
// the caller may give it another meaning.
bool StageMenus::backKey() {
    World* world = _stage.world();
    if (!world) return false;
    // A spectator goes back to the teams, not out of the match.
    if (world->Service<zv_SpectatorMode>().isActive()) {
        spectate(false);
        return true;
    }
    // Open, the key goes back: from the question to the menu, from the menu to the match.
    if (auto& pause = InstallHudWidget<zv_PauseMenu>(*world); RoomMenu(false) && pause.isMenuOpen) {
        pause.Back();
        _stage.Refresh();
        return true;
    }
    // The stricter form is asked for here: before joining and after the finish the key does not
    // open the pause.
    zv_RoomMenu* menu = RoomMenu(true);
    if (!menu) return false;
    menu->TogglePause();
    _stage.Refresh();
    return true;
}

bool StageMenus::askToLeave() {
    zv_RoomMenu* menu = RoomMenu(true);
    if (!menu) return false;
    // The menu is opened before the key is pressed on it, and only when it is closed, since a
    // toggle on an open one would shut it. leaveMatch comes here just after a press that was
    // refused, and this gives the second press an open menu to act on.
    if (!menu->isPaused) menu->TogglePause();
    PressPause("leaveMatch");
    return true;
}

void StageMenus::spectate(bool on) {
    World* world = _stage.world();
    auto* menu = world ? world->FindComponent<zv_RoomMenu>() : nullptr;
    // Spectating cannot start while the player has a body in the match. Ending it has no such
    // condition, so backKey can always switch it off when a room menu is there.
    if (!menu || (on && world->Service<zv_GameManager>().LocalPlayer)) return;
    world->Service<zv_SpectatorMode>().SetActiveSpectatorMode(on);
    // The free camera looks by the held pointer; its jump key frees it.
    world->Service<Input>().SetCursorLocked(on);
    // The input and the gate each keep their own mark of the locked cursor, and both must say the
    // same.
    world->Service<InputGate>().isCursorLocked = on;
    _stage.hud()->ReadMatch();
    // Comes last, after the mode and the cursor marks have been set.
    _stage.ReadPointerHold();
}

// Spectating ends before the team is joined. The room menu and the interface are each told if they
// exist, so the one method serves a server's match and the stage's pair.
void StageMenus::joinTeam(int team) {
    World* world = _stage.world();
    if (world) world->Service<zv_SpectatorMode>().SetActiveSpectatorMode(false);
    if (auto* menu = world ? world->FindComponent<zv_RoomMenu>() : nullptr) menu->JoinTeam(team);
    if (auto* ui = world ? zv_UIReferences::Instance(*world) : nullptr) ui->MarkTeamJoined();
    _stage.hud()->ReadMatch();
}

void StageMenus::joinFromScoreboard(int team) {
    World* world = _stage.world();
    // Only 2 means the second team; any other number joins the first.
    if (world) world->Service<zv_PlayerScoreboard>().JoinPressed(team == 2 ? Team::Team2 : Team::Team1);
    if (world) _stage.RefreshHud();
}

// The list's team is settled in three steps: the player's own, then all teams in a mode of one
// team, then the favourite from the preferences if there is still none.
void StageMenus::openOperators() {
    World* world = _stage.world();
    if (!world) return;
    auto& selector = world->Service<zv_PlayerSelector>();
    Team team = world->Service<zv_GameManager>().LocalTeam();
    auto& context = MatchContextOf(*world);
    // Tested before the favourite: a player without a team in a one-team mode gets Team::All here,
    // so the favourite is not looked up for him.
    if (context.HasNetwork() && zv_Extensions::IsOneTeamModeForCurrentRoom(context.Network())) team = Team::All;
    if (team == Team::None) team = zv_PlayerSelectorData::GetFavoriteTeam(PreferencesOf(*world));
    // The player asks to change his operator: the list opens although one is chosen.
    selector.isChangeOfTeam = true;
    selector.OpenSelection(team);
    _stage.RefreshHud();
}

bool StageMenus::chooseOperator(int id) {
    World* world = _stage.world();
    if (!world) return false;
    const bool chosen = world->Service<zv_PlayerSelector>().SelectCard(id);
    // The HUD is refreshed whether or not the card was accepted, so a refused press shows its
    // outcome too.
    _stage.RefreshHud();
    return chosen;
}

void StageMenus::setOwnedItems(const QString& owned) {
    // Without a world the value is dropped, not kept for later, so it has to be set again once a
    // world is there.
    if (World* world = _stage.world()) world->Service<zv_PlayerSelector>().OwnedItems = owned.toStdString();
}

// Null only without a world. The list stays owned here, and the pointer given out is good until a
// call finds another world and replaces the list, so callers fetch it anew and do not store it.
zv_KillStreakSelectorList* StageMenus::Selector() {
    World* world = _stage.world();
    if (!world) return nullptr;
    // The selector is built on the world's own kill streak data, so one made for another world
    // must not be reused.
    if (!_selector || _selectorWorld != world) {
        _selector = std::make_unique<zv_KillStreakSelectorList>(world->Service<zv_KillStreakData>());
        _selectorWorld = world;
        _selector->Open();
    }
    return _selector.get();
}

void StageMenus::openLoadout(bool open) {
    // Without a world the loadout stays closed whatever was asked, which also makes the call on
    // Selector() below valid.
    _loadoutOpen = open && _stage.world();
    if (_loadoutOpen) Selector()->Open();
    ReadLoadout();
}

void StageMenus::selectAbility(int id) {
    zv_KillStreakSelectorList* selector = Selector();
    // A negative index means that the list has no such ability. It has to be caught before the
    // cast, since -1 as a size_t would become a huge index.
    if (!selector || selector->ItemOf(static_cast<AbilityType>(id)) < 0) return;
    selector->OnSelect(static_cast<size_t>(selector->ItemOf(static_cast<AbilityType>(id))));
    ReadLoadout();
}

// Both callers come here with a selector in hand, which there is only with a world, so the world
// is dereferenced without a test.
void StageMenus::AfterEquip() {
    World& world = *_stage.world();
    // A match on the world builds its slots again from the new set.
    if (auto* handler = world.Service<zv_KillStreakPort>().Handler; handler && !world.IsServer()) {
        // The slots are built first and the streak's countdowns put on them after; the other way
        // round they would be set on slots about to be replaced.
        handler->AbilityUI.Start(handler->Data(), world.Service<zv_Input>());
        handler->AbilityUI.RefreshCountdowns(handler->CurrentStreak);
    }
    _stage.hud()->ReadMatch();
    ReadLoadout();
}

void StageMenus::equipAbility(int id) {
    zv_KillStreakSelectorList* selector = Selector();
    const int item = selector ? selector->ItemOf(static_cast<AbilityType>(id)) : -1;
    // An item marked unselectable is refused even when its ability is known, so a press from the
    // view cannot equip what the list shows as barred.
    if (item < 0 || selector->Items()[static_cast<size_t>(item)].unselectable) return;
    selector->Equip(static_cast<size_t>(item));
    AfterEquip();
}

// Unlike equipping, this does not ask whether the item is selectable: an equipped ability can be
// taken off even when it could not be chosen now.
void StageMenus::unequipAbility(int id) {
    zv_KillStreakSelectorList* selector = Selector();
    const int item = selector ? selector->ItemOf(static_cast<AbilityType>(id)) : -1;
    if (item < 0) return;
    selector->Unequip(static_cast<size_t>(item));
    AfterEquip();
}

}  // namespace pelmix::shooter
