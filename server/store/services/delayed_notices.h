// Notices that wait a moment, until a client that has just logged in can show them.
#pragma once

#include <list>

#include "platform/async/serial_queue.h"
#include "platform/async/timer.h"
#include "server/store/outbox.h"

namespace pelmix::store {

/// Any thread may use it. Notices that still wait when it closes are dropped.
class DelayedNotices {
public:
    DelayedNotices(Hub& hub, Clock& clock, Executor& pool) : _hub(hub), _clock(clock), _queue(pool) {}
    ~DelayedNotices() { Close(); }

    /// Sends the notice 2 s from now, if the user is connected then. Its text must be a constant.
    void SendSoon(std::string userId, Notice notice);
    /// Sends the profiles 1 s from now, one record each.
    void SendFriendList(std::vector<Net_Profile> friends, std::string userId);
    void Close();

private:
    void After(Duration delay, std::function<void()> send);

    Hub& _hub;
    Clock& _clock;
    SerialQueue _queue;
    std::list<Timer> _timers;
};

}  // namespace pelmix::store
