// A game's timers, each under a key of its own choosing.
#pragma once

#include <map>
#include <string>

#include "platform/async/timer.h"

namespace pelmix {

class GameHost;

// Callbacks run on the room's queue; a cancelled timer never calls back. A callback that fails is the game's failure
// (`GameHost::Fail`), logged under its key.
class KeyedTimers {
public:
    explicit KeyedTimers(GameHost& host) : _host(host) {}

    // Replaces the timer under that key.
    void StartTimer(const std::string& key, Duration delay, Action callback);
    void CancelTimer(const std::string& key) { _timers.erase(key); }
    void CancelAllTimers() { _timers.clear(); }
    // Zero for a key with no running timer.
    Duration Remaining(const std::string& key) const;

private:
    GameHost& _host;
    std::map<std::string, Timer> _timers;
};

}  // namespace pelmix
