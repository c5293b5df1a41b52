// The HUD widgets' states read out of the world for the overlay: the health, the gun in hand and its warning, the
// crosshair, the damage arrow, the kill camera's panel and the scoreboard's tables with the players' levels. Names
// and weapon names are outside text: they are escaped before they join any rich text.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/text/strings.h"
#include "shooter/bots/bot.h"
#include "shooter/bots/bot_host.h"
#include "shooter/core/camera_identity.h"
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
#include "shooter/hud/operators.h"
#include "shooter/hud/pause_menu.h"
#include "shooter/hud/scoreboard.h"
#include "shooter/hud/team_voice.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_context.h"
#include "shooter/match/match_hud_state.h"
#include "shooter/match/room_menu.h"
#include "shooter/match/room_settings.h"
#include "shooter/modes/killstreak_handler.h"
#include "shooter/modes/mode_camera.h"
#include "shooter/net/keys.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/hud_state.h"
#include "shooter/player/match_ui.h"
#include "shooter/player/player_references.h"
#include "shooter/runtime/runtime.h"
#include "shooter/view/coordinates.h"
#include "shooter/view/hud/hud_values.h"
#include "shooter/view/hud/stage_hud.h"
#include "shooter/view/lobby/kill_cam_card.h"
#include "shooter/view/shooter_stage.h"
#include "shooter/view/stage_weapons.h"
#include "shooter/weapons/gun.h"
#include "shooter/weapons/sniper_scope.h"

