/*
 * Holds notices back for 2 s and friend lists for 1 s before they go to the Hub. SendSoon and
 * SendFriendList post each item to one serial queue, where Add and the timer's SendDue use the
 * waiting items without a lock. Close shuts the queue before it clears the two lines, lest a
 * posted Add refill them.
 */
#include "server/store/services/delayed_notices.h"

namespace pelmix::store {
namespace {

constexpr auto NoticeDelay = 2s;
constexpr auto FriendListDelay = 1s;

}  // namespace

DelayedNotices::DelayedNotices(Hub& hub, Clock& clock, Executor& pool)
    : _hub(hub),
      _queue(pool),
      _notices(clock, _queue, NoticeDelay,
               [this](const UserNotice& waiting) {
                   _hub.SendNotice(waiting.UserId, waiting.Told.Text, waiting.Told.Seconds);
               }),
      _friendLists(clock, _queue, FriendListDelay, [this](const FriendList& waiting) {
          for (const Net_Profile& profile : waiting.Friends) {
              _hub.SendToUser(profile, waiting.UserId);
          }
      }) {}

void DelayedNotices::SendSoon(std::string userId, Notice notice) {
    _queue.Post([this, item = UserNotice{std::move(userId), notice}]() mutable { _notices.Add(std::move(item)); });
}

void DelayedNotices::SendFriendList(std::vector<Net_Profile> friends, std::string userId) {
    _queue.Post([this, item = FriendList{std::move(friends), std::move(userId)}]() mutable {
        _friendLists.Add(std::move(item));
    });
}

void DelayedNotices::Close() {
    _queue.Close();
    _notices.Clear();
    _friendLists.Clear();
}

template <class Item>
void DelayedNotices::Line<Item>::Add(Item item) {
    _waiting.push_back({.Due = _clock.Now() + _delay, .Held = std::move(item)});
    // A running timer is set for an older item, which is due first, and SendDue starts it again
    // for those behind.
    if (!_timer.IsRunning()) {
        _timer.Start(_delay, [this] { SendDue(); });
    }
}

template <class Item>
void DelayedNotices::Line<Item>::SendDue() {
    const Duration now = _clock.Now();
    while (!_waiting.empty() && _waiting.front().Due <= now) {
        const Waiting due = std::move(_waiting.front());
        _waiting.pop_front();
        _send(due.Held);
    }
    // With a 2 s delay and items added at 0 s and 0.5 s, the run at 2 s sends the first and starts
    // the timer for the remaining 0.5 s.
    if (!_waiting.empty()) {
        _timer.Start(_waiting.front().Due - now, [this] { SendDue(); });
    }
}

template <class Item>
void DelayedNotices::Line<Item>::Clear() {
    _timer.Stop();
    _waiting.clear();
}

}  // namespace pelmix::store
