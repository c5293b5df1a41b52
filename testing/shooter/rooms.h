// The room that the shooter's tests play in: Sangar, no bots, the sides given out by the server.
#pragma once

#include <cstdint>

#include "shooter/net/room_info.h"

namespace pelmix::shooter {

inline ZORVRoomInfo SangarRoom(int32_t goal = 5, GameMode mode = GameMode::TDM) {
    return {.roomName = "Arena",
            .mapName = "Sangar Depot",
            .sceneName = "Sangar",
            .gameMode = mode,
            .goal = goal,
            .time = 300,
            .maxPlayers = 8,
            .withBots = false,
            .autoTeamSelection = true,
            .roundStyle = RoundStyle::OneMacht};
}

}  // namespace pelmix::shooter
