// Notices that wait a moment, until a client that has just logged in can show them.
#pragma once

#include <deque>

#include "platform/async/serial_queue.h"
#include "platform/async/timer.h"
#include "server/store/outbox.h"

namespace pelmix::store {

/// Any thread may use it. Notices that still wait when it closes are dropped.
class DelayedNotices {
public:
    DelayedNotices(Hub& hub, Clock& clock, Executor& pool);
    ~DelayedNotices() { Close(); }

    /// Sends the notice 2 s from now, if the user is connected then. Its text must be a constant.
    void SendSoon(std::string userId, Notice notice);
    /// Sends the profiles 1 s from now, one record each.
    void SendFriendList(std::vector<Net_Profile> friends, std::string userId);
    void Close();

private:
    // What waits for one delay, in the order of its times, under one timer: a sign-in makes one of these for each
    // new user, and a timer each would hold several times the notice itself.
    template <class Item>
    class Line {
    public:
        Line(Clock& clock, Executor& queue, Duration delay, std::function<void(const Item&)> send)
            : _clock(clock), _timer(clock, queue), _delay(delay), _send(std::move(send)) {}

        // On the queue.
        void Add(Item item);
        void Clear();

    private:
        struct Waiting {
            Duration Due;
            Item Held;
        };

        void SendDue();

        Clock& _clock;
        Timer _timer;
        const Duration _delay;
        const std::function<void(const Item&)> _send;
        std::deque<Waiting> _waiting;
    };

    struct UserNotice {
        std::string UserId;
        Notice Told;
    };
    struct FriendList {
        std::vector<Net_Profile> Friends;
        std::string UserId;
    };

    Hub& _hub;
    SerialQueue _queue;
    Line<UserNotice> _notices;
    Line<FriendList> _friendLists;
};

}  // namespace pelmix::store
