// The clock of a game in turns: a robot moves after a short delay, and a person who lets his time run out has a move
// made for him.
#pragma once

#include <functional>
#include <string>

#include "games/kit/server/keyed_timers.h"

namespace pelmix {

class TurnClock {
public:
    // `key` names its timer among the game's others.
    TurnClock(KeyedTimers& timers, std::string key, Duration turnTime, Duration robotDelay)
        : _timers(timers), _key(std::move(key)), _turnTime(turnTime), _robotDelay(robotDelay) {}

    // Replaces the running turn. `robotMove` plays for a robot, `idleMove` for a person whose time is up; each is
    // called once, on the room's queue, unless the turn is stopped or replaced first.
    void Start(const std::string& player, Action robotMove, Action idleMove);
    // The same with a length of its own, such as a robot's thought that depends on the state.
    void Start(const std::string& player, Duration length, Action move);
    // The move has been made. A refused move must not call this, nor `Start`.
    void Stop() { _timers.CancelTimer(_key); }

    Duration TurnTime() const { return _turnTime; }
    // Of the running turn; zero when none runs.
    Duration TimeLeft() const { return _timers.Remaining(_key); }
    const std::string& Player() const { return _player; }

private:
    KeyedTimers& _timers;
    const std::string _key;
    const Duration _turnTime;
    const Duration _robotDelay;
    std::string _player;
};

}  // namespace pelmix
