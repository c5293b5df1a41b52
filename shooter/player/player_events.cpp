/*
 * Finds the player an event concerns in the world's registry and hands the table to one of that
 * player's components, reporting whether a handler ran. Snapshots and commands go to
 * playerNetwork, health events to playerHealthManager. The registry holds bare pointers, so an
 * entry must leave the map before its player is destroyed.
 */
#include "shooter/player/player_events.h"

#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_network.h"
#include "shooter/player/player_references.h"

namespace pelmix::shooter {

zv_PlayerReferences* zv_PlayerRegistry::Find(int32_t viewId) const {
    const auto found = ByView.find(viewId);
    return found == ByView.end() ? nullptr : found->second;
}

zv_PlayerReferences* zv_PlayerRegistry::FindByOwner(int32_t actor) const {
    // Walks in ascending view id, so an owner with several views gets the lowest.
    for (const auto& [view, player] : ByView) {
        if (player->Owner() == actor) return player;
    }
    return nullptr;
}

bool DispatchPlayerEvent(World& world, uint8_t code, const PropertyTable& table) {
    auto& registry = world.Service<zv_PlayerRegistry>();
    zv_PlayerReferences* player = registry.Find(table.ReadInt32("viewId", -1));
    switch (code) {
        case EventCode::PlayerSnapshotEvent:
            if (!player || player->Mine() || !player->playerNetwork) return false;
            player->playerNetwork->ApplyLiteNetSnapshot(table);
            return true;
        case EventCode::PlayerRpcEvent:
            if (!player || player->Mine() || !player->playerNetwork) return false;
            player->playerNetwork->ApplyLiteNetRpc(table);
            return true;
        case EventCode::HealthEvent: {
            // Failing the view, the owner's player; an owner named in the event must be the view's.
            const int32_t actor = table.ReadInt32("actor", -1);
            // With no viewId match and actor 7, owner 7's player is taken; an actor below 2 finds
            // nobody.
            if (!player && actor >= 2) player = registry.FindByOwner(actor);
            if (!player || !player->playerHealthManager) return false;
            // Actor 1, 0 or the default -1 skips this test, leaving the view alone to decide.
            if (actor > 1 && actor != player->Owner()) return false;
            player->playerHealthManager->ApplyLiteNetHealthEvent(table);
            return true;
        }
        default: return false;
    }
}

}  // namespace pelmix::shooter
