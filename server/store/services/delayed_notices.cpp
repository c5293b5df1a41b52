#include "server/store/services/delayed_notices.h"

namespace pelmix::store {
namespace {

constexpr auto NoticeDelay = 2s;
constexpr auto FriendListDelay = 1s;

}  // namespace

void DelayedNotices::SendSoon(std::string userId, Notice notice) {
    After(NoticeDelay,
          [this, userId = std::move(userId), notice] { _hub.SendNotice(userId, notice.Text, notice.Seconds); });
}

void DelayedNotices::SendFriendList(std::vector<Net_Profile> friends, std::string userId) {
    After(FriendListDelay, [this, friends = std::move(friends), userId = std::move(userId)] {
        for (const Net_Profile& profile : friends) {
            _hub.SendToUser(profile, userId);
        }
    });
}

void DelayedNotices::After(Duration delay, std::function<void()> send) {
    _queue.Post([this, delay, send = std::move(send)] {
        const auto timer = _timers.emplace(_timers.end(), _clock, _queue);
        timer->Start(delay, [this, send, timer] {
            send();
            _timers.erase(timer);
        });
    });
}

void DelayedNotices::Close() {
    _queue.Close();
    _timers.clear();
}

}  // namespace pelmix::store
