// The HUD widgets' states read out of the world for the overlay: the health, the gun in hand and its warning, the
// crosshair, the damage arrow, the kill camera's panel and the scoreboard's tables with the players' levels. Names
// and weapon names are outside text: they are escaped before they join any rich text.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include <QColor>
#include <QStandardPaths>

#include <fmt/format.h>

#include "platform/text/strings.h"
#include "shooter/bots/bot.h"
#include "shooter/bots/bot_host.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_texts.h"
#include "shooter/core/rich_text.h"
#include "shooter/core/ui_pieces.h"
#include "shooter/engine/scene.h"
#include "shooter/hud/camera_views.h"
#include "shooter/hud/hud_driver.h"
#include "shooter/hud/hud_notices.h"
#include "shooter/hud/hud_widgets.h"
#include "shooter/hud/levels.h"
#include "shooter/hud/minimap.h"
#include "shooter/hud/operators.h"
#include "shooter/hud/pause_menu.h"
#include "shooter/hud/scoreboard.h"
#include "shooter/hud/team_voice.h"
#include "shooter/hud/touch_canvas.h"
#include "shooter/hud/weapon_switcher.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_context.h"
#include "shooter/match/match_hud_state.h"
#include "shooter/match/room_menu.h"
#include "shooter/match/room_settings.h"
#include "shooter/modes/demolition.h"
#include "shooter/modes/killstreak_handler.h"
#include "shooter/net/keys.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/hud_state.h"
#include "shooter/player/match_ui.h"
#include "shooter/player/player_references.h"
#include "shooter/runtime/runtime.h"
#include "shooter/view/coordinates.h"
#include "shooter/view/lobby/kill_cam_card.h"
#include "shooter/view/shooter_stage.h"
#include "shooter/weapons/body_animation.h"
#include "shooter/weapons/gun.h"

