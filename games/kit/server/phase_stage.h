// The stage on which a game of timed phases plays its steps (`PhaseGame`, `phase_game.h`): the rules change the state,
// show it and ask for their next step, and the server that keeps the room carries that out. It knows no room, so the
// rules library that writes the steps includes it without the server.
#pragma once

#include <string>
#include <vector>

#include "platform/async/clock.h"

namespace pelmix {

template <class Step>
class PhaseStage {
public:
    // Ends a game that the rules find decided; otherwise sends every player (or only those of `players`) his view and
    // every spectator the spectators' view. False once the game is over: return at once.
    virtual bool Show(const std::vector<std::string>& players = {}) = 0;
    // Those players alone are sent their views, with no look at the end.
    virtual void ShowOnly(const std::vector<std::string>& players) = 0;
    // The running step is called off, and `next` comes once `after` is over.
    virtual void After(Duration after, Step next) = 0;
    // The running step is called off and nothing comes until a move asks for it.
    virtual void Stop() = 0;
    // The last views go out and the game ends with the rules' result. Return right after it.
    virtual void Finish() = 0;

protected:
    ~PhaseStage() = default;
};

}  // namespace pelmix
