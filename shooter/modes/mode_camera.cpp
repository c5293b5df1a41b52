/*
 * Each frame it keeps the watched team-mate while he lives, picks another otherwise, and writes a
 * pose behind him into the world's zv_ModeCamera, where a missile's pose takes precedence. Only
 * his name lasts between frames, so he is looked up afresh in the match's actor list each time.
 * Not watching, having no team or finding nobody alive clears the name and the pose together.
 */
#include "shooter/modes/mode_camera.h"

#include <algorithm>

#include "shooter/match/game_manager.h"

namespace pelmix::shooter {

void zv_TeamSpectator::Update(World& world, bool watching, Team team) {
    auto& camera = world.Service<zv_ModeCamera>();
    auto& manager = world.Service<zv_GameManager>();
    auto living = [&](const ZORVPlayer& actor) {
        return actor.isAlive && actor.Team == team && actor.Actor && actor.Actor->ActiveInHierarchy() &&
               !actor.Actor->IsBeingDestroyed();
    };
    const auto& actors = manager.OthersActorsInScene;
    auto current = std::ranges::find_if(actors, [&](const ZORVPlayer& actor) { return actor.Name == _name; });
    if (!watching || team == Team::None) {
        _name.clear();
        camera.Spectator.reset();
        camera.Following.clear();
        return;
    }
    if (current == actors.end() || !living(*current)) {
        // Another one, at random among those left.
        std::vector<const ZORVPlayer*> left;
        for (const ZORVPlayer& actor : actors) {
            if (living(actor)) left.push_back(&actor);
        }
        if (left.empty()) {
            _name.clear();
            camera.Spectator.reset();
            camera.Following.clear();
            return;
        }
        const ZORVPlayer* chosen = left[world.Chance().Next(static_cast<int>(left.size()))];
        _name = chosen->Name;
        // The earlier lookup ended at nobody or at a fallen player, so it is repeated before the
        // body is read.
        current = std::ranges::find_if(actors, [&](const ZORVPlayer& actor) { return actor.Name == _name; });
    }
    const GameObject& body = *current->Actor;
    const Vec3 focus = body.Position() + Vec3(0, LookHeight, 0);
    const Vec3 forward = body.Forward();
    // Height is left out of the facing, so the distance behind stays level: a body at the origin
    // facing +z gives an eye at (0, 2.2, -3.5) looking at (0, 1.3, 0).
    const Vec3 eye = body.Position() + Vec3(0, Above, 0) - Vec3(forward.x, 0, forward.z).Normalized() * Behind;
    camera.Spectator = zv_CameraPose{eye, Quat::LookRotation(focus - eye, Vec3::Up())};
    camera.Following = _name;
}

}  // namespace pelmix::shooter
