/*
 * Passes the player's sends to the session's transport and answers questions about an actor from
 * the room's players. `PostKillCredit` also writes kills, score and deaths into their room
 * properties. An actor the room does not know gets no team, an empty prefix and no change of
 * counters.
 */
#include "shooter/player/player_network_link.h"

#include "shooter/core/extensions.h"
#include "shooter/core/properties.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {

void SessionPlayerNetwork::SendEvent(uint8_t code, const PropertyTable& table, bool sequenced) {
    _session.Transport.SendEvent(code, table, sequenced ? Delivery::Sequenced : Delivery::Reliable);
}

void SessionPlayerNetwork::SendEventToActor(uint8_t code, const PropertyTable& table, int32_t actor) {
    _session.Transport.SendEventToActor(code, table, actor, Delivery::Reliable);
}

int32_t SessionPlayerNetwork::LocalActor() const {
    return _session.RoomState.LocalActorNumber();
}

std::string SessionPlayerNetwork::LocalNickName() const {
    return _session.Settings.NickName;
}

bool SessionPlayerNetwork::IsDedicatedServer() const {
    return _session.Transport.IsServer();
}

void SessionPlayerNetwork::PostKillCredit(int32_t killerActor, int32_t victimActor, int score) {
    auto& state = _session.RoomState;
    // Reads the present count and writes back the sum, so a single machine must do it: two adding
    // at once could lose a kill.
    auto add = [&](int32_t actor, const char* key, int amount) {
        const PlayerPtr player = state.GetPlayer(actor);
        if (!player || amount == 0) return;
        PropertyTable change;
        change.Set(key, player->CustomProperties->ReadInt32(key, 0) + amount);
        state.SetPlayerProperties(player, change, true);
    };
    // On a dedicated server actor 1 is no player, so kills count from 2; on a listen host actor 1
    // is the host's own player and earns them.
    const int32_t firstKiller = _session.Settings.DedicatedServer ? 2 : 1;
    if (killerActor >= firstKiller && killerActor != victimActor) {
        add(killerActor, PropertiesKeys::KillsKey, 1);
        add(killerActor, PropertiesKeys::ScoreKey, score);
        // The killer's kill line names this death.
        if (const PlayerPtr victim = state.GetPlayer(victimActor)) {
            _session.Kills.Note(killerActor, victim->NickName, _session.Now());
        }
    }
    // Outside the test above, so a fall or a suicide still counts as a death, though nobody earns
    // a kill.
    add(victimActor, PropertiesKeys::DeathsKey, 1);
}

shooter::Team SessionPlayerNetwork::ActorTeam(int32_t actor) const {
    const PlayerPtr player = _session.RoomState.GetPlayer(actor);
    return player ? zv_Extensions::GetPlayerTeam(*player) : shooter::Team::None;
}

std::string SessionPlayerNetwork::NamePrefix(int32_t actor) const {
    const PlayerPtr player = _session.RoomState.GetPlayer(actor);
    return player ? player->CustomProperties->ReadString(std::string(Keys::NamePrefixKey)) : std::string();
}

}  // namespace pelmix::shooter
