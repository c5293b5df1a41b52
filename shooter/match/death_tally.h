// The server's count of each player's health from the hits that clients report (205), for a world whose copies
// of the players keep no health of their own: it says who died and by whose hand, so that the mode can score.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "shooter/match/game_mode.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

class zv_ServerDeathTally {
public:
    static constexpr int MaxHealth = 100;

    // `respawnSeconds`: after a death, hits on that player count again only this much later.
    explicit zv_ServerDeathTally(double respawnSeconds) : _respawnSeconds(respawnSeconds) {}

    std::function<void(const zv_ActorDeath&)> OnDeath;

    // A health event as the server relays it, stamped with the hitter; `now` in seconds.
    void OnHealthEvent(const PropertyTable& table, double now);
    int HealthOf(int32_t actor) const;

private:
    struct Life {
        int Health = MaxHealth;
        double DeadUntil = -1;
    };
    std::map<int32_t, Life> _lives;
    double _respawnSeconds;
};

}  // namespace pelmix::shooter
