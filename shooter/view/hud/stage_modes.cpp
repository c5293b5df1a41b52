// The round modes' and kill streaks' panels as the overlay draws them: demolition's planted message, guide and
// progress bar, elimination's rosters, the count to the next round, gun race's leader, the ability slots with their
// notices and the minimap's noise.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_input.h"
#include "shooter/core/game_texts.h"
#include "shooter/core/rich_text.h"
#include "shooter/match/capture_flag.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_context.h"
#include "shooter/modes/demolition.h"
#include "shooter/modes/elimination.h"
#include "shooter/modes/gun_race.h"
#include "shooter/modes/killstreak_handler.h"
#include "shooter/modes/mode_camera.h"
#include "shooter/modes/sentry_gun.h"
#include "shooter/view/coordinates.h"
#include "shooter/view/hud/stage_hud.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix::shooter {
namespace {

// A notice, an unlock or an announcement shows this long.
constexpr double NoticeSeconds = 3;

QString Text(const std::string& value) {
    return QString::fromStdString(value);
}
QString Rich(const std::string& value) {
    return QString::fromStdString(GameRichTextToHtml(value));
}
QStringList Names(const auto& names) {
    QStringList list;
    for (const auto& name : names) list.append(Text(name));
    return list;
}
QVariantMap Abilities(zv_KillStreakHandler& handler) {
    const zv_KillStreakAbilityUI& ui = handler.AbilityUI;
    QVariantList abilitySlots;
    for (const zv_AbilityUIBinding& slot : ui.Slots()) {
        const zv_KillstreakAbilityInfo& ability = *slot.cached;
        const QString state = ability.Available ? "available" : ability.Used ? "used" : "counting";
        abilitySlots.append(QVariantMap{
            {"name", Text(ability.AbilityName)},
            {"icon", Text(slot.icon)},
            {"state", state},
            {"index", ability.Index},
            {"label", Text(slot.keyText).toUpper()},
            {"alpha", slot.alpha},
            {"keyShown", slot.keyUI},
        });
    }
    const double now = handler.GetWorld().Time().Time;
    const zv_AbilityUnlockNotifier& unlock = ui.UnlockNotifier();
    const zv_KillStreakExecutionPopUpUI& popup = ui.ExecutionPopUp();
    return {{"shown", handler.isEnable},
            {"slots", abilitySlots},
            {"streak", handler.CurrentStreak},
            {"notice", now - handler.LastNoticeAt < NoticeSeconds ? Text(handler.LastNotice) : QString()},
            {"unlock", unlock.isShowing ? Text(unlock.unlockNotifierText) : QString()},
            {"unlockIcon", unlock.isShowing ? Text(unlock.iconImg) : QString()},
            {"popup", popup.shown ? Text(popup.mainText) : QString()},
            {"popupIcon", popup.shown ? Text(popup.executerIcon) : QString()},
            {"popupFriendly", popup.friendlyUI},
            {"jammed", handler.MinimapJammed()}};
}

// The turret's screen icon stands this far above its head.
constexpr float TurretIconRise = 0.7f;
// A collected enemy is the actor still within this of where he was collected.
constexpr float TargetReach = 6;

bool InFront(const zv_CameraPose& eye, Vec3 at) {
    return Dot(at - eye.Position, eye.Rotation * Vec3(0, 0, 1)) > 0.2f;
}

// Every turret's icon over its head, green for the player's own side and red for the enemy's, while in front of the
// camera.
QVariantList Turrets(World& world, const zv_CameraPose& eye, const zv_KillStreakHandler* handler) {
    QVariantList turrets;
    const Team team = world.Service<zv_GameManager>().LocalTeam();
    for (const auto& [owner, turret] : world.Service<zv_SentryRegistry>().ByOwner) {
        const Vec3 icon = turret->Head() + Vec3(0, TurretIconRise, 0);
        if (!InFront(eye, icon)) continue;
        // As the turret's news told it; without the streaks' handler, by the turret's team.
        const bool friendly = handler ? handler->IsLocalTeammate(owner)
                                      : !turret->OneTeamMode && team != Team::None && turret->SentryTeam == team;
        turrets.append(QVariantMap{{"place", ToView(icon)}, {"friendly", friendly}});
    }
    return turrets;
}

// From the missile's nose, its executor sees the enemies it collected where they stand now, each marked as seen or
// as behind cover (the line from the missile to him meets the level).
QVariantList MissileMarkers(World& world, const zv_ModeCamera& views) {
    QVariantList markers;
    if (!views.Missile) return markers;
    const LayerMask level = GameDataOf(world).tagsAndLayersSettings.EnvironmentOnly;
    for (const Vec3 collected : views.Targets) {
        Vec3 at = collected;
        float nearest = TargetReach;
        for (const ZORVPlayer& actor : world.Service<zv_GameManager>().OthersActorsInScene) {
            if (!actor.isAlive || !actor.Actor) continue;
            const float distance = (actor.Actor->Position() - collected).Length();
            if (distance < nearest) nearest = distance, at = actor.Actor->Position();
        }
        const Vec3 chest = at + Vec3(0, 1.2f, 0);
        if (!InFront(*views.Missile, chest)) continue;
        RaycastHit hit;
        const bool covered = world.Physics().Linecast(views.Missile->Position, chest, hit, {.Mask = level});
        markers.append(QVariantMap{{"place", ToView(chest)}, {"covered", covered}});
    }
    return markers;
}

// An objective's screen icon: over its place while in front of the camera, else held at the screen's edge toward it
// (its direction on the screen, y down); the view clamps both inside the border.
QVariantMap ObjectiveIcon(const zv_CameraPose& eye, Vec3 at, const char* kind, const QString& color,
                          const QString& label = {}) {
    QVariantMap icon{{"kind", kind}, {"color", color}, {"label", label}};
    if (InFront(eye, at)) {
        icon["place"] = ToView(at);
        return icon;
    }
    const Vec3 toward = at - eye.Position;
    const float across = Dot(toward, eye.Rotation * Vec3::Right()), up = Dot(toward, eye.Rotation * Vec3::Up());
    const float length = std::hypot(across, up);
    // Straight behind: toward the bottom.
    icon["dx"] = length > 1e-3f ? across / length : 0.f;
    icon["dy"] = length > 1e-3f ? -up / length : 1.f;
    return icon;
}

// The objectives' screen icons, kept on the screen: each flag over its place or its carrier, in its team's colour,
// except the one the player carries himself; the bomb for the attackers alone while it lies at its start or where it
// was dropped; the bomb sites by their letters, and once the bomb is planted only the site where it lies, for both
// sides.
QVariantList Objectives(World& world, const zv_CameraPose& eye, IGameMode* mode) {
    QVariantList icons;
    auto& context = MatchContextOf(world);
    const int32_t local = context.HasNetwork() ? context.LocalActor() : -1;
    const auto& data = GameDataOf(world);
    if (auto* flags = dynamic_cast<zv_CaptureOfFlag*>(mode)) {
        for (const auto& flag : flags->Flags) {
            if (!flag || (flag->Carrier != 0 && flag->Carrier == local)) continue;
            icons.append(ObjectiveIcon(eye, flag->Position() + Vec3(0, 2.4f, 0), "flag",
                                       Text(zv_Extensions::GetTeamColor(data, flag->flagTeam).substr(0, 7))));
        }
    }
    if (auto* demolition = dynamic_cast<zv_Demolition*>(mode)) {
        using Status = zv_DemolitionBomb::BombStatus;
        const zv_DemolitionBomb& bomb = demolition->Bomb;
        const bool planted = bomb.bombStatus == Status::Actived || bomb.bombStatus == Status::Defused;
        for (const zv_DemolitionBombZone& zone : demolition->Zones) {
            // Planted, the site that the plant named; one that named none keeps the site that holds the bomb.
            const bool holdsIt =
                bomb.PlantedZone.empty() ? zone.Contains(bomb.Position) : zone.ZoneName == bomb.PlantedZone;
            if (planted && !holdsIt) continue;
            icons.append(ObjectiveIcon(eye, zone.Center + Vec3(0, zone.Size.y / 2 + 1, 0), "site", "#f0f0f0",
                                       Text(zone.ZoneName)));
        }
        const bool attacker = world.Service<zv_GameManager>().LocalTeam() == demolition->terroristsTeam;
        if (attacker && (bomb.bombStatus == Status::Initial || bomb.bombStatus == Status::Droped))
            icons.append(ObjectiveIcon(eye, bomb.Position + Vec3(0, 0.7f, 0), "bomb", "#ffb040"));
    }
    return icons;
}

}  // namespace

