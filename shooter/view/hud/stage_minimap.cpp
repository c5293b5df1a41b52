#include "shooter/view/hud/stage_minimap.h"

#include <algorithm>

#include "shooter/bots/bot.h"
#include "shooter/bots/bot_host.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/hud/minimap.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_context.h"
#include "shooter/modes/demolition.h"
#include "shooter/modes/killstreak_handler.h"
#include "shooter/player/player_references.h"
#include "shooter/runtime/runtime.h"
#include "shooter/view/shooter_stage.h"
#include "shooter/weapons/body_animation.h"
#include "shooter/weapons/gun.h"

namespace pelmix::shooter {

// The minimap as it draws: the level's boxes once a level; each frame the player at the centre with his heading, and
// the icons that the team rules show.
void StageMinimap::Read() {
    World& world = *_stage.world();
    auto& map = world.Service<zv_MiniMap>();
    if (map.ReadLevel(world, GameDataOf(world).tagsAndLayersSettings.EnvironmentOnly)) {
        QVariantList boxes;
        for (const MiniMapBox& box : map.Boxes) {
            boxes.append(QVariantMap{
                {"x", box.X}, {"z", box.Z}, {"w", box.Width}, {"d", box.Depth}, {"yaw", box.Yaw}, {"top", box.Top}});
        }
        _level = {{"minX", map.MinX}, {"minZ", map.MinZ}, {"maxX", map.MaxX}, {"maxZ", map.MaxZ}, {"boxes", boxes}};
        emit levelChanged();
    }
    // In a match it shows from a spawn to the death; a picture of the arena always has it.
    const GameObject* camera = _stage.camera();
    const bool shown = camera && !_stage.killCamera() && (!_stage.serverMatch() || map.Shown);
    if (!shown) {
        _frame = {{"shown", false}};
        emit changed();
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
    const Vec3 at = own ? own->Position() : camera->Position();
    const auto width = static_cast<float>(std::max(8.0, _size.width()));
    const auto height = static_cast<float>(std::max(8.0, _size.height()));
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
    if (context.HasNetwork() && _stage.serverMatch()) {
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
    const float heading = zv_MiniMapCompass::Heading(camera->Forward(), camera->Up());
    QVariantList compass;
    for (const zv_MiniMapCompass::Mark& mark : map.Compass.Marks(heading)) {
        compass.append(QVariantMap{
            {"label", QString::fromStdString(mark.Label)}, {"place", mark.Place}, {"quarter", mark.Quarter}});
    }
    _frame = {{"shown", true},
              {"centreX", frame.CentreX},
              {"centreZ", frame.CentreZ},
              {"scale", frame.PixelsPerMetre},
              {"playerX", frame.ToX(at.x)},
              {"playerY", frame.ToY(at.z)},
              {"heading", heading},
              {"compass", compass},
              {"icons", icons}};
    emit changed();
}

}  // namespace pelmix::shooter
