/*
 * Joins a world's networking, match and weapon checks to one session. Attaching goes in order: the
 * runtime takes the session, then the match built over it, then the player and weapon installs. A
 * callback on the runtime's scene-loaded list writes the room's mode and friendly fire into the
 * world's shared weapon rules.
 */
#include "shooter/match/match_participant.h"

#include "shooter/core/game_data.h"
#include "shooter/net/keys.h"
#include "shooter/net/room_info.h"
#include "shooter/net/session.h"
#include "shooter/player/player_setup.h"
#include "shooter/weapons/explosion.h"
#include "shooter/weapons/player_weapons.h"
#include "shooter/weapons/server_checks.h"

namespace pelmix::shooter {

zv_MatchParticipant::zv_MatchParticipant(World& world)
    : _world(world), _runtime(zv_LiteNetRuntime::Of(world)), _match(world, _runtime) {}

zv_MatchParticipant::~zv_MatchParticipant() {
    Detach();
}

void zv_MatchParticipant::Attach(zv_ShooterSession& session) {
    _runtime.Attach(session);
    _match.Attach(session);
    // The player's checks first; the weapons' come before them in the chain.
    InstallPlayers(_world, _runtime);
    InstallPlayerWeapons(_world);
    _weapons = std::make_unique<zv_ServerWeaponChecks>(_world.GetClock(), GameDataOf(_world));
    _weapons->UseLoadoutRules(_world.ContentFolder());
    InstallWeaponChecks(_runtime, *_weapons);
    // Whom a blast spares follows the room's mode and friendly fire, which hold for the level's whole match.
    _runtime.SceneLoaded.push_back([this](const std::string&) {
        // The session and room are looked up when the callback runs, and with no session, room or
        // properties both rules become false.
        const zv_ShooterSession* session = _runtime.Session();
        const auto& room = session ? session->RoomState.CurrentRoom() : nullptr;
        const PropertyTable* properties = room ? room->CustomProperties.get() : nullptr;
        auto& rules = _world.Service<zv_WeaponRules>();
        rules.OneTeamMode = properties && IsOneTeamGameMode(RoomGameMode(properties));
        rules.FriendlyFire = properties && ReadRoomBool(properties->Find(Keys::RoomFriendlyFire));
    });
    _attached = true;
}

void zv_MatchParticipant::Detach() {
    // Clearing the flag first makes a second call, such as the destructor's after an explicit
    // detach, do nothing.
    if (!std::exchange(_attached, false)) return;
    _match.Detach();
}

}  // namespace pelmix::shooter
