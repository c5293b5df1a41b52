// A whole game played by a fixed plan, for a stage that shows the moderator's view and sends in anybody's name.
#pragma once

#include <functional>

#include "games/mafia/model/game.h"
#include "games/mafia/model/records.h"

namespace pelmix::mafia {

struct Script {
    std::function<void(const Net_MafiaMove&)> Send;
    // Whom the town votes out, and whom the Mafia shoots: each time the first living player with such a role.
    std::function<bool(Rolls)> IsScapegoat;
    std::function<bool(Rolls)> IsPrey;
    // Speakers pass the turn at once.
    bool IsHasty = false;

    // Call it once for each of the moderator's views.
    void Play(const MafiaGameDataForClinet& view) const;
};

}  // namespace pelmix::mafia
