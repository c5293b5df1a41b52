/*
 * Finds leavers by comparing two successive looks at the room's player list, and holds two small
 * helpers for sounds and teams.
 */
#include "shooter/modes/room_leavers.h"

#include "shooter/core/audio.h"
#include "shooter/match/match_context.h"

namespace pelmix::shooter {

std::vector<PlayerPtr> zv_RoomLeavers::Gone(World& world) {
    auto& context = MatchContextOf(world);
    if (!context.HasNetwork()) return {};
    std::map<int32_t, PlayerPtr> present;
    for (const PlayerPtr& player : context.Network().PlayerList()) {
        // Actor numbers below 2 are not recorded, so they are never reported as gone.
        if (player->ActorNumber >= 2) present[player->ActorNumber] = player;
    }
    std::vector<PlayerPtr> gone;
    for (const auto& [actor, player] : _present) {
        if (!present.contains(actor)) gone.push_back(player);
    }
    // Replaced only after the comparison, so a leaver is reported once. The first look has nothing
    // to compare with and reports nobody.
    _present = std::move(present);
    return gone;
}

void PlayModeSound(World& world, std::string_view name) {
    if (world.IsServer()) return;
    if (auto* audio = zv_AudioController::Instance(world)) audio->PlayClip(name);
}

Team ReadWireTeam(const PropertyTable& table, std::string_view key) {
    const int32_t value = table.ReadInt32(key, static_cast<int32_t>(Team::None));
    return value == static_cast<int32_t>(Team::Team1)   ? Team::Team1
           : value == static_cast<int32_t>(Team::Team2) ? Team::Team2
                                                        : Team::None;
}

}  // namespace pelmix::shooter
