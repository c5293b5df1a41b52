// The match facade's shared values: the music volume and the local player's team.
#pragma once

#include "shooter/core/properties.h"

namespace pelmix::shooter {

struct zv_ZORV {
    float MusicVolume = 1;
    struct LocalPlayerState {
        shooter::Team Team = shooter::Team::None;
        // The network view of the local player, -1 before he is spawned.
        int ViewID = -1;
    } LocalPlayer;

    // The tags of the match's objects.
    static constexpr const char* PlayerTag = "Player";
    static constexpr const char* RemoteTag = "Remote";
    static constexpr const char* BotTag = "AI";
    static constexpr const char* BodyPartTag = "BodyPart";
};

}  // namespace pelmix::shooter
