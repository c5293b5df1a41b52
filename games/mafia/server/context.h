// One running Mafia game with everything that its handlers and phases work with.
#pragma once

#include <utility>

#include "games/mafia/model/game.h"
#include "games/mafia/server/outbox.h"
#include "games/mafia/server/phase_runner.h"
#include "platform/async/random.h"

namespace pelmix::mafia {

// Any view that is sent may end the game. The code that sent it can simply carry on: the state stays valid, nothing
// more is sent, no phase starts, and a running phase unwinds at its next wait.
struct MafiaContext {
    MafiaContext(MafiaGame game, GameHost& room, Clock& clock, Executor& queue, Random chance)
        : Game(std::move(game)),
          Room(room),
          Time(clock),
          random(chance),
          Out(Game, room, clock),
          Phases(Game, Out, clock, queue) {}

    bool IsOver() const { return Out.IsClosed(); }
    void Close() {
        Out.Close();
        Phases.Close();
    }

    MafiaGame Game;
    GameHost& Room;
    Clock& Time;
    Random random;
    Outbox Out;
    PhaseRunner Phases;
};

}  // namespace pelmix::mafia
