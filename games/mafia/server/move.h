// A player's action on its way to a handler, after the intake has let it in.
#pragma once

#include "games/mafia/server/context.h"

namespace pelmix::mafia {

struct Move {
    MiniMafiaAction Action;
    // Whose action it counts as, and whose counters it spends.
    Roll& Sender;
    // Who chose it and gets the answers: the sender, or the thief who took the sender's ability tonight.
    Roll& Actor;
    // The player in `Action.Target[0]`. Never null when the code's row in the action table asks for a player there.
    Roll* Target;

    ShotSystem2Data AsEntry() const { return {0, 0, Sender.UserID, Target->UserID}; }
    SniperShoot AsShot() const { return {Target->UserID, Sender.UserID}; }
};

using ActionHandler = void (*)(MafiaContext&, Move&);

}  // namespace pelmix::mafia