namespace pelmix::shooter {
namespace {

QString Escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

QVariantMap LevelOf(const std::optional<LevelInfo>& level) {
    if (!level) return {};
    return {{"id", level->LevelID},
            {"name", QString::fromStdString(level->Name)},
            {"icon", QString::fromStdString(level->Icon)}};
}

// A player's name as the match shows it: the prefix the server gave him, then his nick.
std::string ShownName(const zv_LiteNetPlayer& player) {
    const std::string prefix = player.CustomProperties->ReadString(std::string(Keys::NamePrefixKey));
    return prefix.empty() ? player.NickName : prefix + " " + player.NickName;
}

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
    if (figures->Stealth) stats["stealth"] = *figures->Stealth;
    return stats;
}

// The in-match operators' list while it shows: its team, the seconds before the automatic choice and the cards.
QVariantMap ReadOperators(World& world) {
    const auto& selector = world.Service<zv_PlayerSelector>();
    if (!selector.IsOpen()) return {};
    QVariantList cards;
    for (const OperatorCard& card : selector.Cards()) {
        cards.append(QVariantMap{{"id", card.Info.ID},
                                 {"name", QString::fromStdString(card.Info.Name)},
                                 {"locked", card.Locked},
                                 {"equipped", card.isEquipedOne},
                                 {"price", card.Info.Price()},
                                 {"colours", BodyColours(world, card.Info.Prefab)},
                                 {"stats", StatisticsOf(world, card.Info.Prefab)}});
    }
    const Team team = selector.SelectTeam();
    QVariantMap shown{{"team", QString::fromStdString(zv_Extensions::GetTeamName(GameDataOf(world), team))},
                      {"teamId", static_cast<int>(team)},
                      {"left", static_cast<int>(std::ceil(selector.AutoSelectLeft().value_or(0)))},
                      {"cards", cards}};
    // A pressed card on its way to the centre: its progress and how far its curve raises it.
    if (const auto& flight = selector.Flight()) {
        const float t = flight->Progress(world.Time().RealTime);
        shown["flight"] =
            QVariantMap{{"id", flight->Id}, {"t", t}, {"rise", CardFlight::VerticalCurve(t) * CardFlight::Rise}};
    }
    return shown;
}

QVariantList TableOf(const std::vector<ScoreboardRow>& rows) {
    QVariantList table;
    for (const ScoreboardRow& row : rows) {
        table.append(QVariantMap{{"name", QString::fromStdString(row.Name)},
                                 {"kills", row.Kills},
                                 {"deaths", row.Deaths},
                                 {"score", row.Score},
                                 {"local", row.Local},
                                 {"bot", row.Bot},
                                 {"team", static_cast<int>(row.PlayerTeam)},
                                 {"level", LevelOf(row.Level)}});
    }
    return table;
}

QVariantMap RenderOf(const zv_LevelRender& render) {
    return {{"id", QString::fromStdString(render.levelNumberText).toInt()},
            {"name", QString::fromStdString(render.levelNameText)},
            {"icon", QString::fromStdString(render.levelIcon)}};
}

// The levels' widgets beside the pause menu: the account's level and the next with the bar between, the list of
// every level scrolled to his, and what the levels open.
QVariantMap ReadLevels(const zv_LevelManager& levels) {
    zv_LevelProgression progression;
    progression.OnEnable(levels);
    if (progression.currentLevelRender.levelNumberText.empty()) return {};
    zv_LevelList list;
    list.Build(levels);
    QVariantList rows;
    for (const zv_LevelListRender& row : list.cachedUI) {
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

// The kill feed's pooled rows that show, top first, each with its fade: names as plain text, a notice as rich text.
QVariantList FeedRowsOf(const zv_KillFeedUI& feed) {
    QVariantList rows;
    for (const zv_KillFeedUIBinding& row : feed.Rows) {
        if (!row.Shown) continue;
        rows.append(QVariantMap{{"kill", row.Kill},
                                {"left", QString::fromStdString(row.KillerText)},
                                {"right", QString::fromStdString(row.KilledText)},
                                {"color", QString::fromStdString(row.KillerColor)},
                                {"rightColor", QString::fromStdString(row.KilledColor)},
                                {"leftLocal", row.KillerLocal},
                                {"rightLocal", row.KilledLocal},
                                {"icon", QString::fromStdString(row.WeaponIconImg)},
                                {"text", row.Kill ? QString::fromStdString(row.WeaponText)
                                                  : QString::fromStdString(GameRichTextToHtml(row.Text))},
                                {"headShot", row.KillTypeImage},
                                {"alpha", row.Alpha}});
    }
    return rows;
}

// What the layout editor may change of a control: its size factor and opacity now, and their ranges.
QVariantMap EditLimitsOf(const TouchControl& control) {
    const zv_ModifiableLayout& limits = control.Modifiable;
    QVariantMap edit{{"factor", control.SizeFactor}, {"opacity", control.Opacity}};
    if (limits.allowModifySize) {
        edit["minSize"] = limits.allowedSizeRange.x;
        edit["maxSize"] = limits.allowedSizeRange.y;
    }
    if (limits.allowModifyOpacity) {
        edit["minOpacity"] = limits.allowedOpacity.x;
        edit["maxOpacity"] = limits.allowedOpacity.y;
    }
    return edit;
}

// The team voice's microphone is open.
bool MicOpen(World& world) {
    const auto& voice = world.Service<zv_ZorvTeamVoice>();
    return voice.voiceAvailable && voice.Link && voice.Link->IsMicOpen();
}

// The head's height above a body's feet, where its plate stands.
constexpr float PlateHeight = 1.95f;

}  // namespace

// The team-mates' name plates, players' and bots' alike: each body's plate that the match keeps active, at his head,
// raised by his distance while near, a small icon when far; none when the camera cannot draw them, while the plates
// are blocked, or once the match is over. The farthest come first, so that a nearer plate is drawn over a farther one
// where they meet.
QVariantList ShooterStage::ReadPlates(World& world) {
    auto& context = MatchContextOf(world);
    if (!context.HasNetwork() || !_camera || !_participant) return {};
    const auto& rules = world.Service<zv_NamePlates>();
    const bool drawable = !_menuOpen && !_killCamera && !zv_NamePlateBase::BlockDraw(world);
    const Vec3 eye = _camera->Position(), ahead = _camera->Forward();
    std::vector<std::pair<float, QVariantMap>> shown;
    for (const zv_NamePlateDrawer* plate : world.FindComponents<zv_NamePlateDrawer>()) {
        if (!plate->Active || !plate->Enabled()) continue;
        const GameObject& body = plate->Object();
        int health = 0;
        if (const auto* player = body.GetComponent<zv_PlayerReferences>(); player && player->playerHealthManager) {
            health = player->playerHealthManager->GetHealth();
        } else if (const auto* bot = body.GetComponent<zv_AIShooterAgent>(); bot && bot->AIHealth) {
            health = bot->AIHealth->Health;
        }
        const Vec3 head = body.Position() + Vec3{0, PlateHeight, 0};
        const Vec3 toward = head - eye;
        const float distance = toward.Length();
        const auto placed = rules.Place(drawable, distance, Dot(toward, ahead) > 0.2f);
        if (placed.What == zv_NamePlates::Draw::None) continue;
        shown.emplace_back(distance, QVariantMap{{"place", ToView(head)},
                                                 {"name", QString::fromStdString(plate->PlayerName)},
                                                 {"raise", placed.Raise},
                                                 {"bar", placed.HealthBar},
                                                 {"barRaise", placed.BarRaise},
                                                 {"barHeight", rules.HealthBarThickness},
                                                 {"health", std::max(0, health)},
                                                 {"icon", placed.What == zv_NamePlates::Draw::Icon}});
    }
    std::ranges::stable_sort(shown, std::greater{}, &std::pair<float, QVariantMap>::first);
    QVariantList plates;
    for (auto& [distance, plate] : shown) plates.append(std::move(plate));
    return plates;
}

// The pause menu's buttons act on the match: a server's match through its room menu, the stage's own pair through
// its interface.
void ShooterStage::HookPauseMenu(zv_PauseMenu& pause) {
    pause.OnResume = [this] { ResumeMatch(); };
    pause.OnSuicide = [this] {
        SuicideInMatch();
        ResumeMatch();
    };
    pause.OnOperators = [this] { openOperators(); };
    pause.OnEditControls = [this] { editTouchLayout(true); };
    pause.OnLeaveAsked = [this] {
        if (auto* ui = !RoomMenu(false) && _active ? zv_UIReferences::Instance(*_active) : nullptr) ui->LeftRoom(false);
    };
    pause.OnStay = [this] {
        if (auto* ui = !RoomMenu(false) && _active ? zv_UIReferences::Instance(*_active) : nullptr) {
            ui->ConfirmLeave(false);
        }
    };
    pause.OnLeave = [this] {
        if (zv_RoomMenu* menu = RoomMenu(false)) return menu->LeaveRoom();
        if (auto* ui = _active ? zv_UIReferences::Instance(*_active) : nullptr) ui->ConfirmLeave(true);
    };
}

void ShooterStage::ResumeMatch() {
    if (zv_RoomMenu* menu = RoomMenu(false)) {
        if (menu->isPaused) menu->TogglePause();
    } else if (auto* ui = _active ? zv_UIReferences::Instance(*_active) : nullptr) {
        ui->Resume();
    }
}

bool ShooterStage::SuicideInMatch() {
    if (!_active) return false;
    if (RoomMenu(false)) {
        GameObject* body = _active->Service<zv_GameManager>().LocalPlayer;
        auto* player = body ? body->GetComponent<zv_PlayerReferences>() : nullptr;
        return player && player->playerHealthManager && player->playerHealthManager->Suicide();
    }
    auto* ui = zv_UIReferences::Instance(*_active);
    return ui && ui->Suicide();
}

bool ShooterStage::PressPause(std::string_view key) {
    if (!_active) return false;
    const bool pressed = InstallHudWidget<zv_PauseMenu>(*_active).Press(key);
    // Leaving may have taken the match.
    if (_active) Read();
    return pressed;
}

void ShooterStage::ReadHud() {
    World& world = *_active;
    const auto& player = world.Service<zv_PlayerHud>();
    _health = player.Health;
    // A world without a match's local player (a picture of the arena) shows the gun the stage draws.
    if (!world.Service<zv_GameManager>().LocalPlayer && _weapons) {
        if (zv_Gun* gun = _weapons->Current()) {
            zv_EquippedWeaponUIBase& shown = InstallHudWidget<zv_EquippedWeaponUI>(world);
            shown.SetAmmoOf(*gun);
            shown.SetFireType(static_cast<int>(gun->GetFireType()));
            world.Service<zv_AmmoIndicatorUI>().Refresh(gun->OriginalWeaponType(), gun->BulletsPerMagazine(),
                                                        gun->bulletsLeft());
        }
    }
    // The widgets the overlay draws, each the one its base holds.
    const auto& gun = InstallHudWidget<zv_EquippedWeaponUI>(world);
    const auto& warning = world.Service<zv_AmmoIndicatorUI>();
    const auto& crosshair = InstallHudWidget<zv_Crosshair>(world);
    auto& arrow = InstallHudWidget<zv_DamageIndicator>(world);
    const auto& killCam = InstallHudWidget<zv_KillCamUI>(world);
    const auto& finish = InstallHudWidget<zv_RoundFinishScreen>(world);
    auto& pause = InstallHudWidget<zv_PauseMenu>(world);
    if (!pause.OnResume) HookPauseMenu(pause);
    // Nor a body of the match's own: the arrow turns with the stage's camera.
    if (!world.Service<zv_GameManager>().LocalPlayer && _camera)
        arrow.Update(0, _camera->Position(), _camera->Forward());
    const auto& bank = world.Service<zv_PlayerUIBank>();
    auto& levels = world.Service<zv_LevelManager>();
    // In a server's match the panel is the kill camera's sign and the room's menu holds the pause; the stage's own
    // pair reads its camera and its interface.
    if (!_pair) _killCamera = killCam.Shown;
    // The pause menu: its window's buttons for where the player is, or the question before leaving.
    pause.KillCamera = _killCamera;
    pause.TouchInput = _touchInput;
    _menuOpen = pause.Current() == zv_PauseMenu::MenuWindow;
    _leaveQuestion = QString::fromStdString(pause.Question());
    const double now = world.Time().Time;

    QVariantMap hud{
        {"health", player.Health},
        {"healthColor", QString::fromStdString(player.HealthColor)},
        {"healthFill", player.HealthFill},
        {"weaponName", _weaponName},
        {"ammoText", QString::fromStdString(gun.AmmoText)},
        {"clipText", QString::fromStdString(gun.ClipText)},
        {"fireType", QString::fromStdString(gun.FireTypeText)},
        {"ammoFill", gun.Fill},
        {"ammoWhite", gun.White},
        {"warningShown", warning.Shown},
        {"warningText", QString::fromStdString(warning.Text)},
        {"warningColor", QString::fromStdString(warning.Shown ? warning.TextColor() : "#00000000")},
        {"ammoColor", QString::fromStdString(gun.TextColor)},
        {"crosshairShown", crosshair.Shown && !crosshair.Block},
        {"crosshairSize", crosshair.Size},
        {"crosshairAlpha", crosshair.Alpha},
        {"hitMark", crosshair.HitMark(now)},
        {"damageAlpha", std::min(1.f, arrow.Alpha)},
        {"damageAngle", arrow.Angle},
        {"level", LevelOf(levels.GetLevel(levels.GetRuntimeLocalScore()))},
        {"menuOpen", _menuOpen},
        {"leaving", !_leaveQuestion.isEmpty()},
        {"killCamera", _killCamera},
        {"thirdPerson", world.Service<zv_PlayerCameraSwitcher>().IsThirdPerson()},
        {"viewChoice",
         world.Service<zv_CameraViewUISetting>().Shown() && world.Service<zv_PlayerCameraSwitcher>().Body() != nullptr},
        {"micOpen", MicOpen(world)},
        {"bank", QVariantMap{{"weapon", bank.WeaponStats}, {"player", bank.PlayerStats}, {"time", bank.Time}}},
    };
    // With the pause menu, the levels: the saved score's level and the next with the bar between, every level, and
    // what the next levels open.
    if (_menuOpen) hud["levels"] = ReadLevels(levels);
    // A new level, for its notice's time: the number as the notice writes it and the level's badge.
    const auto& checker = world.Service<zv_LevelChecker>();
    if (checker.Shown(now)) {
        hud["levelUp"] = QVariantMap{{"text", QString::fromStdString(checker.levelText)},
                                     {"shown", checker.Visibility(now)},
                                     {"level", LevelOf(levels.GetLevelByID(checker.actualLevel))}};
    }
    if (pause.isMenuOpen) {
        QVariantList options;
        for (const PauseMenuOption& option : pause.Options()) {
            options.append(QVariantMap{{"key", QString::fromStdString(option.Key)},
                                       {"label", QString::fromStdString(option.Label)},
                                       {"toggle", option.Toggle},
                                       {"on", option.On}});
        }
        hud["pause"] = QVariantMap{{"window", QString::fromStdString(std::string(pause.Current()))},
                                   {"options", options},
                                   {"question", _leaveQuestion}};
    }
    // The round's end: what comes next, the winner and the count.
    if (!finish.FinalWinnerText.empty()) {
        hud["roundFinish"] = QVariantMap{{"shown", finish.Shown},
                                         {"header", QString::fromStdString(finish.FinalUIText)},
                                         {"winner", QString::fromStdString(finish.FinalWinnerText)},
                                         {"count", QString::fromStdString(finish.FinalCountText)}};
    }
    if (killCam.Shown) {
        hud["killCam"] = QVariantMap{
            {"killer", Escaped(killCam.KillerNameText)},
            {"spectating", QString::fromStdString(GameRichTextToHtml(
                               fmt::format("<size=11>{}:</size>", ToUpper(zv_GameTexts::Spectating))))},
            {"gun", Escaped(killCam.GunNameText)},
            {"health", QString::fromStdString(killCam.KillerHealthText)},
            {"countdown", QString::fromStdString(killCam.RespawnCountdown)},
            {"level", LevelOf(killCam.Level)},
            {"card", KillCamCardLook(world)},
        };
    }
    // The scoreboard's tables while it shows: a team each, or one for all in a free-for-all.
    auto& context = MatchContextOf(world);
    if (_match.value("scoreboardShown").toBool()) {
        std::vector<ScoreboardRow> rows;
        const auto players = context.HasNetwork() ? context.Network().PlayerList() : std::vector<PlayerPtr>{};
        for (const PlayerPtr& each : players) {
            if (each->ActorNumber < 2) continue;
            const bool local = each->ActorNumber == context.LocalActor();
            rows.push_back({.Name = ShownName(*each),
                            .PlayerTeam = zv_Extensions::GetPlayerTeam(*each),
                            .Kills = zv_Extensions::GetKills(*each),
                            .Deaths = zv_Extensions::GetDeaths(*each),
                            .Score = zv_Extensions::GetPlayerScore(*each),
                            .Local = local,
                            .Level = local ? levels.GetLevel(levels.GetRuntimeLocalScore())
                                           : levels.GetPlayerLevelInfo(each->CustomProperties.get())});
        }
        if (_participant) AddBotRows(rows, zv_BotsHost::Of(world).Roster().BotsStatistics, levels);
        const auto mode = GameModeFromName(_match.value("mode").toString().toStdString());
        auto& board = world.Service<zv_PlayerScoreboard>();
        if (!board.OnJoin) board.OnJoin = [this](Team team) { joinTeam(static_cast<int>(team)); };
        const Team localTeam = world.Service<zv_GameManager>().LocalTeam();
        board.LocalInTeam = localTeam == Team::Team1 || localTeam == Team::Team2 || localTeam == Team::All;
        board.PlayersChooseTeam = world.Service<zv_RoomSettings>().ShowJoinButtons;
        board.MatchFinished = _match.value("matchFinished").toBool();
        board.SetBlockScoreboards(!world.Service<zv_HudLayers>().Has(RoomUILayers::Scoreboards));
        board.ForceUpdateAll(std::move(rows), mode && IsOneTeamGameMode(*mode));
        board.SetActiveByGameState(true);
    }
    if (auto& board = world.Service<zv_PlayerScoreboard>(); _match.value("scoreboardShown").toBool() && board.Active) {
        const auto table = [&](const zv_PlayerScoreboardTable& each) {
            std::vector<ScoreboardRow> shown;
            if (each.Active) {
                for (const zv_PlayerScoreboardUI* row : each.Rows) shown.push_back(row->Row);
            }
            return TableOf(shown);
        };
        const auto join = [](const zv_PlayerScoreboardTable& each) {
            return each.JoinButtonShown ? (each.JoinButtonInteractable ? 2 : 1) : 0;
        };
        hud["scoreboard"] =
            QVariantMap{{"team1", table(board.TwoTeamScoreboards[0])},
                        {"team2", table(board.TwoTeamScoreboards[1])},
                        {"all", table(board.OneTeamScoreboard)},
                        {"twoTeams", board.TwoTeamScoreboards[0].Active},
                        {"join1", join(board.TwoTeamScoreboards[0])},
                        {"join2", join(board.TwoTeamScoreboards[1])},
                        {"spectators", QString::fromStdString(GameRichTextToHtml(board.SpectatorsCountText))}};
    } else if (!_match.value("scoreboardShown").toBool() && board.Active) {
        board.SetActive(false, false);
        // A join answered or not, the next scoreboard's buttons press again.
        board.ResetJoinButtons();
    }
    // The kill feed's rows once its first news came; the room's notices and the local kills' while they last.
    if (auto* feed = dynamic_cast<zv_KillFeedUI*>(HudInstanceOf<zv_KillFeedUIBase>(world));
        feed && !feed->Rows.empty()) {
        hud["feedRows"] = FeedRowsOf(*feed);
    }
    QStringList notices, kills;
    QVariantList killAlphas;
    for (const std::string& notice : world.Service<zv_RoomNotificationsUI>().ShownTexts()) {
        notices.append(QString::fromStdString(GameRichTextToHtml(notice)));
    }
    for (const zv_LocalKillUI& kill : ShownLocalKills(world.Service<zv_LocalKillNotifier>(), now)) {
        kills.append(QString::fromStdString(GameRichTextToHtml(kill.Text)));
        killAlphas.append(kill.Alpha);
    }
    hud["notices"] = notices;
    hud["localKills"] = kills;
    hud["localKillAlphas"] = killAlphas;
    // The gun in reach: the prompt's text, the gun's icon and, where keys are pressed, the key.
    if (const auto* prompt = dynamic_cast<const zv_PickUpUI*>(HudInstanceOf<zv_PickUpUIBase>(world));
        prompt && prompt->content && !_killCamera) {
        hud["pickUp"] = QVariantMap{{"text", QString::fromStdString(GameRichTextToHtml(prompt->mainText))},
                                    {"icon", QString::fromStdString(prompt->iconImg)},
                                    {"key", QString::fromStdString(prompt->keyText)},
                                    {"keyShown", prompt->keyShown}};
    }
    // The scope's overlay while it fades in, stays or fades out.
    if (const auto* scope = world.FindComponent<zv_ScopeUI>(); scope && scope->Shown && scope->scopeAlpha > 0) {
        hud["scope"] = QVariantMap{{"alpha", scope->scopeAlpha}, {"image", QString::fromStdString(scope->scopeImage)}};
    }
    hud["plates"] = ReadPlates(world);
    if (QVariantMap operators = ReadOperators(world); !operators.isEmpty()) hud["operators"] = std::move(operators);
    ReadTouch();
    ReadMiniMap();
    if (hud == _hud) return;
    _hud = std::move(hud);
    emit hudChanged();
}

void ShooterStage::joinFromScoreboard(int team) {
    if (_active) _active->Service<zv_PlayerScoreboard>().JoinPressed(team == 2 ? Team::Team2 : Team::Team1);
    ReadHud();
}

void ShooterStage::pickUp() {
    if (_active) PickUpFromPrompt(*_active);
}

void ShooterStage::touchEvent(const QVariantList& points, int phase) {
    if (!_active) return;
    std::vector<Touch> touches;
    for (const QVariant& each : points) {
        const QVariantMap point = each.toMap();
        const int finger = point.value("id").toInt();
        if (phase == 0) _touchFingers.insert(finger);
        if (phase >= 3) _touchFingers.erase(finger);
        touches.push_back({.FingerId = finger,
                           .Position = {point.value("x").toFloat(), point.value("y").toFloat()},
                           .Delta = {point.value("dx").toFloat(), point.value("dy").toFloat()},
                           .Phase = static_cast<TouchPhase>(std::clamp(phase, 0, 4))});
    }
    _active->Service<zv_TouchCanvas>().Feed(touches);
}

namespace {

// The one layout a player keeps.
constexpr const char* LayoutKey = "default";
// Whether the player steers by touch, once he has.
constexpr std::string_view TouchControlsKey = "zorv.mobile.touch";

}  // namespace

void ShooterStage::openOperators() {
    if (!_active) return;
    auto& selector = _active->Service<zv_PlayerSelector>();
    Team team = _active->Service<zv_GameManager>().LocalTeam();
    auto& context = MatchContextOf(*_active);
    if (context.HasNetwork() && zv_Extensions::IsOneTeamModeForCurrentRoom(context.Network())) team = Team::All;
    if (team == Team::None) team = zv_PlayerSelectorData::GetFavoriteTeam(PreferencesOf(*_active));
    // The player asks to change his operator: the list opens although one is chosen.
    selector.isChangeOfTeam = true;
    selector.OpenSelection(team);
    ReadHud();
}

bool ShooterStage::chooseOperator(int id) {
    if (!_active) return false;
    const bool chosen = _active->Service<zv_PlayerSelector>().SelectCard(id);
    ReadHud();
    return chosen;
}

void ShooterStage::setOwnedItems(const QString& owned) {
    if (_active) _active->Service<zv_PlayerSelector>().OwnedItems = owned.toStdString();
}

zv_LayoutCustomizer& ShooterStage::LayoutEditor() {
    World& world = *_active;
    if (_layoutLoaded != &world || !_layoutEditor) {
        _layoutGlue.reset();
        _layoutEditor.reset();
        _layoutLoaded = &world;
        const QString folder =
            _layoutFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : _layoutFolder;
        _layoutStorage = std::make_unique<LayoutStorage>(folder.toStdString(), PreferencesOf(world));
        auto& canvas = world.Service<zv_TouchCanvas>();
        _layoutEditor = std::make_unique<zv_LayoutCustomizer>(canvas, *_layoutStorage);
        _layoutEditor->setupKey = LayoutKey;
        _layoutGlue = std::make_unique<zv_LayoutCustomizerZORV>(*_layoutEditor, world);
        // Every control of the canvas is the editor's; the saved layout, its file or else the preferences' copy.
        for (const TouchControl& control : canvas.Controls) _layoutEditor->AddLayoutMarkInstance(control.Key);
        _layoutEditor->LoadSetup();
        _layoutFadeAt = world.Time().RealTime;
    }
    return *_layoutEditor;
}

void ShooterStage::setLayoutFolder(const QString& folder) {
    _layoutFolder = folder;
    if (_layoutStorage) _layoutStorage->SetFolder(folder.toStdString());
}

bool ShooterStage::EditingLayout() const {
    return _active && _layoutLoaded == _active && _layoutEditor && _layoutEditor->IsCustomizerOpen();
}

void ShooterStage::LayoutEditorClosed() {
    auto& manager = _active->Service<zv_GameManager>();
    const auto* menu = _active->FindComponent<zv_RoomMenu>();
    _active->Service<zv_TouchHelper>().SetMobileCanvasVisible(manager.LocalPlayer && !(menu && menu->isPaused));
    ReadTouch();
    emit framed();
}

void ShooterStage::editTouchLayout(bool on) {
    if (!_active || on == EditingLayout()) return;
    // Opening lets every finger go and hides the HUD (the editor's glue); closing from here is a cancel.
    if (on) {
        LayoutEditor().ActiveCustomizer();
        ReadTouch();
        emit framed();
    } else {
        cancelTouchLayout();
    }
}

void ShooterStage::moveTouchControl(const QString& key, double x, double y) {
    if (!EditingLayout()) return;
    auto& canvas = _active->Service<zv_TouchCanvas>();
    const TouchControl* control = canvas.Find(key.toStdString());
    if (!control) return;
    const TouchPoint centre = canvas.Centre(*control);
    _layoutEditor->MoveMark(control->Key, static_cast<float>(x) - centre.x, static_cast<float>(y) - centre.y);
    ReadTouch();
    emit framed();
}

void ShooterStage::selectTouchControl(const QString& key) {
    if (!EditingLayout()) return;
    _layoutEditor->OnMarkSelected(key.toStdString());
    ReadTouch();
    emit framed();
}

void ShooterStage::stepTouchControl(int direction) {
    if (!EditingLayout()) return;
    _layoutEditor->propertiesWindow().Move(direction);
    ReadTouch();
    emit framed();
}

void ShooterStage::resetTouchControl() {
    if (!EditingLayout()) return;
    _layoutEditor->propertiesWindow().Reset();
    ReadTouch();
    emit framed();
}

void ShooterStage::toggleLayoutWindow() {
    if (!EditingLayout()) return;
    _layoutEditor->propertiesWindow().Toggle();
    ReadTouch();
    emit framed();
}

bool ShooterStage::applyTouchLayout() {
    if (!EditingLayout()) return false;
    // Saved or not, the editor closes with the controls as they are.
    const bool saved = _layoutEditor->ApplyModifications();
    LayoutEditorClosed();
    return saved;
}

void ShooterStage::cancelTouchLayout() {
    if (!EditingLayout()) return;
    _layoutEditor->Cancel();
    LayoutEditorClosed();
}

namespace {

// Makes a control the window's, selecting its mark unless it already is.
zv_LayoutPropertiesWindow& WindowFor(zv_LayoutCustomizer& editor, const std::string& key) {
    if (editor.propertiesWindow().currentLayout != key || editor.SelectedLayout() != key) editor.OnMarkSelected(key);
    return editor.propertiesWindow();
}

}  // namespace

void ShooterStage::resizeTouchControl(const QString& key, double factor) {
    if (!EditingLayout()) return;
    WindowFor(*_layoutEditor, key.toStdString()).OnSizeChanged(static_cast<float>(factor));
    ReadTouch();
    emit framed();
}

void ShooterStage::setTouchControlOpacity(const QString& key, double opacity) {
    if (!EditingLayout()) return;
    WindowFor(*_layoutEditor, key.toStdString()).OnOpacityChanged(static_cast<float>(opacity));
    ReadTouch();
    emit framed();
}

void ShooterStage::resetTouchLayout() {
    if (!_active) return;
    // Every control in its default place, saved at once; the editor stays open with that as its new start.
    LayoutEditor().SetAllToDefault();
    ReadTouch();
    emit framed();
}

void ShooterStage::setTouchControls(bool on) {
    if (_active) {
        PreferencesOf(*_active).SetInt(TouchControlsKey, on ? 1 : 0);
        PreferencesOf(*_active).Save();
    }
    if (on == _touchInput) return;
    _touchInput = on;
    emit settingsChanged();
}

void ShooterStage::setTouchOption(const QString& option, bool on) {
    if (!_active) return;
    // The pause menu holds the options: their toggles write while it is open.
    auto& options = _active->Service<zv_MobileControlOptionsUI>();
    if (option == "autoFire") options.OnAutoFireChanged(on);
    if (option == "autoAim") options.OnAutoAimChanged(on);
    ReadTouch();
    emit framed();
}

void ShooterStage::setViewMode(int mode) {
    if (!_active) return;
    _active->Service<zv_CameraViewUISetting>().OnChange(mode);
    _active->Service<zv_EventHandler>().DispatchGameSettingsChange();
    emit framed();
}

void ShooterStage::setTouchCanvasSize(double width, double height) {
    if (_active) _active->Service<zv_TouchCanvas>().SetSize(static_cast<float>(width), static_cast<float>(height));
}

// The touch canvas as it draws: each shown control at its place, pressed or not, and the stick's knob; the group
// follows the vehicle's seat the player holds.
void ShooterStage::ReadTouch() {
    World& world = *_active;
    auto& canvas = world.Service<zv_TouchCanvas>();
    auto& touch = world.Service<zv_TouchHelper>();
    if (!canvas.OnExitVehicle) canvas.OnExitVehicle = [this] { exitVehicle(); };
    // The saved layout, once a world: its editor loads it.
    if (_layoutLoaded != &world) {
        LayoutEditor();
        if (PreferencesOf(world).GetInt(TouchControlsKey, 0) == 1 && !_touchInput) {
            _touchInput = true;
            emit settingsChanged();
        }
    }
    // A picture of the arena has no spawn to show the canvas: the setting does.
    const bool editing = EditingLayout();
    if (!_participant && !_pair && !editing && touch.CanvasVisible != _touchInput) {
        touch.SetMobileCanvasVisible(_touchInput);
    }
    // The talk button only while team voice is there, lit while the microphone is open.
    const auto& voice = world.Service<zv_ZorvTeamVoice>();
    if (voice.voiceAvailable != touch.Layers.IsShown(MobileButtonsLayers::Voice)) {
        touch.OnPushToTalkChange(voice.voiceAvailable);
    }
    const bool micOpen = MicOpen(world);
    // The seat's own buttons for a driver, a pilot or a gunner; a passenger keeps the ones on foot.
    canvas.SetGroup(TouchGroupForSeat(LocalSeatOf(world)));
    QVariantList controls;
    for (const TouchControl& control : canvas.Controls) {
        // The editor shows the group's every control, the canvas only those shown.
        const bool inGroup = (control.Groups & (1u << static_cast<int>(canvas.Group()))) != 0;
        if (control.Action == TouchAction::Stick || !(editing ? inGroup : canvas.Shown(control))) continue;
        const TouchPoint centre = canvas.DrawnCentre(control);
        controls.append(
            QVariantMap{{"key", QString::fromStdString(control.Key)},
                        {"x", centre.x},
                        {"y", centre.y},
                        {"size", control.Size},
                        {"opacity", control.Opacity},
                        {"edit", EditLimitsOf(control)},
                        {"held", canvas.Held(control.Key) || (control.Action == TouchAction::Aim && touch.isAim) ||
                                     (control.Action == TouchAction::Talk && micOpen)}});
    }
    QVariantMap stick;
    if (const TouchControl* back = canvas.Find("movement"); back && (editing || canvas.Shown(*back))) {
        const zv_Joystick* joystick = touch.GetJoystick("movement");
        const TouchPoint centre = canvas.Centre(*back);
        stick = {{"x", centre.x},
                 {"y", centre.y},
                 {"size", back->Size},
                 {"opacity", back->Opacity},
                 {"edit", EditLimitsOf(*back)},
                 {"dx", joystick ? joystick->StickOffset.x : 0.f},
                 {"dy", joystick ? -joystick->StickOffset.y : 0.f}};
    }
    // The editor's marks, each over its control, the selected one tinted as it fades; and the window.
    QVariantList marks;
    QVariantMap window;
    if (editing) {
        const double now = world.Time().RealTime;
        _layoutEditor->Update(static_cast<float>(now - _layoutFadeAt));
        _layoutFadeAt = now;
        for (const zv_LayoutMark& mark : _layoutEditor->layoutMarks()) {
            if (!mark.shown) continue;
            marks.append(
                QVariantMap{{"key", QString::fromStdString(mark.TargetModifier)},
                            {"x", mark.Centre.x},
                            {"y", mark.Centre.y},
                            {"size", mark.Size},
                            {"selected", mark.selected},
                            {"tint", QColor::fromRgbF(mark.tint[0], mark.tint[1], mark.tint[2], mark.tint[3])}});
        }
        const auto& props = _layoutEditor->propertiesWindow();
        const auto slider = [](const zv_LayoutSlider& bar) {
            return QVariantMap{{"shown", bar.shown}, {"min", bar.min}, {"max", bar.max}, {"value", bar.value}};
        };
        window = {{"shown", props.content},           {"key", QString::fromStdString(props.currentLayout)},
                  {"panel", props.propsWindow},       {"icon", props.visibilityImg},
                  {"size", slider(props.sizeSlider)}, {"opacity", slider(props.opacitySlider)}};
    }
    const auto& switcher = world.Service<zv_WeaponMobileSwitcher>();
    // The options' toggles show their values while the pause menu is open.
    const auto& options = world.Service<zv_MobileControlOptionsUI>();
    _touch = {{"shown", touch.CanvasVisible},
              {"editing", editing},
              {"marks", marks},
              {"window", window},
              {"autoFire", options.Shown() ? options.autoFireToggle : zv_MobileControlOptions::AutoFire(world)},
              {"autoAim", options.Shown() ? options.autoAimToggle : zv_MobileControlOptions::AutoAim(world)},
              {"controls", controls},
              {"stick", stick},
              {"weapon", QString::fromStdString(switcher.Preview)}};
}

// The minimap as it draws: the level's boxes once a level; each frame the player at the centre with his heading, and
// the icons that the team rules show.
void ShooterStage::ReadMiniMap() {
    World& world = *_active;
    auto& map = world.Service<zv_MiniMap>();
    if (map.ReadLevel(world, GameDataOf(world).tagsAndLayersSettings.EnvironmentOnly)) {
        QVariantList boxes;
        for (const MiniMapBox& box : map.Boxes) {
            boxes.append(QVariantMap{
                {"x", box.X}, {"z", box.Z}, {"w", box.Width}, {"d", box.Depth}, {"yaw", box.Yaw}, {"top", box.Top}});
        }
        _minimapLevel = {
            {"minX", map.MinX}, {"minZ", map.MinZ}, {"maxX", map.MaxX}, {"maxZ", map.MaxZ}, {"boxes", boxes}};
        emit hudChanged();
    }
    // In a match it shows from a spawn to the death; a picture of the arena always has it.
    const bool shown = _camera && !_killCamera && (!_participant || map.Shown);
    if (!shown) {
        _minimap = {{"shown", false}};
        return;
    }
    const auto& settings = world.Service<zv_MiniMapData>();
    const auto* handler = world.Service<zv_KillStreakPort>().Handler;
    const bool jammed = handler && handler->MinimapJammed();
    const double now = world.Time().Time;
    const Team team = world.Service<zv_GameManager>().LocalTeam();
    auto& context = MatchContextOf(world);
    const bool teams = context.HasNetwork() && !zv_Extensions::IsOneTeamModeForCurrentRoom(context.Network());
    // Centred on the body, which a third-person camera stands behind; a picture of the arena follows the camera.
    const GameObject* own = world.Service<zv_GameManager>().LocalPlayer;
    const Vec3 at = own ? own->Position() : _camera->Position();
    const auto width = static_cast<float>(std::max(8.0, _minimapSize.width()));
    const auto height = static_cast<float>(std::max(8.0, _minimapSize.height()));
    const MiniMapFrame frame = map.Frame(settings, at, width, height);
    QVariantList icons;
    // An item's icon where the rules show it, or its death mark while it goes: on the map, or at its border.
    const auto draw = [&](Vec3 at, zv_MiniMapItem& item) {
        item.LastSeen = at;
        if (!item.Draws(now)) return;
        const auto place = zv_MiniMap::Place(frame, item, at);
        if (!place) return;
        QVariantMap icon{{"x", place->X},
                         {"y", place->Y},
                         {"size", place->Size},
                         {"border", place->AtBorder},
                         {"icon", QString::fromStdString(item.Dying(now) ? item.DeathIcon : item.Icon)},
                         {"color", QString::fromStdString(item.IconColor)}};
        if (item.ShowCircleArea && !place->AtBorder) {
            icon["circle"] = item.CircleAreaRadius * frame.PixelsPerMetre;
            icon["circleColor"] = QString::fromStdString(item.CircleAreaColor);
        }
        if (item.isInteractable) icon["info"] = QString::fromStdString(item.InfoItem);
        icons.append(icon);
    };
    // The round's objectives: demolition's bomb zones with the ground they cover.
    if (auto* demolition = dynamic_cast<zv_Demolition*>(world.Service<zv_GameManager>().GameModeLogic)) {
        for (const zv_DemolitionBombZone& zone : demolition->Zones) {
            zv_MiniMapItem& item = map.TrackMark("zone " + zone.ZoneName,
                                                 {.Icon = zone.ZoneName,
                                                  .IconColor = "#ffb040",
                                                  .Size = 12,
                                                  .ShowCircleArea = true,
                                                  .CircleAreaRadius = std::max(zone.Size.x, zone.Size.z) / 2,
                                                  .CircleAreaColor = "#50ffb040",
                                                  .isInteractable = true,
                                                  .InfoItem = "BOMB ZONE " + zone.ZoneName,
                                                  .OffScreen = true,
                                                  .OffScreenSize = 10},
                                                 now);
            draw(zone.Center, item);
        }
    }
    if (context.HasNetwork() && _participant) {
        // The bots whose time after a shot is up hide first.
        map.Update(now);
        for (const PlayerPtr& each : context.Network().PlayerList()) {
            if (each->IsLocal || each->ActorNumber < 2) continue;
            const zv_LiteNetView* view = zv_LiteNetRuntime::Of(world).FindPlayerViewByOwner(each->ActorNumber);
            auto* body = view ? view->Object().GetComponent<zv_PlayerReferences>() : nullptr;
            const bool mate = teams && zv_Extensions::GetPlayerTeam(*each) == team;
            zv_MiniMapItem& item = map.Track(settings, each->NickName, IconType::Player, mate, now);
            // Between a death and the next spawn the player is still in the match, his icon off the map.
            if (!body || body->IsDeath()) continue;
            const auto* animations = dynamic_cast<const zv_PlayerAnimations*>(body->playerAnimations);
            const bool firing = animations && animations->Upper.State.find("Fire") != std::string::npos &&
                                animations->IsPlaying(animations->Upper);
            map.OnPlayerFiring(settings, each->NickName, firing, jammed);
            draw(body->Object().Position(), item);
        }
        for (const zv_AIShooterAgent* bot : zv_BotsHost::Of(world).Bots()) {
            if (bot->isDeath) {
                if (const zv_MiniMapItem* item = map.Find(bot->AIName); item && !item->Destroyed) {
                    map.OnBotDeath(bot->AIName, now);
                }
                // Still in the match, gone from the map once its death mark is over.
                if (auto found = map.Items.find(bot->AIName); found != map.Items.end()) {
                    map.Keep(bot->AIName);
                    draw(bot->Object().Position(), found->second);
                }
            } else {
                zv_MiniMapItem& item =
                    map.Track(settings, bot->AIName, IconType::Bot, teams && bot->AITeam == team, now);
                if (bot->AIWeapon && map.BotFired(bot->AIName, bot->AIWeapon->ShotsFired)) {
                    map.OnBotFire(settings, bot->AIName, now, jammed);
                }
                draw(bot->Object().Position(), item);
            }
        }
    }
    // Those who left the match leave the map.
    map.EndFrame();
    const Vec3 ahead = _camera->Forward();
    const float heading = zv_MiniMapCompass::Heading(ahead);
    QVariantList compass;
    for (const zv_MiniMapCompass::Mark& mark : map.Compass.Marks(heading)) {
        compass.append(QVariantMap{
            {"label", QString::fromStdString(mark.Label)}, {"place", mark.Place}, {"quarter", mark.Quarter}});
    }
    _minimap = {{"shown", true},
                {"centreX", frame.CentreX},
                {"centreZ", frame.CentreZ},
                {"scale", frame.PixelsPerMetre},
                {"playerX", frame.ToX(at.x)},
                {"playerY", frame.ToY(at.z)},
                {"heading", heading},
                {"compass", compass},
                {"icons", icons}};
}

}  // namespace pelmix::shooter