namespace pelmix::shooter {
namespace {

// A team-mate out of sight: a small round mark with his initial, the size of an objective's, so that several along
// an edge leave the HUD's panels readable.
constexpr int MateEdgeIconSize = 26;

QString Escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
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

std::vector<ScreenBox> BoxesOf(const QVariantList& rects) {
    std::vector<ScreenBox> boxes;
    for (const QVariant& each : rects) {
        const QRectF box = each.toRectF();
        boxes.push_back({static_cast<float>(box.x()), static_cast<float>(box.y()), static_cast<float>(box.width()),
                         static_cast<float>(box.height())});
    }
    return boxes;
}

}  // namespace

QPointF StageHud::clampIcon(double x, double y, double width, double height, const QVariantList& keepClear,
                            double size) const {
    zv_ClampIcon icon;
    if (size > 0) icon.size = static_cast<float>(size);
    const TouchPoint placed = icon.Place({static_cast<float>(x), static_cast<float>(y)}, static_cast<float>(width),
                                         static_cast<float>(height), BoxesOf(keepClear));
    return {placed.x, placed.y};
}

QVariantList StageHud::clampIcons(const QVariantList& icons, double width, double height,
                                  const QVariantList& keepClear) const {
    const zv_ClampIcon clamp;
    std::vector<ScreenMark> marks;
    for (const QVariant& each : icons) {
        const QVariantMap icon = each.toMap();
        const double size = icon.value("size").toDouble();
        marks.push_back(
            {{icon.value("x").toFloat(), icon.value("y").toFloat()}, size > 0 ? static_cast<float>(size) : clamp.size});
    }
    QVariantList placed;
    for (const TouchPoint at :
         clamp.PlaceAll(marks, static_cast<float>(width), static_cast<float>(height), BoxesOf(keepClear))) {
        placed.append(QPointF(at.x, at.y));
    }
    return placed;
}

// The team-mates' name plates, players' and bots' alike: each body's plate that the match keeps active, at his head,
// raised by his distance while near, a small icon when far; none when the camera cannot draw them, while the plates
// are blocked, or once the match is over. The farthest come first, so that a nearer plate is drawn over a farther one
// where they meet.
QVariantList StageHud::ReadPlates(World& world, QVariantList& edges) {
    auto& context = MatchContextOf(world);
    // Near or far from the camera that renders the match.
    const Camera* rendering = zv_CameraIdentity::CurrentCamera(world);
    const GameObject* camera = rendering ? &rendering->Object() : _stage.camera();
    if (!context.HasNetwork() || !camera || !_stage.serverMatch()) return {};
    const auto& rules = world.Service<zv_NamePlates>();
    const bool drawable = !_stage.menus()->pauseOpen() && !_killCamera && !zv_NamePlateBase::BlockDraw(world);
    const Vec3 eye = camera->Position(), ahead = camera->Forward();
    std::vector<std::pair<float, QVariantMap>> shown;
    const zv_NamePlateStyle& style = rules.StylePresent;
    for (const zv_NamePlateDrawer* plate : world.FindComponents<zv_NamePlateDrawer>()) {
        if (!plate->Active || !plate->Enabled() || !plate->positionReference) continue;
        const GameObject& body = plate->Object();
        int health = 0;
        if (const auto* player = body.GetComponent<zv_PlayerReferences>(); player && player->playerHealthManager) {
            health = player->playerHealthManager->GetHealth();
        } else if (const auto* bot = body.GetComponent<zv_AIShooterAgent>(); bot && bot->AIHealth) {
            health = bot->AIHealth->Health;
        }
        const Vec3 head = plate->positionReference->Position() + Vec3{0, zv_NamePlateDrawer::AboveReference, 0};
        const Vec3 toward = head - eye;
        const float distance = toward.Length();
        const bool inSight = Dot(toward, ahead) > 0.2f;
        const auto placed = rules.Place(drawable, distance, inSight);
        if (!inSight && drawable && distance > 0.01f) {
            // Out of sight: his icon at the screen's edge, toward where he stands (y up, as the screen's is down).
            const float across = Dot(toward, camera->Right()), up = Dot(toward, camera->Up());
            const float length = std::max(1e-3f, std::hypot(across, up));
            edges.append(QVariantMap{{"name", QString::fromStdString(plate->PlayerName)},
                                     {"dx", across / length},
                                     {"dy", -up / length},
                                     {"size", MateEdgeIconSize},
                                     {"textColor", ColorFromText(rules.TextColor)}});
        }
        if (placed.What == zv_NamePlates::Draw::None) continue;
        shown.emplace_back(distance, QVariantMap{{"place", ToView(head)},
                                                 {"name", QString::fromStdString(plate->PlayerName)},
                                                 {"raise", placed.Raise},
                                                 {"bar", placed.HealthBar},
                                                 {"barRaise", placed.BarRaise},
                                                 {"barHeight", style.HealthBarThickness},
                                                 {"barColor", ColorFromText(style.HealthBarColor)},
                                                 {"backColor", ColorFromText(style.HealthBackColor)},
                                                 {"textColor", ColorFromText(rules.TextColor)},
                                                 {"iconSize", style.IndicatorIconSize},
                                                 {"health", std::max(0, health)},
                                                 {"icon", placed.What == zv_NamePlates::Draw::Icon}});
    }
    std::ranges::stable_sort(shown, std::greater{}, &std::pair<float, QVariantMap>::first);
    QVariantList plates;
    for (auto& [distance, plate] : shown) plates.append(std::move(plate));
    return plates;
}

// The scoreboard's tables while it shows: a team each, or one for all in a free-for-all; and its join buttons.
QVariantMap StageHud::ReadScoreboard(World& world, zv_LevelManager& levels) {
    auto& context = MatchContextOf(world);
    auto& board = world.Service<zv_PlayerScoreboard>();
    const bool shown = _match.value("scoreboardShown").toBool();
    if (shown) {
        std::vector<ScoreboardRow> rows;
        if (context.HasNetwork()) AddPlayerRows(rows, context.MatchPlayers(), context.LocalActor(), levels);
        if (_stage.serverMatch()) AddBotRows(rows, zv_BotsHost::Of(world).Roster().BotsStatistics, levels);
        if (!board.OnJoin) board.OnJoin = [this](Team team) { _stage.menus()->joinTeam(static_cast<int>(team)); };
        const Team localTeam = world.Service<zv_GameManager>().LocalTeam();
        board.LocalInTeam = localTeam == Team::Team1 || localTeam == Team::Team2 || localTeam == Team::All;
        board.PlayersChooseTeam = world.Service<zv_RoomSettings>().ShowJoinButtons;
        board.MatchFinished = _match.value("matchFinished").toBool();
        board.SetBlockScoreboards(!world.Service<zv_HudLayers>().Has(RoomUILayers::Scoreboards));
        // One table where everyone plays against everyone, as the match's overlay tells it.
        board.ForceUpdateAll(std::move(rows), _match.value("oneTeam").toBool());
        board.SetActiveByGameState(true);
    }
    if (shown && board.Active) {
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
        return QVariantMap{{"team1", table(board.TwoTeamScoreboards[0])},
                           {"team2", table(board.TwoTeamScoreboards[1])},
                           {"all", table(board.OneTeamScoreboard)},
                           {"twoTeams", board.TwoTeamScoreboards[0].Active},
                           {"join1", join(board.TwoTeamScoreboards[0])},
                           {"join2", join(board.TwoTeamScoreboards[1])},
                           {"spectators", QString::fromStdString(GameRichTextToHtml(board.SpectatorsCountText))}};
    }
    if (!shown && board.Active) {
        board.SetActive(false, false);
        // A join answered or not, the next scoreboard's buttons press again.
        board.ResetJoinButtons();
    }
    return {};
}

void StageHud::ReadKillCamera() {
    World& world = *_stage.world();
    _health = world.Service<zv_PlayerHud>().Health;
    // A world without a match's local player (a picture of the arena) shows the gun the stage draws.
    StageWeapons* weapons = _stage.weapons();
    if (!world.Service<zv_GameManager>().LocalPlayer && weapons) {
        if (zv_Gun* gun = weapons->Current()) {
            zv_EquippedWeaponUIBase& shown = InstallHudWidget<zv_EquippedWeaponUI>(world);
            shown.SetAmmoOf(*gun);
            shown.SetFireType(static_cast<int>(gun->GetFireType()));
            world.Service<zv_AmmoIndicatorUI>().Refresh(gun->OriginalWeaponType(), gun->BulletsPerMagazine(),
                                                        gun->bulletsLeft());
        }
    }
    // The widgets the overlay draws, each the one its base holds, made in this order.
    InstallHudWidget<zv_EquippedWeaponUI>(world);
    InstallHudWidget<zv_Crosshair>(world);
    auto& arrow = InstallHudWidget<zv_DamageIndicator>(world);
    const auto& killCam = InstallHudWidget<zv_KillCamUI>(world);
    InstallHudWidget<zv_RoundFinishScreen>(world);
    // Nor a body of the match's own: the arrow turns with the stage's camera.
    if (const GameObject* camera = _stage.camera(); !world.Service<zv_GameManager>().LocalPlayer && camera)
        arrow.Update(0, camera->Position(), camera->Forward());
    // In a server's match the panel is the kill camera's sign and the room's menu holds the pause; the stage's own
    // pair reads its camera and its interface.
    if (!_stage.pair()) _killCamera = killCam.Shown;
}

void StageHud::Read() {
    World& world = *_stage.world();
    const auto& player = world.Service<zv_PlayerHud>();
    const auto& gun = InstallHudWidget<zv_EquippedWeaponUI>(world);
    const auto& warning = world.Service<zv_AmmoIndicatorUI>();
    const auto& crosshair = InstallHudWidget<zv_Crosshair>(world);
    const auto& arrow = InstallHudWidget<zv_DamageIndicator>(world);
    const auto& killCam = InstallHudWidget<zv_KillCamUI>(world);
    const auto& finish = InstallHudWidget<zv_RoundFinishScreen>(world);
    const auto& bank = world.Service<zv_PlayerUIBank>();
    auto& levels = world.Service<zv_LevelManager>();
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
        {"warningText", QString::fromStdString(warning.indicatorText)},
        {"warningColor", QString::fromStdString(warning.Shown ? warning.TextColor() : "#00000000")},
        {"ammoColor", QString::fromStdString(gun.TextColor)},
        {"crosshairShown", crosshair.Shown && !crosshair.Block},
        {"crosshairSize", crosshair.Size},
        {"crosshairAlpha", crosshair.Alpha},
        {"hitMark", crosshair.HitMark(now)},
        {"damageAlpha", std::min(1.f, arrow.Alpha)},
        {"damageAngle", arrow.Angle},
        {"level", LevelOf(levels.GetLevel(levels.GetRuntimeLocalScore()))},
        {"thirdPerson", world.Service<zv_PlayerCameraSwitcher>().IsThirdPerson()},
        {"viewChoice",
         world.Service<zv_CameraViewUISetting>().Shown() && world.Service<zv_PlayerCameraSwitcher>().Body() != nullptr},
        // The speaker that the team voice shows on the player's HUD while his microphone is open.
        {"micOpen", world.Service<zv_ZorvTeamVoice>().voiceAvailable && world.Service<zv_PlayerHud>().SpeakerIcon},
        {"bank", QVariantMap{{"weapon", bank.WeaponStats}, {"player", bank.PlayerStats}, {"time", bank.Time}}},
    };
    // The match's banner while it shows.
    const auto& banner = world.Service<zv_MatchInformationDisplay>();
    if (const float alpha = banner.Alpha(now); alpha > 0) {
        hud["banner"] = QVariantMap{{"map", QString::fromStdString(banner.MapName)},
                                    {"mode", QString::fromStdString(banner.ModeName)},
                                    {"team", QString::fromStdString(banner.TeamName)},
                                    {"goal", QString::fromStdString(banner.GoalText)},
                                    {"objective", QString::fromStdString(banner.ObjectiveText)},
                                    {"date", QString::fromStdString(banner.DateText)},
                                    {"alpha", alpha}};
    }
    // A new level, for its notice's time: the number as the notice writes it and the level's badge.
    const auto& checker = world.Service<zv_LevelChecker>();
    if (checker.Shown(now)) {
        hud["levelUp"] = QVariantMap{{"text", QString::fromStdString(checker.levelText)},
                                     {"shown", checker.Visibility(now)},
                                     {"level", LevelOf(levels.GetLevelByID(checker.actualLevel))}};
    }
    // The round's end: what comes next, the winner and the count.
    if (!finish.FinalWinnerText.empty()) {
        hud["roundFinish"] = QVariantMap{{"shown", finish.Shown},
                                         {"header", QString::fromStdString(finish.FinalUIText)},
                                         {"winner", QString::fromStdString(finish.FinalWinnerText)},
                                         {"count", QString::fromStdString(finish.FinalCountText)}};
    }
    if (killCam.Shown) {
        QVariantMap cam{
            {"killer", Escaped(killCam.KillerNameText)},
            {"spectating", QString::fromStdString(GameRichTextToHtml(
                               fmt::format("<size=11>{}:</size>", ToUpper(zv_GameTexts::Spectating))))},
            {"gun", Escaped(killCam.GunNameText)},
            {"gunImage", QString::fromStdString(killCam.GunImage)},
            {"health", QString::fromStdString(killCam.KillerHealthText)},
            {"countdown", QString::fromStdString(killCam.respawnCountdown)},
            {"level", LevelOf(killCam.Level)},
            {"card", KillCamCardLook(world)},
        };
        // A player fallen in a round watches a team-mate: the panel names him, not the one who fell.
        const auto& views = world.Service<zv_ModeCamera>();
        if (views.Spectator && !views.Missile && !views.Following.empty()) {
            cam["killer"] = Escaped(views.Following);
            for (const char* key : {"gun", "gunImage", "health"}) cam[key] = QString();
            cam["level"] = QVariantMap();
            cam["card"] = QVariantMap{{"drawn", false}};
        } else if (const std::string& own = world.Service<zv_GameManager>().LocalActor.Name;
                   !own.empty() && killCam.KillerNameText == own) {
            // His own fall (his hand, a drop, his own blast): nobody is watched, and his gun and his health at nought
            // tell nothing.
            for (const char* key : {"spectating", "gun", "gunImage", "health"}) cam[key] = QString();
        }
        hud["killCam"] = std::move(cam);
    }
    if (QVariantMap board = ReadScoreboard(world, levels); !board.isEmpty()) hud["scoreboard"] = std::move(board);
    // The kill feed's rows once its first news came; the room's notices and the local kills' while they last.
    if (auto* feed = dynamic_cast<zv_KillFeedUI*>(HudInstanceOf<zv_KillFeedUIBase>(world));
        feed && !feed->Rows.empty()) {
        hud["feedRows"] = FeedRowsOf(*feed);
    }
    QStringList notices, kills, killExtras;
    QVariantList killAlphas;
    for (const std::string& notice : world.Service<zv_RoomNotificationsUI>().ShownTexts()) {
        notices.append(QString::fromStdString(GameRichTextToHtml(notice)));
    }
    // A kill's line, and the head shot's bonus under it as the notice's extra text.
    for (const zv_LocalKillUI& kill : ShownLocalKills(world.Service<zv_LocalKillNotifier>(), now)) {
        const size_t end = kill.Text.find('\n');
        kills.append(QString::fromStdString(GameRichTextToHtml(kill.Text.substr(0, end))));
        killExtras.append(end == std::string::npos
                              ? QString()
                              : QString::fromStdString(GameRichTextToHtml(kill.Text.substr(end + 1))));
        killAlphas.append(kill.Alpha);
    }
    hud["notices"] = notices;
    hud["localKills"] = kills;
    hud["localKillExtras"] = killExtras;
    hud["localKillAlphas"] = killAlphas;
    // The gun in reach: the prompt's text, the gun's icon and, where keys are pressed, the key.
    if (const auto* prompt = dynamic_cast<const zv_PickUpUI*>(HudInstanceOf<zv_PickUpUIBase>(world));
        prompt && prompt->content && !_killCamera && _stage.hasLiveBody()) {
        hud["pickUp"] = QVariantMap{{"text", QString::fromStdString(GameRichTextToHtml(prompt->mainText))},
                                    {"icon", QString::fromStdString(prompt->iconImg)},
                                    {"key", QString::fromStdString(prompt->keyText)},
                                    {"keyShown", prompt->keyShown}};
    }
    // The scope's overlay while it fades in, stays or fades out.
    if (const auto* scope = world.FindComponent<zv_ScopeUI>(); scope && scope->Shown && scope->scopeAlpha > 0) {
        QVariantMap shown{{"alpha", scope->scopeAlpha}, {"image", QString::fromStdString(scope->scopeImage)}};
        // The distance the scoped gun tells, under the lens.
        for (const zv_SniperScope* gun : world.FindComponents<zv_SniperScope>()) {
            if (gun->Scoped() && !gun->DistanceText.empty()) {
                shown["distance"] = QString::fromStdString(GameRichTextToHtml(gun->DistanceText));
            }
        }
        hud["scope"] = shown;
    }
    QVariantList edges;
    hud["plates"] = ReadPlates(world, edges);
    hud["edgeIcons"] = edges;
    emit framed();
    if (hud == _widgets) return;
    _widgets = std::move(hud);
    emit changed();
}

}  // namespace pelmix::shooter
