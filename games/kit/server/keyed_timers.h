// A game's timers, each under a key of its own choosing, for games that have several waits or no use for phases.
#pragma once

#include <map>
#include <string>

#include "platform/async/timer.h"

namespace pelmix {

class RoomActor;

// Callbacks run on the room's queue; a cancelled timer never calls back.
class KeyedTimers {
public:
    // A callback's failure is logged after `errorPrefix`, and the game goes on.
    KeyedTimers(RoomActor& room, std::string errorPrefix) : _room(room), _errorPrefix(std::move(errorPrefix)) {}

    // Replaces the timer under that key.
    void StartTimer(const std::string& key, Duration delay, Action callback);
    void CancelTimer(const std::string& key) { activeTimers.erase(key); }
    void CancelAllTimers() { activeTimers.clear(); }

private:
    RoomActor& _room;
    const std::string _errorPrefix;
    std::map<std::string, Timer> activeTimers;
};

}  // namespace pelmix