bool StageHud::ReadModes() {
    if (!_stage.world()) return false;
    World& world = *_stage.world();
    QVariantMap modes;
    // The modes' own views win over the player's: the missile's nose to its executor, a team-mate's back to one who
    // fell in a round.
    const auto& views = world.Service<zv_ModeCamera>();
    if (const auto& pose = views.Current()) _stage.SetView(pose->Position, pose->Rotation);
    modes["spectating"] = Text(views.Spectator && !views.Missile ? views.Following : std::string());
    IGameMode* mode = world.Service<zv_GameManager>().GameModeLogic;
    if (auto* demolition = dynamic_cast<zv_Demolition*>(mode)) {
        const float progress = demolition->PlantProgress    ? *demolition->PlantProgress
                               : demolition->DefuseProgress ? *demolition->DefuseProgress
                                                            : -1.f;
        modes["demolition"] = QVariantMap{
            {"planted", Rich(demolition->PlantedText)},
            {"guide", Rich(demolition->GuideText)},
            {"progress", progress},
            {"defusing", demolition->DefuseProgress.has_value()},
            {"round", Text(demolition->RoundCountdown.Text())},
            {"roundResult", Text(demolition->RoundResult)},
            {"team1", demolition->cachedTeam1Score},
            {"team2", demolition->cachedTeam2Score},
            {"waiting", demolition->localWaitingForNextRound},
            {"carrier", demolition->BombCarrierUI},
        };
    }
    if (auto* elimination = dynamic_cast<zv_Elimination*>(mode)) {
        modes["elimination"] = QVariantMap{
            {"team1Alive", Names(elimination->Team1AlivePlayers)},
            {"team2Alive", Names(elimination->Team2AlivePlayers)},
            {"team1Dead", Names(elimination->DeadOf(Team::Team1))},
            {"team2Dead", Names(elimination->DeadOf(Team::Team2))},
            {"round", Text(elimination->RoundCountdown.Text())},
            {"roundResult", Text(elimination->RoundResult)},
            {"waiting", elimination->midRoundJoiner},
        };
    }
    if (auto* race = dynamic_cast<zv_GunRace*>(mode))
        modes["gunRace"] = QVariantMap{{"leader", Rich(race->LeaderText)}};
    if (auto* handler = world.Service<zv_KillStreakPort>().Handler) modes["abilities"] = Abilities(*handler);
    // The camera that draws: a mode's own, else the player's.
    std::optional<zv_CameraPose> eye = views.Current();
    if (const GameObject* camera = _stage.camera(); !eye && camera)
        eye = zv_CameraPose{camera->Position(), camera->Rotation()};
    if (eye) modes["turrets"] = Turrets(world, *eye, world.Service<zv_KillStreakPort>().Handler);
    // The objectives' icons stand down while the room's menu is open.
    if (eye && !_stage.menus()->pauseOpen()) modes["objectives"] = Objectives(world, *eye, mode);
    modes["markers"] = MissileMarkers(world, views);
    modes["missileView"] = views.Missile.has_value();
    if (modes == _modes) return false;
    _modes = std::move(modes);
    return true;
}

bool StageHud::callAbility(int index) {
    World* world = _stage.world();
    auto* handler = world ? world->Service<zv_KillStreakPort>().Handler : nullptr;
    if (!handler || !handler->CallSlot(index)) return false;
    ReadMatch();
    return true;
}

}  // namespace pelmix::shooter
